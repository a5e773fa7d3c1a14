/*
 * Keeps the search text from key to key and looks up the first line that begins with it.
 */
#include "typeahead.h"

#include <chrono>

namespace {

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TypeAhead::TypeAhead()
    : clock(steadyMilliseconds)
{ }

qsizetype TypeAhead::Type(const QString& typed, const QStringList& lines)
{
    const qint64 now = clock();
    // A gap of exactly Pause starts afresh: keys at 1000 and 1499 join, keys at 1000 and 1500 do
    // not.
    if (now - lastKey >= Pause)
        text.clear();
    lastKey = now;
    if (typed.isEmpty())
        text.chop(1);
    else
        text += typed;

    for (qsizetype row = 0; row < lines.size(); ++row) {
        if (lines.at(row).startsWith(text, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
