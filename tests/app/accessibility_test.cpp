/*
 * Drives the program's windows with clicks and keys and checks what Qt's accessibility tree then
 * tells a screen reader. The tests read two things: the tree as it stands when asked, through the
 * helper functions, and the name-change and focus events that a callback appends to shared lists
 * as they happen. The fixture empties those lists and installs the callback before each test, then
 * removes it. Tests that check exact speech clear the lists again just before the step under test,
 * so that opening a window does not count.
 */
#include "app/window_accessibility.h"
#include "core/command_ids.h"
#include "core/frequency_analysis.h"
#include "core/skipping_table_analysis.h"
#include "support/program_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace lotto::cmd;

// A null node gives "(none)", so a missing node shows up as a failed comparison instead of a
// crash.
std::string nameOf(QAccessibleInterface* node)
{
    return node ? node->text(QAccessible::Name).toStdString() : std::string("(none)");
}

// The children of a node that have `role`.
std::vector<QAccessibleInterface*> childrenWith(QAccessibleInterface* node, QAccessible::Role role)
{
    std::vector<QAccessibleInterface*> found;
    // Looks at direct children only, and tests each for null before reading its role.
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child && child->role() == role)
            found.push_back(child);
    return found;
}

// The table of a window as a screen reader reads it: the header row, then one row of cells
// per line of the chart.
std::vector<std::vector<std::string>> tableOf(ProgramWindow& window)
{
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(window.clientArea());
    const std::vector<QAccessibleInterface*> tables = childrenWith(client, QAccessible::Table);
    // No table and several tables both give an empty result, so callers check the row count before
    // they index.
    if (tables.size() != 1)
        return {};
    std::vector<std::vector<std::string>> rows;
    for (QAccessibleInterface* row : childrenWith(tables.front(), QAccessible::Row)) {
        // The links are checked in both directions, parent to child and back. A mismatch fails the
        // running test, but the rows are still collected.
        EXPECT_EQ(row->parent(), tables.front());
        rows.emplace_back();
        for (int i = 0; i < row->childCount(); ++i) {
            EXPECT_EQ(row->indexOfChild(row->child(i)), i);
            rows.back().push_back(nameOf(row->child(i)));
        }
    }
    return rows;
}

// The facts keep the order of the child nodes, and the tests rely on it by picking facts by
// position.
std::vector<std::string> factsOf(ProgramWindow& window)
{
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(window.clientArea());
    std::vector<std::string> facts;
    for (QAccessibleInterface* fact : childrenWith(client, QAccessible::StaticText))
        facts.push_back(nameOf(fact));
    return facts;
}

// The names of the nodes whose changes were announced.
std::vector<std::string> announced;
// What a screen reader that speaks focus moves says: the names of the nodes the accessible
// focus moved to, and the nodes themselves.
std::vector<std::string> spoken;
// Filled together with the spoken names, so index i in both lists belongs to the same event. The
// tests only compare these pointers.
std::vector<QAccessibleInterface*> spokenBy;

// The name is read while the event is being delivered, so the lists keep the text of that moment
// even if the node changes later. The expectations run inside the callback, so a bad focus event
// fails whichever test is running.
void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged)
        announced.push_back(nameOf(event->accessibleInterface()));
    if (event->type() == QAccessible::Focus) {
        QAccessibleInterface* node = event->accessibleInterface();
        spoken.push_back(nameOf(node));
        spokenBy.push_back(node);
        // Orca takes a focus move only from an object that says it has the focus and is where
        // its parent says it is.
        EXPECT_TRUE(node->state().focused) << spoken.back();
        EXPECT_EQ(node->parent()->child(node->parent()->indexOfChild(node)), node);
    }
}

class AccessibilityTest : public testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the callback is installed last, so whatever the set-up
        // raises is not recorded.
        ProgramFixture::SetUp();
        announced.clear();
        spoken.clear();
        spokenBy.clear();
        watchAnnouncements(recordAnnouncement);
    }
    void TearDown() override
    {
        // Removed before the base tear-down, so events raised during it no longer reach the lists.
        watchAnnouncements(nullptr);
        ProgramFixture::TearDown();
    }
};

