#pragma once

#include "app/analysis_window.h"

namespace lotto {

// The last four years of draws as a map: one column per draw, one row per number, a mark where
// a draw holds a number. The tested number's marks are yellow, all others purple. A click on a
// number's row makes it the tested number; the map is then recoloured in place (refresh 11116).
class PatternsWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    PatternsWindow(ProgramState& state, ProgramWindow& owner);

    // The frame, the time axis and the texts, then the map as the refresh draws it.
    void paint(Canvas& canvas) override;

protected:
    void refreshArea(Canvas& canvas) override;
    void onLeftButtonDown(int x, int y) override;

private:
    // The indicated number and every mark.
    void drawMap(Canvas& canvas) const;
};

} // namespace lotto
