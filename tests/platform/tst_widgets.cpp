#include "smallform.h"

#include <platform/styles/classicstyle.h>
#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlabel.h>
#include <platform/widgets/tlistbox.h>
#include <QPainter>
#include <QStyle>

namespace {

#include <platform/widgets/glyphs/bk_help.xpm>
#include <platform/widgets/glyphs/bk_ok.xpm>

// One half of a stock glyph file, as square as the file is high: 0 the picture, 1 its greyed
// twin. The colour of the file's bottom-left pixel stands for transparent, and is made so.
QImage glyphHalf(const char* const xpm[], int half)
{
    const QImage file(xpm);
    const int size = file.height();
    const QRgb transparent = file.pixel(0, size - 1);
    QImage picture = file.copy(half * size, 0, size, size).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (picture.pixel(x, y) == transparent)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return picture;
}

// Every top-left corner at which the image shows the picture pixel for pixel: its opaque pixels
// unchanged, its transparent ones in the background colour.
QList<QPoint> placesOf(const QImage& picture, const QImage& image, QRgb background)
{
    const auto shownAt = [&](int left, int top) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                const QRgb expected = qAlpha(pixel) == 0 ? background : pixel;
                if (image.pixel(left + x, top + y) != (expected | 0xff000000))
                    return false;
            }
        }
        return true;
    };
    QList<QPoint> places;
    for (int top = 0; top + picture.height() <= image.height(); ++top) {
        for (int left = 0; left + picture.width() <= image.width(); ++left) {
            if (shownAt(left, top))
                places.append({ left, top });
        }
    }
    return places;
}

// A glyph button as the tests draw it, in a small font.
void setUpButton(TBitBtn& button, TBitBtn::TBitBtnKind kind, const QString& caption, int height)
{
    button.setKind(kind);
    button.setText(caption);
    QFont font = button.font();
    font.setPixelSize(11);
    button.setFont(font);
    button.resize(85, height);
}

} // namespace

// The classic controls on the small form: the list's own keys, its search and its line height,
// and the face of a glyph button.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowsInTheListMoveItsSelection_data();
    void arrowsInTheListMoveItsSelection();
    void typeAheadSelectsInTheList();
    void listLaysOutAgainForANewLineHeight();
    void labelFitsItsTextInEveryFont();
    void closeKindBringsItsCaptionUnlessGiven_data();
    void closeKindBringsItsCaptionUnlessGiven();
    void glyphAndCaptionAreCentredAsAGroup_data();
    void glyphAndCaptionAreCentredAsAGroup();
    void glyphIsTheStockPictureCentredVertically_data();
    void glyphIsTheStockPictureCentredVertically();
    void captionStandsFourPixelsRightOfTheGlyph_data();
    void captionStandsFourPixelsRightOfTheGlyph();
    void greyedCaptionIsEtchedBelowRight();
    void pressedGlyphMovesRightAndDown();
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

void TestWidgets::glyphIsTheStockPictureCentredVertically_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("height");
    QTest::addColumn<QImage>("picture");
    QTest::newRow("OK with its caption")
        << int(TBitBtn::bkOK) << u"&OK"_s << true << 24 << glyphHalf(bk_ok_xpm, 0);
    QTest::newRow("a greyed OK shows the greyed twin")
        << int(TBitBtn::bkOK) << u"&OK"_s << false << 24 << glyphHalf(bk_ok_xpm, 1);
    QTest::newRow("OK in a button of odd height")
        << int(TBitBtn::bkOK) << u"&OK"_s << true << 25 << glyphHalf(bk_ok_xpm, 0);
    QTest::newRow("OK in a tall button")
        << int(TBitBtn::bkOK) << u"&OK"_s << true << 40 << glyphHalf(bk_ok_xpm, 0);
    QTest::newRow("the help glyph alone in a tall button")
        << int(TBitBtn::bkHelp) << QString() << true << 40 << glyphHalf(bk_help_xpm, 0);
    QTest::newRow("a greyed help glyph alone shows its twin")
        << int(TBitBtn::bkHelp) << QString() << false << 40 << glyphHalf(bk_help_xpm, 1);
}

// The glyph file's own pixels, for a greyed button those of its greyed half, with the middle of
// the glyph's rows on the button's middle, or half a pixel off it where the heights do not allow
// better: a glyph one pixel too high in a button of the form's height is seen.
void TestWidgets::glyphIsTheStockPictureCentredVertically()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, height);
    QFETCH(QImage, picture);
    TBitBtn button;
    setUpButton(button, TBitBtn::TBitBtnKind(kind), caption, height);
    button.setEnabled(enabled);
    const QImage image = button.grab().toImage();
    const QList<QPoint> places
        = placesOf(picture, image, button.palette().color(QPalette::Button).rgb());
    QCOMPARE(places.size(), 1);
    const int top = places.first().y();
    QVERIFY2(qAbs(2 * top + picture.height() - height) <= 1,
        qPrintable(u"the glyph's rows from %1 to %2 in %3"_s.arg(top)
                       .arg(top + picture.height() - 1)
                       .arg(height)));
}

