/*
 * Compares the form, as createForm() builds it, with its design: places and sizes, fonts,
 * captions, creation and tab order, window settings, list lines, and the buttons with their
 * glyphs. Expected places and sizes are written in design pixels for 96 dpi, and Density turns
 * them into the values for the screen and font in use, so the same tables serve other densities.
 * Density works out its ratio from font metrics instead of asking the form for it. Each test gets
 * a new form, which is shown only where list lines must be laid out.
 */
#include "formfixture.h"

#include <platform/widgets/tlabel.h>
#include <platform/widgets/tpanel.h>
#include <QFontMetrics>
#include <QProxyStyle>

using namespace Qt::StringLiterals;

namespace {

// The text height of the design font, Liberation Sans at 10 px, at 96 ppi.
constexpr int DesignTextHeight = 11;

// The family that serves "Arial" in this run: its metric twin, unless the run offers another font.
QString expectedFamily()
{
    const QString family = qEnvironmentVariable("KIVREL_FONT_FAMILY");
    return family.isEmpty() ? u"Liberation Sans"_s : family;
}

// The layout's rule for another density or another font: the form's font follows the density,
// down to a floor, then every position and size the ratio of its text height to the design
// font's.
struct Density
{
    // Halves round up: 96 dpi gives 10, 120 dpi gives 12.5 and so 13, and 72 dpi or less gives 7.5
    // and so 8.
    int formFontPixels = 0;
    double ratio = 1;

    explicit Density(const QWidget& form)
    {
        // Below 72 dpi the form keeps the size that it has at 72.
        formFontPixels = qRound(10.0 * std::max(form.logicalDpiY(), 72) / 96);
        QFont font(u"Arial"_s);
        font.setPixelSize(formFontPixels);
        // Text heights are whole pixels, so the ratio moves in steps and is not the plain ratio of
        // the densities. A height of 14 gives 14 / 11, which takes 85 to 108.
        ratio = double(QFontMetrics(font).height()) / DesignTextHeight;
    }
    int operator()(int designValue) const { return qRound(designValue * ratio); }
    // Position and size are rounded separately, so a right or bottom edge can be a pixel off the
    // scaled edge. With 14 / 11, x 13 becomes 17 and width 248 becomes 316, an edge at 333, while
    // 261 itself scales to 332.
    QRect operator()(const QRect& design) const
    {
        return { (*this)(design.x()), (*this)(design.y()), (*this)(design.width()),
            (*this)(design.height()) };
    }
};

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void init() { form = createForm(); }
    void cleanup()
    {
        form.reset();
        KIVREL_VERIFY_NO_WINDOW_LEFT();
    }
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void labelsAreSizedToTheirText();
    void fontsFollowTheDensity();
    void captionsFit();
    void creationAndTabOrder();
    void windowSettings();
    void panelLook();
    void listsShowTenLinesInOrderAdded();
    void buttonKinds_data();
    void buttonKinds();
    void glyphBackgroundIsTransparent();

private:
    std::unique_ptr<TForm1> form;
};

// The rectangles are x, y, width and height. The panel and the buttons end at 261 across, the
// lists and the close button at 248 down, which leaves a margin of 13 in the window of 274 by 261.
void TestLayout::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::newRow("heading panel") << u"PnlUeberschrift"_s << QRect(13, 13, 248, 46);
    QTest::newRow("unsorted list") << u"LstBoxUnsortiert"_s << QRect(13, 104, 59, 144);
    QTest::newRow("sorted list") << u"LstBoxSortiert"_s << QRect(91, 104, 59, 144);
    QTest::newRow("generate") << u"BitBtnErzeugen"_s << QRect(176, 104, 85, 24);
    QTest::newRow("sort") << u"BitBtnKivrel"_s << QRect(176, 137, 85, 24);
    QTest::newRow("information") << u"BitBtnInformation"_s << QRect(176, 191, 85, 24);
    QTest::newRow("close, one pixel higher") << u"BitBtnSchliessen"_s << QRect(176, 223, 85, 25);
}

void TestLayout::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    const Density scaled(*form);
    // Pins down the rule itself: with the design's own density and font the ratio must be exactly
    // 1, so an error in it cannot hide behind scaled numbers.
    if (form->logicalDpiY() == 96 && expectedFamily() == u"Liberation Sans"_s)
        QCOMPARE(scaled.ratio, 1.0);
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), scaled(design));
    QCOMPARE(form->size(), QSize(scaled(274), scaled(261)));
}

void TestLayout::labelsAreSizedToTheirText()
{
    const Density scaled(*form);
    for (TLabel* label : { form->LblUnsortiert, form->LblSortiert }) {
        const QFontMetrics metrics(label->font());
        // Measured in the label's own bold font and not scaled from a design width, because text
        // does not widen in exact proportion to its height.
        QCOMPARE(label->width(), metrics.horizontalAdvance(label->text()));
        QCOMPARE(label->height(), metrics.height());
    }
    QCOMPARE(form->LblUnsortiert->pos(), QPoint(scaled(13), scaled(85)));
    QCOMPARE(form->LblSortiert->pos(), QPoint(scaled(91), scaled(85)));
    QCOMPARE(form->LblUnsortiert->text(), u"Unsortiert:"_s);
    QCOMPARE(form->LblSortiert->text(), u"Sortiert:"_s);
}

