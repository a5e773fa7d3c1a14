/*
 * Answers name, role and state from the label as it is at each query, and leaves other texts to
 * ScreenAccessible.
 */
#include "accessiblecaption.h"

#include <QLabel>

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
    // An accessible name set on the widget takes precedence over the caption.
    return name.isEmpty() ? label()->text() : name;
}

QAccessible::Role AccessibleCaption::role() const
{
    // Asked afresh each time, since a picture may be set after construction.
    return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State AccessibleCaption::state() const
{
    QAccessible::State state = ScreenAccessible::state();
    state.readOnly = true;
    return state;
}
