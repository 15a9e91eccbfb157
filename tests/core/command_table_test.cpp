// The command table as a table: the open windows, the session and a command id in, the session
// changes and the effects out, with no window anywhere.
#include "core/command_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace lotto {
namespace {

using enum ViewKind;

// The item lists as describe() writes them, with the ids in menu order and not sorted: 117, 116
// and 115 come before 118.
const std::string mainItems = "{12 109 110 111 112 113 114 117 116 115 118}";
const std::string goItemsText = "{301 302 303 304 401 402 403 404}";

// Effects are compared as text, so a failing row prints something like "refresh 11117" that can be
// read against the table.
std::vector<std::string> described(const CommandEffects& effects)
{
    std::vector<std::string> lines;
    for (const CommandEffect& effect : effects)
        lines.push_back(describe(effect));
    return lines;
}

// A session value set before the command and the one expected after it. Two equal values are a
// check too: the command must leave that value alone. The defaults in Case are such pairs, so a
// short row still tests all three values.
struct Change
{
    int from;
    int to;
};

// The windows open, outermost first; the innermost is the active view.
struct Case
{
    const char* name;
    std::vector<ViewKind> open;
    int id;
    // Compared in order as well as in content, so a window's menu items have to be enabled before
    // it is closed. An empty list means that the command has no effect.
    std::vector<std::string> effects;
    // testedNumber, period and selectedDraw before and after.
    Change number{5, 5};
    Change period{2, 2};
    // 100 lies well inside the range the test sets up, so one draw back or 200 forward is not cut
    // off at a bound.
    Change draw{100, 100};
    // Needed when an id arrives at a window beneath the innermost one. As the last field it makes
    // such rows spell out the three unchanged pairs first.
    std::optional<ViewKind> from{}; // the window the id came to; the innermost unless told
};

// One id can mean different things: 1000 opens the analyzer from the main window, saves in the
// draw entry and does nothing in the entry selection. Number items are 600 plus the number, so 617
// chooses 17 and 600 chooses nothing. Periods come from two ranges: 719 and 721 set 3 and 5, while
// 101 and 106 set 1 and 6. In the Skipping Habit Table a new number or a period from the menu
// gives "refresh 11117", but a period button gives "repaint". A move that is already at its bound
// still refreshes.
const Case cases[] = {
    // Opening and closing windows.
    {"a main button opens its window over the main window",
     {none},
     1001,
     {"grey main " + mainItems, "open 2"}},
    {"the last main button", {none}, 1009, {"grey main " + mainItems, "open 10"}},
    {"id 1000 in the main window opens the Frequency Analyzer",
     {none},
     1000,
     {"grey main " + mainItems, "open 1"}},
    {"id 1000 in the draw entry saves, then closes as its Exit does",
     {none, entryDateSelect, drawEntry},
     1000,
     {"save and close", "enable first " + goItemsText, "enable first {1151}", "close innermost"}},
    {"id 1000 in the entry selection does nothing", {none, entryDateSelect}, 1000, {}},
    {"Frequency Analyses in the main window beneath the draw entry does nothing",
     {none, entryDateSelect, drawEntry},
     1000,
     {},
     {5, 5},
     {2, 2},
     {100, 100},
     none},
    {"id 1000 reaching the entry selection beneath the draw entry does nothing",
     {none, entryDateSelect, drawEntry},
     1000,
     {},
     {5, 5},
     {2, 2},
     {100, 100},
     entryDateSelect},
    {"id 1000 in the Frequency Chart does nothing",
     {none, chartDateSelect, frequencyChart},
     1000,
     {}},
    {"main button over an analysis window", {none, patterns}, 1003, {}},
    {"Exit Program with no analysis window", {none}, 1010, {"exit"}},
    {"Exit Program over an analysis window", {none, overdueChart}, 1010, {}},
    {"Exit of a first-level window",
     {none, conjunctionAnalyzer},
     1013,
     {"enable main " + mainItems, "close innermost"}},
    {"Exit of a first-level window under a second-level one",
     {none, graphDateSelect, trendGraph},
     1013,
     {}},
    {"Exit of a first-level window with none open", {none}, 1013, {}},
    {"Exit of the Frequency Chart",
     {none, chartDateSelect, frequencyChart},
     1017,
     {"enable first " + goItemsText, "enable first {1131}", "close innermost"}},
    {"Exit of the Trend Graph",
     {none, graphDateSelect, trendGraph},
     1017,
     {"enable first " + goItemsText, "enable first {1161}", "close innermost"}},
    {"Exit without Saving of the draw entry",
     {none, entryDateSelect, drawEntry},
     1017,
     {"enable first " + goItemsText, "enable first {1151}", "close innermost"}},
    {"Exit of a second-level window from a selection", {none, chartDateSelect}, 1017, {}},
    {"the chart selection opens the Frequency Chart",
     {none, chartDateSelect},
     1020,
     {"grey first " + goItemsText, "grey first {1131}", "open 11"}},
    {"the entry selection opens the draw entry",
     {none, entryDateSelect},
     1020,
     {"grey first " + goItemsText, "grey first {1151}", "open 13"}},
    {"the graph selection opens the Trend Graph",
     {none, graphDateSelect},
     1020,
     {"grey first " + goItemsText, "grey first {1161}", "open 12"}},
    {"open a second-level window from an analyzer", {none, frequencyAnalyzer}, 1020, {}},

    // The number under test and the period.
    {"Number DOWN at 1 wraps to 48", {none, regressionAnalyzer}, 1015, {"repaint"}, {1, 48}},
    {"Number UP at 48 wraps to 1", {none, regressionAnalyzer}, 1016, {"repaint"}, {48, 1}},
    {"Number UP in the Skipping Habit Table",
     {none, skippingTable},
     1016,
     {"refresh 11117"},
     {5, 6}},
    {"item 617 in the Trend Graph", {none, graphDateSelect, trendGraph}, 617, {"repaint"}, {5, 17}},
    {"item 617 in the Skipping Habit Table",
     {none, skippingTable},
     617,
     {"refresh 11117"},
     {5, 17}},
    {"item 648", {none, regressionAnalyzer}, 648, {"repaint"}, {5, 48}},
    {"the period button Year", {none, conjunctionAnalyzer}, 719, {"repaint"}, {5, 5}, {1, 3}},
    {"a period button repaints also in the Skipping Habit Table",
     {none, skippingTable},
     721,
     {"repaint"},
     {5, 5},
     {1, 5}},
    {"Since May 5, 1990", {none, skippingTable}, 106, {"refresh 11117"}, {5, 5}, {1, 6}},
    {"Past 4 Years outside the table", {none, frequencyAnalyzer}, 101, {"repaint"}, {5, 5}, {2, 1}},

    // The random pick.
    {"a new random pick", {none, randomGenerator}, 1019, {"repaint", "new random pick"}},
    {"new random pick outside the generator", {none, regressionAnalyzer}, 1019, {}},

    // Moving the selected draw.
    {"1 Draw Back", {none, chartDateSelect}, 1021, {"refresh 11115"}, {5, 5}, {2, 2}, {100, 99}},
    {"Go Forward 200 Draws",
     {none, graphDateSelect},
     402,
     {"refresh 11115"},
     {5, 5},
     {2, 2},
     {100, 300}},
    {"First Entered Draw stops at its bound",
     {none, chartDateSelect},
     1025,
     {"refresh 11115"},
     {5, 5},
     {2, 2},
     {0, 0}},
    {"Go Back in the entry selection", {none, entryDateSelect}, 301, {}},
    {"First Entered Draw in the entry selection", {none, entryDateSelect}, 1025, {}},
    {"date move outside a selection", {none, overdueChart}, 1021, {}},
    {"date move in a selection under its chart", {none, chartDateSelect, frequencyChart}, 1021, {}},

    // Refreshes reach only the innermost window of their kind.
    {"calendar refresh", {none, entryDateSelect}, 11115, {"refresh 11115"}},
    {"patterns refresh", {none, patterns}, 11116, {"refresh 11116"}},
    {"entry refresh", {none, entryDateSelect, drawEntry}, 11118, {"refresh 11118"}},
    {"calendar refresh outside a selection", {none, patterns}, 11115, {}},
    {"calendar refresh under a second-level window", {none, entryDateSelect, drawEntry}, 11115, {}},
    {"patterns refresh outside Patterns", {none, skippingTable}, 11116, {}},
    {"entry refresh outside the draw entry", {none, entryDateSelect}, 11118, {}},

    // Dialogs open wherever their id comes from.
    {"About", {none}, 12, {"dialog 12"}},
    {"a main help item", {none}, 117, {"dialog 117"}},
    {"a window's own help", {none, chartDateSelect, frequencyChart}, 1132, {"dialog 1132"}},
    {"a help item reaching a window beneath", {none, overdueChart}, 109, {"dialog 109"}},
    {"no dialog between the help ids", {none, overdueChart}, 1140, {}},

    // Ids that are no command.
    {"unknown command", {none, frequencyAnalyzer}, 4242, {}},
    {"id 0", {none}, 0, {}},
    {"a negative id", {none}, -1, {}},
    {"the number base 600 is no number", {none, regressionAnalyzer}, 600, {}},
};

TEST(CommandTableTest, EachIdInEachActiveViewGivesItsEffects)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each row keeps the rows independent of one another and of their order.
        SessionState session;
        // The active view is set to the innermost window, the last in the list. Rows therefore
        // need at least one open window, because back() on an empty vector is undefined; the empty
        // list has a test of its own.
        session.activeView = c.open.back();
        session.testedNumber = c.number.from;
        session.period = c.period.from;
        session.selectedDraw = c.draw.from;
        // The end at 356 leaves room for the forward move from 100 to 300. This value and the row
        // below are also there to show that commands leave them alone.
        session.selectionEnd = 356;
        session.selectedRow = 150;
        // Copied after the setup and before the command, for the fields that have no expected
        // value in the table.
        const SessionState before = session;

