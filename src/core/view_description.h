#pragma once

#include "draw_entry_analysis.h"
#include "random_picks.h"
#include "session_state.h"

#include <string>
#include <vector>

namespace lotto {

class DrawHistory;

// What a window shows, in words and figures, for a screen reader: a few facts (the date, the
// tested number, the numbers of a draw, a message) and the chart or table as rows of cells
// under column headers. Computed by the same analyses as the pictures, never read from them.
struct ViewDescription
{
    std::vector<std::string> facts;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const ViewDescription&) const = default;
};

// The description of the window of `kind` for the history and the session as they are. The
// conjunction analyzer is described without a pending click, the random generator by `picks`.
ViewDescription describeView(const DrawHistory& history, const SessionState& session,
                             const RandomPicks& picks, ViewKind kind);

// The draw entry window's own part: the numbers entered so far and whether they can be saved.
ViewDescription describeEntry(const DrawHistory& history, const SessionState& session,
                              const EntrySlots& slots);

} // namespace lotto
