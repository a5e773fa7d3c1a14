/*
 * Tests what a screen reader learns of the form through Qt's accessibility interfaces: names,
 * roles, states, list lines and key bindings. Each test makes and shows a form of its own, brings
 * it into a state by clicking its buttons, and then queries the interfaces of its widgets. The
 * form starts with only the generate command enabled, so a test that needs numbers draws first,
 * and one that needs the sorted list then sorts. Handlers that hold for the whole process are
 * taken back before the next test.
 */
#include "formfixture.h"

#include <platform/widgets/tpanel.h>
#include <QAccessible>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one.
    void cleanup() { KIVREL_VERIFY_NO_WINDOW_LEFT(); }
    void controlsHaveGermanNames_data();
    void controlsHaveGermanNames();
    void listLinesAreReadInOrder();
    void readLinesDoNotPileUpOverCycles_data();
    void readLinesDoNotPileUpOverCycles();
    void windowsPanelAndIconAreWhatTheyShow();
    void buttonsSayTheKeysThatClickThem_data();
    void buttonsSayTheKeysThatClickThem();
};

void TestAccessibility::controlsHaveGermanNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The role travels as an int, which Qt Test can store and print without a type of its own.
    QTest::addColumn<int>("role");
    QTest::newRow("heading") << u"PnlUeberschrift"_s << u"Kivrel (V1.0)"_s
                             << int(QAccessible::StaticText);
    QTest::newRow("unsorted label")
        << u"LblUnsortiert"_s << u"Unsortiert:"_s << int(QAccessible::StaticText);
    QTest::newRow("sorted label") << u"LblSortiert"_s << u"Sortiert:"_s
                                  << int(QAccessible::StaticText);
    // A list's name is its label's caption without the colon.
    QTest::newRow("unsorted list")
        << u"LstBoxUnsortiert"_s << u"Unsortiert"_s << int(QAccessible::List);
    QTest::newRow("sorted list") << u"LstBoxSortiert"_s << u"Sortiert"_s << int(QAccessible::List);
    QTest::newRow("generate") << u"BitBtnErzeugen"_s << u"Erzeugen"_s << int(QAccessible::Button);
    // The name comes from what the user reads, not from the object's name: BitBtnKivrel is called
    // Sortieren.
    QTest::newRow("sort") << u"BitBtnKivrel"_s << u"Sortieren"_s << int(QAccessible::Button);
    QTest::newRow("information") << u"BitBtnInformation"_s << u"Information"_s
                                 << int(QAccessible::Button);
    QTest::newRow("close") << u"BitBtnSchliessen"_s << u"Schließen"_s << int(QAccessible::Button);
}

void TestAccessibility::controlsHaveGermanNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    auto form = createForm();
    form->show();
    QAccessibleInterface* accessible
        = QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
    // The captions are text that a reader cannot edit; lists and buttons are no text.
    QCOMPARE(accessible->state().readOnly, role == QAccessible::StaticText);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->text(QAccessible::Name), u"Kivrel (V1.0)"_s);
    QCOMPARE(window->role(), QAccessible::Window);
}

void TestAccessibility::listLinesAreReadInOrder()
{
    auto form = createForm();
    form->show();
    form->BitBtnErzeugen->click();
    // The order matters: the sort button is disabled until numbers are drawn, and click() does
    // nothing on a disabled button.
    form->BitBtnKivrel->click();
    for (TListBox* list : { form->LstBoxUnsortiert, form->LstBoxSortiert }) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        // Without this count, two empty lists would compare equal below.
        QCOMPARE(accessible->childCount(), 10);
        QStringList read;
        for (int i = 0; i < accessible->childCount(); ++i)
            read.append(accessible->child(i)->text(QAccessible::Name));
        QCOMPARE(read, lines(list));
    }
}

