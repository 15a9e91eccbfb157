#include "analysis_window.h"

#include "window_kind_table.h"

namespace lotto {

AnalysisWindow::AnalysisWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind)
    : ProgramWindow(state, &owner, kind)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setGeometry(owner.geometry());
    state.session.activeView = kind;
    if (kindInfo(kind).resetsPeriod)
        state.session.period = 1;
}

} // namespace lotto
