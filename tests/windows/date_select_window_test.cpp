/*
 * Checks the chart, entry and graph date selection windows by recording what they draw and
 * comparing it with lists of canvas calls built from pixel formulas. KindFacts holds what differs
 * between the three, so one test body can run over them. The tests open a window from the main
 * window, send it commands, and compare the recording with expectedFrame, expectedCalendar or
 * calendarFor, and the session with the expected draw and row. Where an earlier drawing must be
 * wiped, pixels of the window's surface are counted too. A window is closed again before the next
 * table row opens one.
 */
#include "core/command_ids.h"
#include "data/draw_calendar.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/date_select_window.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace colours;

// Menu commands of the chart and graph selections. The entry selection offers none of them, so
// looking one up there gives null.
constexpr int goItems[] = {cmd::goBack100,    cmd::goBack200,    cmd::goBack500,
                           cmd::goBack1000,   cmd::goForward100, cmd::goForward200,
                           cmd::goForward500, cmd::goForward1000};
constexpr int movingButtons[] = {cmd::oneDrawBack,     cmd::oneDrawAhead,     cmd::eightDrawsBack,
                                 cmd::eightDrawsAhead, cmd::firstEnteredDraw, cmd::lastEnteredDraw};

// What differs between the three kinds; the rest of the frame is expected to be the same. The test
// tables keep references to these constants, which must therefore outlive them, as objects at
// namespace scope do.
struct KindFacts
{
    const char* name;
    ViewKind kind;
    int openButton; // in the main window
    // The view that is active once cmd::openSecondLevel was clicked in this selection.
    ViewKind secondLevel;
    // An item of the selection's own menu, expected to be grey while a second-level window covers
    // it.
    int helpItem;
    int promptX;
    const char* prompt;
};

const KindFacts chartSelect{"chart",
                            ViewKind::chartDateSelect,
                            cmd::openChartDateSelect,
                            ViewKind::frequencyChart,
                            cmd::helpChartDateSelect,
                            330,
                            "Select End-Date for the Chart using Calendar"};
const KindFacts entrySelect{"entry",
                            ViewKind::entryDateSelect,
                            cmd::openEntryDateSelect,
                            ViewKind::drawEntry,
                            cmd::helpEntryDateSelect,
                            350,
                            "Please use Calendar to Select the Date"};
const KindFacts graphSelect{"graph",
                            ViewKind::graphDateSelect,
                            cmd::openGraphDateSelect,
                            ViewKind::trendGraph,
                            cmd::helpGraphDateSelect,
                            324,
                            "Select Start-Date for the Graph using Calendar"};

// The fixed frame of a date selection window, up to the calendar area.
std::vector<CanvasCall> expectedFrame(const KindFacts& facts)
{
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        frameCall(1, 1, 636, 438, 3, red),
        frameCall(5, 5, 313, 434, 3, magenta),
        frameCall(313, 5, 632, 434, 3, magenta),
        textColourCall(darkBlue),
        textCall(345, 60, "Marvane 'Lotto 6/48' Numbers Drawn on:", darkBlue),
        textCall(facts.promptX, 276, facts.prompt, darkBlue),
    };
    // One loop gives the grid and the six number frames. Horizontal lines run from i = -1, y = 14,
    // to i = 7, y = 302. The outer verticals at x = 20 and 300 start at 14, the inner ones at 60
    // to 260 start at 50, so they do not cut through the month heading at y = 24.
    for (int i = -1; i <= 7; ++i) {
        if (i == 0 || i == 7)
            calls.push_back(lineCall(40 * i + 20, 14, 40 * i + 20, 301, PenStyle::solid, 2, blue));
        if (i >= 1 && i <= 6) {
            calls.push_back(lineCall(40 * i + 20, 50, 40 * i + 20, 300, PenStyle::solid, 2, blue));
            // The frames of the drawn numbers come between the grid lines in the expected order: i
            // = 1 gives x 336 to 371, i = 6 gives 576 to 611.
            calls.push_back(frameCall(48 * i + 288, 158, 48 * i + 323, 194, 3, magenta));
        }
        calls.push_back(lineCall(21, 36 * i + 50, 300, 36 * i + 50, PenStyle::solid, 2, blue));
    }
    calls.push_back(textColourCall(yellow));
    const char* headings[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i)
        calls.push_back(textCall(40 * i + 27, 60, headings[i], yellow));
    return calls;
}

