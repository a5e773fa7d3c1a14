#include "tlabel.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::setText(const QString& caption)
{
    QLabel::setText(caption);
    fitToText();
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
        fitToText();
    return handled;
}

// Exactly the text's advance and height; QLabel's own size hint adds a pixel of overhang. Before
// the label is polished its font may still change, and measuring would load that font for nothing.
void TLabel::fitToText()
{
    if (!testAttribute(Qt::WA_WState_Polished))
        return;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