void TestLayout::fontsFollowTheDensity()
{
    const Density scaled(*form);
    QCOMPARE(form->font().pixelSize(), scaled.formFontPixels);
    QVERIFY(!form->font().bold());
    // The lists and buttons use the form's font.
    for (QWidget* control : std::initializer_list<QWidget*> { form->LstBoxUnsortiert,
             form->LstBoxSortiert, form->BitBtnErzeugen, form->BitBtnSchliessen })
        QCOMPARE(control->font().pixelSize(), scaled.formFontPixels);
    for (QWidget* label :
        std::initializer_list<QWidget*> { form->LblUnsortiert, form->LblSortiert }) {
        QCOMPARE(label->font().pixelSize(), scaled(11));
        QVERIFY(label->font().bold());
    }
    QCOMPARE(form->PnlUeberschrift->font().pixelSize(), scaled(21));
    QVERIFY(form->PnlUeberschrift->font().bold());
    // "Arial" is served by its metric twin where it is installed.
    QCOMPARE(QFontInfo(form->font()).family(), expectedFamily());
}

// Whatever font stands in for the design font, every caption fits in its control.
void TestLayout::captionsFit()
{
    // The ampersand only marks the mnemonic, so "&Erzeugen" is measured as "Erzeugen". The text is
    // copied first because remove() changes the string it is called on.
    const auto advance = [](const QWidget& control, const QString& text) {
        return QFontMetrics(control.font()).horizontalAdvance(QString(text).remove(u'&'));
    };
    for (TBitBtn* button : { form->BitBtnErzeugen, form->BitBtnKivrel, form->BitBtnInformation,
             form->BitBtnSchliessen }) {
        // Glyph, a gap of 4 and caption must leave 6 pixels of the width free. At design size that
        // is 18 + 4 + caption within 79 of 85, so at most 57 for the caption.
        const int group = button->iconSize().width() + 4 + advance(*button, button->text());
        QVERIFY2(group <= button->width() - 6, qPrintable(button->text()));
        QVERIFY(QFontMetrics(button->font()).height() <= button->height() - 6);
    }
    const TPanel& panel = *form->PnlUeberschrift;
    // The 2 leaves room for the panel's frame, one pixel on either side.
    QVERIFY(advance(panel, panel.text()) <= panel.width() - 2);
    QVERIFY(QFontMetrics(panel.font()).height() <= panel.height() - 2);
    // The labels stand clear of each other, and a list line holds a line of text.
    QVERIFY(form->LblUnsortiert->geometry().right() < form->LblSortiert->x());
    for (TListBox* list : { form->LstBoxUnsortiert, form->LstBoxSortiert })
        QVERIFY(QFontMetrics(list->font()).height() <= list->ItemHeight());
}

void TestLayout::creationAndTabOrder()
{
    // Qt lists direct children in the order they were created, as long as none has been raised or
    // lowered.
    QStringList created;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        created.append(child->objectName());
    QCOMPARE(created,
        QStringList({ u"LblUnsortiert"_s, u"LblSortiert"_s, u"PnlUeberschrift"_s,
            u"LstBoxUnsortiert"_s, u"LstBoxSortiert"_s, u"BitBtnErzeugen"_s, u"BitBtnKivrel"_s,
            u"BitBtnInformation"_s, u"BitBtnSchliessen"_s }));
    QStringList tabOrder;
    // The order holds the panel and the lists too, although Tab does not stop at them, because the
    // arrow keys do go there. The labels are not in it.
    for (QWidget* control : form->TabOrder())
        tabOrder.append(control->objectName());
    QCOMPARE(tabOrder,
        QStringList(
            { u"PnlUeberschrift"_s, u"LstBoxUnsortiert"_s, u"LstBoxSortiert"_s, u"BitBtnErzeugen"_s,
                u"BitBtnKivrel"_s, u"BitBtnInformation"_s, u"BitBtnSchliessen"_s }));
    // Tab stops are the buttons only.
    QCOMPARE(form->PnlUeberschrift->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->LstBoxUnsortiert->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(form->BitBtnErzeugen->focusPolicy(), Qt::StrongFocus);
}

void TestLayout::windowSettings()
{
    QCOMPARE(form->windowTitle(), u"Kivrel (V1.0)"_s);
    QCOMPARE(form->BorderStyle(), TForm::bsSingle);
    QCOMPARE(form->Position(), TForm::poScreenCenter);
    // Not resizable by dragging: no smaller size. The rest is what the window system is told (on
    // X11 the size steps of tst_fixedborder), checked on the real window with its maximise box
    // (tests/e2e/test_window.py, tests/windows/test_windows_window.py).
    QCOMPARE(form->minimumSize(), form->size());
    // The plain classic look.
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), u"windows"_s);
}

