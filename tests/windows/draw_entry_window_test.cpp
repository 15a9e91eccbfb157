/*
 * Drives the draw entry window by mouse, keyboard and direct commands, and checks its six slots,
 * its drawing, what it says to a screen reader and what a save leaves in memory and on disk. The
 * functions at the top build the expected drawing: wholeWindow ends with entryArea, and typingBox
 * follows once a digit was typed. The fixture reaches the window through the entry selection, so
 * two windows have to be closed to get back to the main one. Tests that need the store file call
 * restartWithStore() before they open a window, and failures are read from the message box on
 * screen.
 */
#include "app/draw_store_location.h"
#include "app/window_accessibility.h"
#include "app/window_keys.h"
#include "core/command_ids.h"
#include "data/draw_calendar.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/draw_entry_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace lotto {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr int openEntrySelect = cmd::openEntryDateSelect;
// Under the entry selection the general second-level commands open and leave the draw entry
// window, so they get names here for that use.
constexpr int openEntry = cmd::openSecondLevel;
constexpr int oneDrawBack = cmd::oneDrawBack;
constexpr int oneDrawAhead = cmd::oneDrawAhead;
constexpr int eightDrawsBack = cmd::eightDrawsBack;
constexpr int save = cmd::saveNewData;
constexpr int exitWithoutSaving = cmd::exitSecondLevel;

// The client point at the middle of number n's cell.
QPoint cellCentre(int n)
{
    // Columns and rows count from 0 and the numbers run down the columns: 17 is column 2, row 2,
    // so its point is (142, 236). The cell's frame spans 41 to 78 and 141 to 176 beyond the column
    // and row offsets, and 60 and 158 are about its middle.
    const GridCell cell = gridCellOf(n);
    return {41 * cell.column + 60, 39 * cell.row + 158};
}

std::vector<CanvasCall> chosenFrame(int n, Colour colour)
{
    const GridCell cell = gridCellOf(n);
    // Lies about 5 inside the cell's own frame, so wiping it leaves that frame alone. The list
    // holds one call, which entryArea takes with front().
    return {frameCall(41 * cell.column + 47, 39 * cell.row + 146, 41 * cell.column + 73,
                      39 * cell.row + 172, 4, colour)};
}

// The entry area as a refresh draws it for `entry`, after the frame that a drop wipes out.
std::vector<CanvasCall> entryArea(const EntrySlots& entry, int dropped = 0)
{
    using namespace colours;
    std::vector<CanvasCall> calls{backColourCall(lightGrey)};
    // The old red frame is drawn over in the background colour before anything else. 0 can stand
    // for "nothing dropped" because the numbers start at 1.
    if (dropped != 0)
        calls.push_back(chosenFrame(dropped, lightGrey).front());
    calls.push_back(textColourCall(blue));
    for (int i = 1; i <= 6; ++i) {
        const int n = entry[static_cast<std::size_t>(i - 1)];
        // Four characters for one digit or two, such as "  5 " and " 17 ". An empty slot shows as
        // "  0 ".
        calls.push_back(
            textCall(48 * i + 3, 77, (n >= 10 ? " " : "  ") + std::to_string(n) + " ", blue));
    }
    // Frames follow the order of the slots, not the order of picking, and empty slots have none.
    for (int n : entry)
        if (n != 0)
            calls.push_back(chosenFrame(n, red).front());
    // Blue is still the text colour from the slots, so the valid message sets no colour, while the
    // other one first switches to red.
    if (isCompleteEntry(entry)) {
        calls.push_back(textCall(62, 114, "    Data is VALID and CAN be Saved   ", blue));
    } else {
        calls.push_back(textColourCall(red));
        calls.push_back(textCall(65, 114, "Data is INVALID and CAN'T be Saved", red));
    }
    return calls;
}

