#pragma once

#include <QObject>

class QWidget;

// A border without the thick frame, so that no drag resizes the window, and with the maximise and
// minimise boxes, kept so whenever Qt sets the window's style anew.
class FixedBorder : public QObject
{
    Q_OBJECT

public:
    // The window has its final size.
    explicit FixedBorder(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fix();

    QWidget& window;
};
