#include "core/date_select_analysis.h"
#include "data/draw_history.h"

#include <gtest/gtest.h>
#include <string>

namespace lotto {
namespace {

DrawHistory readyHistory()
{
    DrawHistory history = builtInHistory();
    history.rebuildRecentTable();
    return history;
}

SessionState selecting(int draw, int row = 0)
{
    SessionState session;
    session.selectedDraw = draw;
    session.selectedRow = row;
    return session;
}

// The week row and column (1-based) of the cell framed in red, or {0, 0}.
std::pair<int, int> selectedCell(const CalendarPage& page)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if (page.cells[r][c].selected)
                return {r + 1, c + 1};
    return {0, 0};
}

// The days of a page in reading order, 0 for an empty cell, read back from the cell texts.
std::vector<int> daysOf(const CalendarPage& page)
{
    std::vector<int> days;
    for (const auto& row : page.cells)
        for (const CalendarCell& cell : row) {
            if (cell.text == "     ") {
                days.push_back(0);
            } else {
                EXPECT_EQ(cell.text.size(), 4u) << '"' << cell.text << '"';
                days.push_back(std::stoi(cell.text));
            }
        }
    return days;
}

// The page expected for a month whose first day falls in column `first` and that has `length`
// days.
std::vector<int> monthPage(int first, int length)
{
    std::vector<int> days(42, 0);
    for (int day = 1; day <= length; ++day)
        days[static_cast<std::size_t>(first - 1 + day - 1)] = day;
    return days;
}

// `text` with `blanks` blanks on each side.
std::string centred(const std::string& text, int blanks)
{
    const std::string side(static_cast<std::size_t>(blanks), ' ');
    return side + text + side;
}

struct PageCase
{
    const char* name;
    ViewKind kind;
    int draw;
    int row;
    std::string dateText;
    std::string heading;
    std::vector<int> days;
    std::pair<int, int> selected;
    std::array<std::string, 6> numbers;
};

TEST(CalendarPage, ShowsTheMonthOfTheSelectedDrawWithItsDayFramedAndItsNumbers)
{
    const DrawHistory history = readyHistory();
    const std::string zero = "  0 ";
    const PageCase table[] = {
        {"the first draw: day 5 in row 1, column 7",
         ViewKind::graphDateSelect,
         0,
         0,
         centred("Saturday May  5, 1990", 15),
         centred("May  1990", 11),
         monthPage(3, 31),
         {1, 7},
         {" 12 ", " 15 ", " 19 ", " 24 ", " 28 ", " 30 "}},
        {"the latest stored draw",
         ViewKind::chartDateSelect,
         355,
         0,
         centred("Saturday February 22, 1997", 12),
         centred("February  1997", 8),
         monthPage(7, 28),
         {4, 7},
         {" 10 ", " 16 ", " 27 ", " 30 ", " 37 ", " 47 "}},
        // A 31-day month that begins on a Saturday needs all six week rows; this week holds no
        // draw, so its numbers are six zeros.
        {"an empty week at the end of a six-row month",
         ViewKind::graphDateSelect,
         34,
         0,
         centred("Saturday December 29, 1990", 12),
         centred("December  1990", 8),
         monthPage(7, 31),
         {5, 7},
         {zero, zero, zero, zero, zero, zero}},
        {"the next month fits in five rows",
         ViewKind::graphDateSelect,
         35,
         0,
         centred("Saturday January  5, 1991", 13),
         centred("January  1991", 9),
         monthPage(3, 31),
         {1, 7},
         {}},
        // The entry selection reads the RecentTable: row 209, the coming draw, is all zeros.
        {"the row of the coming draw",
         ViewKind::entryDateSelect,
         356,
         209,
         centred("Saturday March  1, 1997", 14),
         centred("March  1997", 10),
         monthPage(7, 31),
         {1, 7},
         {zero, zero, zero, zero, zero, zero}},
        {"the latest row",
         ViewKind::entryDateSelect,
         355,
         208,
         centred("Saturday February 22, 1997", 12),
         centred("February  1997", 8),
         monthPage(7, 28),
         {4, 7},
         {" 10 ", " 16 ", " 27 ", " 30 ", " 37 ", " 47 "}},
    };
    for (const PageCase& c : table) {
        SCOPED_TRACE(c.name);
        const CalendarPage page = calendarPage(history, selecting(c.draw, c.row), c.kind);
        EXPECT_EQ(page.dateText, c.dateText);
        EXPECT_EQ(page.heading, c.heading);
        EXPECT_EQ(daysOf(page), c.days);
        EXPECT_EQ(selectedCell(page), c.selected);
        if (!c.numbers[0].empty()) {
            EXPECT_EQ(page.numberTexts, c.numbers);
        }
    }
}

TEST(CalendarPage, FebruaryOf2000HasItsLeapDay)
{
    std::vector<Draw> draws;
    for (int i = 0; i < 600; ++i)
        draws.push_back(Draw{{1, 2, 3, 4, 5, 6}});
    const DrawHistory history(draws);
    // Saturday February 26, 2000, the last Saturday before the 29th.
    const CalendarPage page = calendarPage(history, selecting(512), ViewKind::chartDateSelect);
    EXPECT_EQ(page.dateText, centred("Saturday February 26, 2000", 12));
    EXPECT_EQ(page.heading, centred("February  2000", 8));
    EXPECT_EQ(daysOf(page), monthPage(3, 29));
    EXPECT_EQ(selectedCell(page), std::make_pair(4, 7));
}

TEST(CalendarPage, EntrySelectionTakesTheNumbersOfItsRowNotOfTheArchive)
{
    // Row 1 of the built-in RecentTable is archive index 148; asking with another archive
    // index shows that the row decides.
    const DrawHistory history = readyHistory();
    const CalendarPage page = calendarPage(history, selecting(148, 1), ViewKind::entryDateSelect);
    const std::array<std::string, 6> row1{"  2 ", "  8 ", " 12 ", " 15 ", " 25 ", " 33 "};
    EXPECT_EQ(page.numberTexts, row1);
    const CalendarPage chart = calendarPage(history, selecting(1, 1), ViewKind::chartDateSelect);
    const std::array<std::string, 6> draw1{"  2 ", "  3 ", "  4 ", " 12 ", " 34 ", " 42 "};
    EXPECT_EQ(chart.numberTexts, draw1);
}

} // namespace
} // namespace lotto
