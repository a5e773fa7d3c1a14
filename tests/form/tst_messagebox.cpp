/*
 * Checks the program's message box through the main form and on its own: its text, look, modality,
 * ways of being dismissed, clipboard copy and line wrapping. Opening a box blocks until it is
 * dismissed, so a test that opens one first installs an answerer, a callback that gets the open
 * box, inspects it and closes it. Results come back through captured locals, which the test reads
 * once the opening call has returned. The answerer is shared static state, so it is cleared after
 * every test.
 */
#include "formfixture.h"

#include <platform/messagebox.h>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Null unless the box has exactly one push button, so finding the button also proves that there is
// no second one.
QPushButton* okButton(MessageBox& box)
{
    const auto buttons = box.findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

QLabel* messageLabel(MessageBox& box)
{
    return box.findChild<QLabel*>(u"Message"_s);
}

} // namespace

// Qt Test runs the private slots as tests, feeding each from its _data twin where there is one,
// and calls cleanup() after every data row, even a failed one.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void informationTextHasTenLinesJoinedByCarriageReturns();
    void informationIsShownInEveryStateAndChangesNothing_data();
    void informationIsShownInEveryStateAndChangesNothing();
    void looksAsTheInformationMessage();
    void dismissedBy_data();
    void dismissedBy();
    void blocksTheMainWindow();
    void copiesItselfAsPlainText();
    void wrapsLongLinesAtHalfTheScreenWidth();
};

void TestMessageBox::cleanup()
{
    // The answerers capture locals of the finished test by reference, so none may outlive it.
    MessageBox::SetAnswerer({});
    // By now the test's own forms and boxes have gone out of scope, so a window still listed here
    // has leaked.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMessageBox::informationTextHasTenLinesJoinedByCarriageReturns()
{
    const QString& text = TForm1::InformationText;
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!text.endsWith(u'\r'));
    // Splitting keeps empty parts, so each {} stands for a blank line: ten entries, nine carriage
    // returns.
    QCOMPARE(text.split(u'\r'),
        QStringList({ u"Kivrel (V1.0)"_s,
            u"Demonstrationsprogramm zum Kivrel-Sortieralgorithmus."_s, {},
            u"Das Kivrel-Team, 2026"_s, {}, u"Dieses Programm ist Freeware."_s,
            u"Es darf für private Zwecke frei kopiert"_s,
            u"und unverändert weitergegeben werden."_s, {}, u"Kontakt: kivrel@example.org"_s }));
    // Collects the non-ASCII characters in order of appearance, ü from "für" and then ä from
    // "unverändert". Text decoded with the wrong encoding would yield other or more characters.
    QString beyondAscii;
    for (QChar c : text)
        if (c.unicode() > 127)
            beyondAscii += c;
    QCOMPARE(beyondAscii, u"üä"_s);
}

void TestMessageBox::informationIsShownInEveryStateAndChangesNothing_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("start") << 0;
    QTest::newRow("drawn") << 1;
    QTest::newRow("sorted") << 2;
}

void TestMessageBox::informationIsShownInEveryStateAndChangesNothing()
{
    QFETCH(int, clicks);
    auto form = createForm();
    form->show();
    // Even steps generate and odd steps sort: 0 clicks leave the form as created, 1 draws the
    // numbers, 2 draws and then sorts them.
    for (int i = 0; i < clicks; ++i)
        (i % 2 ? form->BitBtnKivrel : form->BitBtnErzeugen)->click();
    // Snapshot taken before the message opens, to be compared after it has closed.
    const auto numbers = form->Numbers();
    const QStringList unsorted = lines(form->LstBoxUnsortiert);
    const QStringList sorted = lines(form->LstBoxSortiert);
    const bool generate = form->BitBtnErzeugen->isEnabled();

    int shown = 0;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        // Counted before the checks, because a failing QCOMPARE returns from the lambda at once.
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
    // Exactly one of the two buttons is enabled in each of the three states.
    QCOMPARE(form->BitBtnKivrel->isEnabled(), !generate);
}

