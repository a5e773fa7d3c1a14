#include "smallform.h"

#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlistbox.h>

// The classic controls on the small form: the list's own keys and its search, and the face of
// a glyph button.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowsInTheListMoveItsSelection_data();
    void arrowsInTheListMoveItsSelection();
    void typeAheadSelectsInTheList();
    void glyphAndCaptionAreCentredAsAGroup_data();
    void glyphAndCaptionAreCentredAsAGroup();
    void closeKindClosesItsWindow();

private:
    std::unique_ptr<SmallForm> form;
};

void TestWidgets::init()
{
    form = std::make_unique<SmallForm>();
    form->AfterConstruction();
}

void TestWidgets::cleanup()
{
    MessageBox::setAnswerer({});
    form.reset();
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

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

void TestWidgets::glyphAndCaptionAreCentredAsAGroup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a short caption") << int(TBitBtn::bkOK) << u"&OK"_s;
    QTest::newRow("a long caption") << int(TBitBtn::bkRetry) << u"&Sortieren"_s;
    QTest::newRow("a glyph alone") << int(TBitBtn::bkHelp) << QString();
}

// From the glyph's first opaque column to the caption's last column of ink, the group sits in the
// middle of the button.
void TestWidgets::glyphAndCaptionAreCentredAsAGroup()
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
    const QImage image = button.grab().toImage();
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    // Inside the bevel.
    constexpr int Bevel = 4;
    int first = -1;
    int last = -1;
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
    const int offCentre = (first + last) - (image.width() - 1);
    QVERIFY2(qAbs(offCentre) <= 2,
        qPrintable(u"the group reaches from %1 to %2"_s.arg(first).arg(last)));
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
