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
    // An entry with id 0 counts as a submenu and adds what its own entries hold, at any depth. One
    // plain item beside a submenu of two gives 3; an id 0 without entries adds nothing.
    std::size_t count = 0;
    for (const menus::MenuEntry& entry : entries)
        count += entry.id != 0 ? 1 : itemCount(entry.entries);
    return count;
}

// Writes the ids depth first, in menu order, and returns the position after the last one so that
// the caller can go on from there. It must pass over the same entries as itemCount, which sizes
// the array it fills.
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

// Count must be the itemCount sum of the same menus. In a constexpr variable too small a count
// fails the build, because the write runs past the array; too large a one leaves zeros at the end.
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

// The main window's menu, found by the resource its row names.
constexpr std::span<const menus::MenuEntry> mainMenu =
    menus::menuNamed(kindInfo(ViewKind::none).menu);
constexpr auto mainItems = itemsOf<itemCount(mainMenu)>({mainMenu});
constexpr auto goMoves = itemsOf<itemCount(menus::goBack) + itemCount(menus::goForward)>(
    {menus::goBack, menus::goForward});

// The kinds a row applies to.

// One bit for each kind.
struct KindSet
{
    // Bit k stands for the kind of value k, so kind values must stay below 32. The entry
    // selection, kind 7, alone gives 1 << 7 = 128.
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

// A kind belongs here exactly when it names a second-level window, so openSecondLevel never gets
// `none` to open.
constexpr KindSet dateSelections()
{
    KindSet set;
    for (const WindowKindInfo& info : windowKindTable)
        if (info.secondLevel != ViewKind::none)
            set.bits |= 1u << static_cast<int>(info.kind);
    return set;
}

static_assert(windowKindCount < 32, "a kind set has a bit for each kind");
constexpr KindSet anyKind{(1u << windowKindCount) - 1u};

// The ids a row answers: a fixed family of commands, or a list of the commands that the rows of
// the window kind table name, so that a new kind's commands need no row of their own.

// Each id once, in the order of the kind table.
struct IdList
{
    std::array<int, windowKindCount + mainItems.size()> ids{};
    std::size_t size = 0;

    constexpr void add(int id)
    {
        if (id != 0 && std::find(ids.begin(), ids.begin() + size, id) == ids.begin() + size)
            ids[size++] = id;
    }
};

// The ids that `field` holds in the kinds' rows, and the main window's menu items with them
// when `withMainItems`.
constexpr IdList kindIds(int WindowKindInfo::*field, bool withMainItems)
{
    IdList list;
    for (const WindowKindInfo& info : windowKindTable)
        list.add(info.*field);
    if (withMainItems)
        for (int id : mainItems)
            list.add(id);
    return list;
}

// The commands that open a window.
constexpr IdList openingIds = kindIds(&WindowKindInfo::openCommand, false);
// The About item and the help items: the main window's menu and each kind's own Help item.
constexpr IdList dialogIds = kindIds(&WindowKindInfo::helpItem, true);
// The refresh commands the kinds answer.
constexpr IdList refreshIds = kindIds(&WindowKindInfo::refreshCommand, false);

struct IdSet
{
    int first = 0;
    int last = -1;
    std::span<const int> listed{}; // when not empty, the ids instead of first..last

    constexpr bool holds(int id) const
    {
        if (listed.empty())
            return id >= first && id <= last;
        return std::find(listed.begin(), listed.end(), id) != listed.end();
    }

    // Calls `each` with every id of the set.
    template <typename Each> constexpr void forEach(Each each) const
    {
        if (!listed.empty()) {
            for (int id : listed)
                each(id);
            return;
        }
        for (int id = first; id <= last; ++id)
            each(id);
    }
};

constexpr IdSet ids(int first, int last)
{
    return {.first = first, .last = last};
}
constexpr IdSet ids(int only)
{
    return ids(only, only);
}
constexpr IdSet ids(const IdList& list)
{
    return {.listed = std::span<const int>(list.ids.data(), list.size)};
}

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
    // The span points at the field itself and copies nothing, so the entry must outlive the effect
    // that carries it.
    return {&kindInfo(kind).helpItem, 1};
}

