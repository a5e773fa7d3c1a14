#pragma once

#include <exception>
#include <QByteArray>
#include <QString>
#include <utility>

// The error that the platform's own operations raise; the application object shows its message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : message(std::move(message))
        , utf8(this->message.toUtf8())
    { }
    const QString& Message() const noexcept { return message; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString message;
    QByteArray utf8;
};
