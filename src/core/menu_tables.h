#pragma once

// The menu resources of the program: every window's menu bar as a tree of popups and items.
// Only resources.cpp builds menus from these tables (windows ask for a built bar by resource
// name); the command table reads the item lists that windows grey.

#include "command_ids.h"

#include <span>
#include <string_view>

namespace lotto::menus {

// A popup (id 0, with entries) or an item (its command id, no entries). Texts are shown
// literally: the number items and the draw steps are padded with blanks so that they line up.
struct MenuEntry
{
    const char* text;
    int id;
    std::span<const MenuEntry> entries;
};

constexpr MenuEntry item(int id, const char* text)
{
    return {text, id, {}};
}
constexpr MenuEntry popup(const char* title, std::span<const MenuEntry> entries)
{
    return {title, 0, entries};
}
constexpr MenuEntry number(int n, const char* text)
{
    return item(cmd::numberToTestBase + n, text);
}

struct MenuResource
{
    const char* name;
    std::span<const MenuEntry> popups;
};

// "Number to Test": seven sub-popups of seven numbers (the last of six), whose titles show the
// numbers they hold.
inline constexpr MenuEntry numbers1To7[] = {number(1, "1"), number(2, "2"), number(3, "3"),
                                            number(4, "4"), number(5, "5"), number(6, "6"),
                                            number(7, "7")};
inline constexpr MenuEntry numbers8To14[] = {number(8, "  8"), number(9, "  9"), number(10, "10"),
                                             number(11, "11"), number(12, "12"), number(13, "13"),
                                             number(14, "14")};
inline constexpr MenuEntry numbers15To21[] = {number(15, "15"), number(16, "16"), number(17, "17"),
                                              number(18, "18"), number(19, "19"), number(20, "20"),
                                              number(21, "21")};
inline constexpr MenuEntry numbers22To28[] = {number(22, "22"), number(23, "23"), number(24, "24"),
                                              number(25, "25"), number(26, "26"), number(27, "27"),
                                              number(28, "28")};
inline constexpr MenuEntry numbers29To35[] = {number(29, "29"), number(30, "30"), number(31, "31"),
                                              number(32, "32"), number(33, "33"), number(34, "34"),
                                              number(35, "35")};
inline constexpr MenuEntry numbers36To42[] = {number(36, "36"), number(37, "37"), number(38, "38"),
                                              number(39, "39"), number(40, "40"), number(41, "41"),
                                              number(42, "42")};
inline constexpr MenuEntry numbers43To48[] = {number(43, "43"), number(44, "44"), number(45, "45"),
                                              number(46, "46"), number(47, "47"), number(48, "48")};
inline constexpr MenuEntry numberToTest[] = {
    popup("   1    2    3    4    5    6    7", numbers1To7),
    popup("   8    9  10  11  12  13  14", numbers8To14),
    popup(" 15  16  17  18  19  20  21", numbers15To21),
    popup(" 22  23  24  25  26  27  28", numbers22To28),
    popup(" 29  30  31  32  33  34  35", numbers29To35),
    popup(" 36  37  38  39  40  41  42", numbers36To42),
    popup(" 43  44  45  46  47  48", numbers43To48),
};

// Moving the selected draw of the chart and graph date selections by 100, 200, 500 and 1000
// draws.
inline constexpr MenuEntry goBack[] = {
    item(cmd::goBack100, "  100 Draws"),
    item(cmd::goBack200, "  200 Draws"),
    item(cmd::goBack500, "  500 Draws"),
    item(cmd::goBack1000, "1000 Draws"),
};
inline constexpr MenuEntry goForward[] = {
    item(cmd::goForward100, "  100 Draws"),
    item(cmd::goForward200, "  200 Draws"),
    item(cmd::goForward500, "  500 Draws"),
    item(cmd::goForward1000, "1000 Draws"),
};

inline constexpr MenuEntry timePeriod[] = {
    item(cmd::timePeriodFirst, "Past 4 Years"),
    item(cmd::timePeriodFirst + 1, "Past 2 Years"),
    item(cmd::timePeriodFirst + 2, "Past Year"),
    item(cmd::timePeriodFirst + 3, "Past 6 Months"),
    item(cmd::timePeriodFirst + 4, "Past 3 Months"),
    item(cmd::timePeriodLast, "Since May 5, 1990"),
};

// The main window's menu. Its help items keep this order (117 before 116 and 115), and the
// analysis windows grey them all while they are open.
inline constexpr MenuEntry aboutItems[] = {
    item(cmd::aboutBox, "About Marvane 'Lotto 6/48' Analyzer"),
};
inline constexpr MenuEntry mainHelp[] = {
    item(cmd::helpFrequencyAnalyzer, "Frequency Analyzer Help"),
    item(cmd::helpRegressionAnalyzer, "Regression Analyzer Help"),
    item(cmd::helpConjunctionAnalyzer, "Conjunction Analyzer Help"),
    item(cmd::helpOverdueChart, "'OVERDUE' Chart Help"),
    item(cmd::helpFrequencyChart, "Frequency Chart Help"),
    item(cmd::helpPatterns, "'Patterns' Help"),
    item(cmd::helpSkippingTable, "Skipping Habit Table Help"),
    item(cmd::helpTrendGraph, "Archives and Trend Graph Help"),
    item(cmd::helpEnterData, "Enter New or Change Old Data Help"),
    item(cmd::helpRandomGenerator, "Random Generator Help"),
};

// Each analysis window's Help popup names only the help of that window.
inline constexpr MenuEntry help1[] = {item(cmd::helpFrequencyAnalyzer, "Frequency Analyzer Help")};
inline constexpr MenuEntry help2[] = {
    item(cmd::helpRegressionAnalyzer, "Regression Analyzer Help")};
inline constexpr MenuEntry help3[] = {
    item(cmd::helpConjunctionAnalyzer, "Conjunction Analyzer Help")};
inline constexpr MenuEntry help4[] = {item(cmd::helpOverdueChart, "'OVERDUE' Chart Help")};
inline constexpr MenuEntry help5[] = {
    item(cmd::helpChartDateSelect, "Frequency Chart - Select Date Help")};
inline constexpr MenuEntry help6[] = {item(cmd::helpPatterns, "Patterns Help")};
inline constexpr MenuEntry help7[] = {
    item(cmd::helpEntryDateSelect, "Entering New or Changing Old Data Help")};
inline constexpr MenuEntry help8[] = {
    item(cmd::helpGraphDateSelect, "Archives and Trend Graph - Select Date Help")};
inline constexpr MenuEntry help9[] = {item(cmd::helpSkippingTable, "Skipping Habit Table Help")};
inline constexpr MenuEntry help0[] = {
    item(cmd::helpRandomGenerator, "Random Number Generator Help")};
inline constexpr MenuEntry helpFrequencyChart[] = {
    item(cmd::helpFrequencyChartWindow, "Frequency Chart Help")};
inline constexpr MenuEntry helpTrendGraph[] = {item(cmd::helpTrendGraphWindow, "Trend Graph Help")};
inline constexpr MenuEntry helpDrawEntry[] = {
    item(cmd::helpDrawEntryWindow, "Enter New or Change Old Data Help")};

// The bars. Help is the last popup of every bar, so it stands at the right end.
inline constexpr MenuEntry menum[] = {popup("About", aboutItems), popup("Help", mainHelp)};
inline constexpr MenuEntry menu1[] = {popup("Help", help1)};
inline constexpr MenuEntry menu2[] = {popup("Number to Test", numberToTest), popup("Help", help2)};
inline constexpr MenuEntry menu3[] = {popup("Help", help3)};
inline constexpr MenuEntry menu4[] = {popup("Help", help4)};
inline constexpr MenuEntry menu5[] = {popup("Go Back", goBack), popup("Go Forward", goForward),
                                      popup("Help", help5)};
inline constexpr MenuEntry menu6[] = {popup("Help", help6)};
inline constexpr MenuEntry menu7[] = {popup("Help", help7)};
inline constexpr MenuEntry menu8[] = {popup("Go Back", goBack), popup("Go Forward", goForward),
                                      popup("Help", help8)};
inline constexpr MenuEntry menu9[] = {popup("Number to Test", numberToTest),
                                      popup("Time Period", timePeriod), popup("Help", help9)};
inline constexpr MenuEntry menu0[] = {popup("Help", help0)};
inline constexpr MenuEntry menuFrequencyChart[] = {popup("Help", helpFrequencyChart)};
inline constexpr MenuEntry menuTrendGraph[] = {popup("Number to Test", numberToTest),
                                               popup("Help", helpTrendGraph)};
inline constexpr MenuEntry menuDrawEntry[] = {popup("Help", helpDrawEntry)};

inline constexpr MenuResource menuResources[] = {
    {"menum", menum},           {"menu0", menu0},          {"menu1", menu1},
    {"menu2", menu2},           {"menu3", menu3},          {"menu4", menu4},
    {"menu5", menu5},           {"menu6", menu6},          {"menu7", menu7},
    {"menu8", menu8},           {"menu9", menu9},          {"menu_1", menuFrequencyChart},
    {"menu_2", menuTrendGraph}, {"menu_3", menuDrawEntry},
};

// The bar of the menu resource `name`; empty when there is none of that name.
constexpr std::span<const MenuEntry> menuNamed(std::string_view name)
{
    for (const MenuResource& resource : menuResources)
        if (name == resource.name)
            return resource.popups;
    return {};
}

} // namespace lotto::menus
