// Opening and closing the analysis windows, the greying that goes with it, and the shared
// commands, driven through the real buttons and menu actions.
#include "core/command_ids.h"
#include "support/canvas_assert.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <set>

namespace lotto {
namespace {

using testing::ProgramFixture;
using WindowTransitionsTest = ProgramFixture;

// These main-window items are expected greyed while an analysis window is open and enabled again
// once it has closed.
const std::vector<int> mainHelpItems = {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};
// The items that move a selection window's date. The draw entry selection has no Go Back or Go
// Forward popup, so tests using this list treat that window apart.
const std::vector<int> goItems = {301, 302, 303, 304, 401, 402, 403, 404};

// What one click on a main window button must produce: the view, the window title and the exact
// menu and button row.
struct FirstLevel
{
    int openedBy;
    ViewKind kind;
    const char* title;
    std::vector<const char*> popups;
    // Compared as a whole vector, so the order counts too: it is the order in which the buttons
    // stand among the client area's children.
    std::vector<int> buttons;
};

// The entry selection's row differs from the other two selections: it has neither Go popup nor
// button 1025. The test of ignored commands relies on this when it sends 301 and 1025 to that
// window.
const FirstLevel firstLevelWindows[] = {
    {1000,
     ViewKind::frequencyAnalyzer,
     "Frequency Analyzer",
     {"Help"},
     {717, 718, 719, 720, 721, 1013}},
    {1001,
     ViewKind::regressionAnalyzer,
     "Regression Analyzer",
     {"Number to Test", "Help"},
     {1015, 1016, 1013}},
    {1002,
     ViewKind::conjunctionAnalyzer,
     "Conjunction Analyzer",
     {"Help"},
     {717, 718, 719, 720, 721, 1013}},
    {1003, ViewKind::overdueChart, "'OVERDUE' Chart", {"Help"}, {1013}},
    {1004,
     ViewKind::chartDateSelect,
     "Frequency Chart - Select Date",
     {"Go Back", "Go Forward", "Help"},
     {1020, 1013, 1021, 1023, 1025, 1022, 1024, 1026}},
    {1005, ViewKind::patterns, "Patterns", {"Help"}, {1013}},
    {1006,
     ViewKind::entryDateSelect,
     "Enter New or Change Old Data - Select Date",
     {"Help"},
     {1020, 1013, 1021, 1023, 1022, 1024, 1026}},
    {1007,
     ViewKind::graphDateSelect,
     "Archives - Trend Graph Select Date",
     {"Go Back", "Go Forward", "Help"},
     {1020, 1013, 1021, 1023, 1025, 1022, 1024, 1026}},
    {1008,
     ViewKind::skippingTable,
     "Skipping Habit Table",
     {"Number to Test", "Time Period", "Help"},
     {1015, 1016, 1013}},
    {1009, ViewKind::randomGenerator, "Random Numbers Generator", {"Help"}, {1019, 1013}},
};

std::vector<int> buttonIds(const ProgramWindow& window)
{
    std::vector<int> ids;
    // Direct children only, so a button nested inside another widget of the client area is not
    // counted.
    for (const QPushButton* button :
         window.clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        ids.push_back(button->objectName().mid(6).toInt());
    return ids;
}

std::vector<std::string> popupTitles(const ProgramWindow& window)
{
    std::vector<std::string> titles;
    for (const QAction* popup : window.menu()->actions()) {
        if (!popup->isSeparator())
            titles.push_back(popup->text().toStdString());
    }
    return titles;
}

// A missing item counts as disabled. A true result therefore proves that the item exists and is
// enabled, while a false one does not tell the two cases apart.
bool enabled(const ProgramWindow& window, int item)
{
    const QAction* action = window.menuItem(item);
    return action && action->isEnabled();
}

TEST_F(WindowTransitionsTest, EveryFirstLevelWindowOpensOverTheMainWindowAndExits)
{
    for (const FirstLevel& expected : firstLevelWindows) {
        SCOPED_TRACE(expected.title);
        click(*mainWindow, expected.openedBy);
        // An assertion that stops the test, because the checks below would otherwise inspect
        // whichever window happens to be innermost.
        ASSERT_EQ(session().activeView, expected.kind);
        ASSERT_EQ(state.openWindows.size(), 2u);
        // QPointer becomes null when its object is destroyed, so the window's end can be checked
        // after the exit without touching freed memory.
        QPointer<ProgramWindow> window = &innermost();
        EXPECT_EQ(window->windowTitle().toStdString(), expected.title);
        EXPECT_EQ(window->owner(), mainWindow.get());
        EXPECT_EQ(window->geometry(), mainWindow->geometry());
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        // The mask joins four flags, and a single one of them would make the result non-zero, so
        // this requires all four to be absent.
        EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
        EXPECT_EQ(buttonIds(*window), expected.buttons);
        // Converted to std::string so that the comparison looks at the text and not at the
        // addresses of the literals.
        std::vector<std::string> popups(expected.popups.begin(), expected.popups.end());
        EXPECT_EQ(popupTitles(*window), popups);
        for (int item : mainHelpItems)
            EXPECT_FALSE(enabled(*mainWindow, item)) << item;

        click(1013);
        EXPECT_EQ(session().activeView, ViewKind::none);
        EXPECT_TRUE(window.isNull()) << "the window is destroyed when it closes";
        EXPECT_EQ(state.openWindows.size(), 1u);
        for (int item : mainHelpItems)
            EXPECT_TRUE(enabled(*mainWindow, item)) << item;
    }
}

// One second-level window, reached in two clicks: openedBy on the main window, then 1020 in the
// selection.
struct SecondLevel
{
    int openedBy;
    // The view beneath, which must become active again when the second-level window exits.
    ViewKind selection;
    ViewKind kind;
    const char* title;
    // The selection's own Help item, greyed only while the second-level window lies over it.
    int greyedHelp;
    // False for the entry selection, which has no Go items to grey or to enable again.
    bool greysGoItems;
    std::vector<int> buttons;
};

const SecondLevel secondLevelWindows[] = {
    {1004,
     ViewKind::chartDateSelect,
     ViewKind::frequencyChart,
     "Frequency Chart",
     1131,
     true,
     {1017}},
    {1007,
     ViewKind::graphDateSelect,
     ViewKind::trendGraph,
     "Trend Graph",
     1161,
     true,
     {1015, 1016, 1017}},
    {1006,
     ViewKind::entryDateSelect,
     ViewKind::drawEntry,
     "Enter New Data",
     1151,
     false,
     {1000, 1017}},
};

TEST_F(WindowTransitionsTest, SecondLevelWindowsOpenOverTheirSelectionAndExitBackToIt)
{
    for (const SecondLevel& expected : secondLevelWindows) {
        SCOPED_TRACE(expected.title);
        click(*mainWindow, expected.openedBy);
        // The reference stays valid through the round: the selection remains open beneath its
        // second-level window and closes only with the last click, 1013.
        ProgramWindow& selection = innermost();
        // The same id opens a different window depending on the selection: after 1004 it leads to
        // the frequency chart, after 1007 to the trend graph and after 1006 to the draw entry.
        click(1020);
        ASSERT_EQ(session().activeView, expected.kind);
        QPointer<ProgramWindow> window = &innermost();
        EXPECT_EQ(window->windowTitle().toStdString(), expected.title);
        EXPECT_EQ(window->owner(), &selection);
        EXPECT_EQ(buttonIds(*window), expected.buttons);
        EXPECT_FALSE(enabled(selection, expected.greyedHelp));
        for (int item : goItems) {
            if (expected.greysGoItems) {
                EXPECT_FALSE(enabled(selection, item)) << item;
            }
        }

        // The selection beneath ignores its own buttons meanwhile.
        const int draw = session().selectedDraw;
        // The commands go straight to the selection, past the window on top. Among them are its
        // exit, the opening of a further window and date moves, any of which would show in the
        // view, the selected draw or the window count checked below.
        for (int id : {1013, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 301, 404}) {
            selection.command(id);
            settle();
        }
        EXPECT_EQ(session().activeView, expected.kind);
        EXPECT_EQ(session().selectedDraw, draw);
        // The main window, the selection and the second-level window.
        EXPECT_EQ(state.openWindows.size(), 3u);

        // The two levels have separate exit ids: 1017 closes the second-level window and 1013,
        // further down, the selection.
        click(1017);
        EXPECT_EQ(session().activeView, expected.selection);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(enabled(selection, expected.greyedHelp));
        for (int item : goItems) {
            if (expected.greysGoItems) {
                EXPECT_TRUE(enabled(selection, item)) << item;
            }
        }
        click(1013);
        EXPECT_EQ(session().activeView, ViewKind::none);
    }
}

TEST_F(WindowTransitionsTest, PeriodAnalysesStartAtPeriodOneOthersKeepIt)
{
    // The flag tells whether opening the window sets the period back to 1. The three date
    // selections and the random generator leave it alone.
    const std::pair<int, bool> openers[] = {
        {1000, true}, {1001, true},  {1002, true},  {1003, true},  {1005, true},
        {1008, true}, {1004, false}, {1006, false}, {1007, false}, {1009, false}};
    for (auto [openedBy, resets] : openers) {
        // Set anew in each round, since a resetting window leaves 1 behind. With 4 as the start, a
        // reset and an untouched period give different results.
        session().period = 4;
        click(*mainWindow, openedBy);
        EXPECT_EQ(session().period, resets ? 1 : 4) << openedBy;
        click(1013);
    }
}

TEST_F(WindowTransitionsTest, TestedNumberSurvivesWindowsAndWraps)
{
    click(*mainWindow, 1001);
    // The number starts at 1, so one step down wraps to 48 and the step up after it wraps back to
    // 1.
    click(1015);
    EXPECT_EQ(session().testedNumber, 48);
    click(1016);
    EXPECT_EQ(session().testedNumber, 1);
    // Number items are 600 plus the number, so 617 chooses 17.
    ASSERT_TRUE(chooseMenu(617));
    EXPECT_EQ(session().testedNumber, 17);
    click(1013);

    click(*mainWindow, 1008);
    // The number chosen in the Regression Analyzer carries over to this window, while opening it
    // has reset the period.
    EXPECT_EQ(session().testedNumber, 17);
    EXPECT_EQ(session().period, 1);
    // Period items are 100 plus the period, so 106 chooses 6, the last one.
    ASSERT_TRUE(chooseMenu(106));
    EXPECT_EQ(session().period, 6);
    // Jumps to 48 so that the next step up tests the wrap from the upper end.
    ASSERT_TRUE(chooseMenu(648));
    click(1016);
    EXPECT_EQ(session().testedNumber, 1);
    click(1013);

    click(*mainWindow, 1002);
    // The period buttons start at 717 for period 1, so 719 stands for period 3.
    click(719);
    EXPECT_EQ(session().period, 3);
}

TEST_F(WindowTransitionsTest, SkippingTableRefreshesInPlaceWhereOthersRepaint)
{
    // The refresh draws at once and leaves the grid alone: no line or frame is drawn again.
    const auto refreshedInPlace = [this](const RecordingCanvas& calls) {
        // No repaint is waiting, so the drawing checked below was not left to a later paint.
        EXPECT_FALSE(innermost().repaintPending());
        // Guards front() below. A failure here leaves only this lambda, not the whole test.
        ASSERT_FALSE(calls.calls().empty());
        EXPECT_EQ(calls.calls().front(), backColourCall(colours::lightGrey));
        EXPECT_TRUE(
            std::none_of(calls.calls().begin(), calls.calls().end(), [](const CanvasCall& c) {
                return c.op == CanvasCall::Op::line || c.op == CanvasCall::Op::frame;
            }));
    };
    click(*mainWindow, 1008);
    // One tested number, then the first and the last period.
    for (int item : {617, 101, 106}) {
        RecordingCanvas& calls = record();
        ASSERT_TRUE(chooseMenu(item));
        refreshedInPlace(calls);
    }
    for (int button : {1015, 1016}) {
        RecordingCanvas& calls = record();
        click(button);
        refreshedInPlace(calls);
    }
    click(1013);

    // The Regression Analyzer repaints its chart rectangle after the handler has returned.
    click(*mainWindow, 1001);
    RecordingCanvas& calls = record();
    // The command is sent directly and settle() held back, so that the state between the request
    // and the paint can be observed: a repaint pending and nothing drawn yet.
    innermost().command(617);
    EXPECT_TRUE(innermost().repaintPending());
    EXPECT_TRUE(calls.calls().empty());
    settle();
    EXPECT_FALSE(innermost().repaintPending());
    // The frame call is recorded although its pixels lie outside the repainted rectangle: the
    // recording holds the calls made, not the pixels changed.
    EXPECT_CONTAINS_CALLS((std::vector{boxCall(1, 1, 637, 439, 3, colours::red)}), calls.calls());
}

TEST_F(WindowTransitionsTest, RepaintRequestsCoalesceAndKeepTheBorderAndButtonRow)
{
    click(*mainWindow, 1000);
    ProgramWindow& window = innermost();
    RecordingCanvas& calls = record();
    for (int i = 0; i < 5; ++i)
        window.requestRepaint();
    settle();
    // A paint of this window draws the red frame once, so counting that call counts the paints.
    const auto boxes = std::count(calls.calls().begin(), calls.calls().end(),
                                  boxCall(1, 1, 637, 439, 3, colours::red));
    EXPECT_EQ(boxes, 1) << "five requests before the loop ran make one paint";
    // The red outer frame at x = 1..2 lies outside the repainted rectangle: paint a marker
    // there and see it survive a repaint.
    const_cast<QImage&>(window.surface()).setPixelColor(1, 200, QColor(1, 2, 3));
    // The second marker lies in the button row, below the repainted rectangle; the first one tests
    // the border.
    const_cast<QImage&>(window.surface()).setPixelColor(300, 420, QColor(1, 2, 3));
    window.requestRepaint();
    settle();
    EXPECT_EQ(window.surface().pixelColor(1, 200), QColor(1, 2, 3));
    EXPECT_EQ(window.surface().pixelColor(300, 420), QColor(1, 2, 3));
}

TEST_F(WindowTransitionsTest, CommandsThatDoNotFitTheActiveViewAreIgnored)
{
    struct Case
    {
        const char* name;
        int openedBy; // 0: only the main window
        int id;
    };
    const Case cases[] = {
        {"Exit of a first-level window with none open", 0, 1013},
        {"Exit of a second-level window from a selection", 1004, 1017},
        {"Exit of a second-level window from the main window", 0, 1017},
        {"open a second-level window from an analyzer", 1000, 1020},
        {"new random pick outside the generator", 1001, 1019},
        {"date move outside a selection", 1003, 1021},
        {"Go Back in the entry selection", 1006, 301},
        {"First Entered Draw in the entry selection", 1006, 1025},
        {"calendar refresh outside a selection", 1005, 11115},
        {"patterns refresh outside Patterns", 1008, 11116},
        {"entry refresh outside the draw entry", 1006, 11118},
        {"main window button over an analysis window", 1009, 1003},
        {"unknown command", 1000, 4242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openedBy)
            click(*mainWindow, c.openedBy);
        // A copy taken after the window has opened, so changes made by the opening itself, such as
        // the period reset, do not count.
        const SessionState before = session();
        const RandomPicks picks = state.randomPicks;
        const std::size_t windows = state.openWindows.size();
        RecordingCanvas& calls = record();
        // Sent to the innermost window even where the id belongs to another one: 1003, a main
        // window button, goes to the random generator here.
        innermost().command(c.id);
        settle();
        EXPECT_EQ(session().activeView, before.activeView);
        EXPECT_EQ(session().selectedDraw, before.selectedDraw);
        EXPECT_EQ(session().selectedRow, before.selectedRow);
        EXPECT_EQ(session().testedNumber, before.testedNumber);
        EXPECT_EQ(session().period, before.period);
        EXPECT_EQ(state.randomPicks, picks);
        EXPECT_EQ(state.openWindows.size(), windows);
        // The message is evaluated only when the check fails, and then the list has at least one
        // call, so front() is valid.
        EXPECT_TRUE(calls.calls().empty()) << calls.calls().front().describe();
        // An exit command sent with only the main window open must not end the program.
        EXPECT_TRUE(mainWindow->isVisible());
        if (c.openedBy)
            click(1013);
    }
}

QDialog* openDialogWindow()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

void closeDialog(QDialog* dialog)
{
    // The deferred deletion is handled at once instead of waiting for the event loop, so callers
    // must not use the dialog pointer afterwards.
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WindowTransitionsTest, EveryHelpItemOpensItsDialogOverTheWindowThatChoseIt)
{
    struct Case
    {
        int openedBy;    // 0: the main window
        int secondLevel; // 1020 to open the second-level window as well
        int item;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, 12, "About "},
        {0, 0, 109, "Frequency Analyses Help"},
        {0, 0, 110, "Regression Analyses Help"},
        {0, 0, 111, "Conjunction Analyses Help"},
        {0, 0, 112, "'OVERDUE' Chart Analyses Help"},
        {0, 0, 113, "Frequency Chart Help"},
        {0, 0, 114, "'PATTERNS' Analyses Help"},
        {0, 0, 115, "Enter New or Change Old Data Help"},
        {0, 0, 116, "Archives and Trend Graph Help"},
        {0, 0, 117, "Skipping Habit Table Help"},
        {0, 0, 118, "Random Number Generator Help"},
        {1000, 0, 109, "Frequency Analyses Help"},
        {1001, 0, 110, "Regression Analyses Help"},
        {1002, 0, 111, "Conjunction Analyses Help"},
        {1003, 0, 112, "'OVERDUE' Chart Analyses Help"},
        {1004, 0, 1131, "Frequency Chart - Select Date Help"},
        {1005, 0, 114, "'PATTERNS' Analyses Help"},
        {1006, 0, 1151, "Enter New or Change Old Data - Select Date Help"},
        {1007, 0, 1161, "Archives and Trend Graph - Select Date Help"},
        {1008, 0, 117, "Skipping Habit Table Help"},
        {1009, 0, 118, "Random Number Generator Help"},
        {1004, 1020, 1132, "Frequency Chart Help"},
        {1007, 1020, 1162, "Trend Graph Help"},
        {1006, 1020, 1152, "Enter New or Change Old Data Help"},
    };
    // Collects the object names of the dialogs seen under each caption. Being a set, it keeps one
    // entry when two windows open the same dialog.
    std::map<std::string, std::set<std::string>> dialogsByCaption;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.openedBy)
            click(*mainWindow, c.openedBy);
        if (c.secondLevel)
            click(c.secondLevel);
        // Taken before the item is chosen, to check that the dialog's parent is this window and
        // not the main window.
        ProgramWindow& window = innermost();
        ASSERT_TRUE(chooseMenu(c.item));
        QDialog* dialog = openDialogWindow();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog->parentWidget(), &window);
        // Read before closeDialog(), which may destroy the dialog. Upper case makes the comparison
        // independent of how the name is written.
        dialogsByCaption[c.caption].insert(dialog->objectName().toUpper().toStdString());
        closeDialog(dialog);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Closed from the inside out, so that the next case starts from the main window alone.
        if (c.secondLevel)
            click(1017);
        if (c.openedBy)
            click(1013);
    }
    // The Skipping Habit Table's help is the main window's; the two Frequency Chart helps are
    // different dialogs under one caption.
    EXPECT_EQ(dialogsByCaption["Skipping Habit Table Help"], std::set<std::string>{"DIALOG_9"});
    // Item 113 of the main window and item 1132 of the chart share this caption, and two names in
    // the set prove two dialogs.
    EXPECT_EQ(dialogsByCaption["Frequency Chart Help"],
              (std::set<std::string>{"DIALOG_5", "DIALOG_5B"}));
}

TEST_F(WindowTransitionsTest, ButtonsBeneathAHelpDialogDoNotReact)
{
    click(*mainWindow, 1001);
    ASSERT_TRUE(chooseMenu(110));
    QDialog* dialog = openDialogWindow();
    ASSERT_NE(dialog, nullptr);
    // Without the dialog, these clicks would raise the tested number to 2 and close the analyzer.
    click(1016);
    click(1013);
    EXPECT_EQ(session().testedNumber, 1);
    EXPECT_EQ(session().activeView, ViewKind::regressionAnalyzer);
    closeDialog(dialog);
    // The same click works once the dialog is gone, which shows that the dialog was what held it
    // back.
    click(1016);
    EXPECT_EQ(session().testedNumber, 2);
}

} // namespace
} // namespace lotto
