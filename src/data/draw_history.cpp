#include "draw_history.h"

#include "draw_calendar.h"
#include "store_versions.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace lotto {

namespace {

// Rows of the RecentTable where each period starts; a period runs from its first row to row 208.
constexpr std::array<int, DrawHistory::periodCount> FirstRows{1, 105, 157, 183, 196, 209};
// The overdue chart's divisor for each of its five slices between consecutive first rows. The
// last is 6 although its slice (rows 196..208) has 13 rows.
constexpr std::array<int, DrawHistory::periodCount - 1> OverdueDivisors{104, 52, 26, 13, 6};

// Ring slot 1..208 of draw number n (n = archive index + 1).
int slotOfDrawNumber(int n)
{
    return (n - 1) % DrawHistory::ringSize + 1;
}

// A draw the entry window saves: one the store may keep, with a number in every place, in the
// ascending order in which the window shows them.
bool isValidSavedDraw(const Draw& draw)
{
    return !storedDrawProblem(draw) && !draw.isEmpty() &&
           std::is_sorted(draw.numbers.begin(), draw.numbers.end());
}

} // namespace

int DrawHistory::maximumDrawCount()
{
    return DrawCalendar::lastCalendarIndex() + 1;
}

DrawHistory::DrawHistory(std::vector<Draw> draws) : archive(std::move(draws))
{
    if (drawCount() > maximumDrawCount())
        throw std::length_error("a draw history holds at most " +
                                std::to_string(maximumDrawCount()) + " draws");
    const int count = drawCount();
    head_ = count == 0 ? 0 : slotOfDrawNumber(count);
    wrapCount_ = (count - head_) / ringSize;
    // Only the latest 208 draws live in the ring; older ones were overwritten long ago, and the
    // slots of a history shorter than the ring stay empty.
    for (int n = std::max(1, count - ringSize + 1); n <= count; ++n)
        ring[static_cast<std::size_t>(slotOfDrawNumber(n) - 1)] = drawAt(n - 1);
}

void DrawHistory::rebuildRecentTable()
{
    int position = head_;
    for (int row = 1; row <= ringSize; ++row) {
        ++position;
        if (position > ringSize)
            position = 1;
        recentTable[static_cast<std::size_t>(row - 1)] = ringSlot(position);
    }
    recentTable[newDrawRow - 1] = Draw{};
}

std::optional<std::string> DrawHistory::saveDraw(int row, const Draw& numbers)
{
    if (row < 1 || row > newDrawRow)
        return "row " + std::to_string(row) + " is not a row of the recent draws (1 to " +
               std::to_string(newDrawRow) + ")";
    if (!isValidSavedDraw(numbers))
        return std::string("a draw must be six different numbers from 1 to 48 in ascending order");

    if (row == newDrawRow) {
        if (drawCount() >= maximumDrawCount())
            return "the history is full: no draw can be added after " +
                   DrawCalendar::drawDateText(maximumDrawCount() - 1);
        archive.push_back(numbers);
        if (head_ == ringSize) {
            head_ = 1;
            ++wrapCount_;
        } else {
            ++head_;
        }
        ring[static_cast<std::size_t>(head_ - 1)] = numbers;
    } else {
        // With fewer than 208 draws the top rows show still-empty ring slots, which belong to
        // no week: correcting one would invent a draw before May 5, 1990.
        const int index = weekOfRow(row);
        if (index < 0)
            return "row " + std::to_string(row) + " holds no draw yet: the history has only " +
                   std::to_string(drawCount()) + (drawCount() == 1 ? " draw" : " draws");
        archive[static_cast<std::size_t>(index)] = numbers;
        ring[static_cast<std::size_t>((head_ + row - 1) % ringSize)] = numbers;
    }
    rebuildRecentTable();
    return std::nullopt;
}

int DrawHistory::periodFirstRow(int period)
{
    if (period < 1 || period > periodCount)
        throw std::out_of_range("period " + std::to_string(period) + " is not 1..6");
    return FirstRows[static_cast<std::size_t>(period - 1)];
}

int DrawHistory::periodLength(int period)
{
    return newDrawRow - periodFirstRow(period);
}

int DrawHistory::overdueDivisor(int block)
{
    if (block < 1 || block > periodCount - 1)
        throw std::out_of_range("overdue block " + std::to_string(block) + " is not 1..5");
    return OverdueDivisors[static_cast<std::size_t>(block - 1)];
}

DrawHistory builtInHistory()
{
    const std::span<const Draw> draws = builtInDraws();
    return DrawHistory(std::vector<Draw>(draws.begin(), draws.end()));
}

} // namespace lotto
