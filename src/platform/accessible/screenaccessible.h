#pragma once

#include <QAccessibleWidget>

// A widget as assistive technology sees it, placed in the screen's pixels. Qt reports places in
// its device-independent pixels, which on a screen that it scales lie beside the widget; a reader
// would highlight, magnify or click there. Hit tests go by the children's places, so they take the
// screen's pixels too.
class ScreenAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
};
