#include "accessiblewidgets.h"

#include <cmath>
#include <platform/forms/tform.h>
#include <platform/widgets/tpanel.h>
#include <QKeySequence>
#include <QLabel>
#include <qpa/qplatformwindow.h>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <rules/mnemonic.h>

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

// Painting covers the device pixels whose centres lie inside the scaled rectangle.
int scaledEdge(int edge, qreal ratio)
{
    return int(std::floor(edge * ratio + 0.5));
}

// The window's top-left corner in the screen's pixels. Before the window system knows the window,
// Qt's place for it is all there is, scaled about the screen's corner, which keeps its place in
// both.
QPoint nativeOrigin(const QWidget& window, qreal ratio)
{
    if (const QWindow* shown = window.windowHandle(); shown && shown->handle())
        return shown->handle()->geometry().topLeft();
    const QPoint corner = window.screen()->geometry().topLeft();
    const QPoint fromCorner = window.geometry().topLeft() - corner;
    return corner + QPoint(scaledEdge(fromCorner.x(), ratio), scaledEdge(fromCorner.y(), ratio));
}

} // namespace

QRect ScreenPixels(const QWidget& widget, const QRect& rect)
{
    const QWidget& window = *widget.window();
    const QWindow* shown = window.windowHandle();
    const qreal ratio = shown ? shown->devicePixelRatio() : window.devicePixelRatio();
    const QPoint inWindow = widget.mapTo(&window, rect.topLeft());
    // Both edges are rounded, not the size: lines that adjoin in Qt's pixels adjoin on the screen.
    const int left = scaledEdge(inWindow.x(), ratio);
    const int top = scaledEdge(inWindow.y(), ratio);
    const int right = scaledEdge(inWindow.x() + rect.width(), ratio);
    const int bottom = scaledEdge(inWindow.y() + rect.height(), ratio);
    return { nativeOrigin(window, ratio) + QPoint(left, top), QSize(right - left, bottom - top) };
}

QRect WindowScreenPixels(const QWidget& window)
{
    if (const QWindow* shown = window.windowHandle(); shown && shown->handle())
        return shown->handle()->geometry();
    return ScreenPixels(window, window.rect());
}

QRect ScreenAccessible::rect() const
{
    const QWidget* shown = widget();
    // A hidden widget has no place.
    if (!shown->isVisible())
        return {};
    return shown->isWindow() ? WindowScreenPixels(*shown) : ScreenPixels(*shown, shown->rect());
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
    case QAccessible::Accelerator:
        return keys().value(0);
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

// The keys that click the button: its mnemonic while the mnemonic reaches it, which the form sees
// to whatever has the focus, and Enter while Enter clicks it (the form's default frame shows
// which).
QStringList AccessibleButton::keys() const
{
    QStringList keys;
    const QChar letter = MnemonicOf(button()->text());
    // Of a form's buttons that share a letter, the first enabled one takes it.
    const auto* form = qobject_cast<const TForm*>(button()->parentWidget());
    if (!letter.isNull() && (!form || form->ButtonForMnemonic(letter) == button()))
        keys.append(QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText));
    if (button()->isDefault())
        keys.append(QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText));
    return keys;
}

// Readers take the press action's first key as the button's own and the second as its
// accelerator, and fall back to the accelerator text only for no key.
QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return keys();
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
    // The form's arrow keys reach a panel, though Tab passes it by.
    state.focusable = state.focusable || qobject_cast<const TPanel*>(label()) != nullptr;
    return state;
}

AccessibleForm::AccessibleForm(TForm* form)
    : ScreenAccessible(form, QAccessible::Window)
{ }

QAccessible::State AccessibleForm::state() const
{
    QAccessible::State state = ScreenAccessible::state();
    // A single border keeps its size; only maximising changes it.
    state.sizeable = qobject_cast<const TForm*>(widget())->BorderStyle() == TForm::bsSizeable;
    return state;
}
