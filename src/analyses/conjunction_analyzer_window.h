/*
 * Declares an analysis window that adds its own buttons and overrides the painting.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class ConjunctionAnalyzerWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    ConjunctionAnalyzerWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
