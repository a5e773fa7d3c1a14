#pragma once

class QWidget;

// What a fixed border asks of the X server and its window manager beyond Qt, apart so that a test
// can stand in for them: on the offscreen platform no manager answers.
class BorderRequests
{
public:
    virtual ~BorderRequests() = default;

    // Whether the window has a window manager to ask: off X11 there is none, and the requests
    // below are not made.
    virtual bool hasManager() const = 0;
    // Whether the window is mapped, as far as Qt has heard: a request about a window not yet
    // mapped goes unheard.
    virtual bool isMapped(const QWidget& window) const = 0;
    // Takes the size step out of the window's size hints, where Qt has set one.
    virtual void dropSizeStep(QWidget& window) = 0;
    // Asks the manager to restore the window and to maximise it again at once (_NET_WM_STATE).
    virtual void maximiseAgain(QWidget& window) = 0;

protected:
    BorderRequests() = default;
    BorderRequests(const BorderRequests&) = default;
    BorderRequests& operator=(const BorderRequests&) = default;
};

// The X server's own, through the application's connection.
BorderRequests& X11BorderRequests();
