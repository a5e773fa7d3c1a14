#include "formfixture.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlsHaveGermanNames_data();
    void controlsHaveGermanNames();
    void listLinesAreReadInOrder();
};

void TestAccessibility::controlsHaveGermanNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("heading") << u"PnlUeberschrift"_s << u"Kivrel (V1.0)"_s
                             << int(QAccessible::StaticText);
    QTest::newRow("unsorted label")
        << u"LblUnsortiert"_s << u"Unsortiert:"_s << int(QAccessible::StaticText);
    QTest::newRow("sorted label") << u"LblSortiert"_s << u"Sortiert:"_s
                                  << int(QAccessible::StaticText);
    QTest::newRow("unsorted list")
        << u"LstBoxUnsortiert"_s << u"Unsortiert"_s << int(QAccessible::List);
    QTest::newRow("sorted list") << u"LstBoxSortiert"_s << u"Sortiert"_s << int(QAccessible::List);
    QTest::newRow("generate") << u"BitBtnErzeugen"_s << u"Erzeugen"_s << int(QAccessible::Button);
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
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->text(QAccessible::Name), u"Kivrel (V1.0)"_s);
    QCOMPARE(window->role(), QAccessible::Window);
}

void TestAccessibility::listLinesAreReadInOrder()
{
    auto form = createForm();
    form->show();
    form->BitBtnErzeugen->click();
    form->BitBtnKivrel->click();
    for (TListBox* list : { form->LstBoxUnsortiert, form->LstBoxSortiert }) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(accessible->childCount(), 10);
        QStringList read;
        for (int i = 0; i < accessible->childCount(); ++i)
            read.append(accessible->child(i)->text(QAccessible::Name));
        QCOMPARE(read, lines(list));
    }
}

KIVREL_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
