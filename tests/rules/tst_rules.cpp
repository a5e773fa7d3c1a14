/*
 * Checks plain calculations on numbers, text and rectangles against hand-written tables. For a
 * test slot, Qt Test first runs the slot of the same name ending in _data, then runs the test once
 * per row, with QFETCH reading the columns by name. The slots keep no state between rows, so a
 * search or list of states is built anew each time. Most tables write their input in a small
 * shorthand or as plain values, which the test slot turns into the arguments of the rule.
 */
#include <QTest>
#include <rules/applicationtitle.h>
#include <rules/arrowtarget.h>
#include <rules/centredtopleft.h>
#include <rules/defaultframe.h>
#include <rules/densityscale.h>
#include <rules/framewithin.h>
#include <rules/messagecopytext.h>
#include <rules/mnemonic.h>
#include <rules/scalefactors.h>
#include <rules/typeahead.h>

using namespace Qt::StringLiterals;

// The platform's rules that need no widget, each on a table of cases.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name alone, so renaming a test means renaming its table too;
    // otherwise the test runs without data and its first QFETCH fails.
    void typeAhead_data();
    void typeAhead();
    void mnemonic_data();
    void mnemonic();
    void arrowTarget_data();
    void arrowTarget();
    void framedButton_data();
    void framedButton();
    void messageCopyText_data();
    void messageCopyText();
    void applicationTitle_data();
    void applicationTitle();
    void densityFontPixels_data();
    void densityFontPixels();
    void densityScale_data();
    void densityScale();
    void centredTopLeft_data();
    void centredTopLeft();
    void frameWithin_data();
    void frameWithin();
    void usableScaleFactors_data();
    void usableScaleFactors();
};

// The steps of one row build on each other: a result depends on the text and time left by the
// steps before it. The row found counts from 0.
void TestRules::typeAhead_data()
{
    QTest::addColumn<QStringList>("lines");
    // "key@milliseconds=row": the key typed at that moment, then the line found (-1: none, the
    // selection stays); "Backspace" takes back a character.
    QTest::addColumn<QString>("keys");
    const QStringList numbers { u"42"_s, u"7"_s, u"93"_s, u"7"_s, u"100"_s, u"1"_s, u"56"_s, u"7"_s,
        u"23"_s, u"64"_s };
    QTest::newRow("the first line from the top that begins with the text")
        << numbers << u"4@0=0 7@1000=1"_s;
    QTest::newRow("characters typed quickly build one text") << numbers << u"1@0=4 0@100=4"_s;
    // The second 7 makes the text 77, which begins no line, hence -1 instead of moving on to row
    // 3.
    QTest::newRow("a repeated letter searches for both, not the next line")
        << numbers << u"7@0=1 7@100=-1"_s;
    QTest::newRow("499 ms apart still build one text") << numbers << u"5@0=6 6@499=6"_s;
    // The limit belongs to the pause: at 499 ms the 6 gives 56 and row 6, at 500 ms it stands
    // alone and finds 64 at row 9.
    QTest::newRow("a pause of 500 ms starts afresh") << numbers << u"5@0=6 6@500=9"_s;
    // At 800 ms the last key is only 400 ms old, so the text is 100 and finds row 4. Counted from
    // the first key, a lone 0 would find nothing there. The 7 comes 500 ms after the last key and
    // starts afresh.
    QTest::newRow("the pause counts from the last key, not the first")
        << numbers << u"1@0=4 0@400=4 0@800=4 7@1300=1"_s;
    // The failed 9 stays in the text, so the 3 makes 993 and finds nothing. Had it been dropped,
    // 93 would match row 2.
    QTest::newRow("no match finds nothing and the text stays")
        << numbers << u"9@0=2 9@100=-1 3@200=-1"_s;
    QTest::newRow("Backspace takes back the last character")
        << numbers << u"2@0=8 3@100=8 Backspace@200=8 Backspace@300=0"_s;
    QTest::newRow("Backspace to an empty text finds the first line")
        << numbers << u"6@0=9 Backspace@100=0"_s;
    // After 600 ms the 6 is already forgotten, so Backspace has nothing to remove and the empty
    // text finds row 0. The 2 follows within the pause and finds 23 at row 8.
    QTest::newRow("Backspace after a pause starts from an empty text")
        << numbers << u"6@0=9 Backspace@600=0 2@700=8"_s;
    // Backspace at 400 ms leaves 2, and the 4 comes 400 ms later, giving 24 and no match. Counted
    // from the 3 at 100 ms, the pause would be over and a lone 4 would find row 0.
    QTest::newRow("Backspace restarts the pause as a typed key does")
        << numbers << u"2@0=8 3@100=8 Backspace@400=8 4@800=-1"_s;
    // The first six keys spell ApFeLS with 50 ms between them. Apfel matches until the S, which
    // only apfelsine can take; the b comes 750 ms later and starts afresh.
    QTest::newRow("searching ignores case") << QStringList { u"Apfel"_s, u"apfelsine"_s,
        u"Birne"_s } << u"A@0=0 p@50=0 F@100=0 e@150=0 L@200=0 S@250=1 b@1000=2"_s;
    QTest::newRow("letters beyond ASCII ignore case too")
        << QStringList { u"Apfel"_s, u"Äpfel"_s } << u"ä@0=1"_s;
    QTest::newRow("an empty list finds nothing") << QStringList() << u"1@0=-1 Backspace@100=-1"_s;
}