// The box of the digit that waits for the key that ends its number (-1: none waits), drawn
// after the entry area once a digit was typed.
std::vector<CanvasCall> typingBox(int waiting)
{
    using namespace colours;
    std::vector<CanvasCall> calls{textColourCall(darkBlue),
                                  textCall(373, 77, "Number being typed:", darkBlue),
                                  boxCall(560, 67, 598, 103, 3, red)};
    // With -1 the box is drawn but stays empty. A waiting 2 reads "  2_".
    if (waiting >= 0) {
        calls.push_back(textColourCall(blue));
        calls.push_back(textCall(567, 77, "  " + std::to_string(waiting) + "_", blue));
    }
    return calls;
}

std::vector<CanvasCall> wholeWindow(int selectedDraw, const EntrySlots& entry)
{
    using namespace colours;
    std::vector<CanvasCall> calls{
        backColourCall(lightGrey),
        frameCall(1, 1, 636, 438, 3, red),
        boxCall(355, 244, 630, 332, 5, red),
        textColourCall(darkBlue),
        textCall(373, 260, "Use  Left Mouse Button  to  Select  or", darkBlue),
        textCall(373, 280, "Deselect  Numbers.    Unwanted  Old", darkBlue),
        textCall(373, 300, "Numbers Should be First Deselected.", darkBlue),
        textCall(41, 7, "Enter New Data for:", darkBlue),
        textColourCall(yellow),
        textCall(80, 33, DrawCalendar::drawDateText(selectedDraw), yellow),
    };
    for (int i = 1; i <= 6; ++i)
        calls.push_back(boxCall(48 * i - 4, 67, 48 * i + 34, 103, 3, red));
    calls.push_back(textColourCall(darkBlue));
    for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 6; ++c) {
            // The grid has 49 cells for 48 numbers, so column 6, row 6, where 7 * 6 + 6 = 48,
            // stays empty. Elsewhere the number is 7 * c + r + 1: column 1, row 1 holds 9.
            if (7 * c + r >= 48)
                continue;
            calls.push_back(
                frameCall(41 * c + 41, 39 * r + 141, 41 * c + 78, 39 * r + 176, 3, darkBlue));
            calls.push_back(
                textCall(41 * c + 52, 39 * r + 151, rightAligned(7 * c + r + 1, 2), darkBlue));
        }
    }
    // A full paint ends with the same calls as a refresh, with no dropped number to wipe.
    const std::vector<CanvasCall> area = entryArea(entry);
    calls.insert(calls.end(), area.begin(), area.end());
    return calls;
}

