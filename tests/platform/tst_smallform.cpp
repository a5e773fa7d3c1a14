/*
 * Drives a small form with simulated keys and clicks and checks what follows: the logged clicks,
 * the focus, the list's selection and the messages shown. Each test, and each row of a table, gets
 * a fresh form from init(); cleanup() removes the message answerer, destroys the form and checks
 * for leftover windows. A test that expects a message first hands an answerer to
 * MessageBox::SetAnswerer(); it runs while the message is up, inspects the box and dismisses it,
 * whereupon the call that showed the message returns. The last tests turn to the application
 * object: its title, arguments, error messages, help and main form.
 */
#include "widgetsuite.h"

#include <new>
#include <platform/forms/messagedlg.h>
#include <platform/kernel/stockstrings.h>
#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlistbox.h>
#include <platform/widgets/tpanel.h>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <rules/messagecopytext.h>
#include <runtime/exception.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A form of the platform's own, built in code, in a large font. In creation and tab order: a
// default button (kind bkOK), two buttons that share the mnemonic S (the second of kind bkClose), a
// help button, a list and a panel. The form logs each click that reaches a handler by the button's
// name, and its closing.
class SmallForm : public TForm
{
public:
    SmallForm()
    {
        setWindowTitle(u"Obstkorb"_s);
        QFont large = font();
        // Differs from the 13 pixels that informationMessage() gives to messages, so a box that
        // took over the form's font would be noticed there.
        large.setPixelSize(17);
        setFont(large);
        resize(260, 140);
        // Qt appends each new child to the tab order, so moving these calls changes what the arrow
        // and Tab rows of keyboard_data() must expect.
        Weiter = button(TBitBtn::bkOK, u"&Weiter"_s, 8);
        Sortieren = button(TBitBtn::bkCustom, u"&Sortieren"_s, 40);
        // Without a caption of its own the button keeps the one that its kind brings.
        Schliessen = button(TBitBtn::bkClose, {}, 72);
        Hilfe = button(TBitBtn::bkHelp, u"&Hilfe"_s, 104);
        Liste = new TListBox(this);
        Liste->setObjectName(u"Liste"_s);
        Liste->setGeometry(8, 8, 80, 124);
        for (const QString& line : { u"Apfel"_s, u"Birne"_s, u"Kirsche"_s, u"Pflaume"_s })
            Liste->Items().Add(line);
        Panel = new TPanel(this);
        Panel->setObjectName(u"Panel"_s);
        Panel->setText(u"Obst"_s);
        Panel->setGeometry(96, 8, 60, 124);
        // Catches only an OnCreate that comes after this constructor; one sent from the base
        // class's constructor would find nothing connected and leave the flag false.
        connect(this, &TForm::OnCreate, this, [this] { created = true; });
        connect(this, &TForm::Closed, this, [this] { log.append(u"closed"_s); });
    }

    TBitBtn* Weiter;
    TBitBtn* Sortieren;
    TBitBtn* Schliessen;
    TBitBtn* Hilfe;
    TListBox* Liste;
    TPanel* Panel;
    QStringList log;
    bool created = false;

private:
    TBitBtn* button(TBitBtn::TBitBtnKind kind, const QString& caption, int top)
    {
        auto* button = new TBitBtn(this);
        button->setKind(kind);
        // Setting an empty caption would wipe the one from setKind(), and with it the object name
        // that is derived from it below.
        if (!caption.isEmpty())
            button->setText(caption);
        // The caption without its mnemonic mark and with ß spelt out, so "&Sortieren" gives
        // "Sortieren". The tables find the controls and read the log by these names, so the
        // caption has to be set before this line.
        button->setObjectName(QString(button->text()).remove(u'&').replace(u"ß"_s, u"ss"_s));
        button->setGeometry(164, top, 85, 24);
        // Connected before any handler that a test adds. Qt calls slots in the order of their
        // connection, so the click is logged even if a later handler throws.
        connect(
            button, &TBitBtn::OnClick, this, [this, button] { log.append(button->objectName()); });
        return button;
    }
};