// The first column that is not the background colour, from the column given on; -1 for none.
int firstInkColumn(const QImage& image, int from, QRgb background)
{
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

void TestWidgets::captionStandsFourPixelsRightOfTheGlyph_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QImage>("picture");
    QTest::newRow("a short caption")
        << int(TBitBtn::bkOK) << u"&OK"_s << true << glyphHalf(bk_ok_xpm, 0);
    QTest::newRow("another glyph")
        << int(TBitBtn::bkHelp) << u"&Hilfe"_s << true << glyphHalf(bk_help_xpm, 0);
    QTest::newRow("a greyed caption")
        << int(TBitBtn::bkOK) << u"&Erzeugen"_s << false << glyphHalf(bk_ok_xpm, 1);
}

// The caption's own box begins 4 pixels after the glyph's: its ink begins where the same text,
// drawn alone in the same font, has its first ink beyond its box's left edge.
void TestWidgets::captionStandsFourPixelsRightOfTheGlyph()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QImage, picture);
    TBitBtn button;
    setUpButton(button, TBitBtn::TBitBtnKind(kind), caption, 24);
    QFont font = button.font();
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    button.setEnabled(enabled);
    const QImage image = button.grab().toImage();
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    const QList<QPoint> glyphAt = placesOf(picture, image, face);
    QCOMPARE(glyphAt.size(), 1);
    const int afterGlyph = glyphAt.first().x() + picture.width();
    // Inside the bevel.
    constexpr int Bevel = 3;
    const int captionInk = firstInkColumn(
        image.copy(0, Bevel, image.width() - Bevel, image.height() - 2 * Bevel), afterGlyph, face);

    QImage alone(image.size(), QImage::Format_RGB32);
    alone.fill(face);
    QPainter painter(&alone);
    painter.setFont(font);
    const bool underlined
        = button.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &button);
    painter.drawText(alone.rect(),
        Qt::AlignLeft | Qt::AlignVCenter
            | (underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
        caption);
    painter.end();
    const int bearing = firstInkColumn(alone, 0, face);
    QVERIFY(bearing >= 0);
    QCOMPARE(captionInk - afterGlyph - bearing, ClassicStyle::GlyphSpacing);
}

// A greyed caption is drawn twice: in the light colour one pixel right and down, then in grey. With
// no smoothing of the letters, every grey pixel has a light or grey one below right of it.
void TestWidgets::greyedCaptionIsEtchedBelowRight()
{
    TBitBtn button;
    setUpButton(button, TBitBtn::bkOK, u"&Weiter"_s, 24);
    QFont font = button.font();
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    button.setEnabled(false);
    const QImage image = button.grab().toImage();
    const QPalette& palette = button.palette();
    const QImage glyph = glyphHalf(bk_ok_xpm, 1);
    const QList<QPoint> glyphAt = placesOf(glyph, image, palette.color(QPalette::Button).rgb());
    QCOMPARE(glyphAt.size(), 1);
    const QRgb grey = palette.color(QPalette::Disabled, QPalette::ButtonText).rgb();
    const QRgb light = palette.color(QPalette::Disabled, QPalette::Light).rgb();
    QVERIFY(grey != light);
    int letterPixels = 0;
    int etchPixels = 0;
    // Right of the glyph, inside the bevel.
    constexpr int Bevel = 3;
    for (int y = Bevel; y < image.height() - Bevel; ++y) {
        for (int x = glyphAt.first().x() + glyph.width(); x < image.width() - Bevel; ++x) {
            if (image.pixel(x, y) != grey)
                continue;
            ++letterPixels;
            const QRgb belowRight = image.pixel(x + 1, y + 1);
            QVERIFY2(belowRight == grey || belowRight == light,
                qPrintable(u"below right of the letter pixel at %1,%2"_s.arg(x).arg(y)));
            etchPixels += belowRight == light;
        }
    }
    QVERIFY2(letterPixels > 20 && etchPixels > 5,
        qPrintable(u"%1 letter pixels, %2 with the etch"_s.arg(letterPixels).arg(etchPixels)));
}

// Held down, the button's face moves one pixel right and down, glyph and all.
void TestWidgets::pressedGlyphMovesRightAndDown()
{
    TBitBtn button;
    setUpButton(button, TBitBtn::bkOK, u"&OK"_s, 24);
    const QImage glyph = glyphHalf(bk_ok_xpm, 0);
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    const QList<QPoint> up = placesOf(glyph, button.grab().toImage(), face);
    button.setDown(true);
    const QList<QPoint> down = placesOf(glyph, button.grab().toImage(), face);
    QCOMPARE(up.size(), 1);
    QCOMPARE(down, QList<QPoint> { up.first() + QPoint(1, 1) });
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
