#pragma once

#include "app/analysis_window.h"

namespace lotto {

// How often each number was drawn from the first draw up to the draw chosen in the chart's
// date selection, as a bar chart whose scale runs from the least drawn number to the most.
class FrequencyChartWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    FrequencyChartWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
