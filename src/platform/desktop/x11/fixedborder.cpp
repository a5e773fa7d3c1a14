#include "fixedborder.h"

#include "x11.h"

#include <limits>
#include <platform/desktop/fixborder.h>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A window manager cannot reach the next size step of such a window by a drag; Qt keeps the step
// in a short.
constexpr int UnreachableSizeStep = std::numeric_limits<short>::max();

// How long a window manager may take to size a window that it has marked maximised.
constexpr int MaximisePatience = 200;
// How long it may take to restore and maximise the window once more on request.
constexpr int SettlePatience = 1000;

} // namespace

void FixBorder(QWidget& window)
{
    // Qt hands size hints to the window system only once the native window exists.
    window.winId();
    new FixedBorder(window);
}

FixedBorder::FixedBorder(QWidget& window)
    : QObject(&window)
    , window(window)
    , size(window.size())
    , kept(new QTimer(this))
    , settled(new QTimer(this))
    , restored(new QTimer(this))
{
    window.setMinimumSize(size);
    window.setBaseSize(size);
    stepByScreen(true);
    kept->setSingleShot(true);
    kept->setInterval(MaximisePatience);
    connect(kept, &QTimer::timeout, this, &FixedBorder::maximiseAgainIfKept);
    settled->setSingleShot(true);
    settled->setInterval(SettlePatience);
    connect(settled, &QTimer::timeout, this, &FixedBorder::settle);
    restored->setSingleShot(true);
    restored->setInterval(MaximisePatience);
    connect(restored, &QTimer::timeout, this, &FixedBorder::restoreSize);
    window.installEventFilter(this);
}

// A window shown maximised from the start is mapped with the step, which a manager takes as the
// size to restore it to; whether the manager then left it at its size is seen once it is mapped.
bool FixedBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window)
        return false;
    if (event->type() == QEvent::Show && (window.windowState() & Qt::WindowMaximized))
        kept->start();
    else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
        follow();
    return false;
}

void FixedBorder::follow()
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        stepByScreen(false);
        if (window.size() != size) {
            kept->stop();
            settling = false;
        } else if (!askedAgain && !kept->isActive()) {
            kept->start();
        }
    } else if (window.windowState() == Qt::WindowNoState && !settling) {
        kept->stop();
        askedAgain = false;
        if (window.size() == size) {
            restored->stop();
            stepByScreen(true);
        } else if (!restored->isActive()) {
            restored->start();
        }
    }
}

// Some managers give a window that was first shown maximised, or asked to maximise once more, its
// maximised size back on restore; its own size is the only one it has in the normal state.
void FixedBorder::restoreSize()
{
    if (X11::connection() && window.windowState() == Qt::WindowNoState && window.size() != size)
        window.resize(size);
}

void FixedBorder::settle()
{
    settling = false;
    follow();
}

void FixedBorder::stepByScreen(bool on)
{
    const int step = on ? UnreachableSizeStep : 0;
    if (window.sizeIncrement() == QSize(step, step))
        return;
    window.setSizeIncrement(step, step);
    // Where Qt's pixels are a fraction of the screen's, Qt hands a window without a step one of
    // its own pixels as the step, rounded to two of the screen's: a maximised window would fall
    // a pixel short of a work area of odd size.
    if (!on && X11::connection())
        X11::dropSizeStep(xcb_window_t(window.winId()));
}

// Without the step the manager sizes the window as it maximises it; one that is marked maximised
// already does nothing on a second request, so it is asked to restore and to maximise at once.
void FixedBorder::maximiseAgainIfKept()
{
    if (!X11::connection() || !(window.windowState() & Qt::WindowMaximized)
        || window.size() != size)
        return;
    // A request about a window not yet mapped goes unheard.
    if (!window.windowHandle()->isExposed()) {
        kept->start();
        return;
    }
    stepByScreen(false);
    X11::maximiseAgain(xcb_window_t(window.winId()));
    // The restore on the way is no restore of the user's; should the manager take up neither
    // request, the window follows its state again after a while.
    askedAgain = true;
    settling = true;
    settled->start();
}
