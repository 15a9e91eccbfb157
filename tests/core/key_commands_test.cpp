// The keys of each kind of window, as the command ids they deliver.
#include "core/command_ids.h"
#include "core/key_commands.h"

#include <gtest/gtest.h>

namespace lotto {
namespace {

using enum ViewKind;

struct KeyCase
{
    const char* name;
    ViewKind kind;
    Key key;
    int digit;
    KeyAction action;
};

const KeyCase keyCases[] = {
    // The digits choose among the periods a window offers, and no further.
    {"1 in the Frequency Analyzer", frequencyAnalyzer, Key::digit, 1, {cmd::periodFourYears}},
    {"5 in the Conjunction Analyzer", conjunctionAnalyzer, Key::digit, 5, {cmd::periodThreeMonths}},
    {"6 beyond the period buttons", frequencyAnalyzer, Key::digit, 6, {}},
    {"0 is no period", conjunctionAnalyzer, Key::digit, 0, {}},
    {"3 in the Skipping Habit Table", skippingTable, Key::digit, 3, {cmd::timePeriodFirst + 2}},
    {"6 in the Skipping Habit Table", skippingTable, Key::digit, 6, {cmd::timePeriodLast}},
    {"7 beyond the Time Period menu", skippingTable, Key::digit, 7, {}},
    {"a digit where there is no period", regressionAnalyzer, Key::digit, 2, {}},
    {"a digit in Patterns", patterns, Key::digit, 1, {}},

    // Up, Down, + and - step the number where Number UP and DN do.
    {"Up in the Regression Analyzer", regressionAnalyzer, Key::up, 0, {cmd::numberUp}},
    {"- in the Skipping Habit Table", skippingTable, Key::minus, 0, {cmd::numberDown}},
    {"+ in the Trend Graph", trendGraph, Key::plus, 0, {cmd::numberUp}},
    {"Down in the Trend Graph", trendGraph, Key::down, 0, {cmd::numberDown}},
    {"Up in the Frequency Analyzer", frequencyAnalyzer, Key::up, 0, {}},
    {"+ in the draw entry", drawEntry, Key::plus, 0, {}},

    // Escape leaves by the Exit of the window's level, F1 asks for its help.
    {"Escape in a first-level window", overdueChart, Key::escape, 0, {cmd::exitFirstLevel}},
    {"Escape in a second-level window", frequencyChart, Key::escape, 0, {cmd::exitSecondLevel}},
    {"F1 in the Random Generator", randomGenerator, Key::help, 0, {cmd::helpRandomGenerator}},
    {"F1 in the draw entry", drawEntry, Key::help, 0, {cmd::helpDrawEntryWindow}},
    {"the main window's keys are its buttons'", none, Key::escape, 0, {}},
    {"F1 in the main window", none, Key::help, 0, {}},

    // The date selections move their draw; the entry selection reaches its first row by
    // repeating "8 Draws Back", as it has no "First Entered Draw".
    {"Left in the chart selection", chartDateSelect, Key::left, 0, {cmd::oneDrawBack}},
    {"Page Down in the graph selection", graphDateSelect, Key::pageDown, 0, {cmd::eightDrawsAhead}},
    {"Home in the chart selection", chartDateSelect, Key::home, 0, {cmd::firstEnteredDraw}},
    {"Home in the graph selection", graphDateSelect, Key::home, 0, {cmd::firstEnteredDraw}},
    {"Home in the entry selection", entryDateSelect, Key::home, 0, {cmd::eightDrawsBack, true}},
    {"End in the entry selection", entryDateSelect, Key::end, 0, {cmd::lastEnteredDraw}},
    {"Enter opens the second-level window", entryDateSelect, Key::enter, 0, {cmd::openSecondLevel}},
    {"Enter elsewhere", skippingTable, Key::enter, 0, {}},
    {"Home outside a selection", patterns, Key::home, 0, {}},
    {"Left in a second-level window", trendGraph, Key::left, 0, {}},
};

TEST(KeyCommandsTest, EachKeyDeliversTheCommandOfItsWindowsRow)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        const KeyAction action = keyAction(c.kind, c.key, c.digit);
        EXPECT_EQ(action.command, c.action.command);
        EXPECT_EQ(action.repeatWhileMoving, c.action.repeatWhileMoving);
    }
}

} // namespace
} // namespace lotto
