/*
 * An AnalysisWindow for entering a draw, which also claims a command id of its own through
 * ownCommand.
 */
#pragma once

#include "app/analysis_window.h"

namespace lotto {

class DrawEntryWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    DrawEntryWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;

protected:
    void refresh(int id) override;
    bool ownCommand(int id) override;
};

} // namespace lotto
