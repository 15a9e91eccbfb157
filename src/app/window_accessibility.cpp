#include "window_accessibility.h"

#include "announcer.h"
#include "core/view_description.h"
#include "program_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace lotto {

namespace {

class ClientAccessible;

AnnouncementWatcher watcher = nullptr;

// Says a window's summary whenever it comes to the front: when it opens, and when a window
// over it closes.
class ActivationWatch : public QObject
{
public:
    ActivationWatch(QWidget* client, ProgramWindow& window) : QObject(client), window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && event->type() == QEvent::WindowActivate)
            announceActivation(window);
        return false;
    }

private:
    ProgramWindow& window;
};

void send(QAccessibleEvent& event)
{
    if (watcher)
        watcher(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// One fact, the table, a row of the table or a cell. It holds no text of its own: it reads
// its place in the client area's current description, and is invalid once that place is gone.
// The table answers Qt's table interface and its cells the cell interface, so that a screen
// reader's table keys walk them with their column headers.
class DescriptionNode : public QAccessibleInterface,
                        public QAccessibleTableInterface,
                        public QAccessibleTableCellInterface
{
public:
    enum class Part
    {
        fact,
        table,
        header,
        row,
        cell,
        headerCell,
        voice // a line that carries the words last spoken (announcer.h)
    };

    DescriptionNode(ClientAccessible& root, Part part, int index, int column)
        : root(root), part(part), index(index), column(column)
    {
    }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int i) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface && part == Part::table)
            return static_cast<QAccessibleTableInterface*>(this);
        if (type == QAccessible::TableCellInterface &&
            (part == Part::cell || part == Part::headerCell))
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // A cell; a header cell stands in row -1.
    bool isSelected() const override { return false; }
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    int columnIndex() const override { return column; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return part == Part::cell ? index : -1; }
    QAccessibleInterface* table() const override;

    ClientAccessible& root;
    const Part part;
    const int index;  // fact, row
    const int column; // cell
};

// The client area of a window: its buttons, then the facts of the description, then the table.
class ClientAccessible : public QAccessibleWidget
{
public:
    explicit ClientAccessible(QWidget* client) : QAccessibleWidget(client, QAccessible::Client)
    {
        if (auto* window = programWindow()) {
            current = window->description();
            new ActivationWatch(client, *window);
        }
    }
    ~ClientAccessible() override
    {
        for (auto& [key, node] : nodes)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }

    ProgramWindow* programWindow() const
    {
        return object() ? qobject_cast<ProgramWindow*>(object()->parent()) : nullptr;
    }

    int buttonCount() const { return QAccessibleWidget::childCount(); }
    bool hasTable() const { return !current.columns.empty(); }

