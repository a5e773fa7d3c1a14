#include "focusname.h"
#include "smallformsuite.h"

#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlabel.h>
#include <platform/widgets/tlistbox.h>

// The classic controls on the small form: the list's own keys, its search and its line height, the
// label's size, and the close button's caption and click.
class TestWidgets : public SmallFormSuite
{
    Q_OBJECT

private slots:
    void arrowsInTheListMoveItsSelection_data();
    void arrowsInTheListMoveItsSelection();
    void typeAheadSelectsInTheList();
    void listLaysOutAgainForANewLineHeight();
    void labelFitsItsTextInEveryFont();
    void closeKindBringsItsCaptionUnlessGiven_data();
    void closeKindBringsItsCaptionUnlessGiven();
    void closeKindClosesItsWindow();
};

void TestWidgets::arrowsInTheListMoveItsSelection_data()
{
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
void TestWidgets::arrowsInTheListMoveItsSelection()
{
    QFETCH(int, row);
    QFETCH(Qt::Key, key);
    QFETCH(int, selected);
    showActive(*form);
    form->Liste->setFocus(Qt::OtherFocusReason);
    form->Liste->setCurrentRow(row);
    QTest::keyClick(form->Liste, key);
    QCOMPARE(form->Liste->currentRow(), selected);
    QVERIFY(form->Liste->item(selected)->isSelected());
    QCOMPARE(focusName(*form), u"Liste"_s);
    QCOMPARE(form->log, QStringList());
}

void TestWidgets::typeAheadSelectsInTheList()
{
    showActive(*form);
    TListBox* list = form->Liste;
    qint64 now = 0;
    list->setSearchClock([&now] { return now; });
    // Below the lines, so that no line is current.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
    QCOMPARE(focusName(*form), u"Liste"_s);
    QCOMPARE(list->currentRow(), -1);

    // A key with Ctrl is no search, though it brings its character along.
    QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(list->currentRow(), -1);
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(list->currentRow(), -1);
    now = 1000;
    QTest::keyClicks(list, u"ki"_s);
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(list->item(2)->isSelected());
    // No match keeps the selection.
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(list->currentRow(), 2);
    now = 2000;
    QTest::keyClick(list, Qt::Key_P, Qt::ShiftModifier);
    QCOMPARE(list->currentRow(), 3);
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(focusName(*form), u"Liste"_s);
    QCOMPARE(form->log, QStringList());
}

void TestWidgets::listLaysOutAgainForANewLineHeight()
{
    showActive(*form);
    TListBox* list = form->Liste;
    const auto fourthLineTop = [list] { return list->visualItemRect(list->item(3)).top(); };
    QTRY_COMPARE(fourthLineTop(), 3 * list->ItemHeight());
    list->setItemHeight(20);
    QTRY_COMPARE(fourthLineTop(), 3 * 20);
}

// A caption is exactly as large as its text, also once a new font reaches it after it is shown.
void TestWidgets::labelFitsItsTextInEveryFont()
{
    const QString text = u"Unsortiert"_s;
    const auto fitted = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    };
    auto* label = new TLabel(form.get());
    label->setText(text);
    showActive(*form);
    QCOMPARE(label->size(), fitted(label->font()));
    QFont larger = label->font();
    larger.setPixelSize(30);
    label->setFont(larger);
    QCOMPARE(label->size(), fitted(larger));
}

void TestWidgets::closeKindBringsItsCaptionUnlessGiven_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no caption: the stock one") << QString() << QString() << u"&Schließen"_s;
    QTest::newRow("a caption given before the kind stays")
        << u"&Beenden"_s << QString() << u"&Beenden"_s;
    QTest::newRow("a caption given after the kind replaces the stock one")
        << QString() << u"&Beenden"_s << u"&Beenden"_s;
}

// The caption of a close button, set before or after its kind, as a layout file may give them.
void TestWidgets::closeKindBringsItsCaptionUnlessGiven()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, caption);
    TBitBtn button;
    if (!before.isEmpty())
        button.setText(before);
    button.setKind(TBitBtn::bkClose);
    if (!after.isEmpty())
        button.setText(after);
    QCOMPARE(button.text(), caption);
}

// Whatever window holds it, and without calling the program's handler.
void TestWidgets::closeKindClosesItsWindow()
{
    QWidget window;
    auto* button = new TBitBtn(&window);
    button->setKind(TBitBtn::bkClose);
    bool handled = false;
    connect(button, &TBitBtn::OnClick, &window, [&] { handled = true; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!handled);
}

KIVREL_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
