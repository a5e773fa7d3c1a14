#include "eventcounter.h"
#include "focusname.h"
#include "presskeys.h"
#include "shownframe.h"
#include "smallformsuite.h"

#include <platform/forms/messagedlg.h>
#include <platform/kernel/stockstrings.h>
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <rules/messagecopytext.h>

namespace {

// A child of a form that notes, as the form destroys its children, whether the form still takes
// the application's focus changes: by then the form has ceased to be a form.
class FocusChangeWitness : public QObject
{
public:
    FocusChangeWitness(QObject* form, bool& connected)
        : QObject(form)
        , connected(connected)
    { }
    ~FocusChangeWitness() override
    {
        connected = QObject::disconnect(qApp, &QApplication::focusChanged, parent(), nullptr);
    }
    FocusChangeWitness(const FocusChangeWitness&) = delete;
    FocusChangeWitness& operator=(const FocusChangeWitness&) = delete;

private:
    bool& connected;
};

// Notes each press of a key other than a modifier that reaches a widget, as the accessibility
// bridge sees the presses that it holds up for a screen reader.
class DeliveredKeys : public QObject
{
public:
    QStringList presses;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once, where it is first delivered, not again on its way up to the form.
        const auto* key
            = event->type() == QEvent::KeyPress ? dynamic_cast<const QKeyEvent*>(event) : nullptr;
        if (!key || watched != QApplication::focusWidget())
            return false;
        static const QList<int> modifiers { Qt::Key_Alt, Qt::Key_Shift, Qt::Key_Control,
            Qt::Key_Meta };
        if (!modifiers.contains(key->key()))
            presses.append(QKeySequence(key->keyCombination()).toString());
        return false;
    }
};

} // namespace

// The two kinds of window: the form's keyboard model on the small form, and the message box
// over it.
class TestForms : public SmallFormSuite
{
    Q_OBJECT

private slots:
    void keyboard_data();
    void keyboard();
    void hiddenControlsAreLeftOut_data();
    void hiddenControlsAreLeftOut();
    void altLetterIsTakenBeforeTheKeyIsDelivered_data();
    void altLetterIsTakenBeforeTheKeyIsDelivered();
    void focusStaysWhenTheWindowIsShownAgain_data();
    void focusStaysWhenTheWindowIsShownAgain();
    void formTakesNoFocusChangesOnceDestroyed();
    void defaultFrame_data();
    void defaultFrame();
    void informationMessage();
    void messageDismissedBy_data();
    void messageDismissedBy();
    void messageBlocksTheForm();
    void messageCopiesItselfAsPlainText();
    void messageWrapsLongLinesAtHalfTheScreenWidth();
    void messageIconStandsByTheFirstLine();
    void messageIconFollowsTheIconTheme();
    void messageKeepsTheSizeOfItsText_data();
    void messageKeepsTheSizeOfItsText();
    void messageButtonKeepsItsWidthInTheMiddle_data();
    void messageButtonKeepsItsWidthInTheMiddle();
};

