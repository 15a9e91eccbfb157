#pragma once

#include "draw.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lotto {

// Every draw the program knows, in three arrangements: the archive (all draws in date order,
// addressed by week index), the ring of the latest 208 draws with its head slot and wrap count,
// and the RecentTable (the latest 208 draws in date order plus row 209 for the next draw).
//
// The history keeps its own invariants: saveDraw refuses anything that would break them, and
// changes nothing when it does. It knows nothing of files: the saved draws reach it through
// SavedDraws.
class DrawHistory
{
public:
    static constexpr int ringSize = 208;
    static constexpr int newDrawRow = 209;
    static constexpr int periodCount = 6;
    // The archive can grow up to the last week index the calendar can date.
    static int maximumDrawCount();

    // An empty history: no draws, head 0, wrap count 0.
    DrawHistory() = default;
    // A history holding `archive` in date order; the ring follows from it. The RecentTable is
    // empty until rebuildRecentTable runs. Throws std::length_error for more than
    // maximumDrawCount() draws.
    explicit DrawHistory(std::vector<Draw> archive);

    int drawCount() const { return static_cast<int>(archive.size()); }
    const Draw& drawAt(int index) const { return archive.at(static_cast<std::size_t>(index)); }

    // Slot 1..208 holding the latest draw (0 only for an empty history).
    int head() const { return head_; }
    int wrapCount() const { return wrapCount_; }
    const Draw& ringSlot(int slot) const { return ring.at(static_cast<std::size_t>(slot - 1)); }

    // RecentTable cell: row 1..209, column 1..6.
    int recent(int row, int column) const
    {
        return recentTable.at(static_cast<std::size_t>(row - 1))
            .numbers.at(static_cast<std::size_t>(column - 1));
    }
    const Draw& recentRow(int row) const
    {
        return recentTable.at(static_cast<std::size_t>(row - 1));
    }

    void rebuildRecentTable();

    // The archive index that RecentTable row 1..209 stands for in a history of `drawCount`
    // draws, and the row of an index. Row 208 is the latest draw and row 209 the week after it;
    // with fewer than 208 draws the top rows stand for weeks before index 0.
    static constexpr int weekOfRow(int drawCount, int row) { return drawCount - newDrawRow + row; }
    static constexpr int rowOfWeek(int drawCount, int week)
    {
        return week - drawCount + newDrawRow;
    }
    int weekOfRow(int row) const { return weekOfRow(drawCount(), row); }
    int rowOfWeek(int week) const { return rowOfWeek(drawCount(), week); }

    // Row 1..208 corrects the draw shown in that row; row 209 adds the next week's draw.
    // `numbers` must be six distinct values 1..48 in ascending order. Returns the reason when
    // the save is refused; a refused save changes nothing.
    std::optional<std::string> saveDraw(int row, const Draw& numbers);

    // The period tables, indexed 1..6 (overdueDivisor 1..5); other arguments throw
    // std::out_of_range.
    static int periodFirstRow(int period);
    static int periodLength(int period);
    static int overdueDivisor(int block);

private:
    std::vector<Draw> archive;
    std::array<Draw, ringSize> ring{};
    std::array<Draw, newDrawRow> recentTable{};
    int head_ = 0;
    int wrapCount_ = 0;
};

// The history compiled into the program (356 draws, May 5, 1990 to February 22, 1997). Its
// RecentTable is built by whoever starts using it.
DrawHistory builtInHistory();
// The same draws as a constant table, one a week from the first draw; the tests check that it
// holds what builtInDrawCsv() reads as.
std::span<const Draw> builtInDraws();
} // namespace lotto
