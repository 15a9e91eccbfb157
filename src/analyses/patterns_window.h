/*
 * ProgramWindow calls paint for repaints and refresh when this kind's refresh command arrives.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class PatternsWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    PatternsWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;

protected:
    void refresh(int id) override;
};

} // namespace lotto