QMessageBox* shownProblem()
{
    // A message box does not hold up the test, which goes on while the box is on screen and finds
    // it here. A closed box is hidden, so the visibility check passes over it even if the object
    // still exists.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

std::string bytesOf(const fs::path& path)
{
    // Binary mode keeps line ends as they are, since the result is compared byte for byte. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DrawEntryWindowTest : public testing::StoredProgramFixture
{
protected:
    void TearDown() override
    {
        // A failed ASSERT may end a test with a box still open. Boxes are closed before the base
        // class tears down, with settle() after each so that the next search sees the result.
        while (QMessageBox* box = shownProblem()) {
            box->close();
            settle();
        }
        StoredProgramFixture::TearDown();
    }

    // Opens the entry selection, moves it to `row` with its buttons and opens the entry window.
    DrawEntryWindow& openRow(int row)
    {
        click(openEntrySelect);
        // Steps of 8 are taken while at least 8 rows remain, so they do not overshoot: from row
        // 208 to 26 there are 182 rows, 22 steps of 8 and 6 single ones. Row 209 takes one step
        // ahead. `row` must be one the selection can reach, because the loops end only there.
        while (session().selectedRow - row >= 8)
            click(eightDrawsBack);
        while (session().selectedRow > row)
            click(oneDrawBack);
        while (session().selectedRow < row)
            click(oneDrawAhead);
        click(openEntry);
        EXPECT_EQ(session().activeView, ViewKind::drawEntry);
        // Casting a reference throws std::bad_cast if the innermost window is of another class, so
        // a test cannot go on with the wrong window.
        return dynamic_cast<DrawEntryWindow&>(innermost());
    }

    void clickNumber(int n)
    {
        const QPoint at = cellCentre(n);
        clickClient(at.x(), at.y());
    }

    // Types `keys` into the innermost window: '\b' is Backspace, '\r' Enter.
    void type(const std::string& keys)
    {
        // innermost() is asked anew for each key, so a key goes to the window on top at that
        // moment. settle() runs once, after the last key.
        for (char c : keys) {
            if (c == '\b')
                QTest::keyClick(&innermost(), Qt::Key_Backspace);
            else if (c == '\r')
                QTest::keyClick(&innermost(), Qt::Key_Return);
            else
                QTest::keyClick(&innermost(), c);
        }
        settle();
    }
};

// The facts that the window adds to those of every entry: the digit that waits and what the
// last key or click did.
std::vector<std::string> typingFacts(const DrawEntryWindow& window)
{
    // The first three facts are the ones every entry has, so there must be at least three. The
    // local copy makes both iterators point into the same vector.
    const std::vector<std::string> facts = window.description().facts;
    return {facts.begin() + 3, facts.end()};
}

TEST_F(DrawEntryWindowTest, StoredDrawOpensInStoredOrderAndARepaintChangesNoSlot)
{
    DrawEntryWindow& window = openRow(80);
    // 36 stands before 33, so sorting on opening or on a repaint would show up.
    const EntrySlots stored{5, 11, 12, 36, 33, 42};
    EXPECT_EQ(window.entrySlots(), stored);
    EXPECT_TRUE(window.valid());
    EXPECT_EQ(window.windowTitle(), "Enter New Data");
    EXPECT_EQ(window.button(save)->text(), "Save New Data and Exit");
    EXPECT_EQ(window.button(exitWithoutSaving)->text(), "Exit without Saving");

    record();
    window.paintAll();
    EXPECT_CALLS(wholeWindow(session().selectedDraw, stored), recorder.calls());
    EXPECT_EQ(window.entrySlots(), stored);
    // Row 80 is index 80 + 147.
    EXPECT_EQ(session().selectedDraw, 227);

    // The first click that hits a number sorts the draw; one that hits nothing does not.
    clickClient(300, 400); // the empty cell
    EXPECT_EQ(window.entrySlots(), stored);
    // With six numbers chosen, 1 finds no slot, but the click still hits a number and so sorts the
    // slots: 33 moves in front of 36.
    record();
    clickNumber(1); // a seventh number: placed nowhere, drawn nowhere
    EXPECT_CALLS(entryArea({5, 11, 12, 33, 36, 42}), recorder.calls());
}

TEST_F(DrawEntryWindowTest, NewDrawRowAndEmptyWeekOpenInvalidAndSaveDoesNothing)
{
    // Row 209 is the coming draw and row 26 a week without a draw; both open with six zeros.
    for (int row : {209, 26}) {
        DrawEntryWindow& window = openRow(row);
        EXPECT_EQ(window.entrySlots(), (EntrySlots{0, 0, 0, 0, 0, 0})) << row;
        EXPECT_FALSE(window.valid()) << row;
        record();
        window.paintAll();
        EXPECT_CALLS(wholeWindow(session().selectedDraw, {}), recorder.calls());

        // The save leaves an invalid entry open and the draw count at 356, so the window has to be
        // left by the other button.
        click(save);
        EXPECT_EQ(session().activeView, ViewKind::drawEntry) << row;
        EXPECT_EQ(state.history.drawCount(), 356) << row;
        click(exitWithoutSaving);
        EXPECT_EQ(session().activeView, ViewKind::entryDateSelect) << row;
        click(cmd::exitFirstLevel);
    }
}

TEST_F(DrawEntryWindowTest, ClicksPickDropAndPickAgain)
{
    DrawEntryWindow& window = openRow(209);
    record();
    // Chosen numbers stand in ascending order at the end, with the zeros in front, so the first
    // pick lands in the last slot.
    clickNumber(48);
    EXPECT_CALLS(entryArea({0, 0, 0, 0, 0, 48}), recorder.calls());
    for (int n : {3, 17, 29, 40, 8})
        clickNumber(n);
    EXPECT_EQ(window.entrySlots(), (EntrySlots{3, 8, 17, 29, 40, 48}));
    EXPECT_TRUE(window.valid());

    record();
    // The numbers below 17 move up one slot and a 0 comes in front, while the wiped frame is the
    // one in 17's cell.
    clickNumber(17);
    EXPECT_CALLS(entryArea({0, 3, 8, 29, 40, 48}, 17), recorder.calls());
    EXPECT_FALSE(window.valid());
    clickNumber(17);
    EXPECT_EQ(window.entrySlots(), (EntrySlots{3, 8, 17, 29, 40, 48}));

    // A click between two drawn frames still hits; x = 323 is column 6; outside, nothing.
    clickNumber(3);
    // Dropping 3 made room for a sixth number. The frames leave gaps between x = 78 and 82 and
    // between y = 176 and 180, and a point in both gaps counts for the later cell, 7 * 1 + 1 + 1 =
    // 9.
    clickClient(79, 179); // column 1, row 1: number 9
    EXPECT_EQ(window.entrySlots(), (EntrySlots{8, 9, 17, 29, 40, 48}));
    clickNumber(9);
    clickClient(323, 143); // 43
    EXPECT_EQ(window.entrySlots(), (EntrySlots{8, 17, 29, 40, 43, 48}));
    record();
    // One point beyond each edge of the area that takes clicks: left, right, top and bottom. x =
    // 324 misses although 323 hit column 6. A miss causes no refresh either.
    for (QPoint outside : {QPoint(42, 200), QPoint(324, 200), QPoint(100, 142), QPoint(100, 411)})
        clickClient(outside.x(), outside.y());
    EXPECT_TRUE(recorder.calls().empty());
    // No click is kept for a later refresh, which draws the entry as it stands.
    innermost().command(cmd::refreshEntry);
    EXPECT_CALLS(entryArea({8, 17, 29, 40, 43, 48}), recorder.calls());
}

// A digit from 1 to 4 waits, however long, and shows while it waits; the second digit picks
// the number of two digits.
TEST_F(DrawEntryWindowTest, ADigitWaitsForTheKeyThatEndsItAndShowsWhileItWaits)
{
    DrawEntryWindow& window = openRow(209);
    record();
    type("1");
    // 1 can begin a number of two digits, so it is not picked yet and the slots stay at 0.
    EXPECT_CALLS(concat(entryArea({}), typingBox(1)), recorder.calls());
    EXPECT_EQ(typingFacts(window), (std::vector<std::string>{"Typing 1"}));

    record();
    // A long pause without a key shows that no timer ends the digit.
    QTest::qWait(1300);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(window.entrySlots(), (EntrySlots{}));

    type("7");
    EXPECT_CALLS(concat(entryArea({0, 0, 0, 0, 0, 17}), typingBox(-1)), recorder.calls());
    EXPECT_TRUE(typingFacts(window).empty());

    // Once typed, the box stays: a repaint and a click draw it too, and a click takes back a
    // digit that waits.
    type("2");
    record();
    window.paintAll();
    EXPECT_CALLS(concat(wholeWindow(session().selectedDraw, {0, 0, 0, 0, 0, 17}), typingBox(2)),
                 recorder.calls());
    record();
    // The waiting 2 is given up, not picked: the slots hold 17 and 30.
    clickNumber(30);
    EXPECT_CALLS(concat(entryArea({0, 0, 0, 0, 17, 30}), typingBox(-1)), recorder.calls());
    // No number up to 48 has two digits and begins with 5, so 5 is picked at once, without a key
    // to end it.
    type("5");
    EXPECT_EQ(window.entrySlots(), (EntrySlots{0, 0, 0, 5, 17, 30}));
}

TEST_F(DrawEntryWindowTest, EveryTypedKeySaysWhatItDid)
{
    struct Case
    {
        const char* name;
        // Brings the entry into the state to test. A space ends a waiting digit, so "1 2 3 " picks
        // three numbers.
        const char* before; // typed first
        const char* keys;
        EntrySlots entry;
        std::vector<std::string> facts; // after the facts of every entry
        // Bells rung by `keys` alone.
        int bells;
    };
    // A refused key rings once and leaves the chosen numbers as they were. Backspace takes a
    // waiting digit first and otherwise the number picked last, not the largest: with 12 picked
    // after 30, 12 goes. Enter with a waiting digit picks it and does no more, even when that
    // completes the six.
    const Case cases[] = {
        {"a repeat drops the number", "38 ", "38 ", {}, {"38 dropped"}, 0},
        {"a digit waits", "", "2", {}, {"Typing 2"}, 0},
        {"Backspace cancels the waiting digit only",
         "30 2",
         "\b",
         {0, 0, 0, 0, 0, 30},
         {"2 cancelled"},
         0},
        {"Backspace drops the last number picked",
         "30 12 ",
         "\b",
         {0, 0, 0, 0, 0, 30},
         {"12 dropped"},
         0},
        {"a pick says nothing more", "38 38 ", "12 ", {0, 0, 0, 0, 0, 12}, {}, 0},
        {"49", "", "49", {}, {"49 is not from 1 to 48"}, 1},
        {"a seventh number",
         "1 2 3 4 5 6 ",
         "7",
         {1, 2, 3, 4, 5, 6},
         {"six numbers are already chosen"},
         1},
        {"Enter on five numbers",
         "1 2 3 4 5 ",
         "\r",
         {0, 1, 2, 3, 4, 5},
         {"5 of 6 numbers chosen"},
         1},
        {"Enter ends a waiting digit and saves nothing",
         "1 2 3 5 6 ",
         "4\r",
         {1, 2, 3, 4, 5, 6},
         {},
         0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DrawEntryWindow& window = openRow(209);
        type(row.before);
        // Read after `before` was typed, so that bells from the preparation are not counted.
        const int bells = bellsRung();
        type(row.keys);
        EXPECT_EQ(session().activeView, ViewKind::drawEntry);
        EXPECT_EQ(window.entrySlots(), row.entry);
        EXPECT_EQ(typingFacts(window), row.facts);
        EXPECT_EQ(bellsRung(), bells + row.bells);
        // Both windows are closed, so the next row begins with nothing picked and no digit
        // waiting.
        click(exitWithoutSaving);
        click(cmd::exitFirstLevel);
    }
}

// The names of the nodes whose changes were announced.
std::vector<std::string> announced;

void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged)
        announced.push_back(event->accessibleInterface()->text(QAccessible::Name).toStdString());
}

// A refused key is said each time, also right after a key refused for the same reason.
TEST_F(DrawEntryWindowTest, TheSameRefusalTwiceIsSaidTwice)
{
    struct Case
    {
        const char* before;
        const char* key; // typed twice
        const char* said;
    };
    // Backspace on an empty entry and Enter on an incomplete one are refused with the count, a
    // seventh number with its own words.
    const Case cases[] = {
        {"", "\b", "0 of 6 numbers chosen"},
        {"1 2 3 ", "\r", "3 of 6 numbers chosen"},
        {"1 2 3 4 5 6 ", "7", "six numbers are already chosen"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.said);
        DrawEntryWindow& window = openRow(209);
        type(row.before);
        // The order matters: watch, have the present state announced, clear the list, then type.
        // Without this, names that changed while `before` was typed could be counted too.
        watchAnnouncements(recordAnnouncement);
        announceViewChange(window); // what the reader knows so far
        announced.clear();
        type(std::string(row.key) + row.key);
        // Taken off before the windows close, so that closing adds nothing to the list.
        watchAnnouncements(nullptr);
        EXPECT_EQ(announced, (std::vector<std::string>{row.said, row.said}));
        click(exitWithoutSaving);
        click(cmd::exitFirstLevel);
    }
}

// The mouse alone never shows the box of a typed digit, and a second click says what it did.
TEST_F(DrawEntryWindowTest, ClicksShowNoTypingBoxAndSayWhatTheyDropped)
{
    DrawEntryWindow& window = openRow(209);
    clickNumber(38);
    record();
    clickNumber(38);
    // No typingBox calls follow, as no digit was typed since the window opened.
    EXPECT_CALLS(entryArea({}, 38), recorder.calls());
    EXPECT_EQ(typingFacts(window), (std::vector<std::string>{"38 dropped"}));
    // A pick takes the "38 dropped" fact away and puts nothing in its place.
    clickNumber(12);
    EXPECT_TRUE(typingFacts(window).empty());
    record();
    window.paintAll();
    EXPECT_CALLS(wholeWindow(session().selectedDraw, {0, 0, 0, 0, 0, 12}), recorder.calls());
}

// A click that reaches the window while the help dialog holds the program's input picks
// nothing, neither at once nor later.
TEST_F(DrawEntryWindowTest, ClickWhileTheHelpDialogIsOpenChangesNothing)
{
    DrawEntryWindow& window = openRow(209);
    clickNumber(5);
    ASSERT_TRUE(chooseMenu(cmd::helpDrawEntryWindow));
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);

    record();
    const QPoint at = cellCentre(17);
    // The window's function is called directly, since a modal dialog keeps real clicks away from
    // the window.
    window.leftButtonDown(at.x(), at.y());
    settle();
    EXPECT_EQ(window.entrySlots(), (EntrySlots{0, 0, 0, 0, 0, 5}));
    EXPECT_TRUE(recorder.calls().empty());

    delete dialog;
    settle();
    // If the click had been put aside, this refresh would bring out 17.
    innermost().command(cmd::refreshEntry);
    EXPECT_CALLS(entryArea({0, 0, 0, 0, 0, 5}), recorder.calls());
    clickNumber(17);
    EXPECT_EQ(window.entrySlots(), (EntrySlots{0, 0, 0, 0, 5, 17}));
}

