#pragma once

#include <functional>
#include <QDialog>
#include <QStyle>

// The modal message window of the platform: an icon, the text, one "OK" button. Enter, Esc, the
// button and the close box dismiss it; Ctrl+C copies it as plain text.
class MessageBox : public QDialog
{
    Q_OBJECT

public:
    MessageBox(const QString& text, const QString& caption, QStyle::StandardPixmap icon,
        QWidget* parent = nullptr);

    // Shows the message and returns once it is dismissed.
    static void Show(const QString& text, const QString& caption, QStyle::StandardPixmap icon);

    // The one seam for tests: when set, it receives each message box, shown and modal, in place of
    // the local event loop, and must dismiss it.
    using Answerer = std::function<void(MessageBox&)>;
    static void setAnswerer(Answerer answerer);

    QString Text() const { return text; }

    // The icon is the system's, at this size.
    static constexpr int IconSize = 32;

protected:
    void reject() override;

private:
    void copyToClipboard();

    QString text;
};
