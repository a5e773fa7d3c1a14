#pragma once

#include "uKivrel.h"

#include <memory>
#include <messagebox.h>
#include <QTest>
#include <tapplication.h>
#include <tbitbtn.h>
#include <tlistbox.h>

// Runs a test suite with the application object that every program of the platform has.
#define KIVREL_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// A form made as the application object makes it, owned by the test.
inline std::unique_ptr<TForm1> createForm()
{
    auto form = std::make_unique<TForm1>();
    form->AfterConstruction();
    return form;
}

// Answers every message box as soon as it shows, and counts them, for as long as it lives.
class MessageCounter
{
public:
    MessageCounter()
    {
        MessageBox::SetAnswerer([this](MessageBox& box) {
            ++count;
            box.accept();
        });
    }
    ~MessageCounter() { MessageBox::SetAnswerer({}); }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;

    int count = 0;
};

inline QStringList lines(TListBox* list)
{
    QStringList result;
    for (int i = 0; i < list->Items().Count(); ++i)
        result.append(list->Items()[i]);
    return result;
}

inline QStringList numberLines(const std::vector<std::int32_t>& numbers)
{
    QStringList result;
    for (std::int32_t number : numbers)
        result.append(QString::number(number));
    return result;
}
