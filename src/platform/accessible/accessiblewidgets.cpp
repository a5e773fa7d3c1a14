#include "accessiblewidgets.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// A caption as it reads: "&&" is a literal ampersand, a single one marks the next letter.
QString withoutMnemonicMarker(const QString& caption)
{
    QString read;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        read += caption.at(i);
    }
    return read;
}

} // namespace

QRect ScreenPixels(const QWidget& widget, const QRect& rect)
{
    // A hidden widget has no place.
    if (rect.isNull())
        return rect;
    const qreal ratio = widget.devicePixelRatio();
    const QPoint origin = widget.screen()->geometry().topLeft();
    const auto onScreen = [&](QPoint point) { return origin + (point - origin) * ratio; };
    // Both edges are rounded, not the size: lines that adjoin in Qt's pixels adjoin on the screen.
    const QPoint topLeft = onScreen(rect.topLeft());
    const QPoint end = onScreen(rect.topLeft() + QPoint(rect.width(), rect.height()));
    return { topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()) };
}

QRect ScreenAccessible::rect() const
{
    return ScreenPixels(*widget(), QAccessibleWidget::rect());
}

AccessibleButton::AccessibleButton(QPushButton* button)
    : ScreenAccessible(button, QAccessible::Button)
{ }

QPushButton* AccessibleButton::button() const
{
    return qobject_cast<QPushButton*>(widget());
}

QString AccessibleButton::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (QString name = widget()->accessibleName(); !name.isEmpty())
            return name;
        return withoutMnemonicMarker(button()->text());
    case QAccessible::Accelerator: {
        // Qt's default button is the framed one, which Enter clicks: the focused button, or while
        // no button has the focus, the form's default button.
        const QKeySequence key = button()->isDefault() ? QKeySequence(Qt::Key_Enter)
                                                       : QKeySequence::mnemonic(button()->text());
        return key.toString(QKeySequence::NativeText);
    }
    default:
        return ScreenAccessible::text(t);
    }
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = ScreenAccessible::state();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names = ScreenAccessible::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleButton::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        ScreenAccessible::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        button()->animateClick();
}

// As on Qt's own buttons, the press action's key is the button's shortcut (the form, not Qt, keeps
// the mnemonics); readers find the mnemonic as the button's key.
QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return { button()->shortcut().toString() };
    return ScreenAccessible::keyBindingsForAction(actionName);
}

AccessibleCaption::AccessibleCaption(QLabel* label)
    : ScreenAccessible(label, QAccessible::StaticText)
{ }

QLabel* AccessibleCaption::label() const
{
    return qobject_cast<QLabel*>(widget());
}

QString AccessibleCaption::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return ScreenAccessible::text(t);
    // The platform's captions are plain text, read as they are shown.
    const QString name = widget()->accessibleName();
    return name.isEmpty() ? label()->text() : name;
}

QAccessible::Role AccessibleCaption::role() const
{
    return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State AccessibleCaption::state() const
{
    QAccessible::State state = ScreenAccessible::state();
    state.readOnly = true;
    return state;
}
