#pragma once

#include "app/analysis_window.h"
#include "core/draw_entry_analysis.h"
#include "core/number_typing.h"

#include <string>
#include <vector>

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
    // Whether the entry can be saved: six numbers, no slot empty.
    bool valid() const { return isCompleteEntry(entry); }

    // The entry's facts, then those of the typing (typingFacts): the digit that waits and the
    // message of the last key or click, for the screen reader to say.
    ViewDescription description() const override;
    // The first digit of a number being typed, or -1.
    int waitingDigit() const { return waiting_; }
    // What the last key or click did ("38 dropped", "49 is not from 1 to 48"), or "".
    const std::string& lastMessage() const { return message_; }

protected:
    void onLeftButtonDown(int x, int y) override;
    void refreshArea(Canvas& canvas) override;
    bool saveAndClose() override;
    // Numbers typed from 1 to 48 pick or drop them as a click on their cells does (see
    // typeKey); Backspace takes back a waiting digit or drops the last number picked, Enter
    // saves, Escape leaves without saving.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawEntryArea(Canvas& canvas, int dropped) const;
    void drawTyping(Canvas& canvas) const;
    bool save();
    bool takesInput() const;
    // Picks `number`, or drops it when the entry holds it, and redraws the entry area (refresh
    // 11118). 0 changes nothing, yet redraws.
    void pickOrDrop(int number);
    void applyKey(TypingKey key, int digit);
    void followPicks();

    // The six numbers being entered, copied from the row when the window opened.
    EntrySlots entry{};
    // The number the last pick or drop took out of the entry, or 0; the refresh of the entry
    // area wipes out its frame.
    int dropped_ = 0;

    // The first digit of a number being typed, or -1; it waits for the key that ends it.
    int waiting_ = -1;
    // Whether a digit was typed: from then on the window shows the digit that waits, so that
    // the mouse alone changes nothing on the screen.
    bool typed_ = false;
    // What the last key or click did, for the screen reader ("38 dropped"), or "".
    std::string message_;
    // The numbers in the entry in the order they were picked, for Backspace.
    std::vector<int> picks;
};

} // namespace lotto
