#pragma once

#include <platform/accessible/screenaccessible.h>

class QPushButton;

// A push button for assistive technology, in the screen's pixels: read by its caption without the
// mnemonic's marker, with its key (Enter for the default button, else the mnemonic), pressed and
// default states and a press action.
class AccessibleButton : public ScreenAccessible
{
public:
    explicit AccessibleButton(QPushButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPushButton* button() const;
};
