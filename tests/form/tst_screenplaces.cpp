#include "formfixture.h"
#include "nativewindow.h"

#include <platform/widgets/tpanel.h>
#include <QAccessible>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace Qt::StringLiterals;

// Where assistive technology finds the form's controls, its list lines and the message, compared
// with where they are painted, on the screens of screens.json: one for each density that desktops
// set, side by side, so that all but the first lie away from the desktop's origin.

namespace {

QScreen* screenNamed(const QString& name)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
        [&](const QScreen* screen) { return screen->name() == name; });
    return found == screens.end() ? nullptr : *found;
}

// Moves a shown window to a place in the screen's pixels, as a window manager does, and waits
// until Qt has taken it up: Qt keeps a rounded copy of the place in its own pixels, scaled about
// the screen's corner.
bool placeNatively(QWidget& window, QPoint topLeft)
{
    moveNatively(window, topLeft);
    const QPoint corner = window.screen()->geometry().topLeft();
    const QPointF inQtPixels = QPointF(topLeft - corner) / window.devicePixelRatio();
    const QPoint expected = corner + inQtPixels.toPoint();
    return QTest::qWaitFor([&] {
        return nativeGeometry(window).topLeft() == topLeft
            && window.geometry().topLeft() == expected;
    });
}

constexpr QRgb Marker = 0xffff00ff;

// Paints a rectangle of a widget (all of it by default) in the marker colour in place of the
// widget's own painting, for as long as it lives.
class Marking : public QObject
{
public:
    Marking(QWidget& widget, QRect rect = {})
        : widget(widget)
        , rect(rect.isNull() ? widget.rect() : rect)
    {
        widget.installEventFilter(this);
        widget.repaint();
    }
    ~Marking() override
    {
        widget.removeEventFilter(this);
        widget.repaint();
    }
    Marking(const Marking&) = delete;
    Marking& operator=(const Marking&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &widget || event->type() != QEvent::Paint)
            return false;
        QPainter(&widget).fillRect(rect, QColor::fromRgba(Marker));
        return true;
    }

private:
    QWidget& widget;
    QRect rect;
};

// The rectangle on the screen that the marker colour covers in the window, or a null one.
QRect markedOnScreen(const QWidget& window)
{
    const QImage shown = shownImage(window).convertToFormat(QImage::Format_ARGB32);
    QRect marked;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (line[x] == Marker)
                marked |= QRect(x, y, 1, 1);
        }
    }
    return marked.isNull() ? marked : marked.translated(nativeGeometry(window).topLeft());
}

QRect painted(QWidget& widget, QRect rect = {})
{
    const Marking marking(widget, rect);
    return markedOnScreen(*widget.window());
}

QString nameOf(const QObject& object)
{
    return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className())
                                         : object.objectName();
}

QString placed(const QRect& rect)
{
    return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Where assistive technology finds the window and the widgets in it, and their lines, against
// where the window system shows the window and they are painted: one entry for each that differs.
QStringList misplaced(QWidget& window, const QWidgetList& widgets)
{
    QStringList found;
    const auto compare = [&](const QString& what, const QRect& reported, const QRect& shown) {
        if (reported != shown)
            found.append(
                u"%1 is reported at %2, shown at %3"_s.arg(what, placed(reported), placed(shown)));
    };
    compare(nameOf(window), QAccessible::queryAccessibleInterface(&window)->rect(),
        nativeGeometry(window));
    for (QWidget* widget : widgets) {
        compare(nameOf(*widget), QAccessible::queryAccessibleInterface(widget)->rect(),
            painted(*widget));
        auto* list = qobject_cast<TListBox*>(widget);
        if (!list)
            continue;
        QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list);
        for (int row = 0; row < lines->childCount(); ++row) {
            compare(u"%1's line %2"_s.arg(list->objectName()).arg(row), lines->child(row)->rect(),
                painted(*list->viewport(), list->visualRect(list->model()->index(row, 0))));
        }
    }
    return found;
}