// Gives null unless the box has exactly one push button, so a second button shows up as a failure
// in informationMessage() rather than being passed over.
QPushButton* okButton(MessageBox& box)
{
    const auto buttons = box.findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

QLabel* messageLabel(MessageBox& box)
{
    return box.findChild<QLabel*>(u"Message"_s);
}

// Tells the icon from the text by its pixmap, as both are labels; null if no label has one.
QLabel* iconLabel(MessageBox& box)
{
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            return label;
    }
    return nullptr;
}

// Renders the style's icon at the size used in the message box. The fixed pixel format matters
// because images in different formats compare as unequal even if they look the same; callers
// convert the box's pixmap likewise.
QImage standardIcon(const QWidget& widget, QStyle::StandardPixmap icon)
{
    return widget.style()
        ->standardIcon(icon, nullptr, &widget)
        .pixmap(MessageBox::IconSize, MessageBox::IconSize)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The platform's keyboard model, message seam and application object on a small form of its own.
class TestSmallForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyboard_data();
    void keyboard();
    void arrowsInTheListMoveItsSelection_data();
    void arrowsInTheListMoveItsSelection();
    void typeAheadSelectsInTheList();
    void glyphAndCaptionAreCentredAsAGroup_data();
    void glyphAndCaptionAreCentredAsAGroup();

    void informationMessage();
    void messageDismissedBy_data();
    void messageDismissedBy();
    void messageBlocksTheForm();
    void messageCopiesItselfAsPlainText();
    void messageWrapsLongLinesAtHalfTheScreenWidth();

    void titleIsTheExecutablesNameButNotTheWindows();
    void showRequestIsTakenFromTheArguments_data();
    void showRequestIsTakenFromTheArguments();
    void escapedErrorIsShownAndTheProgramGoesOn_data();
    void escapedErrorIsShownAndTheProgramGoesOn();
    void helpContextTakesOverTheHelpButton();
    void mainFormRunsUntilItCloses();

private:
    QString focusName() const;
    void showActive();

    // Made anew by init() and destroyed by cleanup(), so that log, focus and greyed controls do
    // not carry over between rows.
    std::unique_ptr<SmallForm> form;
};

void TestSmallForm::init()
{
    form = std::make_unique<SmallForm>();
    // Called from outside because it has to follow the whole constructor, including the
    // connections made at its end.
    form->AfterConstruction();
}

