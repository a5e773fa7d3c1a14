#pragma once

#include <functional>
#include <QStringList>

// The classic list's type-ahead search: characters typed less than a pause apart, measured from
// the last key, build one search text, and the first line from the top that begins with it, in
// either case, is the one to select. Backspace takes back the last character; an empty search
// text finds the first line.
class TypeAhead
{
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // Characters typed less than this apart build one search text.
    static constexpr qint64 Pause = 500;

    // On the system's monotonic clock.
    TypeAhead();

    // Replaceable so that tests need not wait for pauses.
    void setClock(Clock newClock) { clock = std::move(newClock); }

    // Adds the typed text to the search text, or takes back its last character where the typed
    // text is empty, and returns the line found among the given ones, -1 where none begins with
    // the search text (the selection stays).
    qsizetype Type(const QString& typed, const QStringList& lines);

private:
    Clock clock;
    QString text;
    qint64 lastKey = 0;
};
