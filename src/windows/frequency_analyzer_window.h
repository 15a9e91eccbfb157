#pragma once

#include "app/analysis_window.h"
#include "core/frequency_analysis.h"

namespace lotto {

// How often each number was drawn over a recent period, as a bar chart whose scale runs from
// the lowest count to the highest.
class FrequencyAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    FrequencyAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
