#pragma once

#include <QObject>

class QWidget;

// Centres a top-level window's frame once on the primary monitor's whole screen (a message on its
// form's), moved into the work area where it does not fit, just before the window is first shown.
// After that the window is the user's: it is never centred again.
class ScreenCentring : public QObject
{
    Q_OBJECT

public:
    // The window has its final size.
    explicit ScreenCentring(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    QWidget& window;
};
