#include "tlistbox.h"

#include <chrono>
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

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
    , searchClock(steadyMilliseconds)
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
    const qint64 now = searchClock();
    if (event->key() == Qt::Key_Backspace) {
        search({}, now);
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        search(text, now);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Appends typed text to the search text (an empty text is Backspace) and selects the first line
// from the top that begins with it; an empty search text selects the first line.
void TListBox::search(const QString& typed, qint64 now)
{
    if (now - lastKeyTime >= SearchPause)
        searchText.clear();
    lastKeyTime = now;
    if (typed.isEmpty())
        searchText.chop(1);
    else
        searchText += typed;

    const QModelIndexList found
        = model()->match(model()->index(0, 0), Qt::DisplayRole, searchText, 1, Qt::MatchStartsWith);
    if (!found.isEmpty())
        setCurrentIndex(found.first());
}