void TestMessageBox::looksAsTheInformationMessage()
{
    auto form = createForm();
    form->show();
    MessageBox::SetAnswerer([&](MessageBox& box) {
        QVERIFY(box.isModal());
        QCOMPARE(box.windowModality(), Qt::ApplicationModal);
        QPushButton* ok = okButton(box);
        QVERIFY(ok);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        // Lone carriage returns break the lines on screen.
        QLabel* message = messageLabel(box);
        QVERIFY(message);
        // The label holds line feeds where InformationText has carriage returns; index 6 is the
        // seventh line, blank ones included.
        QCOMPARE(message->text().split(u'\n').size(), 10);
        QCOMPARE(message->text().split(u'\n').at(6), u"Es darf für private Zwecke frei kopiert"_s);
        // The icon sits left of the text, 32 by 32.
        QLabel* icon = nullptr;
        // A label without a picture returns a null pixmap, which is how the text label is passed
        // over.
        for (QLabel* label : box.findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                icon = label;
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        QVERIFY(icon->geometry().right() < message->geometry().left());
        // The system's message font, not the main window's.
        QCOMPARE(box.font(), QApplication::font("QMessageBox"));
        QVERIFY(box.font() != form->font());
        // Centred on the screen, frame and all.
        const QPoint centre = box.screen()->availableGeometry().center();
        // Retried because the window system may place and frame the window late; one pixel of
        // slack absorbs the rounding of centres.
        QTRY_VERIFY(qAbs(box.frameGeometry().center().x() - centre.x()) <= 1
            && qAbs(box.frameGeometry().center().y() - centre.y()) <= 1);
        // Without a visible frame the check above could not tell centring the frame from centring
        // the contents.
        QVERIFY(box.frameGeometry() != box.geometry());
        box.accept();
    });
    form->BitBtnInformation->click();
}

void TestMessageBox::dismissedBy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("the OK button") << u"click"_s;
    QTest::newRow("the close box") << u"close"_s;
}

void TestMessageBox::dismissedBy()
{
    QFETCH(QString, how);
    bool dismissed = false;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        // Input is sent only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (how == u"Return"_s)
            QTest::keyClick(&box, Qt::Key_Return);
        else if (how == u"Enter"_s)
            QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == u"Esc"_s)
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (how == u"click"_s)
            QTest::mouseClick(okButton(box), Qt::LeftButton);
        else
            box.close();
        // Read while still inside the answerer, so it shows that the input itself closed the box.
        // It stays false if no box ever appears.
        dismissed = !box.isVisible();
    });
    MessageBox::Show(TForm1::InformationText, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(dismissed);
}

void TestMessageBox::blocksTheMainWindow()
{
    auto form = createForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Through the window system, where modality takes effect.
    const auto clickGenerate = [&] {
        QTest::mouseClick(
            form->windowHandle(), Qt::LeftButton, {}, form->BitBtnErzeugen->geometry().center());
    };
    MessageBox::SetAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Sent while the message is still open; the checks after it closes show whether the click
        // got through.
        clickGenerate();
        box.accept();
    });
    form->BitBtnInformation->click();
    QVERIFY2(form->BitBtnErzeugen->isEnabled(), "the click on the main window was blocked");
    QCOMPARE(form->LstBoxUnsortiert->Items().Count(), 0);
    // The same click without the message draws.
    clickGenerate();
    // Proves that the click position does hit the button; otherwise a click that misses would pass
    // for a blocked one.
    QCOMPARE(form->LstBoxUnsortiert->Items().Count(), 10);
}

void TestMessageBox::copiesItselfAsPlainText()
{
    // Text left over from earlier must not satisfy the comparison at the end.
    QGuiApplication::clipboard()->clear();
    MessageBox::SetAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(box.isVisible(), "copying does not dismiss the message");
        box.accept();
    });
    MessageBox::Show(TForm1::InformationText, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    const QByteArray rule(27, '-');
    // CR LF separates the parts of the copy, while the message's own line breaks stay lone
    // carriage returns. The bytes \xc3\xbc and \xc3\xa4 are ü and ä in UTF-8; a hex escape runs on
    // through any hex digits, which works here because "r" and "n" follow.
    const QByteArray expected = rule + "\r\nInformationen\r\n" + rule + "\r\n"
        + "Kivrel (V1.0)\rDemonstrationsprogramm zum Kivrel-Sortieralgorithmus.\r\r"
          "Das Kivrel-Team, 2026\r\rDieses Programm ist Freeware.\r"
          "Es darf f\xc3\xbcr private Zwecke frei kopiert\r"
          "und unver\xc3\xa4ndert weitergegeben werden.\r\rKontakt: kivrel@example.org\r\n"
        + rule + "\r\nOK   \r\n" + rule + "\r\n";
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), expected);
}

void TestMessageBox::wrapsLongLinesAtHalfTheScreenWidth()
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // 80 words of 9 letters and 79 spaces make 799 characters without a break, meant to be far
    // wider than half the screen.
    const QString longLine = QStringList(80, u"Sortieren"_s).join(u' ');
    MessageBox wide(longLine, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QLabel* message = messageLabel(wide);
    QVERIFY(message->wordWrap());
    // The box is never shown, so the label must have its final width as soon as the constructor is
    // done.
    QCOMPARE(message->width(), half);

    // The counterpart: a text that fits must not have wrapping turned on.
    MessageBox narrow(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(!messageLabel(narrow)->wordWrap());
}

KIVREL_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
