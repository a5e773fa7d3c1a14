#pragma once

#include <QObject>
#include <QSize>

class QWidget;
class QTimer;

// A border that a drag cannot resize, while the maximise box still works. A fixed size would grey
// the maximise box, so the window keeps a minimum of its size and a size step larger than any
// screen. Some window managers keep that step when they maximise, and leave the window marked
// maximised at its size: the step is dropped while the window is maximised, and where the manager
// left a maximised window as it was, it is asked to maximise the window once more.
class FixedBorder : public QObject
{
    Q_OBJECT

public:
    // The window has its final size and a native window.
    explicit FixedBorder(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void stepByScreen(bool on);
    void maximiseAgainIfKept();
    void settle();
    void restoreSize();

    QWidget& window;
    const QSize size;
    // Runs from the maximised state's arrival while the window keeps its size.
    QTimer* kept;
    // Runs from the second request to maximise.
    QTimer* settled;
    // Runs from a restore that left the window larger than its size.
    QTimer* restored;
    // Asked to maximise once more since the window was last restored.
    bool askedAgain = false;
    // Asked to maximise once more, and not yet maximised to another size.
    bool settling = false;
};
