#pragma once

#include <QAccessibleWidget>
#include <QRect>

class QLabel;
class QPushButton;
class QWidget;
class TForm;

// Where a rectangle of the widget, in its own coordinates, is shown in the screen's pixels, in
// which assistive technology measures and clicks: where the window system has put the window, plus
// the rectangle's place in the window scaled by the window's device pixel ratio, each edge rounded
// as painting rounds it. Qt's global coordinates cannot give it on a screen that Qt scales: there
// the window's place is a rounded copy of the window system's.
QRect ScreenPixels(const QWidget& widget, const QRect& rect);

// The window's place in the screen's pixels, as the window system has it.
QRect WindowScreenPixels(const QWidget& window);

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
// mnemonic's marker, with its keys (the mnemonic while it reaches the button, and Enter for the
// framed button, which Enter clicks), pressed and default (framed) states and a press action
// while it is enabled.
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
    QStringList keys() const;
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

// A form for assistive technology: a window in the screen's pixels, which can be resized only
// where its border lets a drag do it.
class AccessibleForm : public ScreenAccessible
{
public:
    explicit AccessibleForm(TForm* form);

    QAccessible::State state() const override;
};
