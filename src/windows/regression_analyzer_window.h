/*
 * Declares the window that sets the tested number's hits against a regression line for each
 * period.
 */
#pragma once

#include "app/analysis_window.h"
#include "core/regression_analysis.h"

namespace lotto {

class RegressionAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    RegressionAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
