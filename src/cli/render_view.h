#pragma once

#include "core/session_state.h"
#include "core/window_kind_table.h"
#include "data/draw_history.h"

#include <QImage>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lotto {

class WindowKinds;

// main, frequency-analyzer, ..., entry: every window whose picture can be rendered, as the
// window kind table names them.
std::span<const RenderableView> renderableViews();
std::optional<ViewKind> renderableView(std::string_view name);
// "frequency-chart, trend-graph and entry": the views drawn for a selected draw (--date).
std::string datedViewNames();
// "skipping-table": the views that offer every period, "Since May 5, 1990" included.
std::string everyPeriodViewNames();

// What to draw: the window, and the state the user would have set in it. The tested number is
// chosen before the window opens, the period in the open window (opening a period analysis
// starts it at period 1), and the week is the selected draw of the date-based windows.
struct RenderRequest
{
    ViewKind view = ViewKind::none;
    std::optional<int> period{}; // 1..5, or 6 for the skipping table
    std::optional<int> number{}; // 1..48
    std::optional<int> week{};   // archive index, date-based windows only
};

// Why `request` cannot be drawn over `history` (a period, number or week the window does not
// offer), or nothing.
std::optional<std::string> renderProblem(const DrawHistory& history, const RenderRequest& request);

// Opens the requested window the way the user would, through the main window and the command
// table, over `history` and the windows of `kinds`, and returns the picture of its client area
// once its paint has run, buttons included: the very pixels the window shows. Needs a QApplication
// with the program's font. Returns the reason instead when renderProblem has one.
std::variant<QImage, std::string> renderView(DrawHistory history, const RenderRequest& request,
                                             const WindowKinds& kinds);

} // namespace lotto
