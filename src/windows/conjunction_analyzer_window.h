#pragma once

#include "app/analysis_window.h"
#include "core/conjunction_analysis.h"

namespace lotto {

// Which numbers were drawn together with the tested number over a recent period. Clicking a
// number's column on the chart makes it the tested number.
class ConjunctionAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    ConjunctionAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
    // Makes the number of a pending pick the tested number again before every repaint, so
    // that the clicked number stays the tested one until a click outside the chart band
    // withdraws the pick.
    void requestRepaint() override;

    int pickX() const { return pickX_; }

protected:
    void onLeftButtonDown(int x, int y) override;

private:
    // The x of the last click accepted on the chart band, or noPick.
    int pickX_ = noPick;
};

} // namespace lotto
