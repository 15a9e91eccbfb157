#pragma once

#include "app/analysis_window.h"
#include "core/draw_entry_analysis.h"

namespace lotto {

// Entry of a new draw (RecentTable row 209) or correction of one of the latest 208: the user
// picks and drops numbers in a 7 x 7 grid until six are chosen, and saves them. The save is
// acknowledged only once the draw is on disk; a save that fails keeps the window open with its
// numbers and says why.
class DrawEntryWindow : public AnalysisWindow
{
    Q_OBJECT

public:
    DrawEntryWindow(ProgramState& state, ProgramWindow& owner);

    void paint(Canvas& canvas) override;

    const EntrySlots& entrySlots() const { return entry; }
    bool valid() const { return valid_; }

protected:
    void onLeftButtonDown(int x, int y) override;
    void refreshArea(Canvas& canvas) override;
    void saveAndClose() override;

private:
    void drawEntryArea(Canvas& canvas);
    void save();

    // The six numbers being entered, copied from the row when the window opened.
    EntrySlots entry{};
    // Whether the last refresh of the entry area found six numbers.
    bool valid_ = false;
};

} // namespace lotto