void TestForms::keyboard_data()
{
    // The controls greyed after the focus is set: a greyed focused control hands it to the form.
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QString>("focus");
    // Keys as QKeySequence spells them, up to four.
    QTest::addColumn<QString>("keys");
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
    QTest::newRow("a greyed button leaves the letter to the next one that carries it")
        << sort << u"Weiter"_s << u"S"_s << QStringList { u"closed"_s } << u"Weiter"_s;
    QTest::newRow("Ctrl with the letter is no mnemonic")
        << none << u"Weiter"_s << u"Ctrl+S"_s << none << u"Weiter"_s;
    QTest::newRow("a letter that no button carries does nothing")
        << none << u"Weiter"_s << u"X, Alt+X"_s << none << u"Weiter"_s;
    QTest::newRow("in the list a letter searches, Alt+letter is the mnemonic")
        << none << u"Liste"_s << u"S, Alt+S"_s << sort << u"Liste"_s;

    QTest::newRow("Enter in the list clicks the default button")
        << none << u"Liste"_s << u"Return"_s << next << u"Liste"_s;
    QTest::newRow("Enter on the panel clicks the default button")
        << none << u"Panel"_s << u"Return"_s << next << u"Panel"_s;
    QTest::newRow("a greyed focused button hands the focus to the form")
        << sort << u"Sortieren"_s << QString() << none << u"form"_s;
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
    // The keypad's keys come with the keypad modifier, "Num" as QKeySequence spells it.
    QTest::newRow("the keypad's Enter in the list clicks the default button")
        << none << u"Liste"_s << u"Num+Enter"_s << next << u"Liste"_s;
    QTest::newRow("the keypad's Enter on the panel clicks the default button")
        << none << u"Panel"_s << u"Num+Enter"_s << next << u"Panel"_s;
    QTest::newRow("the keypad's Enter on the form clicks the default button")
        << sort << u"Sortieren"_s << u"Num+Enter"_s << next << u"form"_s;
    QTest::newRow("the keypad's Enter clicks the focused button")
        << none << u"Hilfe"_s << u"Num+Enter"_s << QStringList { u"Hilfe"_s } << u"Hilfe"_s;
    QTest::newRow("the keypad's Enter with Shift or Ctrl clicks nothing")
        << none << u"Liste"_s << u"Shift+Num+Enter, Ctrl+Num+Enter"_s << none << u"Liste"_s;

    QTest::newRow("Right and Down move forward in tab order")
        << none << u"Weiter"_s << u"Right, Down"_s << none << u"Schliessen"_s;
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
    QTest::newRow("the keypad's arrows move as the others do")
        << none << u"Weiter"_s << u"Num+Right, Num+Down, Num+Up"_s << none << u"Sortieren"_s;
    QTest::newRow("Tab goes among the buttons alone, wrapping")
        << none << u"Weiter"_s << u"Tab, Tab, Tab, Tab"_s << none << u"Weiter"_s;
}

void TestForms::keyboard()
{
    QFETCH(QStringList, greyed);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicked);
    QFETCH(QString, focusAfter);
    showActive(*form);
    auto* start = form->findChild<QWidget*>(focus);
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    for (const QString& name : greyed)
        form->findChild<QWidget*>(name)->setEnabled(false);

    pressKeys(*form, keys);
    QCOMPARE(form->log, clicked);
    if (form->isVisible())
        QCOMPARE(focusName(*form), focusAfter);
}

void TestForms::hiddenControlsAreLeftOut_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("arrows pass over a hidden button")
        << u"Sortieren"_s << u"Weiter"_s << u"Down"_s << QStringList() << u"Schliessen"_s;
    QTest::newRow("arrows pass over the hidden list")
        << u"Liste"_s << u"Panel"_s << u"Left"_s << QStringList() << u"Hilfe"_s;
    QTest::newRow("a hidden button leaves its letter to the next one that carries it")
        << u"Sortieren"_s << u"Weiter"_s << u"S"_s << QStringList { u"closed"_s } << u"Weiter"_s;
    QTest::newRow("a hidden button's letter with Alt does nothing")
        << u"Hilfe"_s << u"Weiter"_s << u"Alt+H"_s << QStringList() << u"Weiter"_s;
}

// A control hidden on a shown form is out of the keyboard's way, as a greyed one is, and a reader
// finds nothing of it where it stood.
void TestForms::hiddenControlsAreLeftOut()
{
    QFETCH(QString, hidden);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicked);
    QFETCH(QString, focusAfter);
    showActive(*form);
    form->findChild<QWidget*>(focus)->setFocus(Qt::OtherFocusReason);
    QWidget* control = form->findChild<QWidget*>(hidden);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const QPoint stood = accessible->rect().center();
    control->hide();
    QCOMPARE(accessible->rect(), QRect());
    QVERIFY(QAccessible::queryAccessibleInterface(form.get())->childAt(stood.x(), stood.y())
        != accessible);
    pressKeys(*form, keys);
    QCOMPARE(form->log, clicked);
    if (form->isVisible())
        QCOMPARE(focusName(*form), focusAfter);
}