void TestAccessibility::readLinesDoNotPileUpOverCycles_data()
{
    QTest::addColumn<bool>("listening");
    // A reader that listens hears of each change of a list; one that only reads finds the old
    // lines gone when it reads again.
    QTest::newRow("a reader that listens") << true;
    QTest::newRow("a reader that only reads") << false;
}

// Over many cycles a reader reads both lists after each command: of all the lines it was handed,
// no more stay alive than the lists show at once.
void TestAccessibility::readLinesDoNotPileUpOverCycles()
{
    QFETCH(bool, listening);
    if (listening) {
        // The empty handler stands in for a reader: it takes the events that Qt sends while
        // accessibility is active.
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
        QAccessible::setActive(true);
    }
    // Handler and active flag belong to the whole process, so the guard resets them even when a
    // failed check returns early. Being declared before the form, it runs after the form is
    // destroyed, which therefore still happens while listening.
    const auto stopListening = qScopeGuard([listening] {
        if (!listening)
            return;
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    });
    auto form = createForm();
    form->show();
    // Ids rather than pointers: the pointer to a deleted interface would dangle, while looking up
    // its id gives null.
    QSet<QAccessible::Id> handedOut;
    const auto readBothLists = [&] {
        for (TListBox* list : { form->LstBoxUnsortiert, form->LstBoxSortiert }) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
            for (int i = 0; i < accessible->childCount(); ++i)
                handedOut.insert(QAccessible::uniqueId(accessible->child(i)));
        }
    };
    // Enough cycles to tell a leak from the lines on show: keeping just the ten drawn lines of
    // each cycle would leave 3000 alive, against the 20 allowed.
    constexpr int Cycles = 300;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        form->BitBtnErzeugen->click();
        readBothLists();
        form->BitBtnKivrel->click();
        readBothLists();
    }
    const auto alive = std::count_if(handedOut.cbegin(), handedOut.cend(),
        [](QAccessible::Id id) { return QAccessible::accessibleInterface(id) != nullptr; });
    // Keeps the next check from passing for nothing. If the same ids came back in each cycle, few
    // would be alive whatever happened to old lines; 300 cycles must therefore hand out more than
    // 3000.
    QVERIFY2(handedOut.size() > qsizetype(Cycles) * 10, "each draw hands out lines of its own");
    // The last cycle ends with a sort, when both lists show ten lines: 20 in all.
    QVERIFY2(alive <= 20,
        qPrintable(u"%1 of %2 lines handed out are alive"_s.arg(alive).arg(handedOut.size())));
}

// The form keeps its size, the arrows reach its heading panel, and the message's icon is the
// icon's size, not its row's.
void TestAccessibility::windowsPanelAndIconAreWhatTheyShow()
{
    auto form = createForm();
    form->show();
    QVERIFY(!QAccessible::queryAccessibleInterface(form.get())->state().sizeable);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(form->PnlUeberschrift);
    // Focusable although TPanel sets Qt::NoFocus in its constructor: the state tells a reader that
    // the arrow keys get there.
    QVERIFY(panel->state().focusable);

    QAccessible::State message;
    QList<QRect> icons;
    // Set before the click that brings up the message. State and rectangles are copied while the
    // box is at hand and checked afterwards, because a failed check in here would leave only the
    // lambda, not the test.
    MessageBox::setAnswerer([&](MessageBox& box) {
        message = QAccessible::queryAccessibleInterface(&box)->state();
        for (QLabel* label : box.findChildren<QLabel*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            // Qt reports a label that shows a picture as Graphic and one with text as StaticText,
            // so the role picks out the icon.
            if (accessible->role() == QAccessible::Graphic)
                icons.append(accessible->rect());
        }
        box.accept();
    });
    form->BitBtnInformation->click();
    // The answerer refers to this function's local variables and must not outlive them.
    MessageBox::setAnswerer({});
    QVERIFY(!message.sizeable);
    // Must come before first(), which needs a list that is not empty.
    QCOMPARE(icons.size(), 1);
    QCOMPARE(icons.first().size(), QSize(MessageBox::IconSize, MessageBox::IconSize));
}

