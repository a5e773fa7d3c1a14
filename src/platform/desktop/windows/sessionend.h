#pragma once

#include <functional>
#include <QAbstractNativeEventFilter>
#include <QObject>

// The end of the Windows session (WM_ENDSESSION, after every program has agreed to it with
// WM_QUERYENDSESSION), delivered as a call on the GUI thread. A close request from outside
// (WM_CLOSE, as taskkill sends it) needs nothing here: it reaches the window as its close box's.
class SessionEnd : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    SessionEnd(QObject& owner, std::function<void()> end);
    ~SessionEnd() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> end;
};
