/*
 * Checks that the keyboard does what the mouse does, and that it does nothing where the mouse has
 * nothing to offer. The main test runs a table of keys: each row is played twice on a freshly
 * started program, once by key and once by button or menu item, and the session, open windows,
 * dialog and drawing calls left behind must agree. The later tests follow typed numbers through
 * the draw entry window, clicks on the calendar of the date selections, focus in the main window,
 * opening the menu bar and copying to the clipboard.
 */
#include "app/window_keys.h"
#include "core/command_ids.h"
#include "core/draw_entry_analysis.h"
#include "support/canvas_assert.h"
#include "support/draw_test_support.h"
#include "support/program_fixture.h"
#include "windows/draw_entry_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace lotto::cmd;

// What a key or a click left behind: the session, the open windows, a dialog that opened and
// the calls of the window that received it.
struct Outcome
{
    SessionState session;
    // The kinds of the open windows in the order the program keeps them, innermost last, so a
    // window that opened or closed shows here.
    std::vector<ViewKind> open;
    // The title of the modal dialog, empty if none opened.
    std::string dialog;
    // Calls of the receiving window alone; what a newly opened window paints is not among them.
    std::vector<CanvasCall> calls;
};

// The click is the reference and the key is measured against it. The session is compared field by
// field, so a field added to it goes unchecked until it is listed here. All checks are EXPECTs, so
// one run reports every difference.
void expectSameOutcome(const Outcome& byKey, const Outcome& byClick)
{
    const SessionState& a = byKey.session;
    const SessionState& b = byClick.session;
    EXPECT_EQ(a.activeView, b.activeView);
    EXPECT_EQ(a.testedNumber, b.testedNumber);
    EXPECT_EQ(a.period, b.period);
    EXPECT_EQ(a.selectedDraw, b.selectedDraw);
    EXPECT_EQ(a.selectedRow, b.selectedRow);
    EXPECT_EQ(byKey.open, byClick.open);
    EXPECT_EQ(byKey.dialog, byClick.dialog);
    EXPECT_CALLS(byClick.calls, byKey.calls);
}

class KeyboardTest : public testing::ProgramFixture
{
protected:
    // Opens windows by their buttons, from the main window on.
    void open(const std::vector<int>& buttons)
    {
        for (int button : buttons)
            click(button);
    }

    // Runs `action` on a fresh program opened along `path` and tells what it did to the window
    // that was innermost (or to the window `target` levels below it).
    template <typename Action>
    Outcome outcomeOf(const std::vector<int>& path, std::size_t target, Action action)
    {
        // Both runs of a comparison must begin from the same state, so nothing is carried over
        // from the run before.
        restartWith(builtInHistory());
        open(path);
        // Counts back from the last window, the innermost. `target` must be smaller than the
        // number of open windows, as the unsigned subtraction would otherwise wrap round.
        ProgramWindow& window = *state.openWindows[state.openWindows.size() - 1 - target];
        // The recorder is emptied and attached after the path has been opened, so the paints of
        // the opening stay out of the outcome.
        recorder.clear();
        window.setRecorder(&recorder);
        action(window);
        settle();
        // The session and the calls are copied, since the next run restarts the program and clears
        // the recorder. From here on `window` is not used again: the action may have closed it, as
        // Escape does.
        Outcome outcome{state.session, {}, {}, recorder.calls()};
        for (ProgramWindow* w : state.openWindows)
            outcome.open.push_back(w->kind());
        // A modal dialog left open would block the runs that follow, so it is deleted once its
        // title has been noted.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            outcome.dialog = modal->windowTitle().toStdString();
            delete modal;
            settle();
        }
        // Detached from all windows still open, so that later painting adds nothing to the
        // recorder.
        for (ProgramWindow* w : state.openWindows)
            w->setRecorder(nullptr);
        return outcome;
    }

    void type(const QString& keys)
    {
        // The innermost window is looked up again for each character, so a key that opens or
        // closes a window sends the rest to the new innermost one.
        for (QChar c : keys)
            QTest::keyClick(&innermost(), c.toLatin1());
        settle();
    }

    // Throws std::bad_cast if the innermost window is of another kind, so a test that did not
    // reach the draw entry fails here.
    DrawEntryWindow& entryWindow() { return dynamic_cast<DrawEntryWindow&>(innermost()); }
};