TEST_F(DrawEntryWindowTest, SavedNewWeekIsOnDiskAndTheSelectionFollowsIt)
{
    restartWithStore();
    openRow(209);
    const int newWeek = session().selectedDraw;
    ASSERT_EQ(newWeek, 356);
    // Picked out of order, yet expected in the history in ascending order.
    for (int n : {44, 2, 19, 23, 31, 7})
        clickNumber(n);
    click(save);

    EXPECT_EQ(session().activeView, ViewKind::entryDateSelect);
    EXPECT_EQ(state.history.drawCount(), 357);
    // The rows shift with the draw count: index 356 is row 209 while 356 draws are stored and row
    // 208 once there are 357. The selected row therefore changes to 208 so that the selected draw
    // can stay 356.
    EXPECT_EQ(state.history.recentRow(208), makeDraw({2, 7, 19, 23, 31, 44}));
    EXPECT_EQ(session().selectedRow, 208);
    EXPECT_EQ(session().selectedDraw, newWeek);
    // The selection beneath shows the saved draw on its date.
    record();
    innermost().paintAll();
    std::vector<CanvasCall> shown;
    // The first number is expected as "  2 " at x = 48 + 294 = 342.
    for (int i = 1; i <= 6; ++i)
        shown.push_back(textCall(
            48 * i + 294, 168, " " + rightAligned(std::array{2, 7, 19, 23, 31, 44}[i - 1], 2) + " ",
            colours::blue));
    EXPECT_CONTAINS_CALLS(shown, recorder.calls());
    // Row 209 is the coming draw again, now index 357.
    click(oneDrawAhead);
    EXPECT_EQ(session().selectedRow, 209);
    EXPECT_EQ(session().selectedDraw, newWeek + 1);

    // A window opened later sees the new draw count.
    click(cmd::exitFirstLevel);
    click(cmd::openChartDateSelect);
    EXPECT_EQ(session().selectedDraw, 356);
    EXPECT_EQ(session().selectionEnd, 357);

    // A second history, filled from the built-in draws and the file, shows that the save reached
    // the disk and not just the running program's memory.
    DrawHistory restarted = builtInHistory();
    SavedDraws again = SavedDraws::load(storePath, restarted);
    EXPECT_TRUE(again.problem().empty()) << again.problem();
    EXPECT_EQ(restarted.drawCount(), 357);
    EXPECT_EQ(restarted.recentRow(208), makeDraw({2, 7, 19, 23, 31, 44}));
}

