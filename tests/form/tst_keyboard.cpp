/*
 * Drives the form from the keyboard and the mouse by scripts of steps, and after each step
 * compares where the focus is and how far the draw and sort cycle has come, or which button has
 * the default frame. parseSteps() cuts a script into records, perform() carries out the action,
 * and the small query methods turn the form's condition into the words that the scripts use. Each
 * row starts on a new, active form with both counters at zero, and the steps within a row build on
 * one another.
 */
#include "eventcounter.h"
#include "focusname.h"
#include "formfixture.h"
#include "presskeys.h"

#include <platform/forms/messagebox.h>
#include <platform/widgets/tpanel.h>

using namespace Qt::StringLiterals;

namespace {

// The frame test uses the same record with a single word after the arrow: that word lands in
// focus, and state stays empty.
struct Step
{
    QString action;
    QString focus;
    QString state;
};

// "Tab => Kivrel drawn, Alt+S => form sorted": each step an action, then where the focus is and
// the cycle's state (start, drawn, sorted, or closed).
QList<Step> parseSteps(const QString& script)
{
    QList<Step> steps;
    for (const QString& part : script.split(u", "_s, Qt::SkipEmptyParts)) {
        const QStringList sides = part.split(u" => "_s);
        // value() gives an empty string where a part is absent. "Tab => Kivrel drawn" becomes
        // action Tab, focus Kivrel, state drawn; "Tab => Kivrel" leaves state empty.
        const QStringList expected = sides.value(1).split(u' ');
        steps.append({ sides.value(0), expected.value(0), expected.value(1) });
    }
    return steps;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keySequences_data();
    void keySequences();
    void defaultFrameFollowsTheFocus_data();
    void defaultFrameFollowsTheFocus();

private:
    QString focused() const;
    QString stateName() const;
    QString framedNames() const;
    void perform(const QString& action);

    std::unique_ptr<TForm1> form;
    EventCounter closes { QEvent::Close };
    MessageCounter messages;
};

void TestKeyboard::init()
{
    // Both counters live as long as the test object, so the counts of the row before are cleared
    // here.
    messages.count = 0;
    form = createForm();
    form->installEventFilter(&closes);
    closes.count = 0;
    form->show();
    form->activateWindow();
    // Keys reach the focused control only in an active window, so the steps must not begin
    // earlier.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestKeyboard::cleanup()
{
    form.reset();
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

// The focused control's name without its kind's prefix, as the steps name it.
QString TestKeyboard::focused() const
{
    // "BitBtnKivrel" gives "Kivrel" and "LstBoxSortiert" gives "Sortiert". When the window itself
    // has the focus, the steps expect "form".
    return focusName(*form)
        .remove(u"BitBtn"_s)
        .remove(u"LstBox"_s)
        .replace(u"PnlUeberschrift"_s, u"Panel"_s);
}

QString TestKeyboard::stateName() const
{
    // Closing hides the form but does not delete it, so "closed" is read from its visibility.
    return form->isVisible() ? cycleState(*form) : u"closed"_s;
}

// The buttons that show the thick default frame, or "none".
QString TestKeyboard::framedNames() const
{
    QStringList framed;
    for (TBitBtn* button : form->findChildren<TBitBtn*>()) {
        if (button->isDefault())
            framed.append(button->objectName().remove(u"BitBtn"_s));
    }
    // Joined with a plus so that two framed buttons, say "Erzeugen+Kivrel", fail the comparison
    // with a single name.
    return framed.isEmpty() ? u"none"_s : framed.join(u'+');
}

// "click:NAME" clicks a control with the mouse; anything else is a key, as QKeySequence spells it.
void TestKeyboard::perform(const QString& action)
{
    if (action.startsWith(u"click:"_s)) {
        QWidget* target = form->findChild<QWidget*>(action.mid(6));
        QVERIFY2(target, qPrintable(action));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        return;
    }
    pressKeys(*form, action);
}

void TestKeyboard::keySequences_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("informationShown");

    QTest::newRow("at start the focus is on generate") << u"Esc => Erzeugen start"_s << 0;
    // The sort and close buttons both carry the mnemonic S. Sort is greyed at start, so the key
    // falls to close; while sort is enabled, sort gets it.
    QTest::newRow("Alt+S at start closes") << u"Alt+S => form closed"_s << 0;
    QTest::newRow("S alone at start closes") << u"S => Erzeugen closed"_s << 0;
    QTest::newRow("Alt+S sorts while sort is enabled")
        << u"click:BitBtnErzeugen => form drawn, Alt+S => form sorted, Alt+S => form closed"_s << 0;
    // The draw greys generate, which had the focus, and the focus falls back to the window. The
    // second Return finds the default button greyed and changes nothing; Tab then lands on sort.
    QTest::newRow("after a draw from the focused generate button")
        << u"Return => form drawn, Return => form drawn, Tab => Kivrel drawn, S => form sorted"_s
        << 0;
    QTest::newRow("after a sort from the focused sort button Enter draws")
        << u"Return => form drawn, Tab => Kivrel drawn, Return => form sorted, Return => form drawn"_s
        << 0;
    QTest::newRow("after a sort from the focused sort button S closes")
        << u"Return => form drawn, Tab => Kivrel drawn, Return => form sorted, S => form closed"_s
        << 0;
    QTest::newRow("Up from generate goes into the sorted list")
        << u"Up => Sortiert start, Up => Sortiert start"_s << 0;
    QTest::newRow("Down from close goes to the heading panel")
        << u"Tab => Information start, Tab => Schliessen start, Down => Panel start"_s << 0;
    // Sort is greyed at start, so Right skips from generate to information. The panel is first in
    // the order and close last, which makes them neighbours when the arrows wrap.
    QTest::newRow("arrows pass over greyed buttons and wrap")
        << u"Right => Information start, Down => Schliessen start, Right => Panel start, "
           "Left => Schliessen start, Right => Panel start, Down => Unsortiert start"_s
        << 0;
    QTest::newRow("Tab and Shift+Tab among enabled buttons, wrapping")
        << u"Tab => Information start, Tab => Schliessen start, Tab => Erzeugen start, "
           "Shift+Tab => Schliessen start"_s
        << 0;
    QTest::newRow("from the window itself Shift+Tab goes to the last button")
        << u"Return => form drawn, Shift+Tab => Schliessen drawn"_s << 0;
    QTest::newRow("from the window itself arrows do nothing")
        << u"Return => form drawn, Down => form drawn, Left => form drawn"_s << 0;
    QTest::newRow("Enter with Shift, Ctrl or Alt clicks nothing")
        << u"Shift+Return => Erzeugen start, Ctrl+Return => Erzeugen start, "
           "Alt+Return => Erzeugen start, Shift+Enter => Erzeugen start"_s
        << 0;
    // Space on sort greys it and enables generate again, with the focus on the window.
    // Shift+Return leaves that alone, and the plain Return after it proves that generate could
    // have been clicked.
    QTest::newRow("modified Enter clicks no default button either")
        << u"Return => form drawn, Tab => Kivrel drawn, Space => form sorted, "
           "Shift+Return => form sorted, Return => form drawn"_s
        << 0;
    QTest::newRow("Esc and F1 do nothing") << u"Esc => Erzeugen start, F1 => Erzeugen start"_s << 0;
    QTest::newRow("Space clicks the focused button") << u"Space => form drawn"_s << 0;
    // Information holds the focus and is not greyed here, so greying generate and then sort does
    // not move it.
    QTest::newRow("a mnemonic leaves the focus where it was")
        << u"Tab => Information start, E => Information drawn, Alt+S => Information sorted"_s << 0;
    QTest::newRow("mnemonics ignore case") << u"Shift+E => form drawn"_s << 0;
    QTest::newRow("a letter that no enabled button carries does nothing")
        << u"X => Erzeugen start, Alt+X => Erzeugen start, 5 => Erzeugen start"_s << 0;
    QTest::newRow("Ctrl with a letter is no mnemonic") << u"Ctrl+S => Erzeugen start"_s << 0;
    // At start a plain S would click close, so the unchanged state shows that the list took the
    // letter.
    QTest::newRow("in a list a letter searches and Alt+letter is the mnemonic")
        << u"click:LstBoxUnsortiert => Unsortiert start, S => Unsortiert start, "
           "Alt+E => Unsortiert drawn, Alt+S => Unsortiert sorted"_s
        << 0;
    QTest::newRow("Enter in a list clicks the default button while it is enabled")
        << u"click:LstBoxSortiert => Sortiert start, Return => Sortiert drawn, "
           "Return => Sortiert drawn"_s
        << 0;
    QTest::newRow("the keypad's Enter in a list clicks the default button")
        << u"click:LstBoxSortiert => Sortiert start, Num+Enter => Sortiert drawn"_s << 0;
    QTest::newRow("the keypad's Enter clicks the focused button")
        << u"Num+Enter => form drawn, Tab => Kivrel drawn, Num+Enter => form sorted"_s << 0;
    QTest::newRow("Enter on the focused close button closes")
        << u"Tab => Information start, Tab => Schliessen start, Return => Schliessen closed"_s << 0;
    QTest::newRow("Space on the focused close button closes")
        << u"Shift+Tab => Schliessen start, Space => Schliessen closed"_s << 0;
    QTest::newRow("a click on close closes")
        << u"click:BitBtnSchliessen => Schliessen closed"_s << 0;
    QTest::newRow("I shows the information and changes nothing")
        << u"I => Erzeugen start, Return => form drawn, Alt+I => form drawn"_s << 2;
    QTest::newRow("a mouse click gives the button the focus")
        << u"click:BitBtnInformation => Information start"_s << 1;
}

void TestKeyboard::keySequences()
{
    QFETCH(QString, steps);
    QFETCH(int, informationShown);
    QCOMPARE(focused(), u"Erzeugen"_s);
    for (const Step& step : parseSteps(steps)) {
        perform(step.action);
        // The step stands on both sides of the comparison, so that a failure message names the
        // step that went wrong.
        const QString where = step.action + u" => "_s;
        QCOMPARE(where + stateName(), where + step.state);
        // Once the form has closed its focus is not compared; the word before "closed" in a script
        // only fills the place.
        if (step.state != u"closed"_s)
            QCOMPARE(where + focused(), where + step.focus);
    }
    QCOMPARE(messages.count, informationShown);
    // Exactly one close event is allowed, so a button that closed the form twice would show here.
    QCOMPARE(closes.count, stateName() == u"closed"_s ? 1 : 0);
}

void TestKeyboard::defaultFrameFollowsTheFocus_data()
{
    // "action => framed": after each action, the one button that shows the default frame.
    QTest::addColumn<QString>("steps");
    QTest::newRow("a focused button takes the frame, and only it")
        << u"Tab => Information, Tab => Schliessen, Tab => Erzeugen"_s;
    QTest::newRow("after a draw the greyed default button shows none until Tab")
        << u"Return => none, Tab => Kivrel"_s;
    QTest::newRow("after a sort the focus is on the window and the default button frames")
        << u"Return => none, Tab => Kivrel, Return => Erzeugen"_s;
    QTest::newRow("a list or the panel gives the frame back to the default button")
        << u"Tab => Information, click:LstBoxUnsortiert => Erzeugen, "
           "click:BitBtnSchliessen => closed"_s;
    // The third Right wraps onto the panel and the last Down enters the unsorted list. Neither is
    // a button, so the frame returns to Erzeugen.
    QTest::newRow("arrows onto the panel and into a list")
        << u"Right => Information, Right => Schliessen, Right => Erzeugen, Left => Schliessen, "
           "Right => Erzeugen, Down => Erzeugen"_s;
    // The click greys Erzeugen, so nothing is framed, not even from within the list; Alt+S sorts,
    // which enables it again.
    QTest::newRow("the frame comes back when the default button is enabled again")
        << u"click:BitBtnErzeugen => none, click:LstBoxSortiert => none, Alt+S => Erzeugen"_s;
}

void TestKeyboard::defaultFrameFollowsTheFocus()
{
    QFETCH(QString, steps);
    QCOMPARE(framedNames(), u"Erzeugen"_s);
    for (const Step& step : parseSteps(steps)) {
        perform(step.action);
        const QString where = step.action + u" => "_s;
        if (step.focus == u"closed"_s)
            QVERIFY(!form->isVisible());
        else
            QCOMPARE(where + framedNames(), where + step.focus);
    }
}

KIVREL_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
