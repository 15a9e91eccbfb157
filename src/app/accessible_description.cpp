/*
 * Answers accessibility queries about a window's description by looking up the node's place in
 * root.current at the moment of each call. A node is only a part with an index and a column; steps
 * to a parent, child or table cell go through root.node, which makes a node on first request and
 * returns that same object afterwards. childCount and text ask isValid before they index the
 * vectors, so a node that outlives its fact or row answers with nothing. Outgoing events pass
 * through one function, which a watcher can take over.
 */
#include "accessible_description.h"

#include "program_window.h"

namespace lotto {

namespace {

AnnouncementWatcher watcher = nullptr;

QString textOf(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

void setAccessibleEventWatcher(AnnouncementWatcher newWatcher)
{
    watcher = newWatcher;
}

AnnouncementWatcher accessibleEventWatcher()
{
    return watcher;
}

void sendAccessibleEvent(QAccessibleEvent& event)
{
    // A set watcher takes the platform's place: the event goes to it alone and Qt is not told.
    if (watcher)
        watcher(&event);
    else
        QAccessible::updateAccessibility(&event);
}

bool DescriptionNode::isValid() const
{
    const ViewDescription& view = root.current;
    switch (part) {
    case Part::fact:
        return index < int(view.facts.size());
    case Part::table:
    case Part::header:
        // The headers decide whether there is a table, so one with columns but no rows is still
        // valid.
        return root.hasTable();
    case Part::headerCell:
        return column < int(view.columns.size());
    case Part::row:
        return index < int(view.rows.size());
    case Part::cell:
        // The row test has to come first, as it guards view.rows[index]. Rows may differ in
        // length, so the column is measured against this row and not against the headers.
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
        // At most one voice line matches; speaking starts at -1, so neither is focused before the
        // first words.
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
        // The header row is child 0 and shifts the others: with 5 rows there are 6 children, and
        // child 3 is row 2.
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
    // Comparing parents by pointer works because root.node returns one object per place. A cell of
    // row 2 asked about on row 3 gives -1.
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
    // Rows count without the header here, so row 0 is the first row of data, while child(0) of the
    // table is the header. The column limit comes from the headers; in a shorter row the node
    // returned is one that isValid rejects.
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
    // A row can be longer than the headers, and a cell beyond the last of them has no header to
    // name.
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
    // No part has a rectangle of its own; each reports that of the whole client area.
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

} // namespace lotto
