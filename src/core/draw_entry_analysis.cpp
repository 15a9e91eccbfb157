#include "draw_entry_analysis.h"

#include "data/draw_calendar.h"
#include "text_format.h"

#include <utility>

namespace lotto {

int numberAtClick(int x, int y)
{
    // Division truncates toward zero, so a click a little left of or above the grid still
    // lands in column or row 0; the click test keeps such clicks away from here.
    const int column = (x - 38) / 41;
    const int row = (y - 140) / 39;
    if (column < 0 || column > 6 || row < 0 || row > 6 || 7 * column + row >= highestNumber)
        return 0;
    return 7 * column + row + 1;
}

EntryChange dropOrPick(EntrySlots& slots, int number)
{
    EntryChange change;
    // A click that hit no number changes nothing, not even the order of a draw stored unsorted.
    if (number == 0)
        return change;
    {
        for (int& slot : slots) {
            if (slot == number) {
                slot = 0;
                change.dropped = true;
                break;
            }
        }
        if (!change.dropped) {
            for (int& slot : slots) {
                if (slot == 0) {
                    slot = number;
                    change.picked = true;
                    break;
                }
            }
        }
    }
    exchangeSort(slots);
    return change;
}

void exchangeSort(EntrySlots& slots)
{
    for (std::size_t i = 0; i + 1 < slots.size(); ++i)
        for (std::size_t j = i + 1; j < slots.size(); ++j)
            if (slots[i] > slots[j])
                std::swap(slots[i], slots[j]);
}

bool isCompleteEntry(const EntrySlots& slots)
{
    for (int slot : slots)
        if (slot == 0)
            return false;
    return true;
}

std::string slotText(int number)
{
    return (number >= 10 ? " " : "  ") + std::to_string(number) + " ";
}

EntrySlots slotsOf(const Draw& draw)
{
    EntrySlots slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = draw.numbers[i];
    return slots;
}

Draw drawOf(const EntrySlots& slots)
{
    Draw draw;
    for (std::size_t i = 0; i < slots.size(); ++i)
        draw.numbers[i] = static_cast<std::uint8_t>(slots[i]);
    return draw;
}

ViewDescription describeEntry(const DrawHistory& /*history*/, const SessionState& session,
                              const EntrySlots& slots)
{
    ViewDescription description;
    description.facts.push_back("Enter New Data for: " +
                                readableText(DrawCalendar::drawDateText(session.selectedDraw)));
    description.facts.push_back("Numbers: " + readableNumbers(slots));
    description.facts.push_back(isCompleteEntry(slots) ? "Data is VALID and CAN be Saved"
                                                       : "Data is INVALID and CAN'T be Saved");
    return description;
}

} // namespace lotto
