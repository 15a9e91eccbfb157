#include "key_commands.h"

#include "command_ids.h"
#include "window_kind_table.h"

namespace lotto {

namespace {

bool stepsNumber(ViewKind kind)
{
    return kind == ViewKind::regressionAnalyzer || kind == ViewKind::skippingTable ||
           kind == ViewKind::trendGraph || kind == ViewKind::conjunctionAnalyzer ||
           kind == ViewKind::patterns;
}

// The period chosen by a digit: the period buttons of the frequency and conjunction analyzers
// (1..5), the "Time Period" menu of the Skipping Habit Table (1..6).
int periodCommand(ViewKind kind, int digit)
{
    if ((kind == ViewKind::frequencyAnalyzer || kind == ViewKind::conjunctionAnalyzer) &&
        digit >= 1 && digit <= 5)
        return cmd::periodButtonFirst + digit - 1;
    if (kind == ViewKind::skippingTable && digit >= 1 && digit <= 6)
        return cmd::timePeriodFirst + digit - 1;
    return 0;
}

KeyAction dateSelectAction(ViewKind kind, Key key)
{
    switch (key) {
    case Key::left:
        return {cmd::oneDrawBack};
    case Key::right:
        return {cmd::oneDrawAhead};
    case Key::pageUp:
        return {cmd::eightDrawsBack};
    case Key::pageDown:
        return {cmd::eightDrawsAhead};
    case Key::home:
        if (kind == ViewKind::entryDateSelect)
            return {cmd::eightDrawsBack, true};
        return {cmd::firstEnteredDraw};
    case Key::end:
        return {cmd::lastEnteredDraw};
    case Key::enter:
        return {cmd::openSecondLevel};
    default:
        return {};
    }
}

} // namespace

KeyAction keyAction(ViewKind kind, Key key, int digit)
{
    const WindowKindInfo& info = kindInfo(kind);
    if (info.level == WindowLevel::main)
        return {};
    switch (key) {
    case Key::escape:
        return {info.level == WindowLevel::first ? cmd::exitFirstLevel : cmd::exitSecondLevel};
    case Key::help:
        return {info.helpItem};
    case Key::up:
    case Key::plus:
        return {stepsNumber(kind) ? cmd::numberUp : 0};
    case Key::down:
    case Key::minus:
        return {stepsNumber(kind) ? cmd::numberDown : 0};
    case Key::digit:
        return {periodCommand(kind, digit)};
    case Key::enter:
    case Key::space:
        // "Generate New Random Numbers", the random generator's one button.
        if (kind == ViewKind::randomGenerator)
            return {cmd::newRandomPick};
        break;
    default:
        break;
    }
    if (isDateSelect(kind))
        return dateSelectAction(kind, key);
    return {};
}

} // namespace lotto