// The calendar area of a month page whose first day is in column `first`, with `length` days,
// `selected` framed in red and the six `numbers` of the draw.
std::vector<CanvasCall> expectedCalendar(const std::string& dateText, const std::string& heading,
                                         int first, int length, int selected,
                                         const std::array<int, 6>& numbers)
{
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),           textColourCall(yellow),
        textCall(320, 96, dateText, yellow), textColourCall(black),
        textCall(82, 24, heading, black),
    };
    // All 42 cells are drawn whatever the month's length. Cells outside the month get a light grey
    // frame and spaces, which paint over what another month left there.
    for (int r = 1; r <= 6; ++r) {
        for (int j = 1; j <= 7; ++j) {
            // `first` counts columns from 1 for Sunday. February 1997 has first = 7, so row 1,
            // column 7 gives 7 + 7 - 7 - 6 = 1 and row 4, column 7 gives 28 + 7 - 7 - 6 = 22.
            // Cells before the 1st come out as 0 or less, those after the last day above `length`.
            const int day = 7 * r + j - first - 6;
            const bool shown = day >= 1 && day <= length;
            calls.push_back(frameCall(40 * j - 15, 36 * r + 55, 40 * j + 14, 36 * r + 80, 3,
                                      shown && day == selected ? red : lightGrey));
            calls.push_back(textCall(40 * j - 12, 36 * r + 60,
                                     shown ? ' ' + rightAligned(day, 2) + ' ' : "     ", black));
        }
    }
    calls.push_back(textColourCall(blue));
    // The text starts 6 to the right of its frame's left edge, 294 against 288. A 0 is written
    // like other numbers, as "  0 ".
    for (int i = 1; i <= 6; ++i)
        calls.push_back(
            textCall(48 * i + 294, 168, ' ' + rightAligned(numbers[i - 1], 2) + ' ', blue));
    return calls;
}

// The calendar area for whatever the session selects, with the date and month worked out by
// the calendar itself (whose own tests pin them down).
std::vector<CanvasCall> calendarFor(const ProgramState& state, ViewKind kind)
{
    // Reads the session as it is now, so call this after the command whose drawing is to be
    // compared.
    const SessionState& s = state.session;
    const CalendarDate date = DrawCalendar::drawDate(s.selectedDraw);
    std::string text = DrawCalendar::drawDateText(s.selectedDraw);
    // Adds a space on both sides until there are at least 50 characters. The 26 characters of
    // "Saturday February 22, 1997" end at 50, but the 21 of "Saturday May  5, 1990" end at 51,
    // because the length grows by two.
    while (text.size() < 50)
        text = ' ' + text + ' ';
    // The entry selection can stand on the coming draw, index 356, which is past the stored draws
    // 0 to 355, so its numbers are read by row. The other two stop at stored draws and are read by
    // index.
    const Draw& draw = kind == ViewKind::entryDateSelect ? state.history.recentRow(s.selectedRow)
                                                         : state.history.drawAt(s.selectedDraw);
    std::array<int, 6> numbers{};
    for (int i = 0; i < 6; ++i)
        numbers[i] = draw.numbers[i];
    return expectedCalendar(text, DrawCalendar::monthHeading(date.year, date.month),
                            DrawCalendar::weekdayOfFirst(date.year, date.month),
                            DrawCalendar::calendarMonthLength(date.year, date.month), date.day,
                            numbers);
}