void TestSmallForm::cleanup()
{
    // The answerers capture locals of the test by reference. Those are gone by now, so an answerer
    // left in place would reach into dead variables at the next message.
    MessageBox::SetAnswerer({});
    // Must come before the check for leftover windows, as the form is a window itself.
    form.reset();
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

// Gives the focus in the words of the focusAfter column: an object name, "form" if the form itself
// holds it, or "none".
QString TestSmallForm::focusName() const
{
    const QWidget* focused = form->focusWidget();
    if (!focused)
        return u"none"_s;
    return focused == form.get() ? u"form"_s : focused->objectName();
}

// Shown and active in the top-left corner of the screen, away from its centre.
void TestSmallForm::showActive()
{
    // informationMessage() depends on this corner: only with the form off centre can it tell a box
    // centred on the screen from one centred on the form.
    form->move(form->screen()->availableGeometry().topLeft());
    form->show();
    form->activateWindow();
    // Activation is asynchronous, and focus and key handling depend on it, so the tests wait for
    // it here.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestSmallForm::keyboard_data()
{
    // The controls greyed after the focus is set: a greyed focused control hands it to the form.
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QString>("focus");
    // Keys as QKeySequence spells them, up to four.
    QTest::addColumn<QString>("keys");
    // The whole log in order, which may also hold "closed".
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("focusAfter");
    const QStringList none;
    const QStringList sort { u"Sortieren"_s };
    const QStringList next { u"Weiter"_s };

    QTest::newRow("a letter clicks the first of two buttons that carry it, the focus stays")
        << none << u"Weiter"_s << u"S"_s << sort << u"Weiter"_s;
    QTest::newRow("with Alt the same") << none << u"Hilfe"_s << u"Alt+S"_s << sort << u"Hilfe"_s;
    QTest::newRow("with Shift the same")
        << none << u"Weiter"_s << u"Shift+S"_s << sort << u"Weiter"_s;
    // With Sortieren greyed, S falls to Schliessen, which closes the form. The log then holds the
    // closing alone, without the button's name. The focus column goes unchecked here, since
    // keyboard() looks at the focus only while the form is visible.
    QTest::newRow("a greyed button leaves the letter to the next one that carries it")
        << sort << u"Weiter"_s << u"S"_s << QStringList { u"closed"_s } << u"Weiter"_s;
    QTest::newRow("Ctrl with the letter is no mnemonic")
        << none << u"Weiter"_s << u"Ctrl+S"_s << none << u"Weiter"_s;
    QTest::newRow("a letter that no button carries does nothing")
        << none << u"Weiter"_s << u"X, Alt+X"_s << none << u"Weiter"_s;
    // The list takes the plain S as a search, though no line begins with it, so the single click
    // in the log comes from Alt+S.
    QTest::newRow("in the list a letter searches, Alt+letter is the mnemonic")
        << none << u"Liste"_s << u"S, Alt+S"_s << sort << u"Liste"_s;

    QTest::newRow("Enter in the list clicks the default button")
        << none << u"Liste"_s << u"Return"_s << next << u"Liste"_s;
    QTest::newRow("Enter on the panel clicks the default button")
        << none << u"Panel"_s << u"Return"_s << next << u"Panel"_s;
    // The empty key string gives a sequence of no keys, so this row checks nothing but the effect
    // of greying.
    QTest::newRow("a greyed focused button hands the focus to the form")
        << sort << u"Sortieren"_s << QString() << none << u"form"_s;
    // Two keys, the main Return and the keypad's Enter, hence two clicks of Weiter in the log.
    QTest::newRow("Enter on the form clicks the default button")
        << sort << u"Sortieren"_s << u"Return, Enter"_s << next + next << u"form"_s;
    QTest::newRow("Enter clicks the focused button, not the default one")
        << none << u"Hilfe"_s << u"Return"_s << QStringList { u"Hilfe"_s } << u"Hilfe"_s;
    QTest::newRow("Enter clicks no greyed default button")
        << next << u"Liste"_s << u"Return"_s << none << u"Liste"_s;
    QTest::newRow("Enter with Shift, Ctrl or Alt clicks nothing")
        << none << u"Liste"_s << u"Shift+Return, Ctrl+Return, Alt+Return, Shift+Enter"_s << none
        << u"Liste"_s;
    QTest::newRow("modified Enter on a button clicks nothing either")
        << none << u"Hilfe"_s << u"Shift+Return, Ctrl+Return"_s << none << u"Hilfe"_s;

    // From Weiter, Right goes to Sortieren and Down to Schliessen.
    QTest::newRow("Right and Down move forward in tab order")
        << none << u"Weiter"_s << u"Right, Down"_s << none << u"Schliessen"_s;
    // From Weiter, Left wraps to Panel, the last control, and Up goes on to Liste.
    QTest::newRow("Left and Up move back, wrapping from the first control to the last")
        << none << u"Weiter"_s << u"Left, Up"_s << none << u"Liste"_s;
    QTest::newRow("forward from the last control wraps to the first")
        << none << u"Panel"_s << u"Right"_s << none << u"Weiter"_s;
    QTest::newRow("arrows pass over greyed controls")
        << QStringList { u"Sortieren"_s, u"Schliessen"_s } << u"Weiter"_s << u"Down"_s << none
        << u"Hilfe"_s;
    QTest::newRow("from the form the arrows do nothing")
        << sort << u"Sortieren"_s << u"Right, Down, Left, Up"_s << none << u"form"_s;
    QTest::newRow("arrows with a modifier do nothing")
        << none << u"Weiter"_s << u"Shift+Right, Ctrl+Down, Alt+Left"_s << none << u"Weiter"_s;
    // Four presses pass Sortieren, Schliessen and Hilfe and return to Weiter. If the list and the
    // panel took part, the fourth would end on the list.
    QTest::newRow("Tab goes among the buttons alone, wrapping")
        << none << u"Weiter"_s << u"Tab, Tab, Tab, Tab"_s << none << u"Weiter"_s;
}

void TestSmallForm::keyboard()
{
    QFETCH(QStringList, greyed);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicked);
    QFETCH(QString, focusAfter);
    showActive();
    auto* start = form->findChild<QWidget*>(focus);
    QVERIFY(start);
    // The focus has to be set before the greying, as a disabled widget does not accept it.
    start->setFocus(Qt::OtherFocusReason);
    for (const QString& name : greyed)
        form->findChild<QWidget*>(name)->setEnabled(false);

    // The sequence serves only as a parser for the table's text; each of its combinations is sent
    // as a key press of its own.
    const QKeySequence sequence = QKeySequence::fromString(keys);
    for (int i = 0; i < sequence.count(); ++i) {
        // Looked up again for each key, because the one before may have moved the focus. The form
        // stands in if no widget has it.
        QWidget* target = form->focusWidget() ? form->focusWidget() : form.get();
        QTest::keyClick(target, sequence[i].key(), sequence[i].keyboardModifiers());
    }
    QCOMPARE(form->log, clicked);
    if (form->isVisible())
        QCOMPARE(focusName(), focusAfter);
}

void TestSmallForm::arrowsInTheListMoveItsSelection_data()
{
    // Rows count from 0, so Apfel is 0, Birne 1, Kirsche 2 and Pflaume 3.
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("Right selects the next line") << 1 << Qt::Key_Right << 2;
    QTest::newRow("Left selects the previous line") << 2 << Qt::Key_Left << 1;
    QTest::newRow("Down as Right") << 1 << Qt::Key_Down << 2;
    QTest::newRow("Up as Left") << 2 << Qt::Key_Up << 1;
    QTest::newRow("Right at the last line stays") << 3 << Qt::Key_Right << 3;
    QTest::newRow("Left at the first line stays") << 0 << Qt::Key_Left << 0;
    QTest::newRow("End selects the last line") << 0 << Qt::Key_End << 3;
    QTest::newRow("Home selects the first line") << 2 << Qt::Key_Home << 0;
}

// The list keeps its own keys, also at its first and last line: the focus never leaves it.
void TestSmallForm::arrowsInTheListMoveItsSelection()
{
    QFETCH(int, row);
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    showActive();
    form->Liste->setFocus(Qt::OtherFocusReason);
    form->Liste->setCurrentRow(row);
    QTest::keyClick(form->Liste, key);
    QCOMPARE(form->Liste->currentRow(), selected);
    // The current row and the selection are separate states of the list, so both are checked.
    QVERIFY(form->Liste->item(selected)->isSelected());
    QCOMPARE(focusName(), u"Liste"_s);
    QCOMPARE(form->log, QStringList());
}

void TestSmallForm::typeAheadSelectsInTheList()
{
    showActive();
    TListBox* list = form->Liste;
    // The list's search reads this variable as its time, so time moves only where the test sets
    // it. Keys typed at the same value build up one search text; after a step of 1000 the next key
    // starts afresh.
    qint64 now = 0;
    list->SetSearchClock([&now] { return now; });
    // Below the lines, so that no line is current.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    QCOMPARE(focusName(), u"Liste"_s);
    QCOMPARE(list->currentRow(), -1);

    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(list->currentRow(), -1);
    // The step drops the X typed before. Otherwise the search text would be "xki", which no line
    // begins with, and Kirsche in row 2 would not be found.
    now = 1000;
    QTest::keyClicks(list, u"ki"_s);
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(list->item(2)->isSelected());
    // No match keeps the selection.
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(list->currentRow(), 2);
    // Drops the failed search in the same way, so that P alone is looked up and finds Pflaume in
    // row 3.
    now = 2000;
    QTest::keyClick(list, Qt::Key_P, Qt::ShiftModifier);
    QCOMPARE(list->currentRow(), 3);
    QTest::keyClick(list, Qt::Key_Backspace);
    // The search text held only the P; once Backspace has taken it away, the first line is
    // selected.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(focusName(), u"Liste"_s);
    QCOMPARE(form->log, QStringList());
}

void TestSmallForm::glyphAndCaptionAreCentredAsAGroup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a short caption") << int(TBitBtn::bkOK) << u"&OK"_s;
    QTest::newRow("a long caption") << int(TBitBtn::bkRetry) << u"&Sortieren"_s;
    // With no caption, both ends of the group come from the glyph.
    QTest::newRow("a glyph alone") << int(TBitBtn::bkHelp) << QString();
}