void TestForms::altLetterIsTakenBeforeTheKeyIsDelivered_data()
{
    // What is done to the shown form first: "grey NAME", "hide NAME" or "caption NAME TEXT".
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("clicked");
    // The presses that went on to be delivered as keys.
    QTest::addColumn<QStringList>("delivered");
    const QStringList none;
    const QStringList sort { u"Sortieren"_s };

    // Qt hands a shortcut that two buttons share to each of them in turn.
    QTest::newRow("the first of two buttons on the letter, each time")
        << none << u"Weiter"_s << u"Alt+S, Alt+S"_s << sort + sort << none;
    QTest::newRow("from the list") << none << u"Liste"_s << u"Alt+S"_s << sort << none;
    QTest::newRow("the focused button's own letter")
        << none << u"Hilfe"_s << u"Alt+H"_s << QStringList { u"Hilfe"_s } << none;
    QTest::newRow("a greyed button leaves it to the next one")
        << QStringList { u"grey Sortieren"_s } << u"Weiter"_s << u"Alt+S"_s
        << QStringList { u"closed"_s } << none;
    QTest::newRow("a hidden button leaves it to the next one")
        << QStringList { u"hide Sortieren"_s } << u"Weiter"_s << u"Alt+S"_s
        << QStringList { u"closed"_s } << none;
    QTest::newRow("a letter that no enabled button carries is delivered")
        << QStringList { u"grey Hilfe"_s } << u"Weiter"_s << u"Alt+H, Alt+X"_s << none
        << QStringList { u"Alt+H"_s, u"Alt+X"_s };
    QTest::newRow("a letter alone is delivered, and clicks from there")
        << none << u"Weiter"_s << u"S"_s << sort << QStringList { u"S"_s };
    QTest::newRow("a new caption's letter is taken, the old one is delivered")
        << QStringList { u"caption Hilfe &Extra"_s } << u"Weiter"_s << u"Alt+E, Alt+H"_s
        << QStringList { u"Hilfe"_s } << QStringList { u"Alt+H"_s };
    QTest::newRow("a caption that takes another button's letter")
        << QStringList { u"caption Hilfe E&xtra"_s, u"caption Weiter &Hin"_s } << u"Liste"_s
        << u"Alt+X, Alt+H, Alt+W"_s << QStringList { u"Hilfe"_s, u"Weiter"_s }
        << QStringList { u"Alt+W"_s };
}

// Alt+letter is not held up on its way to the button: it is taken as Qt's shortcut before it
// would be delivered as a key, on every path the mnemonic rule knows.
void TestForms::altLetterIsTakenBeforeTheKeyIsDelivered()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QStringList, clicked);
    QFETCH(QStringList, delivered);
    showActive(*form);
    form->findChild<QWidget*>(focus)->setFocus(Qt::OtherFocusReason);
    for (const QString& change : changes) {
        const QStringList words = change.split(u' ');
        auto* control = form->findChild<QWidget*>(words.at(1));
        QVERIFY(control);
        if (words.at(0) == u"grey"_s)
            control->setEnabled(false);
        else if (words.at(0) == u"hide"_s)
            control->hide();
        else
            qobject_cast<TBitBtn*>(control)->setText(words.at(2));
    }
    DeliveredKeys seen;
    qApp->installEventFilter(&seen);
    pressKeys(*form, keys);
    qApp->removeEventFilter(&seen);
    QCOMPARE(form->log, clicked);
    QCOMPARE(seen.presses, delivered);
    if (form->isVisible())
        QCOMPARE(focusName(*form), focus);
}

void TestForms::focusStaysWhenTheWindowIsShownAgain_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("hidden and shown again") << false;
    QTest::newRow("minimised and restored") << true;
}