        // runCommand changes the session in place and returns the effects, so this call has to
        // come before the checks of the session below.
        EXPECT_EQ(described(runCommand(session, c.open, c.from.value_or(c.open.back()), c.id)),
                  c.effects);
        EXPECT_EQ(session.testedNumber, c.number.to);
        EXPECT_EQ(session.period, c.period.to);
        EXPECT_EQ(session.selectedDraw, c.draw.to);
        // The table leaves the active view to the windows that open and close.
        EXPECT_EQ(session.activeView, before.activeView);
        EXPECT_EQ(session.selectionEnd, before.selectionEnd);
        EXPECT_EQ(session.selectedRow, before.selectedRow);
    }
}

TEST(CommandTableTest, WithoutAnOpenWindowNothingHappens)
{
    // One id each of a dialog, a main button, Exit Program, a number item and a refresh. The
    // source is given as the main window, yet with no window open none of them may act.
    for (int id : {12, 1000, 1010, 617, 11115}) {
        SessionState session;
        EXPECT_TRUE(runCommand(session, {}, none, id).empty()) << id;
        // A new session tests number 1. Item 617 would have made it 17.
        EXPECT_EQ(session.testedNumber, 1) << id;
    }
}

TEST(CommandTableTest, GreyedItemsComeFromTheMenus)
{
    // ElementsAre checks the order too. These are the ids that mainItems and goItemsText hold as
    // text, so a change to a menu has to be made in both places.
    EXPECT_THAT(mainWindowMenuItems(),
                ::testing::ElementsAre(12, 109, 110, 111, 112, 113, 114, 117, 116, 115, 118));
    EXPECT_THAT(goMenuItems(), ::testing::ElementsAre(301, 302, 303, 304, 401, 402, 403, 404));
}

} // namespace
} // namespace lotto
