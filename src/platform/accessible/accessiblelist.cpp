/*
 * Presents the rows of an item view as Line objects, which child() creates on demand and registers
 * with Qt's accessibility cache; the map keeps only their ids by row. A Line follows its row
 * through a persistent index, so the map's keys fall behind when rows above it come or go. child()
 * and modelChange() then have forgetStaleLines() file them anew. Cells are fetched through child()
 * as well, so a row keeps one object, while questions about the selection go straight to the
 * view's selection model.
 */
#include "accessiblelist.h"

#include <platform/accessible/accessiblewidgets.h>
#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>

// One line of the list; it stays with its line while lines above it come and go, and is invalid
// once its line is gone.
class AccessibleList::Line : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleTableCellInterface
{
public:
    Line(QAbstractItemView* list, const QModelIndex& index)
        : list(list)
        , index(index)
    { }

    bool Shows(const QModelIndex& line) const { return index == line; }

    // The pointer turns null when the view is destroyed, the index invalid when its row is
    // removed; both are checked before the view is used.
    bool isValid() const override { return list && index.isValid(); }
    // Without a QObject the cache cannot tell when a line is finished with, so AccessibleList has
    // to delete its lines itself.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(list);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? index.data().toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() counts from the viewport's corner, not the list's, so the conversion starts
        // from the viewport too.
        const QRect shown = list->visualRect(index);
        return ScreenPixels(*list->viewport(), shown);
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A line scrolled out of view remains a child of the list and is merely reported as
        // invisible.
        state.invisible = !list->viewport()->rect().intersects(list->visualRect(index));
        state.selectable = state.focusable = bool(index.flags() & Qt::ItemIsSelectable);
        state.selected = isSelected();
        state.focused = list->currentIndex() == index;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        default:
            return nullptr;
        }
    }

    QStringList actionNames() const override { return { toggleAction() }; }
    void doAction(const QString& actionName) override
    {
        if (!isValid() || actionName != toggleAction())
            return;
        // Deselecting leaves the current index where it is, so a line can be focused without being
        // selected. Selecting goes through the view, which applies its own selection mode.
        if (isSelected())
            list->selectionModel()->select(index, QItemSelectionModel::Deselect);
        else
            list->setCurrentIndex(index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override
    {
        return isValid() && list->selectionModel()->isSelected(index);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QAbstractItemView> list;
    QPersistentModelIndex index;
};

AccessibleList::AccessibleList(QAbstractItemView* list)
    : ScreenAccessible(list, QAccessible::List)
{ }

AccessibleList::~AccessibleList()
{
    // The cache would otherwise keep lines whose list is gone.
    for (const QAccessible::Id id : std::as_const(lines))
        QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView* AccessibleList::list() const
{
    return qobject_cast<QAbstractItemView*>(widget());
}

int AccessibleList::childCount() const
{
    return list()->model()->rowCount(list()->rootIndex());
}

AccessibleList::Line* AccessibleList::knownLine(int row) const
{
    // Gives null for a row not handed out yet and for an id the cache no longer knows. The line
    // found may meanwhile show another row, which child() checks with Shows().
    const auto found = lines.constFind(row);
    return found == lines.cend() ? nullptr
                                 : dynamic_cast<Line*>(QAccessible::accessibleInterface(*found));
}

QAccessibleInterface* AccessibleList::child(int index) const
{
    // A row out of range yields an invalid index and so no child.
    const QModelIndex line = list()->model()->index(index, 0, list()->rootIndex());
    if (!line.isValid())
        return nullptr;
    // Lines may have come and gone while no reader listened for the list's changes.
    if (const Line* known = knownLine(index); known && !known->Shows(line))
        forgetStaleLines();
    // Looked up again because refiling may have changed what this row holds. Say rows 0, 1 and 2
    // were handed out and row 0 is removed: key 1 still holds the line now at row 0, so child(1)
    // refiles, and key 1 then holds the line that was at row 2.
    if (Line* known = knownLine(index))
        return known;
    auto* created = new Line(list(), line);
    // Registering passes ownership to the cache and returns the id to file.
    lines.insert(index, QAccessible::registerAccessibleInterface(created));
    return created;
}

// Lines whose line is gone are dropped; the others are filed under the rows they have now.
void AccessibleList::forgetStaleLines() const
{
    // Built as a separate map, since changing keys in place could overwrite a line not yet
    // visited.
    QMap<int, QAccessible::Id> kept;
    for (const QAccessible::Id id : std::as_const(lines)) {
        const auto* line = dynamic_cast<Line*>(QAccessible::accessibleInterface(id));
        if (line && line->isValid())
            kept.insert(line->rowIndex(), id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    lines.swap(kept);
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* line = dynamic_cast<const Line*>(child);
    // The pointer comparison turns away lines of another list; a line counts only while it is
    // filed under its present row.
    return line && line->isValid() && knownLine(line->rowIndex()) == line ? line->rowIndex() : -1;
}

// A list takes the focus by a click on a line, not by an action of its own.
void* AccessibleList::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                            : nullptr;
}

QAccessibleInterface* AccessibleList::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

QList<QAccessibleInterface*> AccessibleList::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows())
        cells.append(child(row));
    return cells;
}

QList<int> AccessibleList::selectedColumns() const
{
    QList<int> columns;
    // Qt counts a column as selected only when all its rows are, so a single selected line among
    // several gives an empty list.
    for (const QModelIndex& column : list()->selectionModel()->selectedColumns())
        columns.append(column.column());
    return columns;
}

QList<int> AccessibleList::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& row : list()->selectionModel()->selectedRows())
        rows.append(row.row());
    return rows;
}

bool AccessibleList::isColumnSelected(int column) const
{
    return list()->selectionModel()->isColumnSelected(column, list()->rootIndex());
}

bool AccessibleList::isRowSelected(int row) const
{
    return list()->selectionModel()->isRowSelected(row, list()->rootIndex());
}

bool AccessibleList::selectRow(int row)
{
    const QModelIndex line = list()->model()->index(row, 0, list()->rootIndex());
    if (!line.isValid())
        return false;
    // Makes the line current as well as selected, so the focused state moves with it.
    list()->setCurrentIndex(line);
    return true;
}

bool AccessibleList::unselectRow(int row)
{
    const QModelIndex line = list()->model()->index(row, 0, list()->rootIndex());
    if (!line.isValid())
        return false;
    // Removes only the selection and leaves the current line as it is; the result is true even if
    // the row was not selected.
    list()->selectionModel()->select(line, QItemSelectionModel::Deselect);
    return true;
}

void AccessibleList::modelChange(QAccessibleTableModelChangeEvent* /*event*/)
{
    // The event's details are not needed, as the persistent indexes already know which rows moved
    // or vanished.
    forgetStaleLines();
}