std::vector<CanvasCall> joined(std::vector<CanvasCall> first, const std::vector<CanvasCall>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// 26 characters with 12 spaces on both sides, the padding that calendarFor works out too.
const std::string feb22 = "            Saturday February 22, 1997            ";
const std::string feb1997 = "        February  1997        ";

class DateSelectTest : public testing::ProgramFixture
{
protected:
    ProgramWindow& open(const KindFacts& facts)
    {
        click(facts.openButton);
        return innermost();
    }

    // A moving command as the user gives it: its button, or else its menu item.
    void press(int id)
    {
        // The Go commands have no button and go through the menu. A failed ASSERT in here leaves
        // press() and not the test that called it.
        if (innermost().button(id))
            click(id);
        else
            ASSERT_TRUE(chooseMenu(id)) << "no item " << id;
    }

    // Counts the pixels of the window's surface inside client rectangle (x, y, w, h) for which
    // `wanted` holds.
    template <typename Test>
    int pixelsWhere(const ProgramWindow& window, int x, int y, int w, int h, Test wanted)
    {
        // The rectangle is in client units, while the surface may hold several pixels per unit.
        // One pixel is sampled per unit, so a 3 by 27 strip gives at most 81 at whatever ratio.
        const QImage& surface = window.surface();
        const qreal ratio = surface.devicePixelRatio();
        int count = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                count += wanted(surface.pixelColor(static_cast<int>(px * ratio),
                                                   static_cast<int>(py * ratio)))
                             ? 1
                             : 0;
        return count;
    }
    static bool isRed(const QColor& c) { return c == QColor(255, 0, 0); }
    // Black digits count as dark; pure red does not, since its red channel is 255.
    static bool isDark(const QColor& c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; }
};

TEST_F(DateSelectTest, EachKindOpensOnItsSelectionAndPaintsFrameAndCalendar)
{
    struct Case
    {
        const KindFacts& facts;
        std::vector<CanvasCall> calendar;
        int draw;
        // 0 for chart and graph, for which the end of the selection is checked instead.
        int row;
    };
    // The chart and entry selections open on the latest draw, index 355, the graph selection on
    // the first, index 0.
    const Case table[] = {
        {chartSelect, expectedCalendar(feb22, feb1997, 7, 28, 22, {10, 16, 27, 30, 37, 47}), 355,
         0},
        {entrySelect, expectedCalendar(feb22, feb1997, 7, 28, 22, {10, 16, 27, 30, 37, 47}), 355,
         208},
        {graphSelect,
         expectedCalendar("               Saturday May  5, 1990               ",
                          "           May  1990           ", 3, 31, 5, {12, 15, 19, 24, 28, 30}),
         0, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.facts.name);
        ProgramWindow& window = open(c.facts);
        EXPECT_EQ(session().activeView, c.facts.kind);
        EXPECT_EQ(session().selectedDraw, c.draw);
        if (c.row != 0) {
            EXPECT_EQ(session().selectedRow, c.row);
        } else {
            EXPECT_EQ(session().selectionEnd, 356);
        }

        // The day is framed in red on screen from the start: day 22 of February 1997 and day 5 of
        // May 1990 both stand in column 7, rows 4 and 1.
        const int row = c.draw == 0 ? 1 : 4;
        // The frame's left edge is drawn at x = 40 * 7 - 15 = 265 with width 3, which fills 264 to
        // 266. The strip has 3 * 27 = 81 pixels, so a count above 60 leaves some allowance at its
        // ends.
        EXPECT_GT(pixelsWhere(window, 264, 36 * row + 54, 3, 27, isRed), 60);

        // Recording starts after the opening has drawn, so that drawing does not mix with the full
        // paint that follows.
        record();
        window.paintAll();
        EXPECT_CALLS(joined(expectedFrame(c.facts), c.calendar), recorder.calls());
        click(cmd::exitFirstLevel);
        EXPECT_EQ(session().activeView, ViewKind::none);
    }
}

struct Move
{
    const char* name;
    const KindFacts& facts;
    // Sent in this order, with the drawing compared after each one.
    std::vector<int> steps;
    int draw;
    int row; // 0 for the chart and graph selections
};

std::vector<int> times(int n, int id)
{
    // The parentheses matter: braces would make a list of the two elements n and id instead of n
    // copies of id.
    return std::vector<int>(static_cast<std::size_t>(n), id);
}
std::vector<int> then(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DateSelectTest, MovingCommandsStopAtTheirBoundsAndAlwaysRefresh)
{
    // With E = 356 draws the indices run from 0 to 355, and a step that would leave the range
    // lands on its end: 5 - 8 gives 0, and 351 + 8 = 359 gives 355, whereas 346 + 8 gives 354. In
    // the entry selection index and row move together, index = row + 147, between row 1 (index
    // 148) and the coming draw's row 209 (index 356).
    const Move table[] = {
        {"1 Draw Ahead on the latest draw", chartSelect, {cmd::oneDrawAhead}, 355, 0},
        {"1 Draw Back on the first draw", graphSelect, {cmd::oneDrawBack}, 0, 0},
        {"8 Draws Back on the first draw", graphSelect, {cmd::eightDrawsBack}, 0, 0},
        {"8 Draws Back from index 5", graphSelect,
         then(times(5, cmd::oneDrawAhead), {cmd::eightDrawsBack}), 0, 0},
        {"8 Draws Back from index 9", graphSelect,
         then(times(9, cmd::oneDrawAhead), {cmd::eightDrawsBack}), 1, 0},
        {"8 Draws Ahead from the first draw", graphSelect, {cmd::eightDrawsAhead}, 8, 0},
        {"8 Draws Ahead from E - 5", chartSelect,
         then(times(4, cmd::oneDrawBack), {cmd::eightDrawsAhead}), 355, 0},
        {"8 Draws Ahead from E - 10", chartSelect,
         then(times(9, cmd::oneDrawBack), {cmd::eightDrawsAhead}), 354, 0},
        {"Last Entered Draw", graphSelect, {cmd::eightDrawsAhead, cmd::lastEnteredDraw}, 355, 0},
        {"First Entered Draw", chartSelect, {cmd::firstEnteredDraw}, 0, 0},
        {"Go Forward 1000 from the first draw", graphSelect, {cmd::goForward1000}, 355, 0},
        {"Go Forward 100, 200", graphSelect, {cmd::goForward100, cmd::goForward200}, 300, 0},
        {"Go Forward 500 beyond the end",
         graphSelect,
         {cmd::goForward100, cmd::goForward500},
         355,
         0},
        {"Go Back 100, 200 and 500", chartSelect, {cmd::goBack100, cmd::goBack200}, 55, 0},
        {"Go Back 100 from 55",
         chartSelect,
         {cmd::goBack100, cmd::goBack200, cmd::goBack100},
         0,
         0},
        {"Go Back 1000", chartSelect, {cmd::goBack1000}, 0, 0},
        {"Go Back by exactly all",
         chartSelect,
         {cmd::goBack200, cmd::goBack100, cmd::oneDrawBack, cmd::goBack500},
         0,
         0},
        {"entry: 1 Draw Ahead to the coming draw", entrySelect, {cmd::oneDrawAhead}, 356, 209},
        {"entry: no further than the coming draw",
         entrySelect,
         {cmd::oneDrawAhead, cmd::oneDrawAhead},
         356,
         209},
        {"entry: 8 Draws Back from row 5", entrySelect,
         then(times(25, cmd::eightDrawsBack), times(3, cmd::oneDrawBack)), 152, 5},
        {"entry: ...goes to row 1", entrySelect,
         then(then(times(25, cmd::eightDrawsBack), times(3, cmd::oneDrawBack)),
              {cmd::eightDrawsBack}),
         148, 1},
        {"entry: 1 Draw Back on row 1", entrySelect,
         then(times(27, cmd::eightDrawsBack), {cmd::oneDrawBack}), 148, 1},
        {"entry: 8 Draws Ahead from row 203", entrySelect,
         then(times(5, cmd::oneDrawBack), {cmd::eightDrawsAhead}), 356, 209},
        {"entry: 8 Draws Ahead from row 200",
         entrySelect,
         {cmd::eightDrawsBack, cmd::eightDrawsAhead},
         355,
         208},
        {"entry: Last Entered Draw from the coming draw",
         entrySelect,
         {cmd::oneDrawAhead, cmd::lastEnteredDraw},
         355,
         208},
    };
    for (const Move& m : table) {
        SCOPED_TRACE(m.name);
        open(m.facts);
        for (std::size_t k = 0; k < m.steps.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "step " << k + 1 << ": " << m.steps[k]);
            record();
            press(m.steps[k]);
            // One refresh of the calendar area, whether or not the selection moved.
            EXPECT_CALLS(calendarFor(state, m.facts.kind), recorder.calls());
        }
        // The drawings above were compared with whatever the session selected, so it is these
        // checks that pin where the steps led.
        EXPECT_EQ(session().selectedDraw, m.draw);
        if (m.row != 0) {
            EXPECT_EQ(session().selectedRow, m.row);
        }
        EXPECT_EQ(session().activeView, m.facts.kind);
        click(cmd::exitFirstLevel);
    }
}