// The same thing done by the key and by its button or menu item (0 for neither: the key must
// do nothing at all).
struct KeyCase
{
    const char* name;
    std::vector<int> path;
    std::size_t target; // the window that gets the key: 0 the innermost, 1 the one beneath
    Qt::Key key;
    // Looked at before `menuItem`, which counts only when this is 0.
    int button;
    int menuItem;
};

const std::vector<int> toFrequency{openFrequencyAnalyzer};
const std::vector<int> toRegression{openRegressionAnalyzer};
const std::vector<int> toConjunction{openConjunctionAnalyzer};
const std::vector<int> toSkipping{openSkippingTable};
const std::vector<int> toPatterns{openPatterns};
const std::vector<int> toRandom{openRandomGenerator};
const std::vector<int> toChartSelect{openChartDateSelect};
const std::vector<int> toGraphSelect{openGraphDateSelect};
const std::vector<int> toEntrySelect{openEntryDateSelect};
const std::vector<int> toChart{openChartDateSelect, openSecondLevel};
const std::vector<int> toTrend{openGraphDateSelect, openSecondLevel};
// The step ahead goes from the latest stored draw to the new week, so the entry opens with nothing
// picked. Without it the window would open on a complete draw.
const std::vector<int> toEntry{openEntryDateSelect, oneDrawAhead, openSecondLevel};

// Where both ids are 0 the click run does nothing, so the key run must leave the program as it was
// opened, without a single drawing call. Digit keys count periods from 1, so in the skipping table
// 2 stands for timePeriodFirst + 1.
const KeyCase keyCases[] = {
    {"frequency analyzer Escape", toFrequency, 0, Qt::Key_Escape, exitFirstLevel, 0},
    {"frequency analyzer 3", toFrequency, 0, Qt::Key_3, periodYear, 0},
    {"frequency analyzer 6 (no sixth period)", toFrequency, 0, Qt::Key_6, 0, 0},
    {"frequency analyzer F1", toFrequency, 0, Qt::Key_F1, 0, helpFrequencyAnalyzer},
    {"frequency analyzer Up (no number)", toFrequency, 0, Qt::Key_Up, 0, 0},
    {"regression Up", toRegression, 0, Qt::Key_Up, numberUp, 0},
    {"regression Down", toRegression, 0, Qt::Key_Down, numberDown, 0},
    {"regression +", toRegression, 0, Qt::Key_Plus, numberUp, 0},
    {"regression -", toRegression, 0, Qt::Key_Minus, numberDown, 0},
    {"regression 2 (no period)", toRegression, 0, Qt::Key_2, 0, 0},
    {"conjunction 5", toConjunction, 0, Qt::Key_5, periodThreeMonths, 0},
    {"skipping table 6", toSkipping, 0, Qt::Key_6, 0, timePeriodLast},
    {"skipping table 2", toSkipping, 0, Qt::Key_2, 0, timePeriodFirst + 1},
    {"skipping table Down", toSkipping, 0, Qt::Key_Down, numberDown, 0},
    {"patterns Escape", toPatterns, 0, Qt::Key_Escape, exitFirstLevel, 0},
    {"random generator F1", toRandom, 0, Qt::Key_F1, 0, helpRandomGenerator},
    {"chart selection Left", toChartSelect, 0, Qt::Key_Left, oneDrawBack, 0},
    {"chart selection Right at the end", toChartSelect, 0, Qt::Key_Right, oneDrawAhead, 0},
    {"chart selection Page Up", toChartSelect, 0, Qt::Key_PageUp, eightDrawsBack, 0},
    {"chart selection Home", toChartSelect, 0, Qt::Key_Home, firstEnteredDraw, 0},
    {"chart selection Enter", toChartSelect, 0, Qt::Key_Return, openSecondLevel, 0},
    {"chart selection Escape", toChartSelect, 0, Qt::Key_Escape, exitFirstLevel, 0},
    {"graph selection Page Down", toGraphSelect, 0, Qt::Key_PageDown, eightDrawsAhead, 0},
    {"graph selection End", toGraphSelect, 0, Qt::Key_End, lastEnteredDraw, 0},
    {"graph selection F1", toGraphSelect, 0, Qt::Key_F1, 0, helpGraphDateSelect},
    {"entry selection Right", toEntrySelect, 0, Qt::Key_Right, oneDrawAhead, 0},
    {"entry selection End", toEntrySelect, 0, Qt::Key_End, lastEnteredDraw, 0},
    {"entry selection Enter", toEntrySelect, 0, Qt::Key_Enter, openSecondLevel, 0},
    {"frequency chart Escape", toChart, 0, Qt::Key_Escape, exitSecondLevel, 0},
    {"frequency chart F1", toChart, 0, Qt::Key_F1, 0, helpFrequencyChartWindow},
    {"trend graph Up", toTrend, 0, Qt::Key_Up, numberUp, 0},
    {"trend graph Escape", toTrend, 0, Qt::Key_Escape, exitSecondLevel, 0},
    {"draw entry Escape", toEntry, 0, Qt::Key_Escape, exitSecondLevel, 0},
    {"draw entry F1", toEntry, 0, Qt::Key_F1, 0, helpDrawEntryWindow},
    // A date selection under its second-level window is inert, to keys as to clicks.
    {"covered graph selection Left", toTrend, 1, Qt::Key_Left, oneDrawBack, 0},
    {"covered graph selection Escape", toTrend, 1, Qt::Key_Escape, exitFirstLevel, 0},
    {"covered chart selection Enter", toChart, 1, Qt::Key_Return, openSecondLevel, 0},
    {"covered chart selection F1 (greyed help)", toChart, 1, Qt::Key_F1, 0, helpChartDateSelect},
};

