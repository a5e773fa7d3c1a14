#pragma once

#include <optional>
#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

class QScreen;
class QWidget;

// Centres a top-level window's frame on its screen once, when the window is in its normal state
// and the window manager's frame is known: before the window is mapped where the manager tells
// the frame on request, else as soon as it has framed the window, or, for a window first shown
// maximised or minimised, when it first shows normal (and once more if the manager then tells a new
// frame or puts it back where it stood before, as some do after the restore). After that the window
// is the user's and the manager's: it is never centred again. Where no frame can be known (not X11,
// or a manager that keeps no frame extents), it is centred once with its client area as the frame.
class ScreenCentring : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The window has its final size, and no native window yet or one not yet mapped.
    explicit ScreenCentring(QWidget& window);
    ~ScreenCentring() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreIfFramed();
    void centre(QMargins frame, QScreen* screen);
    void finish();
    std::optional<QMargins> frameExtents() const;
    std::optional<QMargins> awaitFrameExtents();
    void askFrameExtents();

    QWidget& window;
    const QSize size;
    // A move waits for the event that asks for it to be done with.
    QTimer later;
    bool x11 = false;
    bool finished = false;
    // The manager was asked for the frame before framing the window, and how long the show may
    // wait for its answer.
    bool asked = false;
    QDeadlineTimer answerDue;
    // In the show event, before the window is mapped.
    bool showing = false;
    // First shown maximised or minimised.
    bool shownOtherwise = false;
    // Where and with which frame the window was centred once shown normal: within the settling
    // time, another frame or another place centres it again.
    std::optional<QMargins> centredWith;
    QPoint centredAt;
    QTimer settling;
};