TEST_F(AccessibilityTest, EveryWindowSaysItsTitle)
{
    const std::vector<int> buttons = {openFrequencyAnalyzer, openSkippingTable, openChartDateSelect,
                                      openRandomGenerator};
    for (int button : buttons) {
        click(*mainWindow, button);
        EXPECT_EQ(nameOf(QAccessible::queryAccessibleInterface(&innermost())),
                  innermost().windowTitle().toStdString());
        click(exitFirstLevel);
    }
    EXPECT_EQ(nameOf(QAccessible::queryAccessibleInterface(mainWindow.get())),
              "Marvane 'Lotto 6/48' Analyzer");
}

TEST_F(AccessibilityTest, TheFrequencyAnalyzerReadsItsCountsAndAnnouncesANewPeriod)
{
    click(openFrequencyAnalyzer);
    // The first pass checks the period the window opens with, then clicks the one-year button for
    // the second pass. The values only tell the passes apart and label failures.
    for (int period : {1, 3}) {
        SCOPED_TRACE(period);
        const std::vector<std::vector<std::string>> rows = tableOf(innermost());
        // One header row plus 48 numbers. Being an assert, it also guards the indexing below,
        // where number n stands in row n.
        ASSERT_EQ(rows.size(), 49u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Number", "Count"}));
        // Worked out anew in each pass, because the click changes the session's period.
        const FrequencyAnalysis chart = analyseFrequency(state.history, session());
        for (int n = 1; n <= 48; ++n)
            EXPECT_EQ(rows[n], (std::vector<std::string>{std::to_string(n),
                                                         std::to_string(chart.counts[n])}));
        if (period == 1) {
            announced.clear();
            click(periodYear);
        }
    }
    // The period's title and the counts that changed were announced, the rows as well as their
    // cells; nothing that stayed.
    EXPECT_NE(std::ranges::find(announced, "Past Year (52 Draws)"), announced.end());
    EXPECT_FALSE(announced.empty());
    // A full announcement would be the title plus, for each of 48 numbers, a row and its two
    // cells: 3 * 48 + 1 = 145. Staying below that shows that unchanged nodes were left out.
    EXPECT_LT(announced.size(), 3u * 48u + 1u);
}

TEST_F(AccessibilityTest, TheSkippingTableFollowsTheTestedNumber)
{
    click(openSkippingTable);
    click(numberUp);
    const SkippingTable table = countSkips(state.history, 2, 1);
    const std::vector<std::vector<std::string>> rows = tableOf(innermost());
    ASSERT_EQ(rows.size(), 101u);
    // The header takes row 0, so the count for a skip of 0 is in row 1 and that for 98 in row 99.
    for (int skip = 0; skip < 99; ++skip)
        EXPECT_EQ(rows[skip + 1][1], std::to_string(table.counts[skip]));
    EXPECT_EQ(factsOf(innermost()).at(1), "Tested number: 2");
    EXPECT_NE(std::ranges::find(announced, "Tested number: 2"), announced.end());
}

TEST_F(AccessibilityTest, ADateSelectionReadsItsDateAndNumbers)
{
    click(openEntryDateSelect);
    // Row 208 is the newest of the 208 weekly rows, and the window opens with that draw selected.
    const Draw& latest = state.history.recentRow(208);
    std::string numbers;
    for (auto n : latest.numbers)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    EXPECT_EQ(factsOf(innermost()),
              (std::vector<std::string>{"Selected draw: Saturday February 22, 1997",
                                        "Numbers: " + numbers}));
    // One week past the last recorded draw: February 22 plus 7 days is March 1 in 1997, a date
    // that has no numbers yet.
    QTest::keyClick(&innermost(), Qt::Key_Right);
    EXPECT_EQ(factsOf(innermost()),
              (std::vector<std::string>{"Selected draw: Saturday March 1, 1997",
                                        "Numbers: no numbers yet"}));
    EXPECT_NE(std::ranges::find(announced, "Selected draw: Saturday March 1, 1997"),
              announced.end());
    EXPECT_TRUE(tableOf(innermost()).empty());
}

TEST_F(AccessibilityTest, TheEntryWindowReadsItsNumbersAndWhetherTheyCanBeSaved)
{
    click(openEntryDateSelect);
    click(oneDrawAhead);
    click(openSecondLevel);
    const std::string date = "Enter New Data for: Saturday March 1, 1997";
    EXPECT_EQ(factsOf(innermost()),
              (std::vector<std::string>{date, "Numbers: no numbers yet",
                                        "Data is INVALID and CAN'T be Saved"}));
    // The space after 3 ends the number, since 3 could still become 30 to 39. The 9 needs none,
    // because no number up to 48 starts with it.
    for (const char* number : {"3 ", "9", "17", "26", "38"})
        QTest::keyClicks(&innermost(), number);
    // With five of six numbers entered, the free place is read first, as "none".
    EXPECT_EQ(factsOf(innermost())[1], "Numbers: none, 3, 9, 17, 26, 38");
    announced.clear();
    QTest::keyClicks(&innermost(), "44");
    EXPECT_EQ(factsOf(innermost()), (std::vector<std::string>{date, "Numbers: 3, 9, 17, 26, 38, 44",
                                                              "Data is VALID and CAN be Saved"}));
    // The whole list is compared, so the date, which did not change, must not be announced.
    EXPECT_EQ(announced, (std::vector<std::string>{"Typing 4", "Numbers: 3, 9, 17, 26, 38, 44",
                                                   "Data is VALID and CAN be Saved"}));
}

TEST_F(AccessibilityTest, TheEntryWindowSpeaksEachChangeOnceOnAnotherObjectThanTheLast)
{
    click(openEntryDateSelect);
    click(oneDrawAhead);
    click(openSecondLevel);
    QApplication::setActiveWindow(&innermost());
    settle();
    // Bringing the window to the front makes it speak its summary, so the lists are cleared after
    // that has settled.
    spoken.clear();
    spokenBy.clear();
    QTest::keyClicks(&innermost(), "3 9");
    // A repaint with nothing changed must stay silent: the expected list goes straight from "3, 9"
    // to "Typing 1".
    innermost().requestRepaint();
    settle();
    QTest::keyClicks(&innermost(), "17 26 38 44");
    // A first digit from 1 to 4 waits for the next key, and is said while it waits.
    EXPECT_EQ(spoken, (std::vector<std::string>{
                          "Typing 3", "Numbers: none, none, none, none, none, 3",
                          "Numbers: none, none, none, none, 3, 9", "Typing 1",
                          "Numbers: none, none, none, 3, 9, 17", "Typing 2",
                          "Numbers: none, none, 3, 9, 17, 26", "Typing 3",
                          "Numbers: none, 3, 9, 17, 26, 38", "Typing 4",
                          "Numbers: 3, 9, 17, 26, 38, 44. Data is VALID and CAN be Saved"}));
    // Starts at 1 because each node is compared with the one before it.
    for (std::size_t i = 1; i < spokenBy.size(); ++i)
        EXPECT_NE(spokenBy[i], spokenBy[i - 1]) << spoken[i];
    // The keys still reach the window: the voice lines take the accessible focus only.
    EXPECT_EQ(QApplication::focusWidget(), &innermost());
}

TEST_F(AccessibilityTest, AWindowComingToTheFrontSaysItsSummary)
{
    struct Case
    {
        int button;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {openFrequencyAnalyzer,
         "Past 4 Years (208 Draws). Number 1, Count " +
             std::to_string(analyseFrequency(state.history, session()).counts[1])},
        {openEntryDateSelect, "Selected draw: Saturday February 22, 1997. Numbers: "},
        {openRandomGenerator, "Random numbers: "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.summary);
        click(*mainWindow, test.button);
        QApplication::setActiveWindow(&innermost());
        settle();
        spoken.clear();
        // Sent by hand to stand for the window coming to the front again, after the speech from
        // opening it was cleared.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&innermost(), &activate);
        settle();
        ASSERT_EQ(spoken.size(), 1u);
        // Only the start is compared, since the date and random-number cases leave out the numbers
        // that follow.
        EXPECT_EQ(spoken.front().substr(0, test.summary.size()), test.summary);
        click(exitFirstLevel);
    }
}

TEST_F(AccessibilityTest, ASaveIsSpokenWhenTheSelectionComesBack)
{
    click(openEntryDateSelect);
    click(oneDrawAhead);
    click(openSecondLevel);
    QApplication::setActiveWindow(&innermost());
    settle();
    QTest::keyClicks(&innermost(), "3 9 17 26 38 44");
    spoken.clear();
    click(saveNewData);
    // The innermost window is asked for again, because after the save it is the date selection and
    // no longer the entry window.
    QApplication::setActiveWindow(&innermost());
    settle();
    const std::string summary =
        "Selected draw: Saturday March 1, 1997. Numbers: 3, 9, 17, 26, 38, 44";
    // The save message and the summary must arrive as one utterance, not two.
    EXPECT_EQ(spoken, (std::vector<std::string>{"saved Saturday March 1, 1997: 3, 9, 17, 26, 38, "
                                                "44. " +
                                                summary}));
    // The save is said once; coming to the front again says the summary alone.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&innermost(), &activate);
    settle();
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), summary);
}

