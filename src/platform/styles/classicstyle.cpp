/*
 * Draws the label of a push button that has an icon and leaves every other element to the Windows
 * base style. Icon and caption are measured as one group, the group is centred in the button, and
 * the caption is placed from the icon's right edge.
 */
#include "classicstyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

ClassicStyle::ClassicStyle()
    : QProxyStyle(QStyleFactory::create(u"Windows"_s))
{ }

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // The cast gives null for other option types, so it is tested before the icon is read.
    if (element != CE_PushButtonLabel || !button || button->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    QRect area = button->rect;
    // Shifted before the layout, so that glyph and caption move together when pressed.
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
    // An 18-pixel glyph and a 50-pixel caption make 72; in an area 100 wide the glyph starts at
    // 14.
    const int groupWidth = glyphSize.width() + (textWidth ? GlyphSpacing + textWidth : 0);

    const QRect glyphRect(area.x() + (area.width() - groupWidth) / 2,
        area.y() + (area.height() - glyphSize.height()) / 2, glyphSize.width(), glyphSize.height());
    const QPixmap glyph = button->icon.pixmap(glyphSize, painter->device()->devicePixelRatio(),
        enabled ? QIcon::Normal : QIcon::Disabled);
    painter->drawPixmap(glyphRect, glyph);

    if (!textWidth)
        return;
    // QRect::right() is the last column inside, hence the 1: a glyph over 14 to 31 puts the
    // caption at 36.
    const QRect textRect(glyphRect.right() + 1 + GlyphSpacing, area.y(), textWidth, area.height());
    if (!enabled && styleHint(SH_EtchDisabledText, button, widget)) {
        // The light copy goes first, so that the caption covers all but its lower right edge.
        painter->setPen(button->palette.color(QPalette::Light));
        painter->drawText(textRect.translated(1, 1), flags, button->text);
        painter->setPen(button->palette.color(QPalette::Disabled, QPalette::ButtonText));
        painter->drawText(textRect, flags, button->text);
        return;
    }
    drawItemText(
        painter, textRect, flags, button->palette, enabled, button->text, QPalette::ButtonText);
}
