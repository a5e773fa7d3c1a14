#pragma once

#include <QObject>
#include <QSize>

class QPoint;
class QRect;
class QWidget;

// The top-left corner that centres a frame of the given size in the available area; a frame
// larger than the area keeps its top-left corner inside it, so that its title bar can be reached.
QPoint CentredTopLeft(const QRect& available, const QSize& frame);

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
