#pragma once

#include <platform/accessible/accessiblewidgets.h>
#include <QMap>

class QAbstractItemView;

// A single-selection list of text lines for assistive technology, in the screen's pixels: its
// lines are its children, each read by its text and placed where it is shown, and the list is a
// table of one column, so that readers fetch the lines afresh rather than keep them.
class AccessibleList : public ScreenAccessible, public QAccessibleTableInterface
{
public:
    explicit AccessibleList(QAbstractItemView* list);
    ~AccessibleList() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    class Line;

    QAbstractItemView* list() const;
    Line* knownLine(int row) const;
    void forgetStaleLines() const;

    // The lines handed out so far, by row; the accessibility cache owns them. A map, not a hash:
    // on QHash's insert, GCC 12 with link-time optimisation at -O3 cannot bound the size of the
    // copy that a shared hash makes, and warns in every program that links the list.
    mutable QMap<int, QAccessible::Id> lines;
};
