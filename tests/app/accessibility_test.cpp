#include "app/window_accessibility.h"
#include "core/command_ids.h"
#include "core/frequency_analysis.h"
#include "core/skipping_table_analysis.h"
#include "support/program_fixture.h"

#include <QAccessible>
#include <QTest>
#include <string>
#include <vector>

namespace lotto {
namespace {

using namespace lotto::cmd;

std::string nameOf(QAccessibleInterface* node)
{
    return node ? node->text(QAccessible::Name).toStdString() : std::string("(none)");
}

// The children of a node that have `role`.
std::vector<QAccessibleInterface*> childrenWith(QAccessibleInterface* node, QAccessible::Role role)
{
    std::vector<QAccessibleInterface*> found;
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
    if (tables.size() != 1)
        return {};
    std::vector<std::vector<std::string>> rows;
    for (QAccessibleInterface* row : childrenWith(tables.front(), QAccessible::Row)) {
        EXPECT_EQ(row->parent(), tables.front());
        rows.emplace_back();
        for (int i = 0; i < row->childCount(); ++i) {
            EXPECT_EQ(row->indexOfChild(row->child(i)), i);
            rows.back().push_back(nameOf(row->child(i)));
        }
    }
    return rows;
}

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

void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged)
        announced.push_back(nameOf(event->accessibleInterface()));
}

class AccessibilityTest : public testing::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        announced.clear();
        watchAnnouncements(recordAnnouncement);
    }
    void TearDown() override
    {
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
    for (int period : {1, 3}) {
        SCOPED_TRACE(period);
        const std::vector<std::vector<std::string>> rows = tableOf(innermost());
        ASSERT_EQ(rows.size(), 49u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Number", "Count"}));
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
    EXPECT_LT(announced.size(), 3u * 48u + 1u);
}

TEST_F(AccessibilityTest, TheSkippingTableFollowsTheTestedNumber)
{
    click(openSkippingTable);
    click(numberUp);
    const SkippingTable table = countSkips(state.history, 2, 1);
    const std::vector<std::vector<std::string>> rows = tableOf(innermost());
    ASSERT_EQ(rows.size(), 101u);
    for (int skip = 0; skip < 99; ++skip)
        EXPECT_EQ(rows[skip + 1][1], std::to_string(table.counts[skip]));
    EXPECT_EQ(factsOf(innermost()).at(1), "Tested number: 2");
    EXPECT_NE(std::ranges::find(announced, "Tested number: 2"), announced.end());
}

TEST_F(AccessibilityTest, ADateSelectionReadsItsDateAndNumbers)
{
    click(openEntryDateSelect);
    const Draw& latest = state.history.recentRow(208);
    std::string numbers;
    for (auto n : latest.numbers)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    EXPECT_EQ(factsOf(innermost()),
              (std::vector<std::string>{"Selected draw: Saturday February 22, 1997",
                                        "Numbers: " + numbers}));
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
    for (const char* number : {"3 ", "9", "17", "26", "38"})
        QTest::keyClicks(&innermost(), number);
    EXPECT_EQ(factsOf(innermost())[1], "Numbers: none, 3, 9, 17, 26, 38");
    announced.clear();
    QTest::keyClicks(&innermost(), "44");
    EXPECT_EQ(factsOf(innermost()), (std::vector<std::string>{date, "Numbers: 3, 9, 17, 26, 38, 44",
                                                              "Data is VALID and CAN be Saved"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"Numbers: 3, 9, 17, 26, 38, 44",
                                                   "Data is VALID and CAN be Saved"}));
}

} // namespace
} // namespace lotto
