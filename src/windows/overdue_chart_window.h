/*
 * Declares the window that charts how overdue each number is, recalculated at each paint.
 */
#pragma once

#include "app/analysis_window.h"
#include "core/overdue_analysis.h"

namespace lotto {

class OverdueChartWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    OverdueChartWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
