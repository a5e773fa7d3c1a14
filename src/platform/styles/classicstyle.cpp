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

// The classic two-ring bevel, outer ring first, and its face filled where a brush is given.
struct Bevel
{
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

void drawBevel(QPainter& painter, const QRect& rect, const Bevel& bevel, const QBrush* face)
{
    drawRing(painter, rect, bevel.outerTopLeft, bevel.outerBottomRight);
    drawRing(painter, rect.adjusted(1, 1, -1, -1), bevel.innerTopLeft, bevel.innerBottomRight);
    if (face)
        painter.fillRect(rect.adjusted(2, 2, -2, -2), *face);
}

} // namespace

// Qt draws the frames' and buttons' lines as pen strokes: one of the screen's pixels wide wherever
// they fall once Qt's pixels are larger, which leaves gaps between them and a frame narrower than
// its widget, and half a pixel inside their rectangle, which leaves out the default button's
// right and bottom edges. Filled in Qt's pixels, the lines are as wide as the frame's room for
// them and end where the widget does, in the colours that Qt gives them.
void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const QPalette& palette = option->palette;
    const State state = option->state;
    if (element == PE_Frame && qstyleoption_cast<const QStyleOptionFrame*>(option)
        && (state & State_Sunken)) {
        drawBevel(*painter, option->rect,
            { palette.dark().color(), palette.light().color(), palette.shadow().color(),
                palette.midlight().color() },
            nullptr);
    } else if (element == PE_FrameDefaultButton) {
        drawRing(*painter, option->rect, palette.shadow().color(), palette.shadow().color());
    } else if (element == PE_PanelButtonCommand
        && (state & (State_Raised | State_Sunken | State_On))) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const QBrush face = (state & State_On) && !(state & State_Sunken)
            ? QBrush(palette.light().color(), Qt::Dense4Pattern)
            : palette.button();
        if (button && (button->features & QStyleOptionButton::DefaultButton)
            && (state & State_Sunken)) {
            drawRing(*painter, option->rect, palette.dark().color(), palette.dark().color());
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), face);
        } else if (state & (State_Sunken | State_On)) {
            drawBevel(*painter, option->rect,
                { palette.shadow().color(), palette.light().color(), palette.dark().color(),
                    palette.button().color() },
                &face);
        } else {
            drawBevel(*painter, option->rect,
                { palette.light().color(), palette.shadow().color(), palette.button().color(),
                    palette.dark().color() },
                &face);
        }
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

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