void TestRules::typeAhead()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, keys);
    // One search serves all steps of the row, because the text typed so far lives in it.
    TypeAhead search;
    qint64 now = 0;
    // The clock reads the local variable by reference, so a step sets the time by assigning to it.
    // That makes the limits at 499 and 500 ms exact and needs no waiting.
    search.setClock([&now] { return now; });
    for (const QString& step : keys.split(u' ')) {
        const QString key = step.section(u'@', 0, 0);
        // For "Backspace@200=8" the part after @ is "200=8", and what stands before its equals
        // sign is the time, 200.
        now = step.section(u'@', 1).section(u'=', 0, 0).toLongLong();
        // Type takes an empty string for Backspace and the character itself for any other key.
        const qsizetype found = search.Type(key == u"Backspace"_s ? QString() : key, lines);
        // Both sides carry the step's own text, so a failure names the step as well as the number,
        // as in "7@100=-1 finds 3".
        QCOMPARE(step + u" finds "_s + QString::number(found),
            step + u" finds "_s + step.section(u'=', 1));
    }
}

// The expected number is an index into the whole list, greyed buttons included, and -1 means that
// no button is clicked.
void TestRules::mnemonic_data()
{
    // "caption" or "-caption" for a greyed button, in the order the buttons were created.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("clicked");
    // S is marked in both row 1 and row 2, which lets the same list test the order of creation.
    const QStringList shared { u"&Erzeugen"_s, u"&Sortieren"_s, u"&Schließen"_s };
    QTest::newRow("the button whose caption marks the letter") << shared << QChar(u'E') << 0;
    QTest::newRow("of two with the letter, the first created") << shared << QChar(u'S') << 1;
    QTest::newRow("a greyed button passes the letter to the next")
        << QStringList { u"&Erzeugen"_s, u"-&Sortieren"_s, u"&Schließen"_s } << QChar(u'S') << 2;
    QTest::newRow("all buttons with the letter greyed: none")
        << QStringList { u"-&Sortieren"_s, u"-&Schließen"_s } << QChar(u'S') << -1;
    QTest::newRow("either case") << shared << QChar(u'e') << 0;
    QTest::newRow("a small letter in the caption")
        << QStringList { u"s&ortieren"_s } << QChar(u'O') << 0;
    QTest::newRow("letters beyond ASCII") << QStringList { u"&Übernehmen"_s } << QChar(u'ü') << 0;
    QTest::newRow("the marked letter, not the first one")
        << QStringList { u"Info&rmation"_s } << QChar(u'I') << -1;
    QTest::newRow("a letter that no caption marks") << shared << QChar(u'X') << -1;
    QTest::newRow("a caption without a mark") << QStringList { u"Erzeugen"_s } << QChar(u'E') << -1;
    // In the second caption && is passed over as a pair and the single & after it marks the z. The
    // first caption has no mark, so the answer is 1.
    QTest::newRow("&& is an ampersand, the next mark counts")
        << QStringList { u"A&&B"_s, u"Hin && &zurück"_s } << QChar(u'Z') << 1;
    QTest::newRow("&& is no mark for the following letter")
        << QStringList { u"A&&B"_s } << QChar(u'B') << -1;
    // No character follows the &, and the & itself must not be taken for the marked one.
    QTest::newRow("a mark at the end marks nothing")
        << QStringList { u"Weiter&"_s } << QChar(u'&') << -1;
    QTest::newRow("a null character is no letter")
        << QStringList { u"&Erzeugen"_s } << QChar() << -1;
}

