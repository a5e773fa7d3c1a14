/*
 * Recases the stem of a file name as a title: "kIVREL.old.exe" gives "Kivrel", ".exe" an empty
 * title.
 */
#include "applicationtitle.h"

QString ApplicationTitle(const QString& executableFileName)
{
    QString stem = executableFileName.section(u'.', 0, 0);
    if (stem.isEmpty())
        return stem;
    return stem.left(1).toUpper() + stem.mid(1).toLower();
}