TEST_F(KeyboardTest, EveryKeyDoesWhatItsButtonOrMenuItemDoes)
{
    for (const KeyCase& row : keyCases) {
        SCOPED_TRACE(row.name);
        const Outcome byKey = outcomeOf(row.path, row.target, [&](ProgramWindow& window) {
            // Sent straight to the chosen window, whichever has the focus, so that a covered
            // window gets the key as well.
            QTest::keyClick(&window, row.key);
        });
        const Outcome byClick = outcomeOf(row.path, row.target, [&](ProgramWindow& window) {
            if (row.button != 0) {
                if (QPushButton* button = window.button(row.button))
                    QTest::mouseClick(button, Qt::LeftButton);
                else
                    window.command(row.button); // the button a covered window would have
            } else if (row.menuItem != 0) {
                // A greyed item is left alone, as a click on it would have no effect. That makes
                // doing nothing the expected outcome for F1 in the covered chart selection.
                if (QAction* item = window.menuItem(row.menuItem); item && item->isEnabled())
                    item->trigger();
            }
        });
        expectSameOutcome(byKey, byClick);
    }
}

TEST_F(KeyboardTest, HomeInTheEntrySelectionGoesToTheFirstRow)
{
    open(toEntrySelect);
    // One past the latest stored draw, which is selected on opening: 356 after 355. Row 1 then
    // holds the draw ringSize places before it.
    const int newDraw = session().selectedDraw + 1;
    QTest::keyClick(&innermost(), Qt::Key_Home);
    settle();
    EXPECT_EQ(session().selectedRow, 1);
    EXPECT_EQ(session().selectedDraw, newDraw - DrawHistory::ringSize);
    QTest::keyClick(&innermost(), Qt::Key_End);
    settle();
    EXPECT_EQ(session().selectedRow, DrawHistory::ringSize);
}

TEST_F(KeyboardTest, TypingADrawAndEnterSavesIt)
{
    open(toEntry);
    // Noted before Enter, which saves the draw and goes back to the selection.
    const int week = session().selectedDraw;
    // A space ends 3 and 9, which could still become longer numbers or stand alone; the others end
    // at their second digit, so 44 needs nothing after it.
    type("3 9 17 26 38 44");
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{3, 9, 17, 26, 38, 44}));
    EXPECT_TRUE(entryWindow().valid());
    QTest::keyClick(&innermost(), Qt::Key_Return);
    settle();
    EXPECT_EQ(session().activeView, ViewKind::entryDateSelect);
    EXPECT_EQ(state.history.drawAt(week), makeDraw({3, 9, 17, 26, 38, 44}));
}