// What a reader says of each button's press: its keys, joined by ";" as readers take them, or "-"
// where the button offers no press, as a greyed one does not.
void TestAccessibility::buttonsSayTheKeysThatClickThem_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    // Erzeugen, Sortieren, Information, Schließen.
    QTest::newRow("start, on Erzeugen")
        << false << u"BitBtnErzeugen"_s
        << QStringList { u"Alt+E;Enter"_s, u"-"_s, u"Alt+I"_s, u"Alt+S"_s };
    QTest::newRow("start, on Information")
        << false << u"BitBtnInformation"_s
        << QStringList { u"Alt+E"_s, u"-"_s, u"Alt+I;Enter"_s, u"Alt+S"_s };
    // Alt+S closes here because Sortieren, which has the same letter, is disabled until a draw.
    QTest::newRow("start, on Schließen")
        << false << u"BitBtnSchliessen"_s
        << QStringList { u"Alt+E"_s, u"-"_s, u"Alt+I"_s, u"Alt+S;Enter"_s };
    // Enter clicks the default button while no button has the focus.
    QTest::newRow("start, on a list")
        << false << u"LstBoxUnsortiert"_s
        << QStringList { u"Alt+E;Enter"_s, u"-"_s, u"Alt+I"_s, u"Alt+S"_s };
    // S sorts while sorting is possible: Schließen then has no key of its own.
    QTest::newRow("drawn, on Sortieren")
        << true << u"BitBtnKivrel"_s
        << QStringList { u"-"_s, u"Alt+S;Enter"_s, u"Alt+I"_s, QString() };
    // Focus brings Enter to Schließen, but Alt+S stays with Sortieren.
    QTest::newRow("drawn, on Schließen")
        << true << u"BitBtnSchliessen"_s
        << QStringList { u"-"_s, u"Alt+S"_s, u"Alt+I"_s, u"Enter"_s };
    // No button has Enter here: none has the focus, and the default button Erzeugen is disabled
    // after a draw.
    QTest::newRow("drawn, on a list")
        << true << u"LstBoxSortiert"_s << QStringList { u"-"_s, u"Alt+S"_s, u"Alt+I"_s, QString() };
}

void TestAccessibility::buttonsSayTheKeysThatClickThem()
{
    QFETCH(bool, drawn);
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    auto form = createForm();
    form->show();
    form->activateWindow();
    // Only a widget in the active window becomes the application's focus widget, so the focus
    // check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Drawing comes before focusing: Sortieren is disabled until then and could not take the
    // focus, and Erzeugen becomes disabled by the click.
    if (drawn)
        form->BitBtnErzeugen->click();
    QWidget* focused = form->findChild<QWidget*>(focus);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QStringList said;
    QStringList defaults;
    QStringList enterClicks;
    for (TBitBtn* button : { form->BitBtnErzeugen, form->BitBtnKivrel, form->BitBtnInformation,
             form->BitBtnSchliessen }) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        const QString press = QAccessibleActionInterface::pressAction();
        // Tells two cases apart: a button without a press action gives "-", while one that can be
        // pressed but has no key gives an empty text.
        said.append(actions->actionNames().contains(press)
                ? actions->keyBindingsForAction(press).join(u';')
                : u"-"_s);
        if (accessible->state().defaultButton)
            defaults.append(button->objectName());
        // This button's text was appended just above, so the last index of said is also its place
        // in keys. Enter stands last in a joined text, which is why looking at the end is enough.
        if (keys.at(said.size() - 1).endsWith(u"Enter"_s))
            enterClicks.append(button->objectName());
    }
    // Compared first, so that the Enter buttons taken from the expected keys are known to match
    // the reported ones.
    QCOMPARE(said, keys);
    // The button that Enter clicks is the one reported as the default.
    QCOMPARE(defaults, enterClicks);
}

KIVREL_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
