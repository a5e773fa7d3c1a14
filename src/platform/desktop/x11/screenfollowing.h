#pragma once

#include <QObject>
#include <QTimer>

class QScreen;
class QWidget;

// Brings a top-level window back onto the screen, centred as at its start, when a change of the
// screens (a smaller resolution, a monitor gone) leaves its title bar where it cannot be reached.
// A window that the user has put partly off the screen stays where it is.
class ScreenFollowing : public QObject
{
    Q_OBJECT

public:
    explicit ScreenFollowing(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);
    void screensChanged();
    bool titleBarOnScreen() const;

    QWidget& window;
    // A check waits for the change of the screens to be done with.
    QTimer later;
    bool wasOnScreen = true;
};
