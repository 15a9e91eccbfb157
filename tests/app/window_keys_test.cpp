/*
 * Sends synthetic keys to the program's windows and checks what they do to menus, focus, the
 * tested number, the clipboard and the stack of open windows. A test usually reaches a window by
 * clicking button ids through open() and then calls press(), which looks up the receiving widget
 * anew for every key, so a key goes to a menu while one is open and to the window afterwards.
 * Results are read back from the fixture's state, session() and innermost(). A loop that opens
 * windows for its cases has to close them or restart the program before the next case.
 */
#include "app/window_keys.h"
#include "core/command_ids.h"
#include "core/conjunction_analysis.h"
#include "core/patterns_analysis.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace lotto::cmd;

// The widget a key from the keyboard reaches: an open menu, else the widget with the focus,
// else the active window.
QWidget* keyTarget()
{
    // QTest delivers a key straight to the widget it is given, without the redirection an open
    // popup causes for real keys, so the popup has to be asked for first. A menu with no focused
    // child takes the key itself.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    // Null when no window of the program is active; press() checks for that.
    return QApplication::activeWindow();
}

// The name of a key, for traces.
std::string keyName(Qt::Key key)
{
    // QTest::toString hands over an array made with new[], which the caller must free with
    // delete[]; the array form of unique_ptr does that.
    const std::unique_ptr<char[]> name(QTest::toString(key));
    return name.get();
}

// The first title of a menu bar.
QAction* firstTitle(const QMenuBar& bar)
{
    // Separators and hidden titles can't be opened, so they are passed over. The result is null if
    // nothing else is left.
    for (QAction* action : bar.actions())
        if (!action->isSeparator() && action->isVisible())
            return action;
    return nullptr;
}

class WindowKeysTest : public testing::ProgramFixture
{
protected:
    // Presses and lets go of `key` as the keyboard would, then lets the program settle.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = keyTarget();
        // A failed ASSERT leaves only this helper: the key is not sent, but the calling test goes
        // on.
        ASSERT_NE(target, nullptr) << "no widget takes keys";
        QTest::keyClick(target, key, modifiers);
        settle();
    }
    void open(const std::vector<int>& buttons)
    {
        // The ids are clicked in order, so a later one may belong to a window that an earlier one
        // opened, such as openSecondLevel after openChartDateSelect.
        for (int button : buttons)
            click(button);
        // Makes the window opened last the active one, so that keyTarget() falls back to it while
        // no widget has the focus.
        QApplication::setActiveWindow(&innermost());
        settle();
    }
};

struct WindowCase
{
    const char* name;
    std::vector<int> path;
};

// Shared by the tests that loop over every kind. Their clean-up tells only a count of 3 from the
// rest, so a path that nests deeper needs that clean-up changed too.
const WindowCase everyKind[] = {
    {"FrequencyAnalyzer", {openFrequencyAnalyzer}},
    {"RegressionAnalyzer", {openRegressionAnalyzer}},
    {"ConjunctionAnalyzer", {openConjunctionAnalyzer}},
    {"OverdueChart", {openOverdueChart}},
    {"SkippingTable", {openSkippingTable}},
    {"Patterns", {openPatterns}},
    {"RandomGenerator", {openRandomGenerator}},
    {"ChartDateSelect", {openChartDateSelect}},
    {"GraphDateSelect", {openGraphDateSelect}},
    {"EntryDateSelect", {openEntryDateSelect}},
    {"FrequencyChart", {openChartDateSelect, openSecondLevel}},
    {"TrendGraph", {openGraphDateSelect, openSecondLevel}},
    {"DrawEntry", {openEntryDateSelect, oneDrawAhead, openSecondLevel}},
};

