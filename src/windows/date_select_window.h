#pragma once

#include "app/analysis_window.h"

namespace lotto {

// The three calendar windows in which the user picks the draw that a frequency chart ends at
// (kind 5), that data entry edits (kind 7) or that a trend graph starts from (kind 8).
class DateSelectWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    DateSelectWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind);

    void paint(Canvas& canvas) override;

protected:
    void refresh(int id) override;
    // A click on a Saturday of the month page selects its draw.
    void onLeftButtonDown(int x, int y) override;

private:
    // The calendar area: the selected draw's date, its month page and its six numbers.
    void drawCalendar(Canvas& canvas) const;
};

} // namespace lotto
