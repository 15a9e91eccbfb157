/*
 * An AnalysisWindow with its own painting; its kind is fixed by the constructor.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class TrendGraphWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    TrendGraphWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;
};

} // namespace lotto