// Only the first show gives the focus to the first tab stop.
void TestForms::focusStaysWhenTheWindowIsShownAgain()
{
    QFETCH(bool, minimise);
    showActive(*form);
    form->Hilfe->setFocus(Qt::OtherFocusReason);
    EventCounter shows(QEvent::Show);
    form->installEventFilter(&shows);
    if (minimise) {
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        form->showNormal();
    } else {
        form->hide();
        form->show();
    }
    // Qt shows the widgets as the state changes, before the window system maps the window
    // again; under Wine on a loaded machine a plain Qt window restored so is at times never
    // mapped again. A minimised window's widgets may also be shown once more on an early expose.
    QVERIFY(shows.count > 0);
    QCOMPARE(focusName(*form), u"Hilfe"_s);
}

// A shown form with the focus on a button moves the focus as it goes: the window and its focused
// button are destroyed after the form's own part.
void TestForms::formTakesNoFocusChangesOnceDestroyed()
{
    bool connected = true;
    new FocusChangeWitness(form.get(), connected);
    showActive(*form);
    form->Hilfe->setFocus(Qt::OtherFocusReason);
    QVERIFY(form->Hilfe->hasFocus());
    form.reset();
    QVERIFY(!connected);
}

void TestForms::defaultFrame_data()
{
    QTest::addColumn<QString>("focus");
    // Greyed after the focus is set, then enabled again: a greyed focused control hands the focus
    // to the form.
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QStringList>("enabledAgain");
    QTest::addColumn<QString>("framed");
    const QStringList none;
    const QStringList next { u"Weiter"_s };
    QTest::newRow("the focused default button") << u"Weiter"_s << none << none << u"Weiter"_s;
    QTest::newRow("a focused button takes the frame, and only it")
        << u"Hilfe"_s << none << none << u"Hilfe"_s;
    QTest::newRow("the list gives the frame back to the default button")
        << u"Liste"_s << none << none << u"Weiter"_s;
    QTest::newRow("the panel the same") << u"Panel"_s << none << none << u"Weiter"_s;
    QTest::newRow("a greyed default button shows none") << u"Liste"_s << next << none << u"none"_s;
    QTest::newRow("enabled again it takes the frame back")
        << u"Liste"_s << next << next << u"Weiter"_s;
    QTest::newRow("greyed while focused it shows none, the focus on the form")
        << u"Weiter"_s << next << none << u"none"_s;
    QTest::newRow("a focused button greyed gives the frame to the default button")
        << u"Sortieren"_s << QStringList { u"Sortieren"_s } << none << u"Weiter"_s;
}

// The frame marks the button that Enter clicks, as the focus moves and buttons are greyed.
void TestForms::defaultFrame()
{
    QFETCH(QString, focus);
    QFETCH(QStringList, greyed);
    QFETCH(QStringList, enabledAgain);
    QFETCH(QString, framed);
    showActive(*form);
    auto* start = form->findChild<QWidget*>(focus);
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    for (const QString& name : greyed)
        form->findChild<QWidget*>(name)->setEnabled(false);
    for (const QString& name : enabledAgain)
        form->findChild<QWidget*>(name)->setEnabled(true);

    QStringList shown;
    for (const TBitBtn* button : form->findChildren<TBitBtn*>()) {
        if (button->isDefault())
            shown.append(button->objectName());
        // The classic look draws the frame only on a button that is both.
        QCOMPARE(button->autoDefault(), button->isDefault());
    }
    QCOMPARE(shown.isEmpty() ? u"none"_s : shown.join(u'+'), framed);
}