TEST_F(WindowKeysTest, AfterTheMenuBarEscapeStillClosesEveryWindowKind)
{
    for (const WindowCase& test : everyKind) {
        SCOPED_TRACE(test.name);
        open(test.path);
        // Counted after opening, so the same checks fit windows of either level: 2 must drop to 1,
        // and 3 to 2.
        const std::size_t depth = state.openWindows.size();
        // Read only up to the second Escape. The third is meant to close this window, so
        // afterwards only the count is looked at.
        ProgramWindow* window = &innermost();
        press(Qt::Key_F10);
        ASSERT_NE(window->menu()->activeAction(), nullptr) << "F10 opened no menu title";
        // The first Escape closes the menu, the second leaves the menu bar, the third is the
        // window's own Exit.
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        EXPECT_EQ(window->menu()->activeAction(), nullptr);
        EXPECT_EQ(state.openWindows.size(), depth) << "Escape on the menu bar closed the window";
        press(Qt::Key_Escape);
        EXPECT_EQ(state.openWindows.size(), depth - 1) << "the keys did not go back to the window";
        // Gets back to one open window for the next case, even if the Escape above closed nothing:
        // at 3 it clicks exitSecondLevel, at 2 exitFirstLevel.
        while (state.openWindows.size() > 1)
            click(state.openWindows.size() == 3 ? exitSecondLevel : exitFirstLevel);
    }
}

// Keys that step the tested number where the mouse picks it in the chart: the key lands where a
// click on the next or previous number would, also after a click.
struct NumberKeyCase
{
    const char* name;
    std::vector<int> path;
    int clickedFirst; // 0: no click before the key
    Qt::Key key;
    int numberAfter;
};

// Without a click first, the number starts at 1, so Up gives 2 and Down wraps to 48.
const NumberKeyCase numberKeys[] = {
    {"conjunction Up", {openConjunctionAnalyzer}, 0, Qt::Key_Up, 2},
    {"conjunction +", {openConjunctionAnalyzer}, 0, Qt::Key_Plus, 2},
    {"conjunction Down wraps", {openConjunctionAnalyzer}, 0, Qt::Key_Down, 48},
    {"conjunction - after a click on 10", {openConjunctionAnalyzer}, 10, Qt::Key_Minus, 9},
    {"conjunction Up after a click on 48", {openConjunctionAnalyzer}, 48, Qt::Key_Up, 1},
    {"patterns Up", {openPatterns}, 0, Qt::Key_Up, 2},
    {"patterns Down wraps", {openPatterns}, 0, Qt::Key_Down, 48},
    {"patterns Up after a click on 20", {openPatterns}, 20, Qt::Key_Up, 21},
};

// Where a click picks number `n`: its column in the conjunction analyzer, its row of the
// pattern map.
QPoint clickFor(ViewKind kind, int n)
{
    // Columns are 12 wide and the click goes to the middle: 10 gives bandLeft + 12 * 9 + 6, which
    // is bandLeft + 114.
    if (kind == ViewKind::conjunctionAnalyzer)
        return {bandLeft + 12 * (n - 1) + 6, 200};
    // Rows are 7 high, with offset 3 as the middle one: 20 gives patternClickTop + 7 * 19 + 3,
    // which is patternClickTop + 136.
    return {300, patternClickTop + 7 * (n - 1) + 3};
}

TEST_F(WindowKeysTest, UpDownPlusAndMinusStepTheNumberInTheConjunctionAnalyzerAndPatterns)
{
    for (const NumberKeyCase& test : numberKeys) {
        SCOPED_TRACE(test.name);
        // Each case starts afresh on the same history, so a number stepped by the case before is
        // not taken as the start.
        restartWith(state.history);
        open(test.path);
        const ViewKind kind = innermost().kind();
        if (test.clickedFirst) {
            const QPoint at = clickFor(kind, test.clickedFirst);
            clickClient(at.x(), at.y());
            ASSERT_EQ(session().testedNumber, test.clickedFirst);
        }
        press(test.key);
        EXPECT_EQ(session().testedNumber, test.numberAfter);
        // Catches a repaint that takes the number from the last click again: after a click on 10
        // and Minus it would turn 9 back into 10.
        innermost().requestRepaint();
        settle();
        EXPECT_EQ(session().testedNumber, test.numberAfter) << "a repaint undid the key";
        // The picture is the one a click on that number draws.
        const QImage byKey = innermost().surface().copy();
        // The second run reaches the number by one click alone, so anything the earlier click or
        // key left in the picture shows up as a difference. The first picture is a deep copy and
        // outlives the restart.
        restartWith(state.history);
        open(test.path);
        const QPoint at = clickFor(kind, test.numberAfter);
        clickClient(at.x(), at.y());
        ASSERT_EQ(session().testedNumber, test.numberAfter);
        EXPECT_TRUE(innermost().surface() == byKey);
    }
}

