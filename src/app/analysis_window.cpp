#include "analysis_window.h"

namespace lotto {

AnalysisWindow::AnalysisWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind)
    : ProgramWindow(state, &owner, kind)
{
    // A dialog-type window is transient for the window it belongs to (WM_TRANSIENT_FOR on X11):
    // the window manager keeps it above its owner, minimises and restores it with it and
    // gives it no taskbar entry of its own. A title bar and no buttons: Exit is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setGeometry(owner.geometry());
}

} // namespace lotto
