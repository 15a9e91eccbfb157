#include "render_view.h"

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/window_kinds.h"
#include "core/command_ids.h"
#include "core/window_kind_table.h"

#include <QCoreApplication>
#include <algorithm>

namespace lotto {

namespace {

// The date selection window a second-level window is opened from, or none.
ViewKind selectionOf(ViewKind kind)
{
    return isSecondLevel(kind) ? kindInfo(kind).parent : ViewKind::none;
}

// Posted repaints and deferred deletions.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

std::span<const RenderableView> renderableViews()
{
    return renderableKinds();
}

std::optional<ViewKind> renderableView(std::string_view name)
{
    for (const RenderableView& view : renderableKinds())
        if (view.name == name)
            return view.kind;
    return std::nullopt;
}

std::optional<std::string> renderProblem(const DrawHistory& history, const RenderRequest& request)
{
    if (request.number && (*request.number < lowestNumber || *request.number > highestNumber))
        return "the number must be from 1 to 48, not " + std::to_string(*request.number);
    const int lastPeriod = request.view == ViewKind::skippingTable ? DrawHistory::periodCount
                                                                   : DrawHistory::periodCount - 1;
    if (request.period && (*request.period < 1 || *request.period > lastPeriod))
        return "the period must be from 1 to " + std::to_string(lastPeriod) + ", not " +
               std::to_string(*request.period);
    if (!request.week)
        return std::nullopt;
    const ViewKind selection = selectionOf(request.view);
    if (selection == ViewKind::none)
        return std::string("only the frequency-chart, trend-graph and entry views have a date");
    const int count = history.drawCount();
    // The chart and the graph choose among the stored draws; the entry among the draws of the
    // RecentTable and the next Saturday, which a history as long as the calendar has not.
    const bool entry = selection == ViewKind::entryDateSelect;
    const int first = entry ? count - DrawHistory::ringSize : 0;
    const int end = entry ? std::min(count + 1, DrawHistory::maximumDrawCount()) : count;
    if (*request.week < std::max(first, 0) || *request.week >= end)
        return std::string(entry ? "the entry reaches the latest 208 draws and the next Saturday"
                                 : "the date must be the Saturday of a stored draw");
    return std::nullopt;
}

std::variant<QImage, std::string> renderView(DrawHistory history, const RenderRequest& request,
                                             const WindowKinds& kinds)
{
    if (std::optional<std::string> problem = renderProblem(history, request))
        return *problem;

    ProgramState state;
    state.history = std::move(history);
    state.kinds = &kinds;
    MainWindow mainWindow(state);
    mainWindow.show();
    settle();
    if (request.number)
        state.session.testedNumber = *request.number;

    const ViewKind selection = selectionOf(request.view);
    if (selection != ViewKind::none) {
        mainWindow.command(kindInfo(selection).openCommand);
        settle();
        if (request.week) {
            SessionState& session = state.session;
            if (selection == ViewKind::entryDateSelect)
                session.selectedRow = state.history.rowOfWeek(*request.week);
            session.selectedDraw = *request.week;
        }
        state.innermost()->command(cmd::openSecondLevel);
    } else if (request.view != ViewKind::none) {
        mainWindow.command(kindInfo(request.view).openCommand);
    }
    settle();
    if (request.period) {
        state.innermost()->command(cmd::timePeriodFirst + *request.period - 1);
        settle();
    }

    ProgramWindow* window = state.innermost();
    if (!window || window->kind() != request.view)
        return std::string("the window did not open");
    // The client area as the screen shows it: the drawn surface with the buttons over it.
    return window->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace lotto