void TestRules::mnemonic()
{
    QFETCH(QStringList, buttons);
    QFETCH(QChar, letter);
    QFETCH(int, clicked);
    QList<MnemonicButton> candidates;
    for (const QString& button : buttons) {
        // The leading minus belongs to the table's shorthand and is cut off before the caption
        // reaches the rule. The second value is true for a button that can be clicked.
        const bool greyed = button.startsWith(u'-');
        candidates.append({ greyed ? button.mid(1) : button, !greyed });
    }
    QCOMPARE(MnemonicTarget(candidates, letter), clicked);
}

// A target of -1 means that the focus stays where it is; it is also the answer when nothing is
// focused.
void TestRules::arrowTarget_data()
{
    // The controls in tab order: "+" can take the focus, "-" cannot.
    QTest::addColumn<QString>("controls");
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("target");
    QTest::newRow("forward to the next") << u"++++"_s << 1 << true << 2;
    QTest::newRow("back to the previous") << u"++++"_s << 2 << false << 1;
    QTest::newRow("forward past greyed controls") << u"+--+"_s << 0 << true << 3;
    QTest::newRow("back past greyed controls") << u"+--+"_s << 3 << false << 0;
    QTest::newRow("forward from the last wraps to the first") << u"++++"_s << 3 << true << 0;
    QTest::newRow("back from the first wraps to the last") << u"++++"_s << 0 << false << 3;
    // From 2 the search passes the greyed 3, wraps to the greyed 0 and stops at 1.
    QTest::newRow("wrapping past greyed controls") << u"-++-"_s << 2 << true << 1;
    // Going round ends at the starting control, which is reported as -1 and not as its own index
    // 1.
    QTest::newRow("no other enabled control: the focus stays") << u"-+-"_s << 1 << true << -1;
    QTest::newRow("a lone control keeps the focus") << u"+"_s << 0 << false << -1;
    QTest::newRow("nothing focused among the controls") << u"++"_s << -1 << true << -1;
}

void TestRules::arrowTarget()
{
    QFETCH(QString, controls);
    QFETCH(int, focused);
    QFETCH(bool, forward);
    QFETCH(int, target);
    QList<bool> enabled;
    for (QChar control : controls)
        enabled.append(control == u'+');
    QCOMPARE(ArrowTarget(enabled, focused, forward), target);
}

// The focused and framed columns are indexes into the string, with -1 for no button.
void TestRules::framedButton_data()
{
    // The form's buttons: "D" a default button, "d" a greyed one, "+" another button, "-" a greyed
    // one.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("framed");
    QTest::newRow("no button focused: the default button") << u"+D+"_s << -1 << 1;
    QTest::newRow("a focused button takes the frame from the default one") << u"D++"_s << 2 << 2;
    QTest::newRow("the focused default button keeps it") << u"+D"_s << 1 << 1;
    QTest::newRow("the focused first button takes the frame") << u"+D"_s << 0 << 0;
    QTest::newRow("a focused button frames while the default one is greyed") << u"d+"_s << 1 << 1;
    QTest::newRow("a greyed default button shows none") << u"+d+"_s << -1 << -1;
    QTest::newRow("without a default button none") << u"++-"_s << -1 << -1;
    QTest::newRow("of two default buttons the first") << u"+DD"_s << -1 << 1;
    // Only the first default button counts: the search does not go on to the enabled one at index
    // 1.
    QTest::newRow("a greyed first default button leaves none, as Enter clicks none")
        << u"dD"_s << -1 << -1;
    QTest::newRow("no buttons at all") << QString() << -1 << -1;
}

void TestRules::framedButton()
{
    QFETCH(QString, buttons);
    QFETCH(int, focused);
    QFETCH(int, framed);
    QList<FrameButton> states;
    // The first value says whether it is a default button, the second whether it is enabled: D
    // gives true and true, d true and false, + false and true, - false and false.
    for (QChar button : buttons)
        states.append({ button.toLower() == u'd', button == u'D' || button == u'+' });
    QCOMPARE(FramedButton(states, focused), framed);
}