    int childCount() const override { return voiceIndex() + voiceLines; }
    // The voice lines come last.
    int voiceIndex() const
    {
        return buttonCount() + int(current.facts.size()) + (hasTable() ? 1 : 0);
    }
    static constexpr int voiceLines = 2;
    QAccessibleInterface* child(int i) const override
    {
        const int buttons = buttonCount();
        if (i < buttons)
            return QAccessibleWidget::child(i);
        i -= buttons;
        if (i < int(current.facts.size()))
            return node(DescriptionNode::Part::fact, i);
        if (i == int(current.facts.size()) && hasTable())
            return node(DescriptionNode::Part::table);
        i = buttons + i - voiceIndex();
        if (i >= 0 && i < voiceLines)
            return node(DescriptionNode::Part::voice, i);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (auto* found = dynamic_cast<const DescriptionNode*>(child)) {
            if (&found->root != this)
                return -1;
            if (found->part == DescriptionNode::Part::fact)
                return buttonCount() + found->index;
            if (found->part == DescriptionNode::Part::table)
                return buttonCount() + int(current.facts.size());
            if (found->part == DescriptionNode::Part::voice)
                return voiceIndex() + found->index;
            return -1;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* node(DescriptionNode::Part part, int index = 0, int column = 0) const
    {
        const auto key = std::tuple(int(part), index, column);
        auto found = nodes.find(key);
        if (found != nodes.end())
            return found->second;
        auto* made = new DescriptionNode(const_cast<ClientAccessible&>(*this), part, index, column);
        QAccessible::registerAccessibleInterface(made);
        nodes.emplace(key, made);
        return made;
    }

    // Takes the new description and tells what changed.
    void update(ViewDescription next)
    {
        ViewDescription previous = std::move(current);
        current = std::move(next);
        const bool reordered = previous.facts.size() != current.facts.size() ||
                               previous.columns != current.columns ||
                               previous.rows.size() != current.rows.size();
        if (reordered) {
            QAccessibleEvent event(this, QAccessible::ObjectReorder);
            send(event);
        }
        for (std::size_t i = 0; i < current.facts.size(); ++i)
            if (i >= previous.facts.size() || previous.facts[i] != current.facts[i])
                announce(node(DescriptionNode::Part::fact, int(i)));
        if (reordered)
            return;
        for (std::size_t r = 0; r < current.rows.size(); ++r) {
            if (previous.rows[r] == current.rows[r])
                continue;
            announce(node(DescriptionNode::Part::row, int(r)));
            for (std::size_t c = 0; c < current.rows[r].size(); ++c)
                if (c >= previous.rows[r].size() || previous.rows[r][c] != current.rows[r][c])
                    announce(node(DescriptionNode::Part::cell, int(r), int(c)));
        }
    }

    // Says `words`: the accessible focus moves onto the voice line that is not the one it is
    // on, with the words as its name, as Orca speaks a focus move only onto another object.
    void speak(std::string words)
    {
        speaking = speaking == 0 ? 1 : 0;
        voices[speaking] = std::move(words);
        QAccessibleEvent event(node(DescriptionNode::Part::voice, speaking), QAccessible::Focus);
        send(event);
    }

    ViewDescription current;
    Announcer announcer;
    std::string onReturn; // said before the summary when the window next comes to the front
    std::string voices[voiceLines];
    int speaking = -1; // the voice line that has the accessible focus; -1 before the first words

private:
    static void announce(QAccessibleInterface* changed)
    {
        QAccessibleEvent event(changed, QAccessible::NameChanged);
        send(event);
    }

    mutable std::map<std::tuple<int, int, int>, DescriptionNode*> nodes;
};

QString textOf(const std::string& text)
{
    return QString::fromStdString(text);
}

bool DescriptionNode::isValid() const
{
    const ViewDescription& view = root.current;
    switch (part) {
    case Part::fact:
        return index < int(view.facts.size());
    case Part::table:
    case Part::header:
        return root.hasTable();
    case Part::headerCell:
        return column < int(view.columns.size());
    case Part::row:
        return index < int(view.rows.size());
    case Part::cell:
        return index < int(view.rows.size()) && column < int(view.rows[index].size());
    case Part::voice:
        return true;
    }
    return false;
}

QAccessible::State DescriptionNode::state() const
{
    QAccessible::State s;
    s.readOnly = true;
    if (part == Part::voice) {
        s.focusable = true;
        s.focused = root.speaking == index;
    }
    return s;
}

QWindow* DescriptionNode::window() const
{
    return root.window();
}

QAccessibleInterface* DescriptionNode::parent() const
{
    switch (part) {
    case Part::fact:
    case Part::table:
    case Part::voice:
        return &root;
    case Part::header:
    case Part::row:
        return root.node(Part::table);
    case Part::headerCell:
        return root.node(Part::header);
    case Part::cell:
        return root.node(Part::row, index);
    }
    return nullptr;
}

int DescriptionNode::childCount() const
{
    if (!isValid())
        return 0;
    const ViewDescription& view = root.current;
    switch (part) {
    case Part::table:
        return 1 + int(view.rows.size());
    case Part::header:
        return int(view.columns.size());
    case Part::row:
        return int(view.rows[index].size());
    default:
        return 0;
    }
}

QAccessibleInterface* DescriptionNode::child(int i) const
{
    if (i < 0 || i >= childCount())
        return nullptr;
    switch (part) {
    case Part::table:
        return i == 0 ? root.node(Part::header) : root.node(Part::row, i - 1);
    case Part::header:
        return root.node(Part::headerCell, 0, i);
    case Part::row:
        return root.node(Part::cell, index, i);
    default:
        return nullptr;
    }
}

int DescriptionNode::indexOfChild(const QAccessibleInterface* child) const
{
    auto* found = dynamic_cast<const DescriptionNode*>(child);
    if (!found || &found->root != &root || found->parent() != this)
        return -1;
    switch (found->part) {
    case Part::header:
        return 0;
    case Part::row:
        return found->index + 1;
    case Part::cell:
    case Part::headerCell:
        return found->column;
    default:
        return -1;
    }
}

QString DescriptionNode::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    const ViewDescription& view = root.current;
    auto joined = [](const std::vector<std::string>& cells) {
        QStringList texts;
        for (const std::string& cell : cells)
            texts << textOf(cell);
        return texts.join(", ");
    };
    switch (part) {
    case Part::fact:
        return textOf(view.facts[index]);
    case Part::table:
    case Part::header:
        return joined(view.columns);
    case Part::headerCell:
        return textOf(view.columns[column]);
    case Part::row:
        return joined(view.rows[index]);
    case Part::cell:
        return textOf(view.rows[index][column]);
    case Part::voice:
        return textOf(root.voices[index]);
    }
    return {};
}

QAccessibleInterface* DescriptionNode::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return root.node(Part::cell, row, column);
}

