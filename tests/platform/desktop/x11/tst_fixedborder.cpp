#include "smallform.h"

// The fixed border as X11 window managers are told it.
class TestFixedBorder : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KIVREL_VERIFY_NO_WINDOW_LEFT(); }
    void fixedBorderLetsTheWindowMaximise();
};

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

KIVREL_TEST_MAIN(TestFixedBorder)
#include "tst_fixedborder.moc"
