#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type that reach the objects it is installed on.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type)
        : type(type)
    { }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        count += event->type() == type;
        return false;
    }

    int count = 0;

private:
    QEvent::Type type;
};