// From the glyph's first opaque column to the caption's last column of ink, the group sits in the
// middle of the button.
void TestSmallForm::glyphAndCaptionAreCentredAsAGroup()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    TBitBtn button;
    button.setKind(TBitBtn::TBitBtnKind(kind));
    button.setText(caption);
    QFont font = button.font();
    font.setPixelSize(11);
    button.setFont(font);
    button.resize(85, 24);
    // Renders the button into a pixmap without showing it on the screen.
    const QImage image = button.grab().toImage();
    // A pixel of exactly this colour counts as background, any other as ink of the glyph or
    // caption.
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    // Inside the bevel.
    constexpr int Bevel = 4;
    int first = -1;
    int last = -1;
    // Goes through the columns from left to right. The first with ink sets first, and each one
    // with ink moves last along; one such pixel settles a column, so the inner loop stops there.
    for (int x = Bevel; x < image.width() - Bevel; ++x) {
        for (int y = Bevel; y < image.height() - Bevel; ++y) {
            if (image.pixel(x, y) != face) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    QVERIFY2(first >= 0, "glyph and caption are drawn");
    // Twice the distance between the two centres, which avoids halves. In an image 85 pixels wide,
    // a group from column 20 to 65 gives 20 + 65 - 84 = 1, half a pixel to the right. The limit of
    // 2 allows one whole pixel.
    const int offCentre = (first + last) - (image.width() - 1);
    QVERIFY2(qAbs(offCentre) <= 2,
        qPrintable(u"the group reaches from %1 to %2"_s.arg(first).arg(last)));
}

void TestSmallForm::informationMessage()
{
    showActive();
    const QString text = u"Erste Zeile\rzweite Zeile für alle\r\rvierte Zeile"_s;
    // A message font of the system's own, as desktops name one.
    QFont messageFont = QApplication::font();
    messageFont.setPixelSize(13);
    messageFont.setItalic(true);
    QApplication::setFont(messageFont, "QMessageBox");
    // Runs on every return from the test, including those that a failed QVERIFY or QCOMPARE makes.
    // The font belongs to the application and would otherwise stay for the tests that follow.
    const auto restoreFont
        = qScopeGuard([] { QApplication::setFont(QApplication::font(), "QMessageBox"); });
    // The checks in the answerer count only if it is called at all, which this flag proves at the
    // end.
    bool shown = false;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        shown = true;
        QCOMPARE(box.windowTitle(), StockStrings::InformationTitle);
        // The box keeps the carriage returns as they were given; only the label below shows them
        // as line feeds. The copy in messageCopiesItselfAsPlainText() is likewise expected from
        // the unchanged text.
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.parentWidget(), form.get());
        QCOMPARE(box.windowModality(), Qt::ApplicationModal);
        QPushButton* ok = okButton(box);
        QVERIFY(ok);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        // Lone carriage returns break the lines on screen.
        QLabel* message = messageLabel(box);
        QVERIFY(message);
        QCOMPARE(message->text(), u"Erste Zeile\nzweite Zeile für alle\n\nvierte Zeile"_s);
        // The system's information icon, left of the text.
        QLabel* icon = iconLabel(box);
        QVERIFY(icon);
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        // Finding the information icon in the box means something only if the style draws the
        // other three differently, so that is checked first.
        const QImage information = standardIcon(box, QStyle::SP_MessageBoxInformation);
        for (QStyle::StandardPixmap other : { QStyle::SP_MessageBoxWarning,
                 QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion })
            QVERIFY2(standardIcon(box, other) != information, "the icons tell apart");
        QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), information);
        QVERIFY(icon->geometry().right() < message->geometry().left());
        // The system's message font, not the form's.
        QCOMPARE(box.font(), messageFont);
        QVERIFY(box.font() != form->font());
        // Centred on the screen, frame and all, not over the form in its corner.
        const QPoint centre = box.screen()->availableGeometry().center();
        // Retried because the window system may place the window and add its frame some time after
        // it is shown. One pixel is allowed for the rounding of halves.
        QTRY_VERIFY(qAbs(box.frameGeometry().center().x() - centre.x()) <= 1
            && qAbs(box.frameGeometry().center().y() - centre.y()) <= 1);
        // If the two were equal, the window would have no frame, and the check above would not
        // show that the frame is counted in.
        QVERIFY(box.frameGeometry() != box.geometry());
        QVERIFY(!box.frameGeometry().contains(form->frameGeometry().center()));
        box.accept();
    });
    QCOMPARE(MessageDlg(text, mtInformation, mbOK, 0), int(mrOk));
    QVERIFY(shown);
}