TEST_F(KeyboardTest, CommasTwoDigitsAndFirstDigitsFromFiveAreWholeNumbers)
{
    open(toEntry);
    type("1,48"); // 1 ends at the comma, 48 at its second digit
    type("579");  // 5, 7 and 9, each at once
    type("40");
    // The highest number is 48, so a first digit of 5 or more cannot begin a longer one and need
    // not wait. The slots hold the numbers in rising order, whatever the order of typing.
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{1, 5, 7, 9, 40, 48}));
}

TEST_F(KeyboardTest, APauseDoesNotSplitANumber)
{
    open(toEntry);
    type("1");
    // Events are processed during the wait, so a timer that ended the number would get its chance
    // to fire. The slots must still be empty afterwards, and the 7 must make 17 of the waiting 1.
    QTest::qWait(1300);
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{}));
    type("7");
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{0, 0, 0, 0, 0, 17}));
}

// The refresh that picks a typed number draws what a click on its cell draws, and then the box
// of the digit that waits, now empty.
TEST_F(KeyboardTest, ATypedNumberDrawsExactlyWhatAClickOnItsCellDraws)
{
    open(toEntry);
    type("1");
    // Recording starts after the 1, so the drawing of the waiting digit is not part of the
    // comparison.
    RecordingCanvas& byKey = record();
    type("7 ");
    // Copied, because the program is restarted and recorded afresh below.
    const std::vector<CanvasCall> keyCalls = byKey.calls();
    const EntrySlots afterKey = entryWindow().entrySlots();

    restartWith(builtInHistory());
    open(toEntry);
    RecordingCanvas& byClick = record();
    const GridCell cell = gridCellOf(17);
    // The point lies inside the cell, with columns 41 pixels apart and rows 39, both counted from
    // 0.
    clickClient(41 * cell.column + 60, 39 * cell.row + 158);
    using namespace colours;
    EXPECT_CALLS(concat(byClick.calls(), {textColourCall(darkBlue),
                                          textCall(373, 77, "Number being typed:", darkBlue),
                                          boxCall(560, 67, 598, 103, 3, red)}),
                 keyCalls);
    EXPECT_EQ(entryWindow().entrySlots(), afterKey);
}

TEST_F(KeyboardTest, KeysThatDoNothingChangeNothingAndRingTheBell)
{
    struct Case
    {
        const char* name;
        const char* before; // typed first
        const char* keys;   // then these: nothing may change
    };
    // Each sequence must ring once in all, even when it has two keys. In 49 the 4 merely waits,
    // and the 9 makes a number beyond 48; in 00 the first 0 waits and the second is refused.
    const Case cases[] = {
        {"49", "", "49"},
        {"0", "", "0 "},
        {"00", "", "00"},
        {"a seventh number", "1 2 3 4 5 6 ", "7"},
        {"Enter on an invalid draw", "1 2 ", "\r"},
        {"Backspace with nothing picked", "", "\b"},
        {"Enter ending a waiting 0", "", "0\r"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        restartWith(builtInHistory());
        open(toEntry);
        type(row.before);
        const EntrySlots before = entryWindow().entrySlots();
        const int week = session().selectedDraw;
        const Draw stored = state.history.recentRow(DrawHistory::newDrawRow);
        // Read after the preparing keys, so only bells of the tested sequence count.
        const int bells = bellsRung();
        // Enter and Backspace are written as control characters in the table and turned into their
        // real keys here.
        for (const char c : std::string(row.keys)) {
            if (c == '\r')
                QTest::keyClick(&innermost(), Qt::Key_Return);
            else if (c == '\b')
                QTest::keyClick(&innermost(), Qt::Key_Backspace);
            else
                QTest::keyClick(&innermost(), c);
        }
        settle();
        // Enter must not have closed the window, and below, the stored row must be what it was, so
        // nothing was saved on the way.
        EXPECT_EQ(session().activeView, ViewKind::drawEntry);
        EXPECT_EQ(entryWindow().entrySlots(), before);
        EXPECT_EQ(state.history.recentRow(DrawHistory::newDrawRow), stored);
        EXPECT_EQ(session().selectedDraw, week);
        EXPECT_EQ(bellsRung(), bells + 1);
    }
}

TEST_F(KeyboardTest, BackspaceDropsTheLastNumberPicked)
{
    open(toEntry);
    type("30 2 ");
    clickClient(60, 39 * 4 + 158); // 5, by the mouse
    type("11 ");
    QTest::keyClick(&innermost(), Qt::Key_Backspace);
    settle();
    // The numbers were picked in the order 30, 2, 5, 11. Backspace follows that order and not the
    // size: 11 goes first, then 5, though it came from the mouse, while 30 stays.
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{0, 0, 0, 2, 5, 30}));
    QTest::keyClick(&innermost(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{0, 0, 0, 0, 2, 30}));
}

