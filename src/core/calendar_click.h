#pragma once

#include "session_state.h"

#include <optional>

namespace lotto {

// The archive index of the draw whose day cell of the date selection's month page lies under
// the client point (x, y), when the selection of `kind` can reach it: a Saturday of the page,
// within 0 .. selectionEnd - 1 in the chart and graph selections and within the latest 208
// draws and the next Saturday in the entry selection. Other points give nothing.
std::optional<int> calendarClickDraw(const SessionState& session, ViewKind kind, int x, int y);

// Makes `index`, as found by calendarClickDraw, the selected draw; in the entry selection the
// RecentTable row follows it.
void selectCalendarDraw(SessionState& session, ViewKind kind, int index);

} // namespace lotto
