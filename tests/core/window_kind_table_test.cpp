// The facts of each window kind's row against the menus and dialogs the kind shows: a row
// that claims a control its menu does not offer, or misses one it does, is caught here.
#include "core/command_table.h"
#include "core/menu_tables.h"
#include "core/window_kind_table.h"
#include "data/draw_history.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace lotto {
namespace {

std::set<int> itemsOf(std::span<const menus::MenuEntry> entries)
{
    std::set<int> items;
    for (const menus::MenuEntry& entry : entries) {
        if (entry.id != 0)
            items.insert(entry.id);
        items.merge(itemsOf(entry.entries));
    }
    return items;
}

std::set<int> menuItemsOf(const WindowKindInfo& info)
{
    return itemsOf(menus::menuNamed(info.menu));
}

int itemsBetween(const std::set<int>& items, int first, int last)
{
    int count = 0;
    for (int id = first; id <= last; ++id)
        count += items.contains(id) ? 1 : 0;
    return count;
}

TEST(WindowKindTableTest, EachRowAgreesWithTheMenuOfItsKind)
{
    for (const WindowKindInfo& info : windowKindTable) {
        SCOPED_TRACE(std::string(info.title));
        const std::set<int> items = menuItemsOf(info);
        ASSERT_FALSE(items.empty()) << "no menu " << info.menu;
        // Where the "Number to Test" menu stands, the keys step the number too.
        if (itemsBetween(items, cmd::numberToTestFirst, cmd::numberToTestLast) == highestNumber)
            EXPECT_TRUE(info.stepsNumber);
        // A window with the "Time Period" menu offers each of its periods, and only its.
        const int menuPeriods = itemsBetween(items, cmd::timePeriodFirst, cmd::timePeriodLast);
        EXPECT_EQ(menuPeriods,
                  info.periods.firstCommand == cmd::timePeriodFirst ? info.periods.count : 0);
        // "Go Back" and "Go Forward" move among the stored draws, never among the rows.
        const bool goMenus = itemsBetween(items, cmd::goBackFirst, cmd::goBackLast) > 0;
        EXPECT_EQ(goMenus, info.dates == DateRange::storedDraws);
        if (info.level != WindowLevel::main) {
            EXPECT_TRUE(items.contains(info.helpItem)) << info.helpItem;
        }
    }
}

TEST(WindowKindTableTest, TheRecentPeriodsAreTheButtonsAndEveryPeriodTheMenu)
{
    for (const WindowKindInfo& info : windowKindTable) {
        SCOPED_TRACE(std::string(info.title));
        if (info.periods.firstCommand == cmd::periodButtonFirst) {
            EXPECT_EQ(info.periods.count, DrawHistory::periodCount - 1);
        }
        if (info.periods.firstCommand == cmd::timePeriodFirst) {
            EXPECT_EQ(info.periods.count, DrawHistory::periodCount);
        }
        // Only a window that starts at the first period offers to choose one.
        if (info.periods.count > 0) {
            EXPECT_TRUE(info.resetsPeriod);
        }
    }
}

TEST(WindowKindTableTest, EveryAnalysisWindowTellsTheScreenReader)
{
    for (const WindowKindInfo& info : windowKindTable) {
        SCOPED_TRACE(std::string(info.title));
        // The main window shows no analysis; the draw entry tells its own entry.
        const bool describes = info.level != WindowLevel::main && info.kind != ViewKind::drawEntry;
        EXPECT_EQ(info.describe != nullptr, describes);
    }
}

// The command table finds its commands through the rows: what the rows name is answered, and
// an id beside them is not.
TEST(WindowKindTableTest, TheCommandsTheRowsNameAreAnswered)
{
    const std::array<ViewKind, 1> mainOnly{ViewKind::none};
    for (const WindowKindInfo& info : windowKindTable) {
        SCOPED_TRACE(std::string(info.title));
        if (info.level == WindowLevel::first) {
            SessionState session;
            const CommandEffects effects =
                runCommand(session, mainOnly, ViewKind::none, info.openCommand);
            ASSERT_FALSE(effects.empty());
            EXPECT_EQ(describe(effects.back()),
                      "open " + std::to_string(static_cast<int>(info.kind)));
        }
    }
    for (const WindowKindInfo& info : windowKindTable) {
        if (info.refreshCommand == 0)
            continue;
        SCOPED_TRACE(std::string(info.title));
        SessionState session;
        session.activeView = info.kind;
        std::vector<ViewKind> open{ViewKind::none};
        if (info.level == WindowLevel::second)
            open.push_back(info.parent);
        open.push_back(info.kind);
        const CommandEffects effects = runCommand(session, open, info.kind, info.refreshCommand);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(describe(effects.front()), "refresh " + std::to_string(info.refreshCommand));
    }
    // Every item of a "Help" or "About" popup, in any window's menu, opens its dialog.
    for (const menus::MenuResource& resource : menus::menuResources)
        for (const menus::MenuEntry& popup : resource.popups) {
            if (std::string(popup.text) != "Help" && std::string(popup.text) != "About")
                continue;
            for (int id : itemsOf(popup.entries)) {
                SCOPED_TRACE(std::string(resource.name) + " " + std::to_string(id));
                SessionState session;
                const CommandEffects effects = runCommand(session, mainOnly, ViewKind::none, id);
                ASSERT_EQ(effects.size(), 1u);
                EXPECT_EQ(describe(effects.front()), "dialog " + std::to_string(id));
            }
        }
    // Beside Exit Program, beside the help items and beside the refreshes.
    for (int id : {1011, 108, 119, 1130, 1133, 1150, 1153, 1160, 1163, cmd::refreshCalendar - 1,
                   cmd::refreshEntry + 1}) {
        SessionState session;
        EXPECT_TRUE(runCommand(session, mainOnly, ViewKind::none, id).empty()) << id;
    }
}

} // namespace
} // namespace lotto
