#pragma once

#include "session_state.h"

namespace lotto {

// Moves the draw selected in a date selection of `kind` by the moving command `command`
// (1021..1026, 301..304, 401..404), holding it within its bounds: archive indices
// 0..selectionEnd - 1 in the chart and graph selections, RecentTable rows 1..209 in the entry
// selection, where the archive index follows the row (rows 1..208 when row 209 would be a week
// past the last one the calendar can date). Returns false, changing nothing, for a
// command that is no moving command of that kind.
bool moveSelection(SessionState& session, ViewKind kind, int command);

} // namespace lotto
