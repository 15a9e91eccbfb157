#include "key_commands.h"

#include "command_ids.h"
#include "window_kind_table.h"

namespace lotto {

namespace {

// The period chosen by a digit: the window's first period command for 1, and so on for as many
// periods as it offers.
int periodCommand(const WindowKindInfo& info, int digit)
{
    if (info.periods.firstCommand == 0 || digit < 1 || digit > info.periods.count)
        return 0;
    return info.periods.firstCommand + digit - 1;
}

KeyAction dateSelectAction(const WindowKindInfo& info, Key key)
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
        // A selection among the RecentTable rows has no "First Entered Draw".
        if (info.dates == DateRange::recentRows)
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
        return {info.stepsNumber ? cmd::numberUp : 0};
    case Key::down:
    case Key::minus:
        return {info.stepsNumber ? cmd::numberDown : 0};
    case Key::digit:
        return {periodCommand(info, digit)};
    case Key::enter:
    case Key::space:
        // "Generate New Random Numbers", the random generator's one button.
        if (kind == ViewKind::randomGenerator)
            return {cmd::newRandomPick};
        break;
    default:
        break;
    }
    if (info.dates != DateRange::none)
        return dateSelectAction(info, key);
    return {};
}

} // namespace lotto
