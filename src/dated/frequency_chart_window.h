/*
 * An AnalysisWindow that supplies its own constructor and painting and leaves refreshing to the
 * base.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class FrequencyChartWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    FrequencyChartWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
