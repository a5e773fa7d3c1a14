#include "x11.h"

#include <platform/desktop/nodrops.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

namespace {

// Qt marks every window as a drop target (XdndAware) and takes up any drag that another client
// announces; one that names the program's own window as its source leaves Qt waiting for a drag
// that never ends, and the window deaf to the mouse and the keys. The program takes no drops: the
// messages of a drag are never handed to Qt.
class DragMessages : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit DragMessages(QObject& owner)
        : QObject(&owner)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DragMessages() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    DragMessages(const DragMessages&) = delete;
    DragMessages& operator=(const DragMessages&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        return X11::isDragMessage(*reinterpret_cast<const xcb_client_message_event_t*>(event));
    }
};

} // namespace

void TakeNoDrops(QObject& owner)
{
    if (!X11::connection())
        return;
    new DragMessages(owner);
}
