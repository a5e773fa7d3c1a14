#include "tlistbox.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// Gives every line the list's ItemHeight.
class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    explicit ItemHeightDelegate(TListBox* list)
        : QStyledItemDelegate(list)
        , list(list)
    { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), list->ItemHeight() };
    }

private:
    TListBox* list;
};

} // namespace

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Reached by the mouse, never by Tab.
    setFocusPolicy(Qt::ClickFocus);
    setItemDelegate(new ItemHeightDelegate(this));
}

void TListBox::setItemHeight(int height)
{
    itemHeight = height;
    scheduleDelayedItemsLayout();
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // A single-column list treats Left and Right as Up and Down.
        QKeyEvent vertical(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
            event->modifiers());
        QListWidget::keyPressEvent(&vertical);
        event->accept();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The list's own keys, also at its first and last line.
        QListWidget::keyPressEvent(event);
        event->accept();
        return;
    default:
        break;
    }
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        // Alt+letter is the form's mnemonic; the list keeps no such keys.
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        search({});
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        search(text);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Backspace types an empty text.
void TListBox::search(const QString& typed)
{
    QStringList lines;
    for (int row = 0; row < count(); ++row)
        lines.append(item(row)->text());
    if (const qsizetype row = typeAhead.Type(typed, lines); row >= 0)
        setCurrentRow(int(row));
}