QString DescriptionNode::columnDescription(int column) const
{
    const std::vector<std::string>& columns = root.current.columns;
    return column >= 0 && column < int(columns.size()) ? textOf(columns[column]) : QString();
}

int DescriptionNode::columnCount() const
{
    return int(root.current.columns.size());
}

int DescriptionNode::rowCount() const
{
    return int(root.current.rows.size());
}

QList<QAccessibleInterface*> DescriptionNode::columnHeaderCells() const
{
    if (part != Part::cell || column >= int(root.current.columns.size()))
        return {};
    return {root.node(Part::headerCell, 0, column)};
}

QAccessibleInterface* DescriptionNode::table() const
{
    return root.node(Part::table);
}

QRect DescriptionNode::rect() const
{
    return root.rect();
}

QAccessible::Role DescriptionNode::role() const
{
    switch (part) {
    case Part::fact:
        return QAccessible::StaticText;
    case Part::voice:
        // A role whose name Orca leaves unsaid: the words alone are heard.
        return QAccessible::Client;
    case Part::table:
        return QAccessible::Table;
    case Part::header:
    case Part::row:
        return QAccessible::Row;
    case Part::headerCell:
        return QAccessible::ColumnHeader;
    case Part::cell:
        return QAccessible::Cell;
    }
    return QAccessible::NoRole;
}

QAccessibleInterface* clientAreaFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType() ||
        object->objectName() != QLatin1String("clientArea") ||
        !qobject_cast<ProgramWindow*>(object->parent()))
        return nullptr;
    return new ClientAccessible(static_cast<QWidget*>(object));
}

} // namespace

void installWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(clientAreaFactory);
        return true;
    }();
    (void)installed;
}

void announceViewChange(ProgramWindow& window)
{
    if (!QAccessible::isActive() && !watcher)
        return;
    auto* client =
        dynamic_cast<ClientAccessible*>(QAccessible::queryAccessibleInterface(window.clientArea()));
    if (!client)
        return;
    client->update(window.description());
    // A window behind another one keeps still; it speaks up when it comes to the front.
    const std::optional<std::string> words = client->announcer.afterDrawing(client->current);
    if (words && window.isActiveWindow())
        client->speak(*words);
}

void announceActivation(ProgramWindow& window)
{
    if (!QAccessible::isActive() && !watcher)
        return;
    auto* client =
        dynamic_cast<ClientAccessible*>(QAccessible::queryAccessibleInterface(window.clientArea()));
    if (!client)
        return;
    client->update(window.description());
    std::string words = std::exchange(client->onReturn, {});
    if (!words.empty())
        words += ". ";
    client->speak(words + client->announcer.onActivation(client->current));
}

void announceOnReturn(ProgramWindow& window, std::string words)
{
    if (!QAccessible::isActive() && !watcher)
        return;
    if (auto* client = dynamic_cast<ClientAccessible*>(
            QAccessible::queryAccessibleInterface(window.clientArea())))
        client->onReturn = std::move(words);
}

void announce(ProgramWindow& window, const std::string& words)
{
    if (!QAccessible::isActive() && !watcher)
        return;
    if (auto* client = dynamic_cast<ClientAccessible*>(
            QAccessible::queryAccessibleInterface(window.clientArea())))
        client->speak(words);
}

} // namespace lotto

namespace lotto {

void watchAnnouncements(AnnouncementWatcher newWatcher)
{
    watcher = newWatcher;
}

} // namespace lotto