void TestSmallForm::messageDismissedBy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("the OK button") << u"click"_s;
    QTest::newRow("the close box") << u"close"_s;
}

void TestSmallForm::messageDismissedBy()
{
    QFETCH(QString, how);
    bool dismissed = false;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        // Keys and clicks are sent only once the box is really on the screen.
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
        // Read inside the answerer, so it is the key or click itself that must have hidden the
        // box, not what happens after the answerer returns.
        dismissed = !box.isVisible();
    });
    MessageBox::Show(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(dismissed);
}

void TestSmallForm::messageBlocksTheForm()
{
    showActive();
    // Through the window system, where modality takes effect.
    const auto clickSort = [&] {
        // The button is a direct child of the form, so its geometry is already in the coordinates
        // of the form's window.
        QTest::mouseClick(
            form->windowHandle(), Qt::LeftButton, {}, form->Sortieren->geometry().center());
    };
    MessageBox::SetAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Sent while the box is still up; the form must not log it.
        clickSort();
        box.accept();
    });
    MessageDlg(u"Kurz"_s, mtInformation, mbOK, 0);
    QCOMPARE(form->log, QStringList());
    // The same click without the message reaches the button.
    clickSort();
    QCOMPARE(form->log, QStringList { u"Sortieren"_s });
}

