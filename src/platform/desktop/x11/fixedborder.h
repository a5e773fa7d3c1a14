#pragma once

#include <QObject>
#include <QSize>

class BorderRequests;
class QWidget;
class QTimer;

// A border that a drag cannot resize, while the maximise box still works. A fixed size would grey
// the maximise box, so the window keeps a minimum of its size and a size step larger than any
// screen. Some window managers keep that step when they maximise, and leave the window marked
// maximised at its size (KWin among them): the step is dropped while the window is maximised, and
// where the manager left a maximised window as it was, it is asked to maximise the window once
// more, a restore and a maximise in one go (the second request).
//
// What it waits for, each for a while, as the window's state and size change:
// - sizeAfterMaximise: that the manager sizes a window it has marked maximised; if it does not,
//   the second request is made, once the window is mapped;
// - answerToSecondRequest: that the manager takes up the second request; until then the restore
//   on the way is no restore of the user's;
// - sizeAfterRestore: that the manager gives a restored window its own size back; if it does not,
//   the window takes it itself.
// The second request is made at most once between two restores: a manager that leaves the window
// at its size again will not size it on a third.
class FixedBorder : public QObject
{
    Q_OBJECT

public:
    // The window has its final size and a native window; the requests outlive the window.
    FixedBorder(QWidget& window, BorderRequests& requests);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class SecondRequest {
        NotMade, // since the window was last restored
        OnItsWay, // made, and the window not yet maximised to another size
        Made, // and taken up, or waited for long enough
    };

    void followStateAndSize();
    void putStepBeyondScreens();
    void dropStep();
    void maximiseAgainIfLeftAtItsSize();
    void stopWaitingForTheAnswer();
    void giveOwnSizeBack();

    QWidget& window;
    BorderRequests& requests;
    const QSize size;
    QTimer* sizeAfterMaximise;
    QTimer* answerToSecondRequest;
    QTimer* sizeAfterRestore;
    SecondRequest secondRequest = SecondRequest::NotMade;
};
