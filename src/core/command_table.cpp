#include "command_table.h"

#include "data/draw.h"
#include "menu_tables.h"
#include "selection_moves.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace lotto {

namespace {

// The item lists the windows grey, read from the menus that hold them.

constexpr std::size_t itemCount(std::span<const menus::MenuEntry> entries)
{
    std::size_t count = 0;
    for (const menus::MenuEntry& entry : entries)
        count += entry.id != 0 ? 1 : itemCount(entry.entries);
    return count;
}

constexpr int* collectItems(std::span<const menus::MenuEntry> entries, int* out)
{
    for (const menus::MenuEntry& entry : entries) {
        if (entry.id != 0)
            *out++ = entry.id;
        else
            out = collectItems(entry.entries, out);
    }
    return out;
}

template <std::size_t Count>
constexpr std::array<int, Count>
itemsOf(std::initializer_list<std::span<const menus::MenuEntry>> menus)
{
    std::array<int, Count> items{};
    int* out = items.data();
    for (std::span<const menus::MenuEntry> menu : menus)
        out = collectItems(menu, out);
    return items;
}

constexpr auto mainItems = itemsOf<itemCount(menus::menum)>({menus::menum});
constexpr auto goMoves = itemsOf<itemCount(menus::goBack) + itemCount(menus::goForward)>(
    {menus::goBack, menus::goForward});

// The kinds a row applies to.

struct KindSet
{
    std::uint32_t bits = 0;