void TestRules::messageCopyText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("copied");
    // The rule is 27 hyphens with its own line end, so the parts below add a line end only after
    // their text.
    const QByteArray rule = QByteArray(27, '-') + "\r\n";
    QTest::newRow("title, text and button between rules")
        << u"Informationen"_s << u"Kurz"_s
        << rule + "Informationen\r\n" + rule + "Kurz\r\n" + rule + "OK   \r\n" + rule;
    // The bytes c3 bc are the ü in UTF-8. The hex escape ends at the r because r is no hex digit;
    // a letter from a to f there would be read as part of it.
    QTest::newRow("lone carriage returns kept as given, umlauts in UTF-8")
        << u"Informationen"_s << u"Zeile eins\r\rfür zwei"_s
        << rule + "Informationen\r\n" + rule + "Zeile eins\r\rf\xc3\xbcr zwei\r\n" + rule
            + "OK   \r\n" + rule;
    QTest::newRow("an empty text keeps its line")
        << u"Kivrel"_s << QString()
        << rule + "Kivrel\r\n" + rule + "\r\n" + rule + "OK   \r\n" + rule;
}

void TestRules::messageCopyText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QByteArray, copied);
    // The button's caption is passed without spaces, so the three after OK in the table come from
    // the rule. Comparing UTF-8 bytes shows differences in line ends too.
    QCOMPARE(MessageCopyText(title, text, u"OK"_s).toUtf8(), copied);
}

// The name is cut at its first dot, then its first character becomes a capital and the rest small:
// KIVREL.EXE gives KIVREL, then Kivrel.
void TestRules::applicationTitle_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("lower case") << u"kivrel"_s << u"Kivrel"_s;
    QTest::newRow("upper case with extension") << u"KIVREL.EXE"_s << u"Kivrel"_s;
    QTest::newRow("up to the first dot") << u"kivrel.bin.old"_s << u"Kivrel"_s;
    QTest::newRow("inner capitals become small") << u"pKivrel.exe"_s << u"Pkivrel"_s;
    QTest::newRow("letters beyond ASCII") << u"ärger"_s << u"Ärger"_s;
    QTest::newRow("a leading digit stays") << u"3dsort"_s << u"3dsort"_s;
    QTest::newRow("nothing before the dot") << u".kivrel"_s << QString();
}

void TestRules::applicationTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(fileName), title);
}

// The height is design * dpi / ppi, rounded to the nearest pixel with halves going up: 11 * 120 /
// 96 = 13.75 gives 14. A dpi below 72 counts as 72.
void TestRules::densityFontPixels_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("at the design density") << 11 << 96 << 96 << 11;
    QTest::newRow("at 120 dpi, 13.75 rounds up") << 11 << 120 << 96 << 14;
    QTest::newRow("at 144 dpi, 16.5 rounds up") << 11 << 144 << 96 << 17;
    QTest::newRow("at 120 dpi, 26.25 rounds down") << 21 << 120 << 96 << 26;
    QTest::newRow("designed at 120 ppi, shown at 96 dpi") << 15 << 96 << 120 << 12;
    QTest::newRow("at the floor of 72 dpi, 7.5 rounds up") << 10 << 72 << 96 << 8;
    // Without the floor, 10 * 71 / 96 = 7.4 would give 7; with it, 7.5 rounds up to 8.
    QTest::newRow("below the floor, at 71 dpi, the floor's height") << 10 << 71 << 96 << 8;
    QTest::newRow("far below the floor, at 10 dpi, the floor's height") << 10 << 10 << 96 << 8;
    QTest::newRow("a density of 0, the floor's height") << 10 << 0 << 96 << 8;
}

void TestRules::densityFontPixels()
{
    QFETCH(int, design);
    QFETCH(int, dpi);
    QFETCH(int, ppi);
    QFETCH(int, pixels);
    QCOMPARE(DensityScale::FontPixels(design, dpi, ppi), pixels);
}

// A value is multiplied by the measured height and divided by the design height, then rounded: 176
// * 16 / 13 = 216.6 gives 217.
void TestRules::densityScale_data()
{
    QTest::addColumn<int>("designTextHeight");
    QTest::addColumn<int>("measuredTextHeight");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("scaled");
    QTest::newRow("the same height keeps the layout")
        << 13 << 13 << QRect(176, 104, 85, 24) << QRect(176, 104, 85, 24);
    QTest::newRow("a taller line scales every value")
        << 13 << 16 << QRect(176, 104, 85, 24) << QRect(217, 128, 105, 30);
    // With a factor of 1.5 all four values end in a half and round up. The width 5 becomes 8 by
    // itself; it is not the distance between two rounded edges.
    QTest::newRow("each value rounds to the nearest pixel on its own")
        << 2 << 3 << QRect(1, 3, 5, 7) << QRect(2, 5, 8, 11);
    QTest::newRow("a shorter line shrinks the layout")
        << 16 << 13 << QRect(13, 13, 248, 46) << QRect(11, 11, 202, 37);
}

