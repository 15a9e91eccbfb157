// Where every moving command of the three date selections lands, at and away from the bounds.
#include "core/command_ids.h"
#include "core/selection_moves.h"
#include "data/draw_calendar.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

// The chart and graph selections move an archive index within 0..end - 1.
struct DrawMove
{
    const char* name;
    int command;
    int end; // selectionEnd
    int from;
    int to;
};

// The view kind is the test parameter, so each row of the table below runs once for the chart
// selection and once for the graph selection, and both must land on the same index.
class DrawMoves : public ::testing::TestWithParam<ViewKind>
{
};

// Each row gets a fresh session, so no row depends on where an earlier one landed. A move past a
// bound is shortened to stop on it and is neither refused nor wrapped round.
TEST_P(DrawMoves, LandWithinTheHistory)
{
    // The rows come in pairs around the point where a step stops fitting. With an end of 356 the
    // last index is 355: 347 + 8 = 355 fits exactly, while 351 + 8 = 359 is cut back to 355. Going
    // back, 8 - 8 = 0 fits and 5 - 8 = -3 becomes 0. With an end of 1, index 0 is both bounds, so
    // each forward step stays there.
    const DrawMove table[] = {
        {"1 back", cmd::oneDrawBack, 356, 100, 99},
        {"1 back at 0", cmd::oneDrawBack, 356, 0, 0},
        {"1 ahead", cmd::oneDrawAhead, 356, 100, 101},
        {"1 ahead at the last", cmd::oneDrawAhead, 356, 355, 355},
        {"8 back", cmd::eightDrawsBack, 356, 100, 92},
        {"8 back from 8", cmd::eightDrawsBack, 356, 8, 0},
        {"8 back from 5", cmd::eightDrawsBack, 356, 5, 0},
        {"8 back at 0", cmd::eightDrawsBack, 356, 0, 0},
        {"8 ahead", cmd::eightDrawsAhead, 356, 100, 108},
        {"8 ahead to the last", cmd::eightDrawsAhead, 356, 347, 355},
        {"8 ahead from E - 5", cmd::eightDrawsAhead, 356, 351, 355},
        {"8 ahead at the last", cmd::eightDrawsAhead, 356, 355, 355},
        {"first", cmd::firstEnteredDraw, 356, 200, 0},
        {"last", cmd::lastEnteredDraw, 356, 200, 355},
        {"back 100", cmd::goBack100, 356, 250, 150},
        {"back 200", cmd::goBack200, 356, 250, 50},
        {"back 500 from 250", cmd::goBack500, 356, 250, 0},
        {"back 1000 from 1000", cmd::goBack1000, 4681, 1000, 0},
        {"back 1000", cmd::goBack1000, 4681, 3000, 2000},
        {"back 100 from 100", cmd::goBack100, 356, 100, 0},
        {"forward 100", cmd::goForward100, 356, 100, 200},
        {"forward 200", cmd::goForward200, 356, 100, 300},
        {"forward 200 past the end", cmd::goForward200, 356, 156, 355},
        {"forward 200 to just before the end", cmd::goForward200, 356, 155, 355},
        {"forward 500 with E below 500", cmd::goForward500, 356, 0, 355},
        {"forward 1000 with E = 356", cmd::goForward1000, 356, 0, 355},
        {"forward 1000 with E = 1000", cmd::goForward1000, 1000, 0, 999},
        {"forward 1000 with E = 1001", cmd::goForward1000, 1001, 0, 1000},
        {"forward 1000 with a long history", cmd::goForward1000, 4681, 10, 1010},
        {"one draw only: 1 ahead", cmd::oneDrawAhead, 1, 0, 0},
        {"one draw only: 8 ahead", cmd::eightDrawsAhead, 1, 0, 0},
        {"one draw only: forward 100", cmd::goForward100, 1, 0, 0},
    };
    for (const DrawMove& move : table) {
        SCOPED_TRACE(move.name);
        SessionState session;
        session.activeView = GetParam();
        session.selectionEnd = move.end;
        session.selectedDraw = move.from;
        // A row number unrelated to the index, so that a chart or graph move that also touched the
        // row would be noticed below.
        session.selectedRow = 77;
        // The result is true even where the index stays put, as in \"1 back at 0\": it says that
        // the command is a moving command of this kind, not that the selection changed.
        EXPECT_TRUE(moveSelection(session, GetParam(), move.command));
        EXPECT_EQ(session.selectedDraw, move.to);
        EXPECT_EQ(session.selectedRow, 77);
        // The end is only the limit of the move and must come out as it went in.
        EXPECT_EQ(session.selectionEnd, move.end);
    }
}

INSTANTIATE_TEST_SUITE_P(ChartAndGraphSelections, DrawMoves,
                         ::testing::Values(ViewKind::chartDateSelect, ViewKind::graphDateSelect));

// The entry selection moves a RecentTable row within 1..209, and the archive index with it.
struct RowMove
{
    const char* name;
    int command;
    int fromRow;
    int toRow;
};

