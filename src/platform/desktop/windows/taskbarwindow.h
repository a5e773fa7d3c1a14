#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWindow>

class QWidget;
// A window handle, without the Windows headers, whose macros would rename Qt's names.
struct HWND__;

// The window that stands on the taskbar for a form, under a title of its own: Windows names a
// taskbar button after its window's caption, and gives an owned window none. So a window without
// area, shown but never seen, owns the form and carries the button. It follows the form into and
// out of its minimised state, and passes on to the form what the taskbar and the task switcher
// ask of it: to activate, minimise, restore and close.
class TaskbarWindow : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The form has its native window.
    TaskbarWindow(QWidget& form, const QString& title);
    ~TaskbarWindow() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followForm();
    void followButton(bool minimised);
    void activateForm();

    QWidget& form;
    // A window of Qt's own, because Qt sets a window's owner anew from its transient parent at
    // every show.
    QWindow button;
    HWND__* handle = nullptr;
};