// Handlers. Each runs only for the ids and kinds of its row.

struct Command
{
    // A reference, so that handlers change the caller's session and not a copy.
    SessionState& session;
    std::span<const ViewKind> openKinds;
    int id;
};

using Handler = CommandEffects (*)(const Command& command);

// A refresh reaches the innermost window only when it is of the refresh's kind.
CommandEffects refreshInnermost(const Command& c, int refreshCommand)
{
    // back() needs at least one open window, which runCommand has checked before it calls a
    // handler.
    const ViewKind innermost = c.openKinds.back();
    if (kindInfo(innermost).refreshCommand != refreshCommand || innermost != c.session.activeView)
        return {};
    return {refresh(refreshCommand)};
}

// Number and period changes redraw a window's table in place where its row says so (the
// Skipping Habit Table) and repaint every other window.
CommandEffects showNumberOrPeriod(const Command& c)
{
    const WindowKindInfo& active = kindInfo(c.session.activeView);
    if (active.refreshesNumber)
        return refreshInnermost(c, active.refreshCommand);
    return {simple(Kind::repaint)};
}

CommandEffects openFirstLevel(const Command& c)
{
    // The lookup result is used directly, so each id of the row, 1000 to 1009, needs a window kind
    // that it opens.
    return {items(Kind::greyItems, WindowLevel::main, mainItems),
            openWindow(kindOpenedBy(c.id)->kind)};
}

// Greys the "Go" moves and the selection's own help item. exitSecondLevel enables the same two
// lists, so change both handlers together.
CommandEffects openSecondLevel(const Command& c)
{
    const ViewKind selection = c.session.activeView;
    return {items(Kind::greyItems, WindowLevel::first, goMoves),
            items(Kind::greyItems, WindowLevel::first, helpItemOf(selection)),
            openWindow(kindInfo(selection).secondLevel)};
}

// Undoes the greying of openFirstLevel, then closes the window.
CommandEffects exitFirstLevel(const Command&)
{
    return {items(Kind::enableItems, WindowLevel::main, mainItems), simple(Kind::closeInnermost)};
}

CommandEffects exitSecondLevel(const Command& c)
{
    // activeView is still the second-level window here, so the selection whose items were greyed
    // is found through its parent.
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
    // Wraps at the lower end: 20 goes to 19, but 1 goes to 48. A value below the range also lands
    // on 48.
    number = number > lowestNumber ? number - 1 : highestNumber;
    return showNumberOrPeriod(c);
}

CommandEffects numberUp(const Command& c)
{
    int& number = c.session.testedNumber;
    // Wraps at the upper end: 48 goes to 1, and >= brings a value above the range back to 1 as
    // well.
    number = number >= highestNumber ? lowestNumber : number + 1;
    return showNumberOrPeriod(c);
}

CommandEffects chooseNumber(const Command& c)
{
    // Id 607 gives 7. The row's range 601..648 keeps the result within 1..48.
    c.session.testedNumber = c.id - cmd::numberToTestBase;
    return showNumberOrPeriod(c);
}

CommandEffects periodButton(const Command& c)
{
    // The buttons count from 717, so 719 gives period 3 and 721 gives period 5.
    c.session.period = c.id - cmd::periodButtonFirst + 1;
    return {simple(Kind::repaint)};
}

CommandEffects periodMenu(const Command& c)
{
    // The menu reaches one period further than the buttons: 101 gives 1 and 106 gives 6.
    c.session.period = c.id - cmd::timePeriodFirst + 1;
    return showNumberOrPeriod(c);
}

