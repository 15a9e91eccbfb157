#pragma once

#include "data/draw.h"
#include "data/draw_history.h"
#include "data/draw_store.h"

#include <string>
#include <vector>

namespace lotto {

// What an import of a whole history file does to the known history: weeks after the latest
// known one are added, known weeks with the same numbers (in any order) are left alone, and
// known weeks with other numbers are corrections, which only `replace` allows.
struct ImportPlan
{
    int added = 0;
    int corrected = 0;
    int unchanged = 0;
    // The weeks to save, in ascending order: the corrections, then the added weeks.
    std::vector<StoredWeek> weeks;

    // Empty when the import may go ahead; otherwise why not, and at which line of the file
    // (1 = the header, week i on line i + 2). Then nothing is to be saved.
    std::string refusal;
    int refusedLine = 0;

    bool ok() const { return refusal.empty(); }
};

// `file` holds the weeks of the file in order from week `firstWeek` on, as the history file
// reader gives them. The first week must be a known week or the next new one: a file that
// starts later would leave a gap.
ImportPlan planImport(const DrawHistory& known, const std::vector<Draw>& file, bool replace,
                      int firstWeek = 0);

// The summary line an import prints: "added A, corrected C, unchanged U", or for a dry run
// "would add A, correct C; unchanged U".
std::string importSummary(const ImportPlan& plan, bool dryRun = false);

} // namespace lotto
