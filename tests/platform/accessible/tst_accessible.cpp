#include "smallformsuite.h"

#include <platform/widgets/tlistbox.h>
#include <QAccessible>

using namespace Qt::StringLiterals;

namespace {

// A shown list of its own with the lines 7, 8 and 9.
std::unique_ptr<TListBox> shownList()
{
    auto list = std::make_unique<TListBox>();
    for (const QString& line : { u"7"_s, u"8"_s, u"9"_s })
        list->Items().Add(line);
    list->show();
    return list;
}

} // namespace

// What a reader finds of the platform's controls: a list's lines, on a list of its own, and
// which forms are windows.
class TestAccessible : public SmallFormSuite
{
    Q_OBJECT

private slots:
    void listLinesFollowTheListsChanges();
    void listLinesShowAndTakeTheSelection();
    void shownLinesAreVisible();
    void aFormInsideAnotherIsNoWindowForAReader();
};

// A reader keeps a line it has been handed: the line stays with its text while lines above it go,
// and is invalid once its own line is gone, never another line's.
void TestAccessible::listLinesFollowTheListsChanges()
{
    const auto list = shownList();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list.get());
    QAccessibleInterface* second = accessible->child(1);
    QCOMPARE(accessible->child(1), second);
    QCOMPARE(accessible->indexOfChild(second), 1);
    QCOMPARE(accessible->childAt(second->rect().center().x(), second->rect().center().y()), second);
    const QAccessible::Id secondId = QAccessible::uniqueId(second);
    const QAccessible::Id firstId = QAccessible::uniqueId(accessible->child(0));

    delete list->takeItem(0);
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->child(0), second);
    QCOMPARE(accessible->indexOfChild(second), 0);
    QCOMPARE(second->text(QAccessible::Name), u"8"_s);
    QAccessibleInterface* first = QAccessible::accessibleInterface(firstId);
    QVERIFY(!first || !first->isValid());

    list->Clear();
    list->Items().Add(u"5"_s);
    QCOMPARE(accessible->childCount(), 1);
    QCOMPARE(accessible->child(0)->text(QAccessible::Name), u"5"_s);
    QCOMPARE(accessible->child(1), nullptr);
    QAccessibleInterface* gone = QAccessible::accessibleInterface(secondId);
    QVERIFY(!gone || !gone->isValid());
}

void TestAccessible::listLinesShowAndTakeTheSelection()
{
    const auto list = shownList();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list.get());
    const auto selected = [&] {
        QList<int> rows;
        for (int i = 0; i < accessible->childCount(); ++i) {
            if (accessible->child(i)->state().selected)
                rows.append(i);
        }
        return rows;
    };
    QCOMPARE(selected(), QList<int>());

    list->setCurrentRow(2);
    QCOMPARE(selected(), QList<int> { 2 });
    QVERIFY(accessible->child(2)->state().focused);
    QCOMPARE(accessible->tableInterface()->selectedRows(), QList<int> { 2 });

    QAccessibleActionInterface* first = accessible->child(0)->actionInterface();
    first->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(selected(), QList<int> { 0 });
    QCOMPARE(list->currentRow(), 0);
    first->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(selected(), QList<int>());
}

// Readers read the lines that are shown and pass over those scrolled out of sight.
void TestAccessible::shownLinesAreVisible()
{
    const auto list = shownList();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list.get());
    for (int i = 0; i < accessible->childCount(); ++i)
        QVERIFY2(!accessible->child(i)->state().invisible, qPrintable(QString::number(i)));
    for (int i = 0; i < 40; ++i)
        list->Items().Add(QString::number(i));
    QVERIFY(!accessible->child(0)->state().invisible);
    QVERIFY(accessible->child(accessible->childCount() - 1)->state().invisible);
}

// A reader takes a window for a place to switch to: a form shown inside another widget is a part
// of that widget's window, not one of its own.
void TestAccessible::aFormInsideAnotherIsNoWindowForAReader()
{
    QWidget outer;
    auto* inner = new SmallForm;
    inner->setParent(&outer);
    outer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outer));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(inner);
    QVERIFY(accessible);
    QVERIFY(accessible->role() != QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
}

KIVREL_TEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