TEST(EntrySelectionMoves, LandOnARowOfTheTableAndTakeTheIndexAlong)
{
    // Row 208 holds the latest draw and row 209 the week after it, which is why \"last\" goes to
    // 208 even from 209, while the steps ahead may reach 209. The bounds cut as in the other
    // selections: 202 + 8 = 210 becomes 209, and 8 - 8 = 0 becomes row 1, since there is no row 0.
    const RowMove table[] = {
        {"1 back", cmd::oneDrawBack, 100, 99},
        {"1 back at row 1", cmd::oneDrawBack, 1, 1},
        {"1 ahead", cmd::oneDrawAhead, 208, 209},
        {"1 ahead at row 209", cmd::oneDrawAhead, 209, 209},
        {"8 back", cmd::eightDrawsBack, 100, 92},
        {"8 back from row 9", cmd::eightDrawsBack, 9, 1},
        {"8 back from row 8", cmd::eightDrawsBack, 8, 1},
        {"8 back from row 5", cmd::eightDrawsBack, 5, 1},
        {"8 ahead", cmd::eightDrawsAhead, 100, 108},
        {"8 ahead from row 201", cmd::eightDrawsAhead, 201, 209},
        {"8 ahead from row 202", cmd::eightDrawsAhead, 202, 209},
        {"8 ahead from row 203", cmd::eightDrawsAhead, 203, 209},
        {"8 ahead at row 209", cmd::eightDrawsAhead, 209, 209},
        {"last from row 209", cmd::lastEnteredDraw, 209, 208},
        {"last from row 3", cmd::lastEnteredDraw, 3, 208},
    };
    for (const RowMove& move : table) {
        SCOPED_TRACE(move.name);
        SessionState session;
        session.activeView = ViewKind::entryDateSelect;
        session.selectedRow = move.fromRow;
        // Row and index differ by a fixed 147, so row 100 starts at index 247 and row 1 at 148.
        // Row 209 gives 356, equal to selectionEnd and one past the last stored draw, which the
        // chart and graph selections never reach.
        session.selectedDraw = 355 - 208 + move.fromRow; // row 208 holds index 355
        session.selectionEnd = 356;
        EXPECT_TRUE(moveSelection(session, ViewKind::entryDateSelect, move.command));
        EXPECT_EQ(session.selectedRow, move.toRow);
        // The index must move by the distance the row really moved, not by the step asked for.
        // From row 5, 8 back moves four rows, so the index drops from 152 to 148 and not to 144.
        EXPECT_EQ(session.selectedDraw, 355 - 208 + move.toRow);
    }
}

// With the largest history the calendar can date, the latest draw is the last row to select:
// no later week can be dated.
TEST(EntrySelectionMoves, StopAtTheLatestDrawOfTheLargestHistory)
{
    const int latest = DrawCalendar::lastCalendarIndex();
    // Both steps must stop at the same row. From 207, eight ahead would be cut to row 209 by the
    // table alone, but that row would stand for index latest + 1, so the calendar's limit has to
    // apply as well.
    for (const int command : {cmd::oneDrawAhead, cmd::eightDrawsAhead}) {
        SessionState session;
        session.activeView = ViewKind::entryDateSelect;
        session.selectedRow = 207;
        session.selectedDraw = latest - 1;
        EXPECT_TRUE(moveSelection(session, ViewKind::entryDateSelect, command));
        EXPECT_EQ(session.selectedRow, 208);
        EXPECT_EQ(session.selectedDraw, latest);
        // A second move starts at the limit itself: it is still accepted as a moving command, yet
        // neither the row nor the index may change.
        EXPECT_TRUE(moveSelection(session, ViewKind::entryDateSelect, command));
        EXPECT_EQ(session.selectedRow, 208);
        EXPECT_EQ(session.selectedDraw, latest);
    }
}

// Commands that are no moving command of the kind change nothing and ask for no refresh.
struct IdleCommand
{
    const char* name;
    ViewKind kind;
    int command;
};

TEST(SelectionMoves, OtherCommandsAndOtherKindsChangeNothing)
{
    // The first three rows are commands that move the other two selections but not the entry one.
    // The next two are commands that move no selection, and the rest pair real moving commands
    // with kinds that have no date selection.
    const IdleCommand table[] = {
        {"entry: first entered draw", ViewKind::entryDateSelect, cmd::firstEnteredDraw},
        {"entry: back 100", ViewKind::entryDateSelect, cmd::goBack100},
        {"entry: forward 1000", ViewKind::entryDateSelect, cmd::goForward1000},
        {"chart: number up", ViewKind::chartDateSelect, cmd::numberUp},
        {"graph: open the graph", ViewKind::graphDateSelect, cmd::openSecondLevel},
        {"frequency chart: 1 back", ViewKind::frequencyChart, cmd::oneDrawBack},
        {"trend graph: back 100", ViewKind::trendGraph, cmd::goBack100},
        {"draw entry: 1 ahead", ViewKind::drawEntry, cmd::oneDrawAhead},
        {"main window: last", ViewKind::none, cmd::lastEnteredDraw},
        {"patterns: 8 ahead", ViewKind::patterns, cmd::eightDrawsAhead},
    };
    for (const IdleCommand& idle : table) {
        SCOPED_TRACE(idle.name);
        SessionState session;
        // Index and row start well inside their bounds, so a command wrongly taken as a move would
        // show as a changed value instead of being hidden by a limit.
        session.selectedDraw = 100;
        session.selectedRow = 100;
        session.selectionEnd = 356;
        EXPECT_FALSE(moveSelection(session, idle.kind, idle.command));
        EXPECT_EQ(session.selectedDraw, 100);
        EXPECT_EQ(session.selectedRow, 100);
    }
}

} // namespace
} // namespace lotto
