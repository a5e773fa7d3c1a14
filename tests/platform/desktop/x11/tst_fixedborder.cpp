#include "smallform.h"

#include <platform/desktop/x11/borderrequests.h>
#include <platform/desktop/x11/fixedborder.h>
#include <qpa/qwindowsysteminterface.h>
#include <QWindow>

// The fixed border as X11 window managers are told it.
class TestFixedBorder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KIVREL_VERIFY_NO_WINDOW_LEFT(); }
    void fixedBorderLetsTheWindowMaximise();
    void stepIsDroppedWhileMaximised_data();
    void stepIsDroppedWhileMaximised();
    void windowLeftAtItsSizeIsMaximisedOnceMore_data();
    void windowLeftAtItsSizeIsMaximisedOnceMore();
    void windowIsMaximisedOnceMoreOnlyOnceUntilRestored();
    void windowRestoredLargerTakesItsOwnSizeBack_data();
    void windowRestoredLargerTakesItsOwnSizeBack();
};

namespace {

// Longer than the border waits for the window manager to do anything.
constexpr int BeyondPatience = 1500;

// Stands in for the X server and its window manager: counts the requests, and has the window
// mapped or not, as the test says.
class StandInManager : public BorderRequests
{
public:
    bool hasManager() const override { return present; }
    bool isMapped(const QWidget& /*window*/) const override { return mapped; }
    void dropSizeStep(QWidget& /*window*/) override { ++stepsDropped; }
    void maximiseAgain(QWidget& /*window*/) override { ++secondRequests; }

    bool present = true;
    bool mapped = true;
    int stepsDropped = 0;
    int secondRequests = 0;
};

// A plain window with the border, shown, and the window manager's doings as the X11 platform
// plugin hands them to Qt: on the offscreen platform Qt's own requests are answered by Qt.
struct BorderedWindow
{
    BorderedWindow()
    {
        window.resize(Size);
        window.winId();
        new FixedBorder(window, manager);
        window.show();
    }

    bool hasStep() const { return !window.sizeIncrement().isNull(); }

    void managerSets(Qt::WindowStates state, QSize size)
    {
        QWindow* handle = window.windowHandle();
        QWindowSystemInterface::handleWindowStateChanged<
            QWindowSystemInterface::SynchronousDelivery>(handle, state);
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            handle, QRect(handle->position(), size));
    }

    static constexpr QSize Size { 300, 200 };
    static constexpr QSize WorkArea { 800, 600 };
    StandInManager manager;
    QWidget window;
};

} // namespace

// No drag can resize a single border, by a size step beyond any screen; while the window is
// maximised the step is dropped, so that no window manager keeps the window at its size, and on
// restore the window takes its own size back, step and all.
void TestFixedBorder::fixedBorderLetsTheWindowMaximise()
{
    SmallForm single;
    single.setBorderStyle(TForm::bsSingle);
    single.AfterConstruction();
    const QSize size = single.size();
    single.show();
    QVERIFY(QTest::qWaitForWindowExposed(&single));
    QCOMPARE(single.minimumSize(), size);
    QCOMPARE(single.baseSize(), size);
    QVERIFY(single.sizeIncrement().width() > 10000 && single.sizeIncrement().height() > 10000);

    single.showMaximized();
    QTRY_VERIFY(single.windowState() & Qt::WindowMaximized);
    QTRY_COMPARE(single.sizeIncrement(), QSize(0, 0));

    single.showNormal();
    QTRY_COMPARE(single.size(), size);
    QTRY_VERIFY(single.sizeIncrement().width() > 10000 && single.sizeIncrement().height() > 10000);
}

// Qt's step alone would leave a maximised window a pixel short where Qt's pixels are a fraction
// of the screen's: the window's size hints lose it too, on X11, once for each maximise.
void TestFixedBorder::stepIsDroppedWhileMaximised_data()
{
    QTest::addColumn<bool>("onX11");
    QTest::newRow("on X11") << true;
    QTest::newRow("without a window manager to ask") << false;
}

