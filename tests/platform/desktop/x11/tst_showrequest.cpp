/*
 * Checks that TakeShowRequest reads the request from a C-style argument vector and removes it from
 * there. Each row gives the arguments, the request expected and the arguments left over; the test
 * builds argc and argv from the first, makes the call and compares what argc and argv then hold
 * with the last.
 */
#include <platform/desktop/showrequest.h>
#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

// The show request of an X11 desktop's start: "-showcmd" and its value, taken out of the
// arguments that the rest of the program sees.
class TestShowRequest : public QObject
{
    Q_OBJECT

private slots:
    void showRequestIsTakenFromTheArguments_data();
    void showRequestIsTakenFromTheArguments();
};

void TestShowRequest::showRequestIsTakenFromTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("none") << QStringList { u"kivrel"_s } << int(ShowRequest::Normal)
                          << QStringList { u"kivrel"_s };
    QTest::newRow("maximised") << QStringList { u"kivrel"_s, u"-showcmd"_s, u"maximized"_s }
                               << int(ShowRequest::Maximized) << QStringList { u"kivrel"_s };
    QTest::newRow("minimised without activation, among other arguments")
        << QStringList { u"kivrel"_s, u"-x"_s, u"-showcmd"_s, u"minnoactive"_s, u"y"_s }
        << int(ShowRequest::MinNoActive) << QStringList { u"kivrel"_s, u"-x"_s, u"y"_s };
    // The unknown value still goes along with its option: only the program's name is left.
    QTest::newRow("an unknown request shows normally") << QStringList { u"kivrel"_s, u"-showcmd"_s,
        u"sideways"_s } << int(ShowRequest::Normal) << QStringList { u"kivrel"_s };
    QTest::newRow("the option without a value is left alone") << QStringList { u"kivrel"_s,
        u"-showcmd"_s } << int(ShowRequest::Normal) << QStringList { u"kivrel"_s, u"-showcmd"_s };
}

void TestShowRequest::showRequestIsTakenFromTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, left);
    QList<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        storage.append(argument.toUtf8());
    // argv points into the bytes that storage owns, so storage must stay alive and unchanged until
    // the remaining arguments have been read back.
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    QCOMPARE(int(TakeShowRequest(argc, argv.data())), request);
    QStringList remaining;
    // argc is the count as the call left it: for the five arguments with minnoactive it must be 3,
    // with kivrel, -x and y before the null at argv[3].
    for (int i = 0; i < argc; ++i)
        remaining.append(QString::fromUtf8(argv[i]));
    QCOMPARE(remaining, left);
    QCOMPARE(argv[argc], nullptr);
}

QTEST_APPLESS_MAIN(TestShowRequest)
#include "tst_showrequest.moc"
