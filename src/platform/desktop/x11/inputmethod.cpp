#include <platform/desktop/processsetup.h>
#include <QByteArray>
#include <QtGlobal>

// There is no text input, so no input method to load, unless the user has chosen one.
void LoadNoInputMethodUnlessChosen()
{
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
}
