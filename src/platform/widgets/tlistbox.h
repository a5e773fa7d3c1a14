#pragma once

#include <platform/widgets/tlistboxitems.h>
#include <QListWidget>
#include <rules/typeahead.h>

// A list of text lines: one selectable at a time, lines kept in the order added, every line one
// text line high (ItemHeight), and the classic type-ahead search.
class TListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget* parent = nullptr);

    TListBoxItems& Items() { return items; }
    void Clear() { clear(); }

    int ItemHeight() const { return itemHeight; }
    void setItemHeight(int height);

    // How many lines the list takes before it refuses more (see TListBoxItems).
    int LineLimit() const { return items.LineLimit(); }
    void setLineLimit(int limit) { items.setLineLimit(limit); }

    // The type-ahead search's clock; replaceable so that tests need not wait for pauses.
    void setSearchClock(TypeAhead::Clock clock) { typeAhead.setClock(std::move(clock)); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search(const QString& typed);

    TListBoxItems items { *this };
    int itemHeight = 13;
    TypeAhead typeAhead;
};
