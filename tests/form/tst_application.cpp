/*
 * Checks the application object around the form: its title, the show request it takes out of the
 * command line, errors that escape an event handler, the help context of a button, and the run of
 * the main form. Tests that need only a window build one with createForm(), whereas the last one
 * goes through Application and the global Form1. The message box's answerer outlives a single
 * test, so it is taken out again after each.
 */
#include "formfixture.h"

#include <new>
#include <platform/messagebox.h>
#include <QSignalSpy>
#include <QTimer>
#include <runtime/exception.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void titleNamesTheApplicationButNotTheWindow();
    void showRequestIsTakenFromTheArguments_data();
    void showRequestIsTakenFromTheArguments();
    void escapedErrorIsShownAndTheProgramGoesOn_data();
    void escapedErrorIsShownAndTheProgramGoesOn();
    void helpContextTakesOverTheHelpButton();
    void mainFormRunsUntilItCloses();
};

// Runs after each test function and each data row. The answerer set in
// escapedErrorIsShownAndTheProgramGoesOn() captures that function's locals by reference, so one
// left in place would reach variables that are gone.
void TestApplication::cleanup()
{
    MessageBox::SetAnswerer({});
}

void TestApplication::titleNamesTheApplicationButNotTheWindow()
{
    QCOMPARE(Application->Title(), u"Tst_application"_s);
    QCOMPARE(QCoreApplication::applicationName(), Application->Title());
    auto form = createForm();
    form->show();
    // The native window behind windowHandle() comes with show(), hence the check after it; neither
    // title may carry the application's name.
    QCOMPARE(form->windowTitle(), u"Kivrel (V1.0)"_s);
    QCOMPARE(form->windowHandle()->title(), u"Kivrel (V1.0)"_s);
}

void TestApplication::showRequestIsTakenFromTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("none") << QStringList { u"kivrel"_s } << int(TApplication::ShowNormal)
                          << QStringList { u"kivrel"_s };
    QTest::newRow("maximised") << QStringList { u"kivrel"_s, u"-showcmd"_s, u"maximized"_s }
                               << int(TApplication::ShowMaximized) << QStringList { u"kivrel"_s };
    // The option and its value go and the rest close up in order: the five arguments kivrel -x
    // -showcmd minnoactive y become the three kivrel -x y.
    QTest::newRow("minimised without activation, among other arguments")
        << QStringList { u"kivrel"_s, u"-x"_s, u"-showcmd"_s, u"minnoactive"_s, u"y"_s }
        << int(TApplication::ShowMinNoActive) << QStringList { u"kivrel"_s, u"-x"_s, u"y"_s };
    // A value that is not recognised is still removed together with its option.
    QTest::newRow("an unknown request shows normally")
        << QStringList { u"kivrel"_s, u"-showcmd"_s, u"sideways"_s }
        << int(TApplication::ShowNormal) << QStringList { u"kivrel"_s };
    QTest::newRow("the option without a value is left alone")
        << QStringList { u"kivrel"_s, u"-showcmd"_s } << int(TApplication::ShowNormal)
        << QStringList { u"kivrel"_s, u"-showcmd"_s };
}

void TestApplication::showRequestIsTakenFromTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, left);
    QList<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        storage.append(argument.toUtf8());
    // The pointers lead into the byte arrays in storage, so storage must outlive argv and stay
    // unchanged from here on.
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    // argc does not count this closing null. The last check wants it right after the remaining
    // arguments, at argv[1] when only the program name is left.
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    QCOMPARE(int(TApplication::TakeShowRequest(argc, argv.data())), request);
    QStringList remaining;
    for (int i = 0; i < argc; ++i)
        remaining.append(QString::fromUtf8(argv[i]));
    QCOMPARE(remaining, left);
    QCOMPARE(argv[argc], nullptr);
}

void TestApplication::escapedErrorIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("the platform's error") << 0 << u"Zeile kann nicht eingefügt werden"_s;
    // This text and the one for "anything else" do not come from the thrown value, unlike those of
    // the other two rows.
    QTest::newRow("out of memory") << 1 << u"Zu wenig Arbeitsspeicher"_s;
    QTest::newRow("a standard error") << 2 << u"Ungültiger Wert"_s;
    QTest::newRow("anything else") << 3 << u"Unbekannter Fehler"_s;
}

void TestApplication::escapedErrorIsShownAndTheProgramGoesOn()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    auto form = createForm();
    form->show();
    // A handler of the program's own that fails, on a button of the form.
    TBitBtn* button = form->BitBtnErzeugen;
    // Cuts off the form's own handler, so that a click runs only the failing one.
    disconnect(button, &TBitBtn::OnClick, nullptr, nullptr);
    int calls = 0;
    connect(button, &TBitBtn::OnClick, form.get(), [&] {
        ++calls;
        switch (error) {
        case 0:
            throw Exception(u"Zeile kann nicht eingefügt werden"_s);
        case 1:
            throw std::bad_alloc();
        case 2:
            throw std::invalid_argument("Ungültiger Wert");
        default:
            throw 42;
        }
    });
    QStringList shown;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        shown.append(box.windowTitle() + u": "_s + box.Text());
        box.accept();
    });
    // Two clicks by different ways, mouse and Return: the second gets through only if the first
    // error left the button and the event handling working.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(calls, 2);
    const QString expected = u"Tst_application: "_s + text;
    QCOMPARE(shown, QStringList({ expected, expected }));
    QVERIFY(form->isVisible());
}

void TestApplication::helpContextTakesOverTheHelpButton()
{
    auto form = createForm();
    form->show();
    const MessageCounter messages;
    QSignalSpy help(Application, &TApplication::OnHelp);
    QVERIFY(help.isValid());

    // No control has a help context: the information handler runs.
    QTest::mouseClick(form->BitBtnInformation, Qt::LeftButton);
    QCOMPARE(messages.count, 1);
    QCOMPARE(help.count(), 0);

    // A context on a parent is found and opens help in place of the handler.
    form->setProperty("HelpContext", 17);
    QTest::mouseClick(form->BitBtnInformation, Qt::LeftButton);
    QCOMPARE(messages.count, 1);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 17);
    // Other kinds do not look for help.
    QTest::mouseClick(form->BitBtnErzeugen, Qt::LeftButton);
    // Ten lines show that this button's own handler ran although the form still has its help
    // context.
    QCOMPARE(form->LstBoxUnsortiert->Items().Count(), 10);
    QCOMPARE(help.count(), 1);
}

void TestApplication::mainFormRunsUntilItCloses()
{
    // Holds only while no earlier test has made a main form, and createForm() must not make one
    // either.
    QVERIFY(!Application->MainForm());
    Application->CreateForm(Form1);
    QCOMPARE(Application->MainForm(), Form1);
    // The form has been through its OnCreate before it is shown.
    QCOMPARE(Form1->Numbers().size(), std::size_t(10));
    QVERIFY(!Form1->isVisible());

    bool shownWhileRunning = false;
    // Set up before Run(), which returns only after the form has closed: the zero timer fires once
    // the event loop turns, notes the visibility and clicks close.
    QTimer::singleShot(0, Form1, [&] {
        shownWhileRunning = Form1->isVisible();
        Form1->BitBtnSchliessen->click();
    });
    Application->Run();
    QVERIFY(shownWhileRunning);
    QVERIFY(!Form1->isVisible());
}

KIVREL_TEST_MAIN(TestApplication)
#include "tst_application.moc"