// The same numbers in another order are no change: the save writes nothing.
TEST_F(DrawEntryWindowTest, DrawStoredOutOfOrderIsLeftAsItIsBySavingItUnchanged)
{
    restartWithStore();
    openRow(80);
    click(save);
    EXPECT_EQ(session().activeView, ViewKind::entryDateSelect);
    EXPECT_EQ(session().selectedRow, 80);
    // 36 still stands before 33; storing a sorted copy would fail here.
    EXPECT_EQ(state.history.drawAt(227), makeDraw({5, 11, 12, 36, 33, 42}));
    EXPECT_EQ(state.history.drawCount(), 356);
}

TEST_F(DrawEntryWindowTest, FailedSaveKeepsTheWindowOpenAndSaysWhy)
{
    ASSERT_TRUE(DrawStore::openForWriting(storePath).store);
    restartWithStore();
    DrawEntryWindow& window = openRow(209);
    for (int n : {1, 2, 3, 4, 5, 6})
        clickNumber(n);

    // Another program holds the store.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so another connection cannot write until
    // the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    click(save);
    // The lock is given up before the next ASSERT, which could otherwise leave the test with it
    // still held.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    QMessageBox* box = shownProblem();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("in use by another program"));
    EXPECT_THAT(box->text().toStdString(), HasSubstr(storePath));
    EXPECT_EQ(session().activeView, ViewKind::drawEntry);
    EXPECT_EQ(&innermost(), &window);
    EXPECT_EQ(window.entrySlots(), (EntrySlots{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(state.history.drawCount(), 356);
    // Nothing of the closing happened: the selection's help item stays greyed.
    QAction* selectionHelp = state.openWindows[1]->menuItem(cmd::helpEntryDateSelect);
    // Index 1 is the selection, between the main window and the entry window. The pointer can be
    // used again after the second save because the selection stays open.
    ASSERT_NE(selectionHelp, nullptr);
    EXPECT_FALSE(selectionHelp->isEnabled());

    // Once the message is closed, saving again works.
    box->close();
    settle();
    // The six numbers are still in the slots, so they can be saved without being entered again.
    click(save);
    EXPECT_EQ(session().activeView, ViewKind::entryDateSelect);
    EXPECT_EQ(state.history.drawCount(), 357);
    EXPECT_TRUE(selectionHelp->isEnabled());
}

TEST_F(DrawEntryWindowTest, UntrustedStoreIsReportedOnceAndSavingStaysOff)
{
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before bytesOf() reads it.
    std::ofstream(storePath) << "not a store";
    const std::string before = bytesOf(storePath);
    restartWithStore();
    reportStoreProblem(state, mainWindow.get());
    QMessageBox* box = shownProblem();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr(storePath));
    EXPECT_THAT(box->text().toStdString(), HasSubstr("not an SQLite file"));
    box->close();
    settle();
    EXPECT_EQ(shownProblem(), nullptr);

    // The program goes on with the built-in history.
    openRow(208);
    // Row 208 is the latest draw and a complete entry. An incomplete one would not bring up the
    // message, since its save does nothing.
    click(save);
    box = shownProblem();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->text().toStdString(), HasSubstr("Saving is off"));
    EXPECT_THAT(box->text().toStdString(), HasSubstr("not an SQLite file"));
    EXPECT_EQ(session().activeView, ViewKind::drawEntry);
    box->close();
    settle();
    click(exitWithoutSaving);
    // Byte for byte the same: neither the restart, the report nor the refused save wrote to the
    // file.
    EXPECT_EQ(bytesOf(storePath), before);
}

} // namespace
} // namespace lotto