TEST_F(AccessibilityTest, TablesAnswerTheTableInterfaceWithColumnHeaders)
{
    click(openFrequencyAnalyzer);
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(innermost().clientArea());
    const std::vector<QAccessibleInterface*> tables = childrenWith(client, QAccessible::Table);
    ASSERT_EQ(tables.size(), 1u);
    QAccessibleTableInterface* table = tables.front()->tableInterface();
    ASSERT_NE(table, nullptr);
    // The table interface does not count the header row, so there are 48 rows here against the 49
    // that tableOf returns.
    EXPECT_EQ(table->rowCount(), 48);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->columnDescription(1).toStdString(), "Count");
    const FrequencyAnalysis chart = analyseFrequency(state.history, session());
    // The first row, one in between and the last. Rows count from 0, so row 11 holds number 12.
    for (int row : {0, 11, 47}) {
        SCOPED_TRACE(row);
        QAccessibleInterface* cell = table->cellAt(row, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(nameOf(cell), std::to_string(chart.counts[row + 1]));
        QAccessibleTableCellInterface* asCell = cell->tableCellInterface();
        ASSERT_NE(asCell, nullptr);
        EXPECT_EQ(asCell->rowIndex(), row);
        EXPECT_EQ(asCell->columnIndex(), 1);
        EXPECT_EQ(asCell->table(), tables.front());
        const QList<QAccessibleInterface*> headers = asCell->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(nameOf(headers.front()), "Count");
    }
    // Row 48 and column 2 are each one past the end, and must give null instead of a cell.
    EXPECT_EQ(table->cellAt(48, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 2), nullptr);
}

TEST_F(AccessibilityTest, AMenuOfTheMenuBarSaysItIsAMenuWithTheItemItOpensOn)
{
    click(openSkippingTable);
    QApplication::setActiveWindow(&innermost());
    settle();
    QMenuBar* bar = innermost().menu();
    struct Case
    {
        int title;
        const char* said;
    };
    for (const Case& test : {Case{0, "Number to Test menu"}, Case{1, "Time Period menu"}}) {
        SCOPED_TRACE(test.said);
        spoken.clear();
        bar->setActiveAction(bar->actions().at(test.title));
        settle();
        ASSERT_FALSE(spoken.empty());
        // The item the menu opens on is said after the menu's name, so only the beginning is
        // compared.
        EXPECT_EQ(spoken.back().substr(0, std::string(test.said).size()), test.said);
    }
    // Leaves no menu active when the fixture is torn down.
    bar->setActiveAction(nullptr);
    settle();
}

} // namespace
} // namespace lotto
