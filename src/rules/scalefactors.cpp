/*
 * Checks a scale factor setting entry by entry; the first entry that is no number in range rejects
 * the whole value.
 */
#include "scalefactors.h"

#include <QList>
#include <QString>

bool UsableScaleFactors(QStringView value)
{
    // Empty parts are skipped, so an empty value is never tested and counts as usable.
    for (QStringView entry : value.split(u';', Qt::SkipEmptyParts)) {
        if (const qsizetype named = entry.indexOf(u'='); named >= 0)
            entry = entry.sliced(named + 1);
        bool number = false;
        // NaN fails both comparisons.
        const double factor = entry.trimmed().toDouble(&number);
        if (!number || !(factor >= MinScaleFactor && factor <= MaxScaleFactor))
            return false;
    }
    return true;
}