TEST_F(WindowKeysTest, EnterAndSpaceGenerateNewRandomNumbers)
{
    open({openRandomGenerator});
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tried. Each key is compared with the numbers the key before it left.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(keyName(key));
        // New numbers come until they differ (a repeat of six from 48 is one in 12 million).
        const RandomPicks before = state.randomPicks;
        press(key);
        EXPECT_NE(state.randomPicks, before);
        EXPECT_EQ(session().activeView, ViewKind::randomGenerator);
    }
}

TEST_F(WindowKeysTest, F1InTheMainWindowOpensItsHelpMenu)
{
    QApplication::setActiveWindow(mainWindow.get());
    press(Qt::Key_F1);
    QAction* active = mainWindow->menu()->activeAction();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->text(), "Help");
    ASSERT_NE(active->menu(), nullptr);
    EXPECT_TRUE(active->menu()->isVisible());
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(session().activeView, ViewKind::none);
}

TEST_F(WindowKeysTest, CtrlCCopiesTheMainWindowWithoutTheFocusMark)
{
    QApplication::setActiveWindow(mainWindow.get());
    settle();
    // Taken before Tab, while no mark is drawn. All pictures are converted to one format because
    // QImage compares images of different formats as unequal.
    const QImage unmarked =
        mainWindow->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(),
              static_cast<QWidget*>(mainWindow->button(openFrequencyAnalyzer)));
    // Without this check, the clipboard comparison below would also pass if Tab drew no mark at
    // all.
    ASSERT_NE(mainWindow->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32),
              unmarked)
        << "no focus mark to leave out";
    // Emptied first, so that an image found afterwards can only come from Ctrl+C.
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
                unmarked);
    // The mark stays on the screen.
    EXPECT_TRUE(mainWindow->testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_F(WindowKeysTest, TabReachesTheButtonsOfEveryWindowKindAndOnlyTheKeysMarkThem)
{
    for (const WindowCase& test : everyKind) {
        SCOPED_TRACE(test.name);
        open(test.path);
        ProgramWindow& window = innermost();
        const QList<QPushButton*> buttons =
            window.clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        // With an empty list the loops below would pass without testing anything.
        ASSERT_FALSE(buttons.isEmpty());
        // A click on a button gives it no focus and draws no mark.
        const QImage unmarked = window.clientArea()->grab().toImage();
        EXPECT_EQ(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
        // Qt sets this attribute on a window once the keyboard moves the focus in it, so the
        // clicks in open() must leave it unset.
        EXPECT_FALSE(window.testAttribute(Qt::WA_KeyboardFocusChange));
        std::vector<QWidget*> reached;
        // There are as many Tabs as buttons, so every Tab must land on a different button; a stop
        // on another widget would leave one button unreached. The order is not checked.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            press(Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        for (QPushButton* button : buttons)
            EXPECT_NE(std::ranges::find(reached, button), reached.end())
                << button->text().toStdString() << " is not reached by Tab";
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
        EXPECT_NE(window.clientArea()->grab().toImage(), unmarked) << "no focus mark";
        // Escape is still the window's Exit with a button focused.
        const std::size_t depth = state.openWindows.size();
        press(Qt::Key_Escape);
        EXPECT_EQ(state.openWindows.size(), depth - 1);
        while (state.openWindows.size() > 1)
            click(state.openWindows.size() == 3 ? exitSecondLevel : exitFirstLevel);
    }
}

TEST_F(WindowKeysTest, AFocusedButtonLeavesTheWindowsKeysToTheWindow)
{
    open({openGraphDateSelect});
    press(Qt::Key_Tab);
    ASSERT_NE(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr);
    const int before = session().selectedDraw;
    // A Qt button normally uses the arrow keys to move the focus to a neighbour; here they must
    // step the selected draw instead.
    press(Qt::Key_Right);
    EXPECT_EQ(session().selectedDraw, before + 1);
    press(Qt::Key_Left);
    EXPECT_EQ(session().selectedDraw, before);
    press(Qt::Key_Return);
    EXPECT_EQ(session().activeView, ViewKind::trendGraph);
    // Return has changed the view, so a button is focused again before Up is tried there.
    press(Qt::Key_Tab);
    press(Qt::Key_Up);
    EXPECT_EQ(session().testedNumber, 2);
}

TEST_F(WindowKeysTest, F10AndALoneAltOpenTheFirstMenuWhereItCanBeSeen)
{
    for (const WindowCase& test : everyKind) {
        SCOPED_TRACE(test.name);
        open(test.path);
        ProgramWindow& window = innermost();
        // Both ways are tried on the same window, so the first round has to leave the menu bar
        // before the second begins.
        for (bool alt : {false, true}) {
            SCOPED_TRACE(alt ? "Alt" : "F10");
            if (alt) {
                // press() sends the same modifiers for both halves of a key. Here the press
                // carries Alt and the release does not, so the halves are sent apart.
                QTest::keyPress(keyTarget(), Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(keyTarget(), Qt::Key_Alt);
                settle();
            } else {
                press(Qt::Key_F10);
            }
            QAction* active = window.menu()->activeAction();
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active, firstTitle(*window.menu()));
            // An active title alone is not enough: its menu must exist and be open.
            ASSERT_NE(active->menu(), nullptr);
            EXPECT_TRUE(active->menu()->isVisible()) << "the first title shows no mark";
            press(Qt::Key_Escape);
            press(Qt::Key_Escape);
            EXPECT_EQ(window.menu()->activeAction(), nullptr);
        }
        const std::size_t depth = state.openWindows.size();
        press(Qt::Key_Escape);
        EXPECT_EQ(state.openWindows.size(), depth - 1);
        while (state.openWindows.size() > 1)
            click(state.openWindows.size() == 3 ? exitSecondLevel : exitFirstLevel);
    }
}

// Where `from` and `to` are the same, the key has no button to go to and must leave the focus
// alone.
struct ArrowCase
{
    int from;
    Qt::Key key;
    int to;
};

// The way back need not be the way in: Right from openFrequencyAnalyzer reaches exitProgram, but
// Left from there goes to openRegressionAnalyzer.
TEST_F(WindowKeysTest, TheArrowsFollowTheMainWindowsButtonsAsTheyLie)
{
    // The opening buttons form a V under the emblem with "Exit Program" between its tops, as
    // high as the first two rows; its middle is level with the second.
    const ArrowCase cases[] = {
        {openFrequencyAnalyzer, Qt::Key_Down, openRegressionAnalyzer},
        {openRegressionAnalyzer, Qt::Key_Up, openFrequencyAnalyzer},
        {openFrequencyAnalyzer, Qt::Key_Up, openFrequencyAnalyzer},
        {openFrequencyAnalyzer, Qt::Key_Left, openFrequencyAnalyzer},
        {openFrequencyAnalyzer, Qt::Key_Right, exitProgram},
        {exitProgram, Qt::Key_Right, openSkippingTable},
        {openPatterns, Qt::Key_Left, exitProgram},
        {exitProgram, Qt::Key_Left, openRegressionAnalyzer},
        {openPatterns, Qt::Key_Down, openSkippingTable},
        {openChartDateSelect, Qt::Key_Right, openRandomGenerator},
        {openRandomGenerator, Qt::Key_Left, openChartDateSelect},
        {openRandomGenerator, Qt::Key_Up, openEntryDateSelect},
    };
    QApplication::setActiveWindow(mainWindow.get());
    for (const ArrowCase& test : cases) {
        QPushButton* from = mainWindow->button(test.from);
        SCOPED_TRACE(from->text().toStdString() + " " + keyName(test.key));
        // Focus is set directly, so no case depends on where the one before it ended.
        from->setFocus(Qt::TabFocusReason);
        press(test.key);
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to, static_cast<QWidget*>(mainWindow->button(test.to)))
            << qobject_cast<QPushButton*>(to)->text().toStdString();
    }
    // The arrows may move the focus but must not open anything.
    EXPECT_EQ(session().activeView, ViewKind::none);
}

} // namespace
} // namespace lotto
