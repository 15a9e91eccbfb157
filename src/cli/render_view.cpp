#include "render_view.h"

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/window_kinds.h"
#include "core/command_ids.h"
#include "core/window_kind_table.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace lotto {

namespace {

// The date selection window a second-level window is opened from, or none.
ViewKind selectionOf(ViewKind kind)
{
    return isSecondLevel(kind) ? kindInfo(kind).parent : ViewKind::none;
}

// A window without a period control of its own is still drawn for any of the five recent
// periods, set as the "Time Period" menu sets it; the periods the window offers otherwise.
int periodsOffered(ViewKind kind)
{
    const int offered = kindInfo(kind).periods.count;
    return offered > 0 ? offered : DrawHistory::periodCount - 1;
}

int periodCommand(ViewKind kind, int period)
{
    const int first = kindInfo(kind).periods.firstCommand;
    return (first != 0 ? first : cmd::timePeriodFirst) + period - 1;
}

// The names of the views whose kinds pass `chosen`, as a list in words: "a, b and c".
template <typename Chosen> std::string viewNamesWhere(Chosen chosen)
{
    std::vector<std::string_view> names;
    for (const RenderableView& view : renderableKinds())
        if (chosen(view.kind))
            names.push_back(view.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return text;
}

// Posted repaints and deferred deletions.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

std::string datedViewNames()
{
    return viewNamesWhere([](ViewKind kind) { return selectionOf(kind) != ViewKind::none; });
}

std::string everyPeriodViewNames()
{
    return viewNamesWhere(
        [](ViewKind kind) { return kindInfo(kind).periods.count == DrawHistory::periodCount; });
}

std::span<const RenderableView> renderableViews()
{
    return renderableKinds();
}

// Names must match exactly, case included; an unknown one gives an empty result, which the caller
// words as an error.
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
    const int lastPeriod = periodsOffered(request.view);
    if (request.period && (*request.period < 1 || *request.period > lastPeriod))
        return "the period must be from 1 to " + std::to_string(lastPeriod) + ", not " +
               std::to_string(*request.period);
    if (!request.week)
        return std::nullopt;
    const ViewKind selection = selectionOf(request.view);
    if (selection == ViewKind::none)
        return "only the " + datedViewNames() + " views have a date";
    const int count = history.drawCount();
    // The chart and the graph choose among the stored draws; the entry among the draws of the
    // RecentTable and the next Saturday, which a history as long as the calendar has not.
    const bool recentRows = selectsRecentRows(selection);
    const int first = recentRows ? count - DrawHistory::ringSize : 0;
    const int end = recentRows ? std::min(count + 1, DrawHistory::maximumDrawCount()) : count;
    if (*request.week < std::max(first, 0) || *request.week >= end)
        return std::string(recentRows
                               ? "the entry reaches the latest 208 draws and the next Saturday"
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
            if (selectsRecentRows(selection))
                session.selectedRow = state.history.rowOfWeek(*request.week);
            session.selectedDraw = *request.week;
        }
        state.openWindows.innermost()->command(cmd::openSecondLevel);
    } else if (request.view != ViewKind::none) {
        mainWindow.command(kindInfo(request.view).openCommand);
    }
    settle();
    if (request.period) {
        state.openWindows.innermost()->command(periodCommand(request.view, *request.period));
        settle();
    }

    ProgramWindow* window = state.openWindows.innermost();
    if (!window || window->kind() != request.view)
        return std::string("the window did not open");
    // The client area as the screen shows it: the drawn surface with the buttons over it.
    return window->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace lotto