void TestSmallForm::messageCopiesItselfAsPlainText()
{
    // Emptied so that text left from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    const QString text = u"Erste Zeile\rzweite Zeile für alle"_s;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(box.isVisible(), "copying does not dismiss the message");
        box.accept();
    });
    MessageDlg(text, mtInformation, mbOK, 0);
    // The expected text comes from MessageCopyText() itself, so this checks that the box passes on
    // its title, text and button caption, not how the copy is laid out.
    QCOMPARE(QGuiApplication::clipboard()->text(),
        MessageCopyText(StockStrings::InformationTitle, text, StockStrings::OkButton));
}

void TestSmallForm::messageWrapsLongLinesAtHalfTheScreenWidth()
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // 80 words of nine letters and the 79 spaces between them make 799 characters, meant to be
    // wider than half the screen.
    const QString longLine = QStringList(80, u"Sortieren"_s).join(u' ');
    // The box is not shown; wrapping and label width have to be settled by its constructor.
    MessageBox wide(longLine, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QLabel* message = messageLabel(wide);
    QVERIFY(message->wordWrap());
    QCOMPARE(message->width(), half);

    MessageBox narrow(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(!messageLabel(narrow)->wordWrap());
}

void TestSmallForm::titleIsTheExecutablesNameButNotTheWindows()
{
    // Follows the name of the test's executable, with a capital first letter. Renaming the
    // executable breaks this line and the expected text in
    // escapedErrorIsShownAndTheProgramGoesOn().
    QCOMPARE(Application->Title(), u"Tst_smallform"_s);
    QCOMPARE(QCoreApplication::applicationName(), Application->Title());
    // A form has no window handle until its native window is created, which showing it does.
    form->show();
    QCOMPARE(form->windowHandle()->title(), u"Obstkorb"_s);
}

void TestSmallForm::showRequestIsTakenFromTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    // The arguments that must remain once the request has been taken out.
    QTest::addColumn<QStringList>("left");
    QTest::newRow("none") << QStringList { u"kivrel"_s } << int(TApplication::ShowNormal)
                          << QStringList { u"kivrel"_s };
    QTest::newRow("maximised") << QStringList { u"kivrel"_s, u"-showcmd"_s, u"maximized"_s }
                               << int(TApplication::ShowMaximized) << QStringList { u"kivrel"_s };
    QTest::newRow("minimised without activation, among other arguments")
        << QStringList { u"kivrel"_s, u"-x"_s, u"-showcmd"_s, u"minnoactive"_s, u"y"_s }
        << int(TApplication::ShowMinNoActive) << QStringList { u"kivrel"_s, u"-x"_s, u"y"_s };
    // The option and its value are removed even if the value is unknown; only the request falls
    // back to normal.
    QTest::newRow("an unknown request shows normally")
        << QStringList { u"kivrel"_s, u"-showcmd"_s, u"sideways"_s }
        << int(TApplication::ShowNormal) << QStringList { u"kivrel"_s };
    QTest::newRow("the option without a value is left alone")
        << QStringList { u"kivrel"_s, u"-showcmd"_s } << int(TApplication::ShowNormal)
        << QStringList { u"kivrel"_s, u"-showcmd"_s };
}

