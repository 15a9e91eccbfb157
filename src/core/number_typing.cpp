#include "number_typing.h"

#include <algorithm>

namespace lotto {

namespace {

int chosenCount(const EntrySlots& slots)
{
    return static_cast<int>(std::ranges::count_if(slots, [](int n) { return n != 0; }));
}

TypingStep refused(int number, std::string message)
{
    return {TypingAction::refuse, number, -1, std::move(message)};
}

// A whole number typed: picked, dropped when the entry holds it, or refused.
TypingStep typeNumber(const EntrySlots& slots, int number)
{
    if (number < lowestNumber || number > highestNumber)
        return refused(number, std::to_string(number) + " is not from 1 to 48");
    if (std::ranges::find(slots, number) != slots.end())
        return {TypingAction::drop, number, -1, clickMessage(number, true)};
    if (chosenCount(slots) == numbersPerDraw)
        return refused(number, "six numbers are already chosen");
    return {TypingAction::pick, number, -1, clickMessage(number, false)};
}

std::string chosenText(const EntrySlots& slots)
{
    return std::to_string(chosenCount(slots)) + " of 6 numbers chosen";
}

} // namespace

TypingStep typeKey(const EntrySlots& slots, int lastPicked, int waiting, TypingKey key, int digit)
{
    switch (key) {
    case TypingKey::digit:
        if (waiting >= 0)
            return typeNumber(slots, 10 * waiting + digit);
        if (digit <= 4)
            return {TypingAction::wait, 0, digit, ""};
        return typeNumber(slots, digit);
    case TypingKey::separator:
        return waiting >= 0 ? typeNumber(slots, waiting) : TypingStep{};
    case TypingKey::enter:
        if (waiting >= 0)
            return typeNumber(slots, waiting);
        if (isCompleteEntry(slots))
            return {TypingAction::save, 0, -1, ""};
        return refused(0, chosenText(slots));
    case TypingKey::backspace:
        if (waiting >= 0)
            return {TypingAction::cancel, waiting, -1, std::to_string(waiting) + " cancelled"};
        if (lastPicked != 0)
            return {TypingAction::drop, lastPicked, -1, clickMessage(lastPicked, true)};
        return refused(0, chosenText(slots));
    }
    return {};
}

std::string clickMessage(int number, bool dropped)
{
    return dropped ? std::to_string(number) + " dropped" : "";
}

std::vector<std::string> typingFacts(int waiting, const std::string& message)
{
    std::vector<std::string> facts;
    if (waiting >= 0)
        facts.push_back("Typing " + std::to_string(waiting));
    if (!message.empty())
        facts.push_back(message);
    return facts;
}

} // namespace lotto