void TestLayout::panelLook()
{
    TPanel* panel = form->PnlUeberschrift;
    QCOMPARE(panel->text(), u"Kivrel (V1.0)"_s);
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
    QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(panel->palette().color(QPalette::Window), form->palette().color(QPalette::Window));
}

void TestLayout::listsShowTenLinesInOrderAdded()
{
    const Density scaled(*form);
    // Item rectangles and the viewport's height are settled only when the list has been laid out,
    // so the form is shown and exposed first.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    for (TListBox* list : { form->LstBoxUnsortiert, form->LstBoxSortiert }) {
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->frameShadow(), QFrame::Sunken);
        // The values are out of order and hold 7 three times, so a list that sorted or dropped
        // repeats would fail. This goes for the sorted list too, which must not sort by itself.
        for (const char* line : { "42", "7", "93", "7", "100", "1", "56", "7", "23", "64" })
            list->Items().Add(QString::fromLatin1(line));
        QCOMPARE(lines(list).join(u' '), u"42 7 93 7 100 1 56 7 23 64"_s);
        QCOMPARE(list->ItemHeight(), scaled(13));
        const QRect last = list->visualItemRect(list->item(9));
        QCOMPARE(last.height(), scaled(13));
        // Nine rounded line heights, not a scaled 117: with a ratio of 14 / 11 this is 9 * 17 =
        // 153, while 117 would scale to 149.
        QCOMPARE(last.top(), 9 * scaled(13));
        // bottom() is the last pixel row inside the item: at design size 117 + 13 - 1 = 129, so
        // the viewport must be at least 130 high.
        QVERIFY2(last.bottom() < list->viewport()->height(), "all ten lines are visible at once");
        list->Clear();
        QCOMPARE(list->Items().Count(), 0);
    }
}

void TestLayout::buttonKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("generate") << u"BitBtnErzeugen"_s << int(TBitBtn::bkOK) << u"&Erzeugen"_s << true
                              << true;
    // Sort and close share the mnemonic S, so the greyed start state matters: it leaves the key to
    // close until there are numbers to sort.
    QTest::newRow("sort, greyed at start")
        << u"BitBtnKivrel"_s << int(TBitBtn::bkRetry) << u"&Sortieren"_s << false << false;
    QTest::newRow("information") << u"BitBtnInformation"_s << int(TBitBtn::bkHelp)
                                 << u"&Information"_s << true << false;
    QTest::newRow("close, caption from the string table")
        << u"BitBtnSchliessen"_s << int(TBitBtn::bkClose) << u"&Schließen"_s << true << false;
}

void TestLayout::buttonKinds()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, isDefault);
    auto* button = form->findChild<TBitBtn*>(name);
    QVERIFY(button);
    QCOMPARE(int(button->Kind()), kind);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->isDefault(), isDefault);
    // Fixed at 18 and not passed through Density: the glyphs do not grow with the form.
    QCOMPARE(button->iconSize(), QSize(18, 18));
    // Qt keeps the caption's mnemonic as the shortcut by which Alt+letter reaches the form.
    QCOMPARE(button->shortcut(), QKeySequence::mnemonic(caption));
    const QImage normal = button->icon().pixmap(18, QIcon::Normal).toImage();
    const QImage greyed = button->icon().pixmap(18, QIcon::Disabled).toImage();
    QCOMPARE(normal.size(), QSize(18, 18));
    QCOMPARE(greyed.size(), QSize(18, 18));
    // The normal glyph has colour; its greyed twin has grey alone.
    const auto colouredPixels = [](const QImage& glyph) {
        int coloured = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                const QColor pixel = glyph.pixelColor(x, y);
                // Adds 1 for a pixel that is at least partly visible and not grey. Fully
                // transparent pixels are left out because a colour may be stored in them unseen.
                coloured += pixel.alpha() > 0 && pixel.hsvSaturation() > 0;
            }
        }
        return coloured;
    };
    QVERIFY2(colouredPixels(normal) > 0, "the normal glyph is coloured");
    QCOMPARE(colouredPixels(greyed), 0);
}

void TestLayout::glyphBackgroundIsTransparent()
{
    for (TBitBtn* button : { form->BitBtnErzeugen, form->BitBtnKivrel, form->BitBtnInformation,
             form->BitBtnSchliessen }) {
        for (QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
            const QImage glyph = button->icon().pixmap(18, mode).toImage();
            // Row 17 is the last of 18, so this is the bottom left corner, which stands for the
            // background.
            QCOMPARE(qAlpha(glyph.pixel(0, 17)), 0);
            int opaque = 0;
            for (int y = 0; y < 18; ++y)
                for (int x = 0; x < 18; ++x)
                    opaque += qAlpha(glyph.pixel(x, y)) == 255;
            // The corner check alone would pass an empty glyph, so more than 20 of the 324 pixels
            // must be fully opaque.
            QVERIFY2(opaque > 20, qPrintable(button->objectName()));
        }
    }
}

KIVREL_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