    constexpr bool holds(ViewKind kind) const { return (bits >> static_cast<int>(kind)) & 1u; }
};

constexpr KindSet kinds(std::initializer_list<ViewKind> list)
{
    KindSet set;
    for (ViewKind kind : list)
        set.bits |= 1u << static_cast<int>(kind);
    return set;
}

constexpr KindSet atLevel(WindowLevel level)
{
    KindSet set;
    for (const WindowKindInfo& info : windowKindTable)
        if (info.level == level)
            set.bits |= 1u << static_cast<int>(info.kind);
    return set;
}

constexpr KindSet dateSelections()
{
    KindSet set;
    for (const WindowKindInfo& info : windowKindTable)
        if (info.secondLevel != ViewKind::none)
            set.bits |= 1u << static_cast<int>(info.kind);
    return set;
}

constexpr KindSet anyKind{(1u << windowKindCount) - 1u};

// Effects.

using Kind = CommandEffect::Kind;

CommandEffect simple(Kind kind)
{
    return {.kind = kind};
}
CommandEffect openWindow(ViewKind view)
{
    return {.kind = Kind::openWindow, .view = view};
}
CommandEffect refresh(int command)
{
    return {.kind = Kind::refresh, .command = command};
}
CommandEffect items(Kind kind, WindowLevel window, std::span<const int> list)
{
    return {.kind = kind, .window = window, .items = list};
}
// The Help item of `kind` itself, as a list of one.
std::span<const int> helpItemOf(ViewKind kind)
{
    return {&kindInfo(kind).helpItem, 1};
}

// Handlers. Each runs only for the ids and kinds of its row.

struct Command
{
    SessionState& session;
    std::span<const ViewKind> openKinds;
    int id;
};

using Handler = CommandEffects (*)(const Command& command);

// A refresh reaches the innermost window only when it is of the refresh's kind.
CommandEffects refreshInnermost(const Command& c, int refreshCommand)
{
    const ViewKind innermost = c.openKinds.back();
    if (kindInfo(innermost).refreshCommand != refreshCommand || innermost != c.session.activeView)
        return {};
    return {refresh(refreshCommand)};
}

// Number and period changes redraw the Skipping Habit Table's table in place and repaint
// every other window.
CommandEffects showNumberOrPeriod(const Command& c)
{
    if (c.session.activeView == ViewKind::skippingTable)
        return refreshInnermost(c, cmd::refreshSkippingTable);
    return {simple(Kind::repaint)};
}

CommandEffects openFirstLevel(const Command& c)
{
    return {items(Kind::greyItems, WindowLevel::main, mainItems),
            openWindow(kindOpenedBy(c.id)->kind)};
}

CommandEffects openSecondLevel(const Command& c)
{
    const ViewKind selection = c.session.activeView;
    return {items(Kind::greyItems, WindowLevel::first, goMoves),
            items(Kind::greyItems, WindowLevel::first, helpItemOf(selection)),
            openWindow(kindInfo(selection).secondLevel)};
}

CommandEffects exitFirstLevel(const Command&)
{
    return {items(Kind::enableItems, WindowLevel::main, mainItems), simple(Kind::closeInnermost)};
}

CommandEffects exitSecondLevel(const Command& c)
{
    const ViewKind selection = kindInfo(c.session.activeView).parent;
    return {items(Kind::enableItems, WindowLevel::first, goMoves),
            items(Kind::enableItems, WindowLevel::first, helpItemOf(selection)),
            simple(Kind::closeInnermost)};
}

CommandEffects exitProgram(const Command&)
{
    return {simple(Kind::exitProgram)};
}

// The window closes as "Exit without Saving" closes it, once the draw is saved.
CommandEffects saveNewData(const Command& c)
{
    CommandEffects effects{simple(Kind::saveAndClose)};
    for (const CommandEffect& effect : exitSecondLevel(c))
        effects.push_back(effect);
    return effects;
}

CommandEffects numberDown(const Command& c)
{
    int& number = c.session.testedNumber;
    number = number > lowestNumber ? number - 1 : highestNumber;
    return showNumberOrPeriod(c);
}

CommandEffects numberUp(const Command& c)
{
    int& number = c.session.testedNumber;
    number = number >= highestNumber ? lowestNumber : number + 1;
    return showNumberOrPeriod(c);
}

CommandEffects chooseNumber(const Command& c)
{
    c.session.testedNumber = c.id - cmd::numberToTestBase;
    return showNumberOrPeriod(c);
}

CommandEffects periodButton(const Command& c)
{
    c.session.period = c.id - cmd::periodButtonFirst + 1;
    return {simple(Kind::repaint)};
}

CommandEffects periodMenu(const Command& c)
{
    c.session.period = c.id - cmd::timePeriodFirst + 1;
    return showNumberOrPeriod(c);
}

CommandEffects newRandomPick(const Command&)
{
    return {simple(Kind::repaint), simple(Kind::newRandomPick)};
}

CommandEffects moveSelected(const Command& c)
{
    if (!moveSelection(c.session, c.session.activeView, c.id))
        return {};
    return refreshInnermost(c, cmd::refreshCalendar);
}

CommandEffects issueRefresh(const Command& c)
{
    return refreshInnermost(c, c.id);
}

CommandEffects openHelp(const Command& c)
{
    return {{.kind = Kind::openDialog, .command = c.id}};
}

// The table.

struct CommandRow
{
    int first;
    int last;
    KindSet applies; // the active views the row is for; for any other it is not there
    Handler handler;
    KindSet from = anyKind; // the windows whose id it answers
};

constexpr CommandRow commandTable[] = {
    // Id 1000 is the first main-window button and, in the draw entry window, its save button:
    // only the draw entry window's own 1000 saves.
    {.first = cmd::saveNewData,
     .last = cmd::saveNewData,
     .applies = kinds({ViewKind::drawEntry}),
     .handler = saveNewData,
     .from = kinds({ViewKind::drawEntry})},
    {.first = cmd::openFrequencyAnalyzer,
     .last = cmd::openRandomGenerator,
     .applies = atLevel(WindowLevel::main),
     .handler = openFirstLevel},
    {.first = cmd::exitProgram,
     .last = cmd::exitProgram,
     .applies = atLevel(WindowLevel::main),
     .handler = exitProgram},
    {.first = cmd::exitFirstLevel,
     .last = cmd::exitFirstLevel,
     .applies = atLevel(WindowLevel::first),
     .handler = exitFirstLevel},
    {.first = cmd::exitSecondLevel,
     .last = cmd::exitSecondLevel,
     .applies = atLevel(WindowLevel::second),
     .handler = exitSecondLevel},
    {.first = cmd::openSecondLevel,
     .last = cmd::openSecondLevel,
     .applies = dateSelections(),
     .handler = openSecondLevel},
    {.first = cmd::numberDown, .last = cmd::numberDown, .applies = anyKind, .handler = numberDown},
    {.first = cmd::numberUp, .last = cmd::numberUp, .applies = anyKind, .handler = numberUp},
    {.first = cmd::numberToTestFirst,
     .last = cmd::numberToTestLast,
     .applies = anyKind,
     .handler = chooseNumber},
    {.first = cmd::periodButtonFirst,
     .last = cmd::periodButtonLast,
     .applies = anyKind,
     .handler = periodButton},
    {.first = cmd::timePeriodFirst,
     .last = cmd::timePeriodLast,
     .applies = anyKind,
     .handler = periodMenu},
    {.first = cmd::newRandomPick,
     .last = cmd::newRandomPick,
     .applies = kinds({ViewKind::randomGenerator}),
     .handler = newRandomPick},
    {.first = cmd::oneDrawBack,
     .last = cmd::lastEnteredDraw,
     .applies = dateSelections(),
     .handler = moveSelected},
    {.first = cmd::goBackFirst,
     .last = cmd::goBackLast,
     .applies = dateSelections(),
     .handler = moveSelected},
    {.first = cmd::goForwardFirst,
     .last = cmd::goForwardLast,
     .applies = dateSelections(),
     .handler = moveSelected},
    {.first = cmd::refreshCalendar,
     .last = cmd::refreshEntry,
     .applies = anyKind,
     .handler = issueRefresh},
    {.first = cmd::aboutBox, .last = cmd::aboutBox, .applies = anyKind, .handler = openHelp},
    {.first = cmd::helpFrequencyAnalyzer,
     .last = cmd::helpRandomGenerator,
     .applies = anyKind,
     .handler = openHelp},
    {.first = cmd::helpChartDateSelect,
     .last = cmd::helpFrequencyChartWindow,
     .applies = anyKind,
     .handler = openHelp},
    {.first = cmd::helpEntryDateSelect,
     .last = cmd::helpDrawEntryWindow,
     .applies = anyKind,
     .handler = openHelp},
    {.first = cmd::helpGraphDateSelect,
     .last = cmd::helpTrendGraphWindow,
     .applies = anyKind,
     .handler = openHelp},
};

// No two rows answer the same id in the same active view.
constexpr bool rowsDisjoint()
{
    for (const CommandRow& a : commandTable)
        for (const CommandRow& b : commandTable)
            if (&a != &b && a.first <= b.last && b.first <= a.last &&
                (a.applies.bits & b.applies.bits))
                return false;
    return true;
}
static_assert(rowsDisjoint(), "one row at most for an id in an active view");

std::string itemsText(std::span<const int> items)
{
    std::string text;
    for (int item : items)
        text += (text.empty() ? "{" : " ") + std::to_string(item);
    return text + "}";
}

std::string_view levelName(WindowLevel level)
{
    switch (level) {
    case WindowLevel::main:
        return "main";
    case WindowLevel::first:
        return "first";
    case WindowLevel::second:
        return "second";
    }
    return "?";
}

} // namespace

