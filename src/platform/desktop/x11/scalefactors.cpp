#include <platform/desktop/processsetup.h>
#include <platform/desktop/startmessages.h>
#include <platform/kernel/stockstrings.h>
#include <QString>
#include <rules/scalefactors.h>

// A factor out of range gives no window, or one of a pixel or wider than X11 can place; the
// screen's own factor serves instead, and the user is told.
void DropUnusableScaleFactors()
{
    for (const char* variable : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS" }) {
        const QString value = qEnvironmentVariable(variable);
        if (UsableScaleFactors(value))
            continue;
        qunsetenv(variable);
        AddStartMessage(
            StockStrings::UnusableScaleFactor.arg(QString::fromLatin1(variable), value));
    }
}
