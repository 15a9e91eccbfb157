/*
 * Checks how single keys become numbers in a six-number entry. typeKey judges a key from the
 * slots, the last number picked and a digit that may still be waiting, and returns a TypingStep;
 * the caller carries out that step and hands its waiting digit back with the next key. The first
 * test plays whole lines of keys through this loop by way of typed, while the second gives typeKey
 * one complete state per row and compares the entire step, message included.
 */
#include "core/number_typing.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace lotto {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in namespace
// lotto itself; inside the unnamed namespace it would not be found and a failure would not show
// the step in this form.
void PrintTo(const TypingStep& step, std::ostream* out)
{
    *out << "{action " << static_cast<int>(step.action) << ", number " << step.number
         << ", waiting " << step.waiting << ", \"" << step.message << "\"}";
}

namespace {

// The numbers that a line of keys hands over to an empty entry, picked, dropped or refused:
// digits, and ' ' or ',' (a separator). A digit still waiting at the end hands over nothing.
std::vector<int> typed(const std::string& keys)
{
    EntrySlots slots{};
    // -1 means that no digit is waiting. 0 cannot serve for that, because a typed 0 waits as well.
    int waiting = -1;
    std::vector<int> numbers;
    for (char c : keys) {
        const bool digit = c >= '0' && c <= '9';
        // lastPicked can stay 0 here, since no Backspace is sent. A character that is not a digit
        // goes in as a separator.
        const TypingStep step =
            typeKey(slots, 0, waiting, digit ? TypingKey::digit : TypingKey::separator,
                    digit ? c - '0' : 0);
        // Without this hand-over the 1 of "17" would be lost and the 7 would count as a number of
        // its own.
        waiting = step.waiting;
        if (step.action == TypingAction::pick || step.action == TypingAction::drop ||
            step.action == TypingAction::refuse)
            numbers.push_back(step.number);
        // typeKey only reports, so the slots have to be updated here; otherwise a second 17 would
        // come back as a pick instead of a drop. A refused number is listed but leaves the slots
        // alone.
        if (step.action == TypingAction::pick || step.action == TypingAction::drop)
            dropOrPick(slots, step.number);
    }
    return numbers;
}

TEST(NumberTypingTest, DigitsMakeNumbersOfOneOrTwoDigits)
{
    struct Case
    {
        const char* keys;
        std::vector<int> numbers;
    };
    // Digits 0 to 4 wait for a second one, while 5 to 9 are numbers at once. So "1748" runs: 1
    // waits, 7 makes 17, 4 waits, 8 makes 48.
    const Case cases[] = {
        {"3 9 17 26 38 44", {3, 9, 17, 26, 38, 44}},
        {"1,2 3 ", {1, 2, 3}},
        {"56789", {5, 6, 7, 8, 9}},
        {"1748", {17, 48}},
        {"  ,", {}},
        {"49", {49}}, // out of range: refused
        {"07", {7}},
        {"4 ", {4}},
        {"4", {}},           // 4 waits for what follows it, however long
        {"17 17", {17, 17}}, // picked, then dropped
    };
    for (const Case& row : cases)
        EXPECT_EQ(typed(row.keys), row.numbers) << row.keys;
}

TEST(NumberTypingTest, EachKeySaysWhatItDoesToTheEntry)
{
    using enum TypingAction;
    struct Case
    {
        const char* name;
        EntrySlots slots;
        // The number picked most recently, which need not be the highest: with 12 here, Backspace
        // drops 12 although 38 is in the entry too.
        int lastPicked;
        int waiting;
        TypingKey key;
        // Has a meaning only when key is TypingKey::digit; the other rows pass 0.
        int digit;
        TypingStep step;
    };
    // A 0 marks a free slot, so this entry has room for one more number.
    const EntrySlots five{0, 3, 9, 12, 26, 38};
    const EntrySlots six{3, 9, 12, 17, 26, 38};
    // The expected steps read action, number, waiting digit, message. With 3 waiting, an 8 makes 3
    // x 10 + 8 = 38, which is already chosen and so is dropped. A full entry refuses the new
    // number 7 but still lets 17 drop. Enter with a 4 waiting only picks the 4, even though that
    // fills the sixth slot; saving takes another Enter.
    const Case cases[] = {
        {"a first 1 waits", five, 12, -1, TypingKey::digit, 1, {wait, 0, 1, ""}},
        {"a first 4 waits", five, 12, -1, TypingKey::digit, 4, {wait, 0, 4, ""}},
        {"a first 0 waits", five, 12, -1, TypingKey::digit, 0, {wait, 0, 0, ""}},
        {"a first 5 is a number", five, 12, -1, TypingKey::digit, 5, {pick, 5, -1, ""}},
        {"a second digit ends the number", five, 12, 1, TypingKey::digit, 7, {pick, 17, -1, ""}},
        {"a number typed again drops it",
         five,
         12,
         3,
         TypingKey::digit,
         8,
         {drop, 38, -1, "38 dropped"}},
        {"49 is refused",
         five,
         12,
         4,
         TypingKey::digit,
         9,
         {refuse, 49, -1, "49 is not from 1 to 48"}},
        {"0 is refused",
         five,
         12,
         0,
         TypingKey::separator,
         0,
         {refuse, 0, -1, "0 is not from 1 to 48"}},
        {"a seventh number is refused",
         six,
         17,
         -1,
         TypingKey::digit,
         7,
         {refuse, 7, -1, "six numbers are already chosen"}},
        {"a chosen number drops from a full entry",
         six,
         17,
         1,
         TypingKey::digit,
         7,
         {drop, 17, -1, "17 dropped"}},
        {"a separator ends a waiting digit",
         five,
         12,
         2,
         TypingKey::separator,
         0,
         {pick, 2, -1, ""}},
        {"a separator with nothing waiting", five, 12, -1, TypingKey::separator, 0, {}},
        {"Backspace cancels a waiting digit only",
         five,
         12,
         3,
         TypingKey::backspace,
         0,
         {cancel, 3, -1, "3 cancelled"}},
        {"Backspace drops the last number picked",
         five,
         12,
         -1,
         TypingKey::backspace,
         0,
         {drop, 12, -1, "12 dropped"}},
        {"Backspace with nothing picked",
         EntrySlots{},
         0,
         -1,
         TypingKey::backspace,
         0,
         {refuse, 0, -1, "0 of 6 numbers chosen"}},
        {"Enter on five numbers",
         five,
         12,
         -1,
         TypingKey::enter,
         0,
         {refuse, 0, -1, "5 of 6 numbers chosen"}},
        {"Enter on six numbers saves", six, 17, -1, TypingKey::enter, 0, {save, 0, -1, ""}},
        {"Enter ends a waiting digit and saves nothing",
         five,
         12,
         4,
         TypingKey::enter,
         0,
         {pick, 4, -1, ""}},
    };
    // Each row brings its whole state, so no row depends on the one before it.
    for (const Case& row : cases)
        EXPECT_EQ(typeKey(row.slots, row.lastPicked, row.waiting, row.key, row.digit), row.step)
            << row.name;
}

} // namespace
} // namespace lotto
