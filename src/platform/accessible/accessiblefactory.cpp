/*
 * Chooses a presentation by the object's type, where the first matching cast wins and null leaves
 * the object to Qt's other factories. The casts also accept subclasses, so the class name is not
 * needed.
 */
#include "accessiblefactory.h"

#include <platform/accessible/accessiblelist.h>
#include <platform/accessible/accessiblewidgets.h>
#include <platform/forms/tform.h>
#include <platform/widgets/tlistbox.h>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

QAccessibleInterface* AccessibleFactory(const QString& /*className*/, QObject* object)
{
    // A form embedded in another widget gets null at once, without trying the later casts.
    if (auto* form = qobject_cast<TForm*>(object))
        return form->isWindow() ? new AccessibleForm(form) : nullptr;
    if (auto* list = qobject_cast<TListBox*>(object))
        return new AccessibleList(list);
    if (auto* button = qobject_cast<QPushButton*>(object))
        return new AccessibleButton(button);
    if (auto* label = qobject_cast<QLabel*>(object))
        return new AccessibleCaption(label);
    if (auto* dialog = qobject_cast<QDialog*>(object))
        return new ScreenAccessible(dialog, QAccessible::Dialog);
    return nullptr;
}
