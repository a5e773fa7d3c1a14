#include "classicstyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

using namespace Qt::StringLiterals;

ClassicStyle::ClassicStyle()
    : QProxyStyle(QStyleFactory::create(u"Windows"_s))
{ }

namespace {

// One ring of a bevel, one of Qt's pixels wide: the top and left lines in one colour, the bottom
// and right lines, corners and all, in the other.
void drawRing(
    QPainter& painter, const QRect& ring, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), topLeft);
    painter.fillRect(QRect(ring.left(), ring.top() + 1, 1, ring.height() - 2), topLeft);
    painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
    painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height() - 1), bottomRight);
}

} // namespace

// Qt draws the frame's lines one of the screen's pixels wide wherever they fall, which leaves a
// gap inside them, and a frame narrower than its widget, once Qt's pixels are larger. Filled in
// Qt's pixels, the lines are as wide as the frame's room for them and end where the widget does.
void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_Frame || !frame || !(frame->state & State_Sunken)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& palette = frame->palette;
    drawRing(*painter, frame->rect, palette.dark().color(), palette.light().color());
    drawRing(*painter, frame->rect.adjusted(1, 1, -1, -1), palette.shadow().color(),
        palette.midlight().color());
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    QRect area = button->rect;
    if (button->state & (State_On | State_Sunken))
        area.translate(pixelMetric(PM_ButtonShiftHorizontal, option, widget),
            pixelMetric(PM_ButtonShiftVertical, option, widget));

    const bool enabled = button->state & State_Enabled;
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    flags |= styleHint(SH_UnderlineShortcut, button, widget) ? Qt::TextShowMnemonic
                                                             : Qt::TextHideMnemonic;
    const QSize glyphSize = button->iconSize;
    const int textWidth = button->text.isEmpty()
        ? 0
        : button->fontMetrics.boundingRect(area, flags, button->text).width();
    const int groupWidth = glyphSize.width() + (textWidth ? GlyphSpacing + textWidth : 0);

    const QRect glyphRect(area.x() + (area.width() - groupWidth) / 2,
        area.y() + (area.height() - glyphSize.height()) / 2, glyphSize.width(), glyphSize.height());
    const QPixmap glyph = button->icon.pixmap(glyphSize, painter->device()->devicePixelRatio(),
        enabled ? QIcon::Normal : QIcon::Disabled);
    painter->drawPixmap(glyphRect, glyph);

    if (!textWidth)
        return;
    const QRect textRect(glyphRect.right() + 1 + GlyphSpacing, area.y(), textWidth, area.height());
    if (!enabled && styleHint(SH_EtchDisabledText, button, widget)) {
        painter->setPen(button->palette.color(QPalette::Light));
        painter->drawText(textRect.translated(1, 1), flags, button->text);
        painter->setPen(button->palette.color(QPalette::Disabled, QPalette::ButtonText));
        painter->drawText(textRect, flags, button->text);
        return;
    }
    drawItemText(
        painter, textRect, flags, button->palette, enabled, button->text, QPalette::ButtonText);
}
