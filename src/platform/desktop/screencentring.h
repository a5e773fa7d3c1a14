#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// Centres a top-level window on its screen's available area at once, and again as soon as the
// window manager has framed it, so that the frame and not only the client area sits in the middle.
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
    const QSize size;
};
