#include "analysis_window.h"

namespace lotto {

AnalysisWindow::AnalysisWindow(ProgramState& state, ProgramWindow& owner, ViewKind kind,
                               const QString& title, std::string_view menuName)
    : ProgramWindow(state, &owner, kind, title, menuName)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setGeometry(owner.geometry());
    state.session.activeView = kind;
    switch (kind) {
    case ViewKind::frequencyAnalyzer:
    case ViewKind::regressionAnalyzer:
    case ViewKind::conjunctionAnalyzer:
    case ViewKind::overdueChart:
    case ViewKind::patterns:
    case ViewKind::skippingTable:
        state.session.period = 1;
        break;
    default:
        break;
    }
}

} // namespace lotto