TEST_F(KeyboardTest, BackspaceCancelsAWaitingDigitOnly)
{
    open(toEntry);
    type("30 2");
    QTest::keyClick(&innermost(), Qt::Key_Backspace);
    settle();
    // The waiting 2 is given up, but 30, already picked, stays. A second digit typed next must not
    // join the cancelled one.
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{0, 0, 0, 0, 0, 30}));
    type("5"); // a number of its own, not 25
    EXPECT_EQ(entryWindow().entrySlots(), (EntrySlots{0, 0, 0, 0, 5, 30}));
}

TEST_F(KeyboardTest, TypingAChosenNumberDropsIt)
{
    // The step ahead is left out on purpose, as the test needs a draw whose six slots are filled.
    open({openEntryDateSelect, openSecondLevel}); // the latest stored draw, complete
    const EntrySlots stored = entryWindow().entrySlots();
    const int number = stored[2];
    // The space ends the number when it has a single digit below 5; otherwise it is already
    // complete.
    type(QString::number(number) + " ");
    EXPECT_FALSE(entryWindow().valid());
    EXPECT_EQ(std::count(entryWindow().entrySlots().begin(), entryWindow().entrySlots().end(), 0),
              1);
}

TEST_F(KeyboardTest, AClickOnASaturdaySelectsItsDraw)
{
    struct Case
    {
        const char* name;
        std::vector<int> path;
        int x, y;   // client point
        int moveBy; // expected change of the selected draw, or 0
    };
    // The latest draw of the built-in history, Saturday February 22, 1997, stands in week row 4
    // of its page; the Saturday column is x 260..299.
    const Case cases[] = {
        {"the Saturday above", toChartSelect, 280, 36 * 3 + 60, -1},
        {"two rows up", toChartSelect, 262, 36 * 2 + 60, -2},
        {"the same draw", toChartSelect, 280, 36 * 4 + 60, 0},
        {"a Friday", toChartSelect, 240, 36 * 3 + 60, 0},
        {"the empty cell after February", toChartSelect, 280, 36 * 5 + 60, 0},
        {"the entry selection's first row", toEntrySelect, 280, 36 * 1 + 60, -3},
        // March 1, 1997 is the new draw's week; the Saturday after it has no row.
        {"past the entry selection's new week",
         {openEntryDateSelect, oneDrawAhead},
         280,
         36 * 2 + 60,
         0},
        {"back from the new week", {openEntryDateSelect, oneDrawAhead}, 280, 36 * 1 + 60, 0},
        {"the heading band", toEntrySelect, 280, 30, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        restartWith(builtInHistory());
        open(row.path);
        // Taken after the path has been opened, so `moveBy` counts from the selection the path
        // leaves, which is the new week where the path steps ahead.
        const int draw = session().selectedDraw;
        const int selectedRow = session().selectedRow;
        clickClient(row.x, row.y);
        // Each week row is one draw: from row 4, February 22, a click in row 3 at y 36 * 3 + 60 =
        // 168 goes back one draw, and row 1 goes back three, to February 1. On March's page row 1
        // is the new week itself, so clicking it moves nothing.
        EXPECT_EQ(session().selectedDraw, draw + row.moveBy);
        if (row.path.front() == openEntryDateSelect) {
            // In the entry selection the row must move together with the draw, or the two would
            // name different weeks.
            EXPECT_EQ(session().selectedRow, selectedRow + row.moveBy);
        }
    }
}

TEST_F(KeyboardTest, AClickOnTheCalendarMatchesTheMovingButton)
{
    // The Saturday one row up is one draw earlier, so the press must leave the same session and
    // the same drawing calls as the button that steps back once.
    const Outcome byClick = outcomeOf(
        toChartSelect, 0, [](ProgramWindow& window) { window.leftButtonDown(280, 36 * 3 + 60); });
    const Outcome byButton = outcomeOf(toChartSelect, 0, [](ProgramWindow& window) {
        QTest::mouseClick(window.button(oneDrawBack), Qt::LeftButton);
    });
    expectSameOutcome(byClick, byButton);
}

TEST_F(KeyboardTest, ACoveredSelectionIgnoresClicksOnItsCalendar)
{
    open(toTrend);
    // A copy, so that a change to the live session cannot alter the value it is compared with.
    const SessionState before = session();
    state.openWindows[1]->leftButtonDown(280, 36 * 3 + 60);
    settle();
    EXPECT_EQ(session().selectedDraw, before.selectedDraw);
    EXPECT_EQ(session().activeView, ViewKind::trendGraph);
}

TEST_F(KeyboardTest, TheMainWindowButtonsAreReachedAndPressedFromTheKeyboard)
{
    // The mouse gives no button the focus, so no focus mark is drawn.
    QPushButton* first = mainWindow->button(openFrequencyAnalyzer);
    // The picture of the button before any focus, held against two later ones: the same after
    // mouse clicks, different after Tab.
    const QImage unmarked = first->grab().toImage();
    click(openFrequencyAnalyzer);
    click(exitFirstLevel);
    // The cast gives null both when nothing has the focus and when something other than a button
    // has it.
    EXPECT_EQ(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
    EXPECT_FALSE(mainWindow->testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_EQ(first->grab().toImage(), unmarked);

    // Enter and Space do nothing until a button has the focus.
    QTest::keyClick(mainWindow.get(), Qt::Key_Return);
    QTest::keyClick(mainWindow.get(), Qt::Key_Space);
    settle();
    EXPECT_EQ(session().activeView, ViewKind::none);

    QTest::keyClick(mainWindow.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(mainWindow->testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_NE(first->grab().toImage(), unmarked) << "no focus mark";
    // Each key goes to the widget that has the focus at that moment, so the focus is asked for
    // anew every time. Down and Tab together lead from the first button to the conjunction
    // analyzer's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mainWindow->button(openConjunctionAnalyzer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(session().activeView, ViewKind::conjunctionAnalyzer);
    QTest::keyClick(&innermost(), Qt::Key_Escape);
    settle();

    // The focus is given with the reason Tab would give, so the button is treated as reached from
    // the keyboard.
    mainWindow->button(openRegressionAnalyzer)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_EQ(session().activeView, ViewKind::regressionAnalyzer);
    // The main window's buttons do nothing while a window is open, from the keyboard too.
    mainWindow->button(openPatterns)->setFocus(Qt::TabFocusReason);
    // Sent directly to the button, so it is the button's own handling that must refuse to open a
    // second window.
    QTest::keyClick(mainWindow->button(openPatterns), Qt::Key_Space);
    settle();
    EXPECT_EQ(session().activeView, ViewKind::regressionAnalyzer);
}

TEST_F(KeyboardTest, F10AndALoneAltOpenTheMenuBar)
{
    QTest::keyClick(mainWindow.get(), Qt::Key_F10);
    settle();
    // An ASSERT, because the next line would follow a null pointer if no menu had opened.
    ASSERT_NE(mainWindow->menu()->activeAction(), nullptr);
    EXPECT_EQ(mainWindow->menu()->activeAction()->text(), "About");
    mainWindow->menu()->setActiveAction(nullptr);
    settle();

    open(toSkipping);
    QTest::keyPress(&innermost(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&innermost(), Qt::Key_Alt);
    settle();
    ASSERT_NE(innermost().menu()->activeAction(), nullptr);
    EXPECT_EQ(innermost().menu()->activeAction()->text(), "Number to Test");
    // The menu bar must be inactive again before the last part, which expects that no action
    // becomes active.
    innermost().menu()->setActiveAction(nullptr);

    // Alt with another key is no lone Alt.
    QTest::keyPress(&innermost(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(&innermost(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(&innermost(), Qt::Key_Alt);
    settle();
    EXPECT_EQ(innermost().menu()->activeAction(), nullptr);
}

TEST_F(KeyboardTest, CtrlCPutsTheWindowsPictureOnTheClipboard)
{
    open(toChart);
    // Emptied first, so a picture left from earlier cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(&innermost(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    // The client area alone is the reference, without menu bar or frame. Both pictures are brought
    // to one format, so the comparison turns on the pixels.
    const QImage shown =
        innermost().clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), QSize(640, 441));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), shown);
}

} // namespace
} // namespace lotto
