/*
 * Declares an analysis window whose paint recomputes the chart from the program state each time.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class FrequencyAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    FrequencyAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