TEST_F(DateSelectTest, LeavingASixRowMonthForAShortOneLeavesNothingBehind)
{
    ProgramWindow& window = open(graphSelect);
    // December 1990 begins on a Saturday: the 30th and 31st take row 6. Index 34, the 29th,
    // is an empty week.
    for (int id : then(times(4, cmd::eightDrawsAhead), times(2, cmd::oneDrawAhead)))
        press(id);
    // 4 * 8 + 2 = 34. The test stops here if the selection stands elsewhere, because the checks
    // below read fixed places on the surface.
    ASSERT_EQ(session().selectedDraw, 34);
    // 271, the top of the day frames in row 6. With first = 7, row 6, column 1 holds 42 + 1 - 7 -
    // 6 = 30.
    const int rowSix = 36 * 6 + 55;
    EXPECT_GT(pixelsWhere(window, 21, rowSix, 80, 26, isDark), 10); // "30" and "31"
    // The 29th stands in row 5, column 7: 35 + 7 - 7 - 6 = 29.
    EXPECT_GT(pixelsWhere(window, 264, 36 * 5 + 54, 3, 27, isRed), 60);

    record();
    press(cmd::oneDrawAhead); // January 5, 1991: five rows, the 5th in row 1, column 7
    EXPECT_CALLS(expectedCalendar("             Saturday January  5, 1991             ",
                                  "         January  1991         ", 3, 31, 5,
                                  {5, 6, 10, 11, 21, 37}),
                 recorder.calls());
    // No day number, no red frame left in row 6 nor on the 29th; the red frame is on the 5th.
    EXPECT_EQ(pixelsWhere(window, 21, rowSix - 3, 279, 31, isDark), 0);
    // The strip from y = 268 to 298 lies between the grid lines at 266 and 302, so it takes in the
    // row's cells without the lines.
    EXPECT_EQ(pixelsWhere(window, 21, rowSix - 3, 279, 31, isRed), 0);
    // The whole day grid holds no more red than the cell in row 1, column 7, so none is left
    // elsewhere, the 29th's cell included.
    EXPECT_EQ(pixelsWhere(window, 21, 87, 279, 214, isRed),
              pixelsWhere(window, 240, 87, 60, 36, isRed));
    // Needed as well, since the two counts above would also agree if both were 0.
    EXPECT_GT(pixelsWhere(window, 264, 36 * 1 + 54, 3, 27, isRed), 60);
}

