#pragma once

#include <QAccessibleWidget>
#include <QRect>

class QLabel;
class QPushButton;
class QWidget;

// Where a rectangle in the global coordinates that the widget's window uses lies in the screen's
// own pixels, in which assistive technology measures and clicks. On a screen that Qt scales, the
// two differ by the window's device pixel ratio about the screen's top-left corner, which keeps
// its place in both.
QRect ScreenPixels(const QWidget& widget, const QRect& rect);

// A widget as assistive technology sees it, placed in the screen's pixels. Qt reports places in
// its device-independent pixels, which on a screen that it scales lie beside the widget; a reader
// would highlight, magnify or click there. Hit tests go by the children's places, so they take the
// screen's pixels too.
class ScreenAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
};

// A push button for assistive technology, in the screen's pixels: read by its caption without the
// mnemonic's marker, with its key (Enter for the framed button, which Enter clicks, else the
// mnemonic), pressed and default (framed) states and a press action.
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
