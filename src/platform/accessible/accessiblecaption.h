#pragma once

#include <platform/accessible/screenaccessible.h>

class QLabel;

// A label or panel for assistive technology, in the screen's pixels: static text read by its
// caption, or a picture.
class AccessibleCaption : public ScreenAccessible
{
public:
    explicit AccessibleCaption(QLabel* label);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QLabel* label() const;
};