void TestSmallForm::showRequestIsTakenFromTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QStringList, left);
    // Owns the bytes that argv points to, so it has to live as long as argv is read.
    QList<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        storage.append(argument.toUtf8());
    // Taken by reference, because data() then points into storage. With a copy it would point to
    // bytes that are freed at the end of each turn.
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    // The closing null pointer that main() gets too; argc does not count it.
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    QCOMPARE(int(TApplication::TakeShowRequest(argc, argv.data())), request);
    QStringList remaining;
    for (int i = 0; i < argc; ++i)
        remaining.append(QString::fromUtf8(argv[i]));
    QCOMPARE(remaining, left);
    // The null has to move up with the arguments: when two of five are taken, argc is 3 and
    // argv[3] must be null.
    QCOMPARE(argv[argc], nullptr);
}

void TestSmallForm::escapedErrorIsShownAndTheProgramGoesOn_data()
{
    // Selects the case of the switch in the test's handler that throws.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("the platform's error") << 0 << u"Zeile kann nicht eingefügt werden"_s;
    // std::bad_alloc is a standard exception too, but a text of its own is expected here and not
    // what its what() returns, so it has to be told apart from the general case.
    QTest::newRow("out of memory") << 1 << u"Zu wenig Arbeitsspeicher"_s;
    QTest::newRow("a standard error") << 2 << u"Ungültiger Wert"_s;
    QTest::newRow("anything else") << 3 << u"Unbekannter Fehler"_s;
}

