/*
 * Checks that the menu bars built by name hold the right popups, items and texts in the right
 * order, and that triggering an item reports its id. A table holds one expected outline per menu,
 * and outline() turns a real bar into the same text form, so a whole bar is compared at once. The
 * trigger test reads its ids back out of that table, which leaves a single place to edit when a
 * menu changes. Bars are built on the fixture's window with a callback that appends to a shared
 * list, so a test that reuses the list must clear it first.
 */
#include "app/resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lotto {
namespace {

using Outline = std::vector<std::string>;

// A menu bar written out one line per entry: "[title]" for a popup, `id "text"` for an item,
// one '>' per level below the bar. Texts are quoted so that their blanks show in a failure.
void outlineInto(const QList<QAction*>& actions, const std::string& depth, Outline& lines)
{
    for (const QAction* action : actions) {
        // The bar's separator only moves Help to the right end; it is no entry of the menu.
        if (action->isSeparator())
            continue;
        // An action that opens a popup yields its QMenu here, and a plain item yields null. Each
        // popup adds one '>' for its contents, so number 17 is written as >>617 "17", two levels
        // below the bar.
        if (const QMenu* popup = action->menu<QMenu*>()) {
            lines.push_back(depth + "[" + popup->title().toStdString() + "]");
            outlineInto(popup->actions(), depth + ">", lines);
        } else {
            // An item whose data was never set would show up as id 0, since toInt() on an empty
            // QVariant gives 0.
            lines.push_back(depth + std::to_string(action->data().toInt()) + " \"" +
                            action->text().toStdString() + "\"");
        }
    }
}

Outline outline(const QMenuBar& bar)
{
    Outline lines;
    outlineInto(bar.actions(), "", lines);
    return lines;
}

// Puts the outlines of several popups one after another, in argument order, as they stand on the
// bar from left to right.
Outline join(std::initializer_list<Outline> parts)
{
    Outline all;
    for (const Outline& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Outline help(int id, const char* text)
{
    // The single '>' places the item directly under the Help popup, without a sub-popup.
    return {"[Help]", ">" + std::to_string(id) + " \"" + text + "\""};
}

// The seven sub-popups of "Number to Test"; item n has id 600 + n and shows n, with 8 and 9
// padded to the width of the two-digit numbers.
Outline numberToTest()
{
    const char* titles[] = {"   1    2    3    4    5    6    7",
                            "   8    9  10  11  12  13  14",
                            " 15  16  17  18  19  20  21",
                            " 22  23  24  25  26  27  28",
                            " 29  30  31  32  33  34  35",
                            " 36  37  38  39  40  41  42",
                            " 43  44  45  46  47  48"};
    Outline lines{"[Number to Test]"};
    for (int n = 1; n <= 48; ++n) {
        // Opens a new sub-popup at n = 1, 8, 15 and so on up to 43, with (n - 1) / 7 as the index
        // of its title. The last one, index 6, gets only the six numbers 43 to 48.
        if ((n - 1) % 7 == 0)
            lines.push_back(std::string(">[") + titles[(n - 1) / 7] + "]");
        // 7 stays "7", 8 becomes "8" after two blanks, and 10 stays "10". The numbers 1 to 7 need
        // no padding because they share their popup with no two-digit number.
        const std::string text = n < 8    ? std::to_string(n)
                                 : n < 10 ? "  " + std::to_string(n)
                                          : std::to_string(n);
        lines.push_back(">>" + std::to_string(600 + n) + " \"" + text + "\"");
    }
    return lines;
}

Outline goBackAndForward()
{
    // The blanks before the three-digit counts are part of the item texts, so the comparison fails
    // if a menu loses them.
    return {"[Go Back]",
            ">301 \"  100 Draws\"",
            ">302 \"  200 Draws\"",
            ">303 \"  500 Draws\"",
            ">304 \"1000 Draws\"",
            "[Go Forward]",
            ">401 \"  100 Draws\"",
            ">402 \"  200 Draws\"",
            ">403 \"  500 Draws\"",
            ">404 \"1000 Draws\""};
}

struct MenuCase
{
    const char* name;
    Outline expected;
};

const std::vector<MenuCase>& menuCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the tests share one table.
    static const std::vector<MenuCase> cases = {
        {"menum",
         {"[About]", ">12 \"About Marvane 'Lotto 6/48' Analyzer\"", "[Help]",
          ">109 \"Frequency Analyzer Help\"", ">110 \"Regression Analyzer Help\"",
          ">111 \"Conjunction Analyzer Help\"", ">112 \"'OVERDUE' Chart Help\"",
          ">113 \"Frequency Chart Help\"", ">114 \"'Patterns' Help\"",
          ">117 \"Skipping Habit Table Help\"", ">116 \"Archives and Trend Graph Help\"",
          ">115 \"Enter New or Change Old Data Help\"", ">118 \"Random Generator Help\""}},
        {"menu1", help(109, "Frequency Analyzer Help")},
        {"menu2", join({numberToTest(), help(110, "Regression Analyzer Help")})},
        {"menu3", help(111, "Conjunction Analyzer Help")},
        {"menu4", help(112, "'OVERDUE' Chart Help")},
        {"menu5", join({goBackAndForward(), help(1131, "Frequency Chart - Select Date Help")})},
        {"menu6", help(114, "Patterns Help")},
        {"menu7", help(1151, "Entering New or Changing Old Data Help")},
        {"menu8",
         join({goBackAndForward(), help(1161, "Archives and Trend Graph - Select Date Help")})},
        {"menu9", join({numberToTest(),
                        {"[Time Period]", ">101 \"Past 4 Years\"", ">102 \"Past 2 Years\"",
                         ">103 \"Past Year\"", ">104 \"Past 6 Months\"", ">105 \"Past 3 Months\"",
                         ">106 \"Since May 5, 1990\""},
                        help(117, "Skipping Habit Table Help")})},
        {"menu0", help(118, "Random Number Generator Help")},
        {"menu_1", help(1132, "Frequency Chart Help")},
        {"menu_2", join({numberToTest(), help(1162, "Trend Graph Help")})},
        {"menu_3", help(1152, "Enter New or Change Old Data Help")},
    };
    return cases;
}

// The item ids of an outline, in order.
std::vector<int> itemIds(const Outline& lines)
{
    std::vector<int> ids;
    for (const std::string& line : lines) {
        // Skips the depth marks: in >>617 "17" the entry starts at position 2. Lines that continue
        // with '[' are popup titles and have no id, and std::stoi stops at the blank after the
        // digits.
        const std::size_t start = line.find_first_not_of('>');
        if (line[start] != '[')
            ids.push_back(std::stoi(line.substr(start)));
    }
    return ids;
}

class MenuResourcesTest : public ::testing::Test
{
protected:
    QMenuBar* build(std::string_view name)
    {
        // The bar becomes a child of the fixture's window, which deletes it, so no test does. The
        // callback holds this, so it may run only while the fixture is alive.
        return buildMenuBar(name, &window, [this](int id) { delivered.push_back(id); });
    }

    // Parent of the bars that build() makes. In the looping tests they pile up here until the
    // fixture is destroyed.
    QWidget window;
    // Ids in the order the callback received them, from whichever bar sent them.
    std::vector<int> delivered;
};

TEST_F(MenuResourcesTest, EveryMenuHasItsPopupsAndItemsInOrderWithHelpLast)
{
    for (const MenuCase& c : menuCases()) {
        SCOPED_TRACE(c.name);
        QMenuBar* bar = build(c.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parentWidget(), &window);
        EXPECT_EQ(outline(*bar), c.expected);
        // Guards back(), which must not be called on an empty list.
        ASSERT_FALSE(bar->actions().isEmpty());
        EXPECT_EQ(bar->actions().back()->text().toStdString(), "Help");
    }
}

TEST_F(MenuResourcesTest, TriggeringEveryItemDeliversItsOwnId)
{
    for (const MenuCase& c : menuCases()) {
        SCOPED_TRACE(c.name);
        QMenuBar* bar = build(c.name);
        const std::vector<int> ids = itemIds(c.expected);
        // The list outlives each pass of the loop, so the ids of the previous menu have to go
        // before this one is counted.
        delivered.clear();
        for (int id : ids) {
            QAction* action = findMenuAction(bar, id);
            ASSERT_NE(action, nullptr) << id;
            EXPECT_EQ(action->data().toInt(), id);
            action->trigger();
        }
        // Comparing the full lists catches a wrong id, a wrong order, a missing delivery and one
        // delivered twice.
        EXPECT_EQ(delivered, ids);
    }
}

TEST_F(MenuResourcesTest, AGreyedItemDeliversNothing)
{
    QMenuBar* bar = build("menu2");
    QAction* action = findMenuAction(bar, 617);
    ASSERT_NE(action, nullptr);
    action->setEnabled(false);
    // QAction::trigger() does nothing while the action is disabled. The second half of the test
    // shows that the same item, number 17, delivers once it is enabled again, so the silence came
    // from the greying.
    action->trigger();
    EXPECT_TRUE(delivered.empty());
    action->setEnabled(true);
    action->trigger();
    EXPECT_EQ(delivered, std::vector<int>{617});
}

TEST_F(MenuResourcesTest, FindMenuActionKnowsOnlyTheItemsOfItsBar)
{
    struct Case
    {
        const char* menu;
        int id;
    };
    // The ids other than 0 exist in some menu of the table, so a lookup that searched beyond the
    // given bar would find them.
    const Case absent[] = {
        {"menu1", 110},  // another window's help
        {"menu1", 601},  // no "Number to Test" here
        {"menu9", 301},  // no "Go Back" here
        {"menu2", 0},    // popups carry no id
        {"menu5", 1161}, // the graph date selection's help, not the chart's
        {"menum", 1131},
    };
    for (const Case& c : absent) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.id));
        EXPECT_EQ(findMenuAction(build(c.menu), c.id), nullptr);
    }
    // A null bar is a permitted argument and gives a null result.
    EXPECT_EQ(findMenuAction(nullptr, 109), nullptr);
}

TEST_F(MenuResourcesTest, NamesMatchWithoutRegardToCase)
{
    const std::pair<const char*, const char*> spellings[] = {
        {"MENUM", "menum"}, {"Menu_2", "menu_2"}, {"MENU9", "menu9"}, {"mEnU5", "menu5"}};
    for (const auto& [spelling, name] : spellings) {
        SCOPED_TRACE(spelling);
        // Both bars are built afresh and compared as outlines, so the spelling may not change any
        // entry.
        EXPECT_EQ(outline(*build(spelling)), outline(*build(name)));
    }
}

TEST_F(MenuResourcesTest, UnknownNamesThrow)
{
    // Mostly near misses: a prefix of a real name, an extra digit, a number outside the range, a
    // blank before or after. They show that names must match in full and are not trimmed.
    for (const char* name : {"", "menu", "menu10", "menu_0", "menu_4", "menum ", " menu1", "menu_",
                             "DIALOG_1", "ABOUT"}) {
        // The quotes make the empty name and the stray blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + name + "\"");
        EXPECT_THROW(build(name), std::invalid_argument);
    }
}

} // namespace
} // namespace lotto