void TestFixedBorder::stepIsDroppedWhileMaximised()
{
    QFETCH(bool, onX11);
    BorderedWindow bordered;
    bordered.manager.present = onX11;
    for (int round = 1; round <= 2; ++round) {
        bordered.managerSets(Qt::WindowMaximized, BorderedWindow::WorkArea);
        QVERIFY(!bordered.hasStep());
        QCOMPARE(bordered.manager.stepsDropped, onX11 ? round : 0);
        bordered.managerSets(Qt::WindowNoState, BorderedWindow::Size);
        QVERIFY(bordered.hasStep());
    }
    QTest::qWait(BeyondPatience);
    QCOMPARE(bordered.manager.secondRequests, 0);
}

// A manager that marks a window maximised and leaves it at its size, as KWin does with one that
// has a size step, is asked to maximise it once more, once it is mapped. The restore that the
// manager does first is not the user's, so the step stays away until the user restores.
void TestFixedBorder::windowLeftAtItsSizeIsMaximisedOnceMore_data()
{
    QTest::addColumn<bool>("mappedLate");
    QTest::newRow("mapped") << false;
    QTest::newRow("mapped only after the manager left it") << true;
}

void TestFixedBorder::windowLeftAtItsSizeIsMaximisedOnceMore()
{
    QFETCH(bool, mappedLate);
    BorderedWindow bordered;
    bordered.manager.mapped = !mappedLate;
    bordered.managerSets(Qt::WindowMaximized, BorderedWindow::Size);
    if (mappedLate) {
        QTest::qWait(BeyondPatience);
        QCOMPARE(bordered.manager.secondRequests, 0);
        bordered.manager.mapped = true;
    }
    QTRY_COMPARE(bordered.manager.secondRequests, 1);
    QVERIFY(!bordered.hasStep());

    bordered.managerSets(Qt::WindowNoState, BorderedWindow::Size);
    QVERIFY(!bordered.hasStep());
    bordered.managerSets(Qt::WindowMaximized, BorderedWindow::WorkArea);
    bordered.managerSets(Qt::WindowNoState, BorderedWindow::Size);
    QVERIFY(bordered.hasStep());
    QTest::qWait(BeyondPatience);
    QCOMPARE(bordered.manager.secondRequests, 1);
}

// A manager that takes up neither part of the second request would take no third: the window is
// left maximised at its size, and is asked about again only after a restore.
void TestFixedBorder::windowIsMaximisedOnceMoreOnlyOnceUntilRestored()
{
    BorderedWindow bordered;
    bordered.managerSets(Qt::WindowMaximized, BorderedWindow::Size);
    QTRY_COMPARE(bordered.manager.secondRequests, 1);
    QTest::qWait(BeyondPatience);
    QCOMPARE(bordered.manager.secondRequests, 1);

    bordered.managerSets(Qt::WindowNoState, BorderedWindow::Size);
    QVERIFY(bordered.hasStep());
    bordered.managerSets(Qt::WindowMaximized, BorderedWindow::Size);
    QTRY_COMPARE(bordered.manager.secondRequests, 2);
}

// Some managers restore a window to the size it had maximised; on X11 it takes its own size back,
// step and all. Elsewhere no manager is asked, and the window keeps the size it was given.
void TestFixedBorder::windowRestoredLargerTakesItsOwnSizeBack_data()
{
    QTest::addColumn<bool>("onX11");
    QTest::newRow("on X11") << true;
    QTest::newRow("without a window manager to ask") << false;
}

void TestFixedBorder::windowRestoredLargerTakesItsOwnSizeBack()
{
    QFETCH(bool, onX11);
    BorderedWindow bordered;
    bordered.manager.present = onX11;
    bordered.managerSets(Qt::WindowMaximized, BorderedWindow::WorkArea);
    bordered.managerSets(Qt::WindowNoState, BorderedWindow::WorkArea);
    if (onX11) {
        QTRY_COMPARE(bordered.window.size(), BorderedWindow::Size);
        QVERIFY(bordered.hasStep());
    } else {
        QTest::qWait(BeyondPatience);
        QCOMPARE(bordered.window.size(), BorderedWindow::WorkArea);
        QVERIFY(!bordered.hasStep());
    }
    QCOMPARE(bordered.manager.secondRequests, 0);
}

KIVREL_TEST_MAIN(TestFixedBorder)
#include "tst_fixedborder.moc"