void TestRules::densityScale()
{
    QFETCH(int, designTextHeight);
    QFETCH(int, measuredTextHeight);
    QFETCH(QRect, design);
    QFETCH(QRect, scaled);
    const DensityScale scale(designTextHeight, measuredTextHeight);
    QCOMPARE(scale(design), scaled);
    // A single length must scale exactly as it does inside a rectangle, so that sizes computed
    // either way agree.
    QCOMPARE(scale(design.width()), scaled.width());
}

// The frame is centred on the screen, and the work area only corrects the result where the frame
// would reach outside it.
void TestRules::centredTopLeft_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("topLeft");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("centred on the whole screen")
        << screen << screen << QSize(200, 100) << QPoint(300, 250);
    // Centred in the work area, the top would be 30 + (570 - 100) / 2 = 265; the expected 250
    // comes from the whole screen.
    QTest::newRow("a panel at the top leaves it centred on the screen")
        << screen << QRect(0, 30, 800, 570) << QSize(200, 100) << QPoint(300, 250);
    QTest::newRow("a panel at the left leaves it centred on the screen")
        << screen << QRect(48, 0, 752, 600) << QSize(200, 100) << QPoint(300, 250);
    QTest::newRow("an odd remainder rounds towards the top left")
        << QRect(0, 0, 801, 601) << QRect(0, 0, 801, 601) << QSize(200, 100) << QPoint(300, 250);
    QTest::newRow("on a second screen to the right")
        << QRect(1024, 0, 640, 480) << QRect(1024, 0, 640, 480) << QSize(240, 80)
        << QPoint(1224, 200);
    // The centre gives a top of (300 - 260) / 2 = 20, which lies under the panel, so the top
    // becomes 30.
    QTest::newRow("reaching under a top panel: moved down into the work area")
        << QRect(0, 0, 640, 300) << QRect(0, 30, 640, 270) << QSize(200, 260) << QPoint(220, 30);
    // Here the top of 20 puts the foot at 280, below the area's 270, so the top moves up to 10.
    QTest::newRow("reaching under a bottom panel: moved up into the work area")
        << QRect(0, 0, 640, 300) << QRect(0, 0, 640, 270) << QSize(200, 260) << QPoint(220, 10);
    QTest::newRow("wider than the area: the left edge stays inside")
        << QRect(0, 0, 320, 240) << QRect(0, 0, 320, 240) << QSize(400, 100) << QPoint(0, 70);
    QTest::newRow("taller than the area: the title bar stays inside")
        << QRect(0, 0, 640, 224) << QRect(0, 24, 640, 200) << QSize(300, 280) << QPoint(170, 24);
    const QRect large(0, 0, 1280, 1024);
    // The frame is 290 high and the area only 124. A top at 900 would push the foot off the
    // screen, so the top becomes 1024 - 290 = 734.
    QTest::newRow("a dock over the top 900 px: over the dock, its foot on the screen's")
        << large << QRect(0, 900, 1280, 124) << QSize(282, 290) << QPoint(499, 734);
    QTest::newRow("a dock over the bottom 900 px: at the top, over the dock")
        << large << QRect(0, 0, 1280, 124) << QSize(282, 290) << QPoint(499, 0);
    // The area is 270 high, the frame 290. Its foot stays on the screen's edge at 300, so the top
    // is 10 and covers the panel's lower 20 pixels.
    QTest::newRow("a little taller than the area under a panel: up under the panel")
        << QRect(0, 0, 640, 300) << QRect(0, 30, 640, 270) << QSize(200, 290) << QPoint(220, 10);
    QTest::newRow("a dock over the left 1200 px: over the dock, its right edge on the screen's")
        << large << QRect(1200, 0, 80, 1024) << QSize(282, 290) << QPoint(998, 367);
    // Adding a position to INT_MAX or subtracting in the wrong order leaves the range of an int,
    // so the sums need a wider type or a careful order.
    QTest::newRow("a frame as large as an int: its corner at the work area's, no overflow")
        << large << QRect(0, 30, 1280, 994) << QSize(INT_MAX, INT_MAX) << QPoint(0, 30);
}

void TestRules::centredTopLeft()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QSize, frame);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredTopLeft(screen, workArea, frame), topLeft);
}

