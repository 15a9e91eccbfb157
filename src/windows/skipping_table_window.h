#pragma once

#include "app/analysis_window.h"

namespace lotto {

// How long the tested number tends to stay away between appearances, as a 10 x 10 table of
// skip counts over a chosen period, the whole archive included. A change of number or period
// redraws the table in place (refresh 11117); only paint draws the grid.
class SkippingTableWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    SkippingTableWindow(ProgramState& state, ProgramWindow& owner);

    // The grid, then the table as the refresh draws it.
    void paint(Canvas& canvas) override;

protected:
    void refreshArea(Canvas& canvas) override;

private:
    // The tested number, the 100 cells and the period header, from a fresh count.
    void drawTable(Canvas& canvas) const;
};

} // namespace lotto
