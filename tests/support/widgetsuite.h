#pragma once

#include <platform/application/tapplication.h>
#include <platform/forms/messagebox.h>
#include <QApplication>
#include <QTest>

// What every widget suite shares: the application object that every program of the platform
// has, an answer to each message box, and the check that a test leaves no window behind.

// Runs a test suite with the application object.
#define KIVREL_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The top-level windows that exist beside the main form, which the application object owns
// until it ends.
inline QWidgetList windowsBesideTheMainForm()
{
    QWidgetList windows = QApplication::topLevelWidgets();
    windows.removeAll(Application->MainForm());
    return windows;
}

// For a suite's cleanup(): no top-level window may outlive its test.
#define KIVREL_VERIFY_NO_WINDOW_LEFT() QTRY_VERIFY(windowsBesideTheMainForm().isEmpty())

// Answers every message box as soon as it shows, counts them and keeps what the last one said,
// for as long as it lives.
class MessageCounter
{
public:
    MessageCounter()
    {
        MessageBox::setAnswerer([this](MessageBox& box) {
            ++count;
            caption = box.windowTitle();
            text = box.Text();
            box.accept();
        });
    }
    ~MessageCounter() { MessageBox::setAnswerer({}); }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;

    int count = 0;
    QString caption;
    QString text;
};
