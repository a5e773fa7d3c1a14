#include "smallformsuite.h"

#include <new>
#include <platform/forms/messagedlg.h>
#include <QLocale>
#include <QSignalSpy>
#include <QTimer>
#include <runtime/exception.h>
#include <runtime/runtime.h>
#include <stdexcept>

// The application object with the small form: its title, the errors that escape a handler,
// help, and the main form's run.
class TestApplication : public SmallFormSuite
{
    Q_OBJECT

private slots:
    void titleIsTheExecutablesNameButNotTheWindows();
    void textsAreGermanWhateverTheProcessLocale();
    void escapedErrorIsShownAndTheProgramGoesOn_data();
    void escapedErrorIsShownAndTheProgramGoesOn();
    void helpContextTakesOverTheHelpButton();
    void mainFormRunsUntilItCloses();
#ifdef Q_OS_WIN
    void loadsPluginsFromItsOwnFolderAlone();
#endif
};

void TestApplication::titleIsTheExecutablesNameButNotTheWindows()
{
    QCOMPARE(Application->Title(), u"Tst_application"_s);
    QCOMPARE(QCoreApplication::applicationName(), Application->Title());
    form->show();
    QCOMPARE(form->windowHandle()->title(), u"Obstkorb"_s);
}

// The suite runs with LANG=C: assistive technology still learns that the texts are German, and
// numbers are written as they were.
void TestApplication::textsAreGermanWhateverTheProcessLocale()
{
    QCOMPARE(QLocale::system().name(), u"C"_s);
    QCOMPARE(QLocale().name(), u"de_DE"_s);
    QCOMPARE(form->locale().name(), u"de_DE"_s);
    QCOMPARE(IntToStr(1234567), u"1234567"_s);
    QCOMPARE(IntToStr(-100), u"-100"_s);
}

void TestApplication::escapedErrorIsShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("the platform's error") << 0 << u"Zeile kann nicht eingefügt werden"_s;
    QTest::newRow("out of memory") << 1 << u"Zu wenig Arbeitsspeicher"_s;
    QTest::newRow("a standard error") << 2 << u"Ungültiger Wert"_s;
    QTest::newRow("anything else") << 3 << u"Unbekannter Fehler"_s;
}

void TestApplication::escapedErrorIsShownAndTheProgramGoesOn()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    showActive(*form);
    // A handler of the program's own that fails, beside the one that logs the click.
    connect(form->Sortieren, &TBitBtn::OnClick, form.get(), [&] {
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
    MessageBox::setAnswerer([&](MessageBox& box) {
        shown.append(box.windowTitle() + u": "_s + box.Text());
        QCOMPARE(iconLabel(box)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            standardIcon(box, QStyle::SP_MessageBoxCritical));
        box.accept();
    });
    QTest::mouseClick(form->Sortieren, Qt::LeftButton);
    QTest::keyClick(form->Sortieren, Qt::Key_Return);
    QCOMPARE(form->log, QStringList({ u"Sortieren"_s, u"Sortieren"_s }));
    const QString expected = u"Tst_application: "_s + text;
    QCOMPARE(shown, QStringList({ expected, expected }));
    QVERIFY(form->isVisible());
}

void TestApplication::helpContextTakesOverTheHelpButton()
{
    showActive(*form);
    QSignalSpy help(Application, &TApplication::OnHelp);
    QVERIFY(help.isValid());

    // No control has a help context: the button's handler runs.
    QTest::mouseClick(form->Hilfe, Qt::LeftButton);
    QCOMPARE(form->log, QStringList { u"Hilfe"_s });
    QCOMPARE(help.count(), 0);

    // A context on a parent is found and opens help in place of the handler.
    form->setProperty("HelpContext", 17);
    QTest::mouseClick(form->Hilfe, Qt::LeftButton);
    QCOMPARE(form->log, QStringList { u"Hilfe"_s });
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 17);
    // The button's own context comes before its parent's.
    form->Hilfe->setProperty("HelpContext", 23);
    QTest::mouseClick(form->Hilfe, Qt::LeftButton);
    QCOMPARE(form->log, QStringList { u"Hilfe"_s });
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(1).at(0).toInt(), 23);
    // Other kinds do not look for help.
    QTest::mouseClick(form->Sortieren, Qt::LeftButton);
    QCOMPARE(form->log, QStringList({ u"Hilfe"_s, u"Sortieren"_s }));
    QCOMPARE(help.count(), 2);
}

void TestApplication::mainFormRunsUntilItCloses()
{
    SmallForm* mainForm = nullptr;
    QVERIFY(!Application->MainForm());
    Application->CreateForm(mainForm);
    QCOMPARE(Application->MainForm(), mainForm);
    // The form has been through its OnCreate before it is shown.
    QVERIFY(mainForm->created);
    QVERIFY(!mainForm->isVisible());

    bool shownWhileRunning = false;
    QTimer running;
    running.setSingleShot(true);
    connect(&running, &QTimer::timeout, mainForm, [&] {
        shownWhileRunning = mainForm->isVisible();
        mainForm->Schliessen->click();
    });
    running.start(0);
    Application->Run();
    QVERIFY(shownWhileRunning);
    QVERIFY(!mainForm->isVisible());
    QCOMPARE(mainForm->log, QStringList { u"closed"_s });
}

#ifdef Q_OS_WIN
// Qt for Windows is linked in with its plugins: no folder but the program's own is searched for
// more, not Qt's install folder, which need not be the user's.
void TestApplication::loadsPluginsFromItsOwnFolderAlone()
{
    QCOMPARE(
        QCoreApplication::libraryPaths(), QStringList { QCoreApplication::applicationDirPath() });
}
#endif

KIVREL_TEST_MAIN(TestApplication)
#include "tst_application.moc"