void TestRules::frameWithin_data()
{
    using Extents = std::array<quint32, 4>;
    QTest::addColumn<Extents>("extents");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("isFrame");
    const QSize screen(1024, 768);
    // The orders differ: the extents come as left, right, top, bottom, while QMargins takes left,
    // top, right, bottom.
    QTest::newRow("a manager's frame: left, right, top, bottom become a margin")
        << Extents { 1, 2, 23, 4 } << screen << QMargins(1, 23, 2, 4) << true;
    QTest::newRow("no frame at all") << Extents {} << screen << QMargins() << true;
    QTest::newRow("as wide as the screen, both sides together")
        << Extents { 512, 512, 0, 0 } << screen << QMargins(512, 0, 512, 0) << true;
    // 512 + 513 = 1025 exceeds 1024, though either side alone would fit; the sum decides.
    QTest::newRow("one pixel wider than the screen")
        << Extents { 512, 513, 0, 0 } << screen << QMargins() << false;
    QTest::newRow("as tall as the screen, top and bottom together")
        << Extents { 0, 0, 700, 68 } << screen << QMargins(0, 700, 0, 68) << true;
    QTest::newRow("one pixel taller than the screen")
        << Extents { 0, 0, 700, 69 } << screen << QMargins() << false;
    QTest::newRow("100000 at the left")
        << Extents { 100000, 0, 0, 0 } << screen << QMargins() << false;
    QTest::newRow("the largest signed value on every side, whose sums overflow")
        << Extents { 2147483647, 2147483647, 2147483647, 2147483647 } << screen << QMargins()
        << false;
    // Converted to an int it becomes -1, which would pass a plain check for being too large.
    QTest::newRow("the largest unsigned value, negative as an int")
        << Extents { 0xffffffff, 0, 0, 0 } << screen << QMargins() << false;
    // A default QSize is -1 by -1, so even sides of one pixel are too wide.
    QTest::newRow("no screen known: no frame fits")
        << Extents { 1, 1, 1, 1 } << QSize() << QMargins() << false;
}

void TestRules::frameWithin()
{
    using Extents = std::array<quint32, 4>;
    // The alias keeps the comma of std::array<quint32, 4> out of the macro, which would otherwise
    // take it as a separator between arguments.
    QFETCH(Extents, extents);
    QFETCH(QSize, screen);
    QFETCH(QMargins, frame);
    QFETCH(bool, isFrame);
    const std::optional<QMargins> found = FrameWithin(extents, screen);
    QCOMPARE(found.has_value(), isFrame);
    // Rows without a frame hold empty margins only to fill the column; they are not compared.
    if (found)
        QCOMPARE(*found, frame);
}

// A factor is usable from 0.75 to 8, both included. In a list, separated by semicolons, one
// unusable factor makes the whole value unusable.
void TestRules::usableScaleFactors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    QTest::newRow("not set, or empty") << QString() << true;
    QTest::newRow("1") << u"1"_s << true;
    QTest::newRow("2.5, a common high-density factor") << u"2.5"_s << true;
    QTest::newRow("the smallest, 0.75") << u"0.75"_s << true;
    QTest::newRow("the largest, 8") << u"8"_s << true;
    QTest::newRow("0") << u"0"_s << false;
    QTest::newRow("just below the smallest, 0.74") << u"0.74"_s << false;
    QTest::newRow("just above the largest, 8.01") << u"8.01"_s << false;
    QTest::newRow("0.01, a window of three pixels") << u"0.01"_s << false;
    QTest::newRow("1e6, wider than X11 can place") << u"1e6"_s << false;
    QTest::newRow("negative") << u"-2"_s << false;
    // Comparisons with nan are false, so a check that only rejects what is below 0.75 or above 8
    // would let it through.
    QTest::newRow("nan") << u"nan"_s << false;
    QTest::newRow("inf") << u"inf"_s << false;
    QTest::newRow("not a number") << u"big"_s << false;
    QTest::newRow("a list by position") << u"1;2"_s << true;
    QTest::newRow("a list by screen name") << u"DP-1=2;HDMI-1=1.5"_s << true;
    // The empty entry after the separator does no harm, whereas a screen name with nothing after
    // its equals sign does.
    QTest::newRow("a list with a trailing separator") << u"2;"_s << true;
    QTest::newRow("a list with one factor of 0.01 among good ones") << u"1;0.01"_s << false;
    QTest::newRow("a screen named with 1e6") << u"DP-1=1e6"_s << false;
    QTest::newRow("a screen named without a factor") << u"DP-1="_s << false;
}

void TestRules::usableScaleFactors()
{
    QFETCH(QString, value);
    QFETCH(bool, usable);
    QCOMPARE(UsableScaleFactors(value), usable);
}

// No application object is created, so a rule that comes to need one cannot be tested here.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
