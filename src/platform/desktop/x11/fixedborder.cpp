#include "fixedborder.h"

#include "borderrequests.h"

#include <limits>
#include <platform/desktop/fixborder.h>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// A window manager cannot reach the next size step of such a window by a drag; Qt keeps the step
// in a short.
constexpr int UnreachableSizeStep = std::numeric_limits<short>::max();

// How long a window manager may take to size a window that it has marked maximised, or restored.
constexpr int MaximisePatience = 200;
// How long it may take to restore and maximise the window once more on request.
constexpr int SettlePatience = 1000;

QTimer* singleShot(QObject* owner, int interval)
{
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

} // namespace

void FixBorder(QWidget& window)
{
    // Qt hands size hints to the window system only once the native window exists.
    window.winId();
    new FixedBorder(window, X11BorderRequests());
}

FixedBorder::FixedBorder(QWidget& window, BorderRequests& requests)
    : QObject(&window)
    , window(window)
    , requests(requests)
    , size(window.size())
    , sizeAfterMaximise(singleShot(this, MaximisePatience))
    , answerToSecondRequest(singleShot(this, SettlePatience))
    , sizeAfterRestore(singleShot(this, MaximisePatience))
{
    window.setMinimumSize(size);
    window.setBaseSize(size);
    putStepBeyondScreens();
    connect(sizeAfterMaximise, &QTimer::timeout, this, &FixedBorder::maximiseAgainIfLeftAtItsSize);
    connect(answerToSecondRequest, &QTimer::timeout, this, &FixedBorder::stopWaitingForTheAnswer);
    connect(sizeAfterRestore, &QTimer::timeout, this, &FixedBorder::giveOwnSizeBack);
    window.installEventFilter(this);
}

// A window shown maximised from the start is mapped with the step, which a manager takes as the
// size to restore it to; whether the manager then left it at its size is seen once it is mapped.
bool FixedBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window)
        return false;
    if (event->type() == QEvent::Show && (window.windowState() & Qt::WindowMaximized))
        sizeAfterMaximise->start();
    else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
        followStateAndSize();
    return false;
}

void FixedBorder::followStateAndSize()
{
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        dropStep();
        if (window.size() != size) {
            sizeAfterMaximise->stop();
            if (secondRequest == SecondRequest::OnItsWay)
                secondRequest = SecondRequest::Made;
        } else if (secondRequest == SecondRequest::NotMade && !sizeAfterMaximise->isActive()) {
            sizeAfterMaximise->start();
        }
    } else if (window.windowState() == Qt::WindowNoState
        && secondRequest != SecondRequest::OnItsWay) {
        sizeAfterMaximise->stop();
        secondRequest = SecondRequest::NotMade;
        if (window.size() == size) {
            sizeAfterRestore->stop();
            putStepBeyondScreens();
        } else if (!sizeAfterRestore->isActive()) {
            sizeAfterRestore->start();
        }
    }
}

// Some managers give a window that was first shown maximised, or asked to maximise once more, its
// maximised size back on restore; its own size is the only one it has in the normal state.
void FixedBorder::giveOwnSizeBack()
{
    if (requests.hasManager() && window.windowState() == Qt::WindowNoState && window.size() != size)
        window.resize(size);
}

// Should the manager take up neither part of the second request, the window follows its state
// again.
void FixedBorder::stopWaitingForTheAnswer()
{
    if (secondRequest == SecondRequest::OnItsWay)
        secondRequest = SecondRequest::Made;
    followStateAndSize();
}

// Only a change of the step is handed on to the window system.
void FixedBorder::putStepBeyondScreens()
{
    if (window.sizeIncrement() == QSize(UnreachableSizeStep, UnreachableSizeStep))
        return;
    window.setSizeIncrement(UnreachableSizeStep, UnreachableSizeStep);
}

void FixedBorder::dropStep()
{
    if (window.sizeIncrement().isNull())
        return;
    window.setSizeIncrement(0, 0);
    // Where Qt's pixels are a fraction of the screen's, Qt hands a window without a step one of
    // its own pixels as the step, rounded to two of the screen's: a maximised window would fall
    // a pixel short of a work area of odd size.
    if (requests.hasManager())
        requests.dropSizeStep(window);
}

// Without the step the manager sizes the window as it maximises it; one that is marked maximised
// already does nothing on a second request, so it is asked to restore and to maximise at once.
void FixedBorder::maximiseAgainIfLeftAtItsSize()
{
    if (!requests.hasManager() || !(window.windowState() & Qt::WindowMaximized)
        || window.size() != size)
        return;
    if (!requests.isMapped(window)) {
        sizeAfterMaximise->start();
        return;
    }
    dropStep();
    requests.maximiseAgain(window);
    // The restore on the way is no restore of the user's.
    secondRequest = SecondRequest::OnItsWay;
    answerToSecondRequest->start();
}
