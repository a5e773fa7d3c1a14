#include "widgetsuite.h"

#include <platform/styles/classicstyle.h>
#include <platform/widgets/tbitbtn.h>
#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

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

// The classic look of a glyph button: the glyph and its caption centred as a group, the glyph
// first, the caption beside it, greyed and pressed faces.
class TestStyles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KIVREL_VERIFY_NO_WINDOW_LEFT(); }

    void glyphAndCaptionAreCentredAsAGroup_data();
    void glyphAndCaptionAreCentredAsAGroup();
    void glyphIsTheStockPictureCentredVertically_data();
    void glyphIsTheStockPictureCentredVertically();
    void captionStandsFourPixelsRightOfTheGlyph_data();
    void captionStandsFourPixelsRightOfTheGlyph();
    void greyedCaptionIsEtchedBelowRight();
    void pressedGlyphMovesRightAndDown();
};

void TestStyles::glyphAndCaptionAreCentredAsAGroup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a short caption") << int(TBitBtn::bkOK) << u"&OK"_s;
    QTest::newRow("a long caption") << int(TBitBtn::bkRetry) << u"&Sortieren"_s;
    QTest::newRow("a glyph alone") << int(TBitBtn::bkHelp) << QString();
}

// From the glyph's first opaque column to the caption's last column of ink, the group sits in the
// middle of the button.
void TestStyles::glyphAndCaptionAreCentredAsAGroup()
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

void TestStyles::glyphIsTheStockPictureCentredVertically_data()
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
void TestStyles::glyphIsTheStockPictureCentredVertically()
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

void TestStyles::captionStandsFourPixelsRightOfTheGlyph_data()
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
void TestStyles::captionStandsFourPixelsRightOfTheGlyph()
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
        int(Qt::AlignLeft | Qt::AlignVCenter)
            | (underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic),
        caption);
    painter.end();
    const int bearing = firstInkColumn(alone, 0, face);
    QVERIFY(bearing >= 0);
    QCOMPARE(captionInk - afterGlyph - bearing, ClassicStyle::GlyphSpacing);
}

// A greyed caption is drawn twice: in the light colour one pixel right and down, then in grey. With
// no smoothing of the letters, every grey pixel has a light or grey one below right of it.
void TestStyles::greyedCaptionIsEtchedBelowRight()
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
void TestStyles::pressedGlyphMovesRightAndDown()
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

KIVREL_TEST_MAIN(TestStyles)
#include "tst_styles.moc"