void TestForms::informationMessage()
{
    showActive(*form);
    const QString text = u"Erste Zeile\rzweite Zeile für alle\r\rvierte Zeile"_s;
    // A message font of the system's own, as desktops name one.
    QFont messageFont = QApplication::font();
    messageFont.setPixelSize(13);
    messageFont.setItalic(true);
    QApplication::setFont(messageFont, "QMessageBox");
    const auto restoreFont
        = qScopeGuard([] { QApplication::setFont(QApplication::font(), "QMessageBox"); });
    bool shown = false;
    MessageBox::setAnswerer([&](MessageBox& box) {
        shown = true;
        QCOMPARE(box.windowTitle(), StockStrings::InformationTitle);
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
        QTRY_VERIFY(qAbs(shownFrame(box).center().x() - centre.x()) <= 1
            && qAbs(shownFrame(box).center().y() - centre.y()) <= 1);
        QVERIFY(shownFrame(box) != box.geometry());
        QVERIFY(!shownFrame(box).contains(shownFrame(*form).center()));
        box.accept();
    });
    QCOMPARE(MessageDlg(text, mtInformation, mbOK, 0), int(mrOk));
    QVERIFY(shown);
}

void TestForms::messageDismissedBy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("the OK button") << u"click"_s;
    QTest::newRow("the close box") << u"close"_s;
}

void TestForms::messageDismissedBy()
{
    QFETCH(QString, how);
    bool dismissed = false;
    MessageBox::setAnswerer([&](MessageBox& box) {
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
        dismissed = !box.isVisible();
    });
    MessageBox::Show(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(dismissed);
}

void TestForms::messageBlocksTheForm()
{
    showActive(*form);
    // Through the window system, where modality takes effect.
    const auto clickSort = [&] {
        QTest::mouseClick(
            form->windowHandle(), Qt::LeftButton, {}, form->Sortieren->geometry().center());
    };
    MessageBox::setAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        clickSort();
        box.accept();
    });
    MessageDlg(u"Kurz"_s, mtInformation, mbOK, 0);
    QCOMPARE(form->log, QStringList());
    // The same click without the message reaches the button.
    clickSort();
    QCOMPARE(form->log, QStringList { u"Sortieren"_s });
}

void TestForms::messageCopiesItselfAsPlainText()
{
    QGuiApplication::clipboard()->clear();
    const QString text = u"Erste Zeile\rzweite Zeile für alle"_s;
    MessageBox::setAnswerer([&](MessageBox& box) {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(box.isVisible(), "copying does not dismiss the message");
        box.accept();
    });
    MessageDlg(text, mtInformation, mbOK, 0);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        MessageCopyText(StockStrings::InformationTitle, text, StockStrings::OkButton));
}

void TestForms::messageWrapsLongLinesAtHalfTheScreenWidth()
{
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QString longLine = QStringList(80, u"Sortieren"_s).join(u' ');
    MessageBox wide(longLine, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QLabel* message = messageLabel(wide);
    QVERIFY(message->wordWrap());
    QCOMPARE(message->width(), half);

    MessageBox narrow(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    QVERIFY(!messageLabel(narrow)->wordWrap());
}

// Beside a text taller than itself, the icon's top is level with the first line's.
void TestForms::messageIconStandsByTheFirstLine()
{
    MessageBox box(u"Eins\rZwei\rDrei\rVier\rFünf\rSechs"_s, u"Informationen"_s,
        QStyle::SP_MessageBoxInformation);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QLabel* icon = iconLabel(box);
    const QLabel* message = messageLabel(box);
    QVERIFY(message->height() > 2 * icon->pixmap().height());
    // The text fills its label from the label's top.
    QCOMPARE(message->height(), message->sizeHint().height());
    const int firstLineTop = message->y() + message->contentsRect().top();

    // Where the icon is drawn: its first row of ink in the window, less the rows of the icon
    // above its own first row of ink.
    const QImage shot = box.grab().toImage();
    const QRgb background = shot.pixel(1, 1);
    int drawnInkTop = -1;
    for (int y = icon->geometry().top(); drawnInkTop < 0 && y <= icon->geometry().bottom(); ++y) {
        for (int x = icon->geometry().left(); x <= icon->geometry().right(); ++x) {
            if (shot.pixel(x, y) != background) {
                drawnInkTop = y;
                break;
            }
        }
    }
    const QImage picture = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int ownInkTop = -1;
    for (int y = 0; ownInkTop < 0 && y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) {
                ownInkTop = y;
                break;
            }
        }
    }
    QVERIFY(drawnInkTop >= 0 && ownInkTop >= 0);
    const int iconTop = drawnInkTop - ownInkTop;
    QVERIFY2(qAbs(iconTop - firstLineTop) <= 1,
        qPrintable(
            u"the icon's top at %1, the first line's at %2"_s.arg(iconTop).arg(firstLineTop)));
}

