#pragma once

#include "draw_entry_analysis.h"

#include <string>
#include <vector>

namespace lotto {

// The keys that type a draw into the entry window.
enum class TypingKey
{
    digit,     // 0..9
    separator, // a space or a comma
    enter,
    backspace,
};

// What the entry window does for a typed key.
enum class TypingAction
{
    none,   // a separator with no digit waiting
    wait,   // the digit waits for a second one
    cancel, // Backspace took back the waiting digit, and only it
    pick,   // `number` goes into an empty slot
    drop,   // `number` leaves the entry
    save,   // Enter on six numbers
    refuse, // nothing changes; the bell rings and the message says why
};

struct TypingStep
{
    TypingAction action = TypingAction::none;
    int number = 0;      // the number picked, dropped or refused
    int waiting = -1;    // the digit waiting after the key, or -1
    std::string message; // what the entry says after the key ("38 dropped"), or ""

    bool operator==(const TypingStep&) const = default;
};

// Numbers typed digit by digit. A first digit from 0 to 4 waits, however long, for a second
// digit, a separator, Enter or Backspace; one from 5 to 9 is a whole number at once (no number
// of the draw starts with it and has two digits). A number typed again drops it, as a second
// click does; one out of 1..48, or a seventh, is refused. Enter ends a waiting number only, and
// saves six numbers; Backspace takes back a waiting digit, else drops `lastPicked` (0 for none).
// `waiting` is the digit waiting before the key, or -1.
TypingStep typeKey(const EntrySlots& slots, int lastPicked, int waiting, TypingKey key,
                   int digit = 0);

// What the entry says after a click that picked or dropped `number` (`dropped`).
std::string clickMessage(int number, bool dropped);

// What the entry tells the screen reader after its own facts: the digit that waits ("Typing
// 3"), when one does, and the message of the last key or click, when there is one (a digit
// that waits has none).
std::vector<std::string> typingFacts(int waiting, const std::string& message);

} // namespace lotto
