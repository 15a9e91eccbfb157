#pragma once

#include "core/draw_entry_analysis.h"
#include "core/view_description.h"

#include <optional>
#include <string>

namespace lotto {

// What a window says aloud, and when. Orca 43, the screen reader of Debian 12, speaks an
// object's name, role and description when the focus moves onto it; a change of name it speaks
// only for the focused object and only with the text carried in the event, which Qt 6.4 does not
// put there. So a window is heard by moving the accessible focus (never the keyboard focus) onto
// a line that carries the words (window_accessibility.h); this class decides the words.
//
// A window opening says its summary: the facts it leads with and the first row of its table,
// with the column headers. After that each drawn change says the facts that changed, once: a
// second paint of the same picture says nothing.
class Announcer
{
public:
    // The words for a window that shows `view` now; nothing when nothing changed since the
    // last words, or when there is nothing to say (the main window).
    std::optional<std::string> afterDrawing(const ViewDescription& view);
    // The words for the window coming to the front: its summary, whatever was said before
    // (empty for a window with nothing to say).
    std::string onActivation(const ViewDescription& view);

private:
    std::optional<ViewDescription> heard;
};

// The summary of a window: its facts, then the first row of its table under the headers
// ("Number 1, Count 23").
std::string summaryOf(const ViewDescription& view);

// What changed from `before` to `after`, as words: the facts that are new or different, in
// their order. Empty when no fact changed.
std::string changesOf(const ViewDescription& before, const ViewDescription& after);

// What an opening menu says: its title as a menu, and the item it opens on, if any ("Time
// Period menu, Past 4 Years").
std::string menuWords(const std::string& title, const std::string& item);

// What a landed save says: "saved", the week and its numbers ("saved Saturday March 1, 1997:
// 3, 9, 17, 26, 38, 44").
std::string savedWords(int drawIndex, const EntrySlots& numbers);

} // namespace lotto