// Where the controls that fill their rectangles (buttons, lists, panels) are drawn by their own
// painting, against where assistive technology finds them: with the window's background in the
// marker colour, a control covers the pixels that are not, and leaves none of them inside its
// rectangle, as a border with a gap in it would. One entry for each that differs.
QStringList drawnApart(QWidget& window, const QWidgetList& widgets)
{
    const Marking background(window);
    const QImage shown = shownImage(window).convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = nativeGeometry(window).topLeft();
    QStringList found;
    for (QWidget* widget : widgets) {
        if (!qobject_cast<QPushButton*>(widget) && !qobject_cast<TListBox*>(widget)
            && !qobject_cast<TPanel*>(widget))
            continue;
        const QRect reported = QAccessible::queryAccessibleInterface(widget)->rect();
        const QRect around = reported.translated(-origin).adjusted(-1, -1, 1, 1);
        QRect covered;
        int holes = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const bool drawn = shown.pixel(x, y) != Marker;
                if (drawn)
                    covered |= QRect(x, y, 1, 1);
                else if (reported.contains(QPoint(x, y) + origin))
                    ++holes;
            }
        }
        covered.translate(origin);
        if (covered != reported)
            found.append(u"%1 is reported at %2, drawn at %3"_s.arg(
                nameOf(*widget), placed(reported), placed(covered)));
        if (holes)
            found.append(
                u"%1 leaves %2 pixels of its rectangle undrawn"_s.arg(nameOf(*widget)).arg(holes));
    }
    return found;
}

} // namespace

class TestScreenPlaces : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KIVREL_VERIFY_NO_WINDOW_LEFT(); }
    void placesAreWherePainted_data();
    void placesAreWherePainted();
};

void TestScreenPlaces::placesAreWherePainted_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("offset");
    // Offsets from the screen's corner, in its pixels, whose places in Qt's pixels round down in
    // one row and up in the other at the fractional densities.
    for (const QString& screen : { u"96 dpi"_s, u"108 dpi"_s, u"120 dpi"_s, u"144 dpi"_s,
             u"150 dpi"_s, u"168 dpi"_s, u"192 dpi"_s }) {
        QTest::addRow("%s at 100,358", qPrintable(screen)) << screen << QPoint(100, 358);
        QTest::addRow("%s at 103,361", qPrintable(screen)) << screen << QPoint(103, 361);
    }
}

void TestScreenPlaces::placesAreWherePainted()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, offset);
    QScreen* target = screenNamed(screen);
    QVERIFY2(target, "the screens' configuration is missing");

    auto form = createForm();
    form->setObjectName(u"form"_s);
    form->move(target->geometry().topLeft() + QPoint(20, 20));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->screen(), target);
    QVERIFY(placeNatively(*form, target->geometry().topLeft() + offset));
    form->BitBtnErzeugen->click();
    form->BitBtnKivrel->click();
    QCOMPARE(form->LstBoxSortiert->count(), 10);
    const QWidgetList controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QStringList formMisplaced = misplaced(*form, controls) + drawnApart(*form, controls);
    QVERIFY2(formMisplaced.isEmpty(), qPrintable(formMisplaced.join(u"; "_s)));

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QStringList messageMisplaced;
    bool answered = false;
    MessageBox::setAnswerer([&](MessageBox& box) {
        answered = QTest::qWaitForWindowExposed(&box) && box.screen() == target
            && placeNatively(box, target->geometry().topLeft() + offset);
        if (answered) {
            box.setObjectName(u"message"_s);
            const QWidgetList controls = box.findChildren<QWidget*>();
            messageMisplaced = misplaced(box, controls) + drawnApart(box, controls);
        }
        box.accept();
    });
    form->BitBtnInformation->click();
    MessageBox::setAnswerer({});
    QVERIFY2(answered, "the message did not show on the form's screen where it was put");
    QVERIFY2(messageMisplaced.isEmpty(), qPrintable(messageMisplaced.join(u"; "_s)));
}

KIVREL_TEST_MAIN(TestScreenPlaces)
#include "tst_screenplaces.moc"