void TestSmallForm::escapedErrorIsShownAndTheProgramGoesOn()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    showActive();
    // A handler of the program's own that fails, beside the one that logs the click.
    connect(form->Sortieren, &TBitBtn::OnClick, form.get(), [&] {
        switch (error) {
        case 0:
            throw Exception(u"Zeile kann nicht eingefügt werden"_s);
        case 1:
            throw std::bad_alloc();
        case 2:
            // The umlaut makes this row check as well that the bytes of what() are decoded
            // correctly.
            throw std::invalid_argument("Ungültiger Wert");
        default:
            throw 42;
        }
    });
    QStringList shown;
    MessageBox::SetAnswerer([&](MessageBox& box) {
        // Title and text go into one string, so a single comparison covers both.
        shown.append(box.windowTitle() + u": "_s + box.Text());
        QCOMPARE(iconLabel(box)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            standardIcon(box, QStyle::SP_MessageBoxCritical));
        box.accept();
    });
    // The handler throws once from a mouse click and once from a key press. The second round also
    // shows that the program still handles input after the first error.
    QTest::mouseClick(form->Sortieren, Qt::LeftButton);
    QTest::keyClick(form->Sortieren, Qt::Key_Return);
    QCOMPARE(form->log, QStringList({ u"Sortieren"_s, u"Sortieren"_s }));
    const QString expected = u"Tst_smallform: "_s + text;
    QCOMPARE(shown, QStringList({ expected, expected }));
    QVERIFY(form->isVisible());
}

void TestSmallForm::helpContextTakesOverTheHelpButton()
{
    showActive();
    QSignalSpy help(Application, &TApplication::OnHelp);
    QVERIFY(help.isValid());

    // No control has a help context: the button's handler runs.
    QTest::mouseClick(form->Hilfe, Qt::LeftButton);
    QCOMPARE(form->log, QStringList { u"Hilfe"_s });
    QCOMPARE(help.count(), 0);

    // A context on a parent is found and opens help in place of the handler.
    form->setProperty("HelpContext", 17);
    QTest::mouseClick(form->Hilfe, Qt::LeftButton);
    // Still the single entry from the first click, so the handler did not run this time.
    QCOMPARE(form->log, QStringList { u"Hilfe"_s });
    QCOMPARE(help.count(), 1);
    // The first argument of the first signal, which is the context set on the form.
    QCOMPARE(help.at(0).at(0).toInt(), 17);
    // Other kinds do not look for help.
    QTest::mouseClick(form->Sortieren, Qt::LeftButton);
    QCOMPARE(form->log, QStringList({ u"Hilfe"_s, u"Sortieren"_s }));
    QCOMPARE(help.count(), 1);
}

void TestSmallForm::mainFormRunsUntilItCloses()
{
    SmallForm* mainForm = nullptr;
    // The form from init() exists already, but it was not made by CreateForm() and so does not
    // count as the main form.
    QVERIFY(!Application->MainForm());
    Application->CreateForm(mainForm);
    QCOMPARE(Application->MainForm(), mainForm);
    // The form has been through its OnCreate before it is shown.
    QVERIFY(mainForm->created);
    QVERIFY(!mainForm->isVisible());

    bool shownWhileRunning = false;
    // Queued before Run(), so it fires only once the event loop is running. Its click on
    // Schliessen closes the form and so ends Run(), which would otherwise not return.
    QTimer::singleShot(0, mainForm, [&] {
        shownWhileRunning = mainForm->isVisible();
        mainForm->Schliessen->click();
    });
    Application->Run();
    QVERIFY(shownWhileRunning);
    // Closing hides the form without destroying it; this line and the next still read it.
    QVERIFY(!mainForm->isVisible());
    QCOMPARE(mainForm->log, QStringList { u"closed"_s });
}

KIVREL_TEST_MAIN(TestSmallForm)
#include "tst_smallform.moc"