void TestForms::messageIconFollowsTheIconTheme()
{
    // An icon theme of one icon, in a colour that no style draws.
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    const QString folder = themes.filePath(u"plain/32x32/status"_s);
    QVERIFY(QDir().mkpath(folder));
    QFile index(themes.filePath(u"plain/index.theme"_s));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=32x32/status\n\n"
                "[32x32/status]\nSize=32\nType=Fixed\n");
    index.close();
    QImage magenta(32, 32, QImage::Format_ARGB32);
    magenta.fill(Qt::magenta);
    QVERIFY(magenta.save(folder + u"/dialog-information.png"_s));

    const QString ownTheme = QIcon::themeName();
    const QStringList ownPaths = QIcon::themeSearchPaths();
    const auto restoreTheme = qScopeGuard([&] {
        QIcon::setThemeName(ownTheme);
        QIcon::setThemeSearchPaths(ownPaths);
    });
    const auto shownIcon = [] {
        QImage shown;
        MessageBox::setAnswerer([&](MessageBox& box) {
            shown = iconLabel(box)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            box.accept();
        });
        MessageBox::Show(u"Kurz"_s, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
        return shown;
    };
    const QImage before = shownIcon();
    QVERIFY(before != magenta);

    QIcon::setThemeSearchPaths({ themes.path() });
    QIcon::setThemeName(u"plain"_s);
    QCOMPARE(shownIcon(), magenta);
    QCOMPARE(shownIcon(), magenta);

    QIcon::setThemeName(ownTheme);
    QIcon::setThemeSearchPaths(ownPaths);
    QCOMPARE(shownIcon(), before);
}

void TestForms::messageKeepsTheSizeOfItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one short line") << u"Kurz"_s;
    QTest::newRow("a long line that wraps") << QStringList(80, u"Sortieren"_s).join(u' ');
}

// The message is as large as its text asks, and cannot be made larger or smaller.
void TestForms::messageKeepsTheSizeOfItsText()
{
    QFETCH(QString, text);
    MessageBox box(text, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), box.sizeHint());
    QCOMPARE(box.minimumSize(), box.size());
    QCOMPARE(box.maximumSize(), box.size());
}

void TestForms::messageButtonKeepsItsWidthInTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("several lines") << u"Erste Zeile\rzweite Zeile für alle\r\rvierte Zeile"_s;
    QTest::newRow("a long line that wraps") << QStringList(80, u"Sortieren"_s).join(u' ');
}

// OK is no wider than it asks to be, and centred under the icon and the text.
void TestForms::messageButtonKeepsItsWidthInTheMiddle()
{
    QFETCH(QString, text);
    MessageBox box(text, u"Informationen"_s, QStyle::SP_MessageBoxInformation);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPushButton* ok = okButton(box);
    QVERIFY(ok);
    QVERIFY2(ok->width() <= ok->sizeHint().width(),
        qPrintable(u"OK is %1 wide, asks for %2"_s.arg(ok->width()).arg(ok->sizeHint().width())));
    QVERIFY2(qAbs(ok->geometry().center().x() - box.rect().center().x()) <= 1,
        qPrintable(
            u"OK from %1 to %2 in %3"_s.arg(ok->x()).arg(ok->geometry().right()).arg(box.width())));
}

KIVREL_TEST_MAIN(TestForms)
#include "tst_forms.moc"
