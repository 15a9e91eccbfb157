#pragma once

#include "announcer.h"
#include "core/view_description.h"
#include "program_window.h"
#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <map>
#include <string>
#include <tuple>

// The accessible objects of a window's client area, as window_accessibility.h describes them:
// internal to window_accessibility.cpp.
namespace lotto {

class ClientAccessible;

// Hands an accessibility event to the platform, or to the watcher that tests set.
void sendAccessibleEvent(QAccessibleEvent& event);
void setAccessibleEventWatcher(AnnouncementWatcher watcher);
AnnouncementWatcher accessibleEventWatcher();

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
        if (auto* window = programWindow())
            current = window->description();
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
            sendAccessibleEvent(event);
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
        // Nothing to say leaves the focus where it is, on a focused button say.
        if (words.empty())
            return;
        speaking = speaking == 0 ? 1 : 0;
        voices[speaking] = std::move(words);
        QAccessibleEvent event(node(DescriptionNode::Part::voice, speaking), QAccessible::Focus);
        sendAccessibleEvent(event);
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
        sendAccessibleEvent(event);
    }

    mutable std::map<std::tuple<int, int, int>, DescriptionNode*> nodes;
};

} // namespace lotto
