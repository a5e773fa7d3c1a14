/*
 * Checks the information text, the message box that shows it, and a run of the application from
 * creating its main form to closing it. The message test makes a form of its own for each data
 * row, while the run test goes through the global Application and Form1 and needs that no main
 * form has been set before. Message boxes are answered by a callback that has to be installed
 * before the click that opens them.
 */
#include "formfixture.h"

#include <platform/forms/messagebox.h>
#include <QTimer>

using namespace Qt::StringLiterals;

// TForm1 as the application's main form: its information message, and its run.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void informationTextHasTenLinesJoinedByCarriageReturns();
    void informationIsShownInEveryStateAndChangesNothing_data();
    void informationIsShownInEveryStateAndChangesNothing();
    void runsAsTheMainFormUntilItsCloseButton();
};

void TestMainForm::cleanup()
{
    // Qt Test calls this after each test function and data row, even one that failed early. The
    // answerer refers to locals of the test that installed it, so it must not outlive that test.
    MessageBox::setAnswerer({});
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

void TestMainForm::informationTextHasTenLinesJoinedByCarriageReturns()
{
    const QString& text = TForm1::InformationText;
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!text.endsWith(u'\r'));
    // Two carriage returns in a row give an empty entry, which is how the blank lines are counted
    // among the ten.
    QCOMPARE(text.split(u'\r'),
        QStringList({ u"Kivrel (V1.0)"_s,
            u"Demonstrationsprogramm zum Kivrel-Sortieralgorithmus."_s, {},
            u"Das Kivrel-Team, 2026"_s, {}, u"Dieses Programm ist Freeware."_s,
            u"Es darf für private Zwecke frei kopiert"_s,
            u"und unverändert weitergegeben werden."_s, {}, u"Kontakt: kivrel@example.org"_s }));
    // Collects the characters above 127 in text order: ü from "für", then ä from "unverändert".
    // Text decoded with the wrong encoding would give other characters here.
    QString beyondAscii;
    for (QChar c : text)
        if (c.unicode() > 127)
            beyondAscii += c;
    QCOMPARE(beyondAscii, u"üä"_s);
}

void TestMainForm::informationIsShownInEveryStateAndChangesNothing_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("start") << 0;
    QTest::newRow("drawn") << 1;
    QTest::newRow("sorted") << 2;
}

void TestMainForm::informationIsShownInEveryStateAndChangesNothing()
{
    QFETCH(int, clicks);
    auto form = createForm();
    form->show();
    // Even steps click BitBtnErzeugen and odd ones BitBtnKivrel, so 2 clicks generate and then
    // sort.
    for (int i = 0; i < clicks; ++i)
        (i % 2 ? form->BitBtnKivrel : form->BitBtnErzeugen)->click();
    const auto numbers = form->Numbers();
    const QStringList unsorted = lines(form->LstBoxUnsortiert);
    const QStringList sorted = lines(form->LstBoxSortiert);
    const bool generate = form->BitBtnErzeugen->isEnabled();

    int shown = 0;
    MessageBox::setAnswerer([&](MessageBox& box) {
        ++shown;
        QCOMPARE(box.windowTitle(), u"Informationen"_s);
        QCOMPARE(box.Text(), TForm1::InformationText);
        box.accept();
    });
    QTest::mouseClick(form->BitBtnInformation, Qt::LeftButton);
    QCOMPARE(shown, 1);
    QCOMPARE(form->Numbers(), numbers);
    QCOMPARE(lines(form->LstBoxUnsortiert), unsorted);
    QCOMPARE(lines(form->LstBoxSortiert), sorted);
    QCOMPARE(form->BitBtnErzeugen->isEnabled(), generate);
    // Exactly one of the two buttons is enabled in each of these states.
    QCOMPARE(form->BitBtnKivrel->isEnabled(), !generate);
}

void TestMainForm::runsAsTheMainFormUntilItsCloseButton()
{
    QVERIFY(!Application->MainForm());
    Application->CreateForm(Form1);
    QCOMPARE(Application->MainForm(), Form1);
    // The form has been through its OnCreate before it is shown.
    QCOMPARE(Form1->Numbers(), std::vector<std::int32_t>(10, 0));
    QVERIFY(!Form1->isVisible());

    bool shownWhileRunning = false;
    QString windowTitle;
    // The timer is started before Run() but fires only once events are processed, so its handler
    // sees the form while the application runs. The click on the close button there is what lets
    // Run() return.
    QTimer running;
    running.setSingleShot(true);
    connect(&running, &QTimer::timeout, Form1, [&] {
        shownWhileRunning = Form1->isVisible();
        windowTitle = Form1->windowHandle()->title();
        Form1->BitBtnSchliessen->click();
    });
    running.start(0);
    Application->Run();
    QVERIFY(shownWhileRunning);
    QVERIFY(!Form1->isVisible());
    // The window has the form's caption; the application's title is the executable's name.
    QCOMPARE(windowTitle, u"Kivrel (V1.0)"_s);
    QCOMPARE(Application->Title(), u"Tst_mainform"_s);
}

KIVREL_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