TEST_F(DateSelectTest, SecondLevelWindowGreysTheMenusAndFreezesTheSelection)
{
    for (const KindFacts* facts : {&chartSelect, &graphSelect, &entrySelect}) {
        SCOPED_TRACE(facts->name);
        ProgramWindow& select = open(*facts);
        // Leaves room for the step ahead at the end of the loop: chart and entry go from 355 to
        // 354. The graph selection stays on index 0, from where a step ahead is possible anyway.
        press(cmd::oneDrawBack);
        const SessionState before = session();
        const bool hasGoMenus = facts->kind != ViewKind::entryDateSelect;
        for (int item : goItems)
            EXPECT_EQ(select.menuItem(item) != nullptr, hasGoMenus);

        click(cmd::openSecondLevel);
        ASSERT_NE(&innermost(), &select);
        EXPECT_EQ(session().activeView, facts->secondLevel);
        for (int item : goItems)
            EXPECT_FALSE(chooseMenu(select, item)) << item;
        EXPECT_FALSE(select.menuItem(facts->helpItem)->isEnabled());

        // Everything the covered window offers is inert: moves, Exit and the open button.
        select.setRecorder(&recorder);
        // The recorder hangs on the covered window itself, because innermost() now gives the
        // window on top of it.
        recorder.clear();
        for (int id : movingButtons)
            if (select.button(id))
                click(select, id);
        for (int id : goItems)
            select.command(id); // greyed, so only a stray command could reach it
        click(select, cmd::exitFirstLevel);
        click(select, cmd::openSecondLevel);
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_EQ(session().selectedDraw, before.selectedDraw);
        EXPECT_EQ(session().selectedRow, before.selectedRow);
        EXPECT_EQ(session().activeView, facts->secondLevel);
        // The main window, the selection and one second-level window: the second click on the open
        // button added none.
        EXPECT_EQ(state.openWindows.size(), 3u);

        // While covered, a repaint of the selection window keeps its own prompt and the numbers
        // of its own source.
        recorder.clear();
        select.paintAll();
        EXPECT_CALLS(joined(expectedFrame(*facts), calendarFor(state, facts->kind)),
                     recorder.calls());
        select.setRecorder(nullptr);

        click(cmd::exitSecondLevel);
        EXPECT_EQ(&innermost(), &select);
        EXPECT_EQ(session().activeView, facts->kind);
        EXPECT_EQ(session().selectedDraw, before.selectedDraw);
        for (int item : goItems) {
            // The entry selection has no such items, and isEnabled() must not be called on null.
            if (hasGoMenus) {
                EXPECT_TRUE(select.menuItem(item)->isEnabled()) << item;
            }
        }
        EXPECT_TRUE(select.menuItem(facts->helpItem)->isEnabled());
        // Uncovered, the selection moves again: 354 to 355, or 0 to 1 for the graph.
        press(cmd::oneDrawAhead);
        EXPECT_NE(session().selectedDraw, before.selectedDraw);
        click(cmd::exitFirstLevel);
        EXPECT_EQ(session().activeView, ViewKind::none);
    }
}

TEST_F(DateSelectTest, EntrySelectionUnderItsEntryWindowStillShowsTheComingRowsZeros)
{
    ProgramWindow& select = open(entrySelect);
    // From the latest draw to the coming one, index 356, a week after February 22.
    press(cmd::oneDrawAhead);
    click(cmd::openSecondLevel);
    ASSERT_EQ(session().activeView, ViewKind::drawEntry);
    select.setRecorder(&recorder);
    recorder.clear();
    select.paintAll();
    EXPECT_CONTAINS_CALLS(expectedCalendar("              Saturday March  1, 1997              ",
                                           "          March  1997          ", 7, 31, 1,
                                           {0, 0, 0, 0, 0, 0}),
                          recorder.calls());
    select.setRecorder(nullptr);
}

} // namespace
} // namespace lotto