bool operator==(const CommandEffect& a, const CommandEffect& b)
{
    return a.kind == b.kind && a.view == b.view && a.command == b.command && a.window == b.window &&
           std::ranges::equal(a.items, b.items);
}

std::string describe(const CommandEffect& effect)
{
    switch (effect.kind) {
    case Kind::openWindow:
        return "open " + std::to_string(static_cast<int>(effect.view));
    case Kind::closeInnermost:
        return "close innermost";
    case Kind::repaint:
        return "repaint";
    case Kind::refresh:
        return "refresh " + std::to_string(effect.command);
    case Kind::openDialog:
        return "dialog " + std::to_string(effect.command);
    case Kind::greyItems:
    case Kind::enableItems:
        return std::string(effect.kind == Kind::greyItems ? "grey " : "enable ") +
               std::string(levelName(effect.window)) + " " + itemsText(effect.items);
    case Kind::saveAndClose:
        return "save and close";
    case Kind::newRandomPick:
        return "new random pick";
    case Kind::exitProgram:
        return "exit";
    }
    return "?";
}

CommandEffects runCommand(SessionState& session, std::span<const ViewKind> openKinds, ViewKind from,
                          int id)
{
    // Every command comes from an open window; without one there is nothing to act on.
    if (openKinds.empty())
        return {};
    for (const CommandRow& row : commandTable)
        if (id >= row.first && id <= row.last && row.applies.holds(session.activeView) &&
            row.from.holds(from))
            return row.handler(Command{session, openKinds, id});
    return {};
}

std::span<const int> mainWindowMenuItems()
{
    return mainItems;
}

std::span<const int> goMenuItems()
{
    return goMoves;
}

} // namespace lotto