CommandEffects newRandomPick(const Command&)
{
    return {simple(Kind::repaint), simple(Kind::newRandomPick)};
}

CommandEffects moveSelected(const Command& c)
{
    // When moveSelection returns false, no effect is returned and nothing is redrawn.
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
    // The outer braces make the list, the inner ones its single effect.
    return {{.kind = Kind::openDialog, .command = c.id}};
}

// The table.

struct CommandRow
{
    IdSet ids;
    KindSet applies; // the active views the row is for; for any other it is not there
    Handler handler;
    KindSet from = anyKind; // the windows whose id it answers
};

constexpr CommandRow commandTable[] = {
    // Id 1000 is the first main-window button and, in the draw entry window, its save button:
    // only the draw entry window's own 1000 saves.
    {.ids = ids(cmd::saveNewData),
     .applies = kinds({ViewKind::drawEntry}),
     .handler = saveNewData,
     .from = kinds({ViewKind::drawEntry})},
    {.ids = ids(openingIds), .applies = atLevel(WindowLevel::main), .handler = openFirstLevel},
    {.ids = ids(cmd::exitProgram), .applies = atLevel(WindowLevel::main), .handler = exitProgram},
    {.ids = ids(cmd::exitFirstLevel),
     .applies = atLevel(WindowLevel::first),
     .handler = exitFirstLevel},
    {.ids = ids(cmd::exitSecondLevel),
     .applies = atLevel(WindowLevel::second),
     .handler = exitSecondLevel},
    {.ids = ids(cmd::openSecondLevel), .applies = dateSelections(), .handler = openSecondLevel},
    {.ids = ids(cmd::numberDown), .applies = anyKind, .handler = numberDown},
    {.ids = ids(cmd::numberUp), .applies = anyKind, .handler = numberUp},
    {.ids = ids(cmd::numberToTestFirst, cmd::numberToTestLast),
     .applies = anyKind,
     .handler = chooseNumber},
    {.ids = ids(cmd::periodButtonFirst, cmd::periodButtonLast),
     .applies = anyKind,
     .handler = periodButton},
    {.ids = ids(cmd::timePeriodFirst, cmd::timePeriodLast),
     .applies = anyKind,
     .handler = periodMenu},
    {.ids = ids(cmd::newRandomPick),
     .applies = kinds({ViewKind::randomGenerator}),
     .handler = newRandomPick},
    {.ids = ids(cmd::oneDrawBack, cmd::lastEnteredDraw),
     .applies = dateSelections(),
     .handler = moveSelected},
    {.ids = ids(cmd::goBackFirst, cmd::goBackLast),
     .applies = dateSelections(),
     .handler = moveSelected},
    {.ids = ids(cmd::goForwardFirst, cmd::goForwardLast),
     .applies = dateSelections(),
     .handler = moveSelected},
    {.ids = ids(refreshIds), .applies = anyKind, .handler = issueRefresh},
    {.ids = ids(dialogIds), .applies = anyKind, .handler = openHelp},
};

// No two rows answer the same id in the same active view.
constexpr bool rowsDisjoint()
{
    bool disjoint = true;
    for (const CommandRow& a : commandTable)
        for (const CommandRow& b : commandTable)
            if (&a != &b && (a.applies.bits & b.applies.bits))
                a.ids.forEach([&](int id) { disjoint = disjoint && !b.ids.holds(id); });
    return disjoint;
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
    // std::span has no == of its own. The items are compared by value, so equal lists held in
    // different arrays count as equal.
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
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new kind has no text.
    return "?";
}

CommandEffects runCommand(SessionState& session, std::span<const ViewKind> openKinds, ViewKind from,
                          int id)
{
    // Every command comes from an open window; without one there is nothing to act on.
    if (openKinds.empty())
        return {};
    for (const CommandRow& row : commandTable)
        if (row.ids.holds(id) && row.applies.holds(session.activeView) && row.from.holds(from))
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
