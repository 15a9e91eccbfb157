/*
 * Overrides painting alone; clicks, refreshes and commands stay as the AnalysisWindow base handles
 * them.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class RandomGeneratorWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    RandomGeneratorWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
