#include "borderrequests.h"

#include "x11.h"

#include <QWidget>
#include <QWindow>

namespace {

class X11Requests : public BorderRequests
{
public:
    bool hasManager() const override { return X11::connection() != nullptr; }
    bool isMapped(const QWidget& window) const override
    {
        return window.windowHandle()->isExposed();
    }
    void dropSizeStep(QWidget& window) override { X11::dropSizeStep(xcb_window_t(window.winId())); }
    void maximiseAgain(QWidget& window) override
    {
        X11::maximiseAgain(xcb_window_t(window.winId()));
    }
};

} // namespace

BorderRequests& X11BorderRequests()
{
    static X11Requests requests;
    return requests;
}
