/*
 * Checks the pseudo-random generator and the number text of the runtime. Random, SetRandSeed and
 * Randomize share one generator for the whole process, so a test that depends on a particular
 * sequence seeds it first and does not rely on the order in which the tests run. The clock tests
 * sleep between two readings, and the text tests compare IntToStr with literal strings.
 */
#include <array>
#include <climits>
#include <QTest>
#include <runtime/runtime.h>
#include <thread>

using namespace Qt::StringLiterals;

class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void randomIsUniformOverItsRange();
    void randomOfEmptyRangeIsZero_data();
    void randomOfEmptyRangeIsZero();
    void fixedSeedRepeatsItsSequence();
    void clockSeedsAtDifferentMomentsDiffer();
    void intToStr_data();
    void intToStr();
};

void TestRuntime::randomIsUniformOverItsRange()
{
    // With a fixed seed the counts are the same on every run with the same standard library, so
    // the statistical check below does not fail now and then by chance.
    SetRandSeed(20261222);
    constexpr int Range = 100;
    constexpr int Draws = 200000;
    std::array<int, Range> counts {};
    for (int i = 0; i < Draws; ++i) {
        const int r = Random(Range);
        // Checked before r is used as an index into counts.
        QVERIFY2(r >= 0 && r < Range, qPrintable(QString::number(r)));
        ++counts[r];
    }
    // 200000 draws over 100 values make 2000 expected for each; a value drawn 2100 times adds 100
    // * 100 / 2000 = 5 to the sum.
    const double expected = double(Draws) / Range;
    double chiSquare = 0;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 99 degrees of freedom: 148.2 is exceeded by chance once in a thousand.
    QVERIFY2(chiSquare < 148.2, qPrintable(QString::number(chiSquare)));
    // Both ends of the range, 0 and 99, must be reachable.
    QVERIFY(counts.front() > 0 && counts.back() > 0);
}

void TestRuntime::randomOfEmptyRangeIsZero_data()
{
    QTest::addColumn<int>("range");
    // Range 1 passes the early return and draws from 0 to 0; zero and the negative range are
    // caught by it.
    QTest::newRow("one") << 1;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestRuntime::randomOfEmptyRangeIsZero()
{
    QFETCH(int, range);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(Random(range), 0);
}

void TestRuntime::fixedSeedRepeatsItsSequence()
{
    const auto draw = [] {
        QList<int> sequence;
        for (int i = 0; i < 20; ++i)
            sequence.append(Random(100));
        return sequence;
    };
    SetRandSeed(7);
    const QList<int> first = draw();
    SetRandSeed(7);
    QCOMPARE(draw(), first);
    // Shows that the seed matters: without this, a generator stuck on one sequence would pass the
    // comparison above.
    SetRandSeed(8);
    QVERIFY(draw() != first);
}

void TestRuntime::clockSeedsAtDifferentMomentsDiffer()
{
    const std::uint64_t early = ClockSeed();
    // Gives the clock time to advance, as two readings in direct succession could be equal.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::uint64_t late = ClockSeed();
    QVERIFY(late != early);

    const auto drawAfterSeed = [](std::uint64_t seed) {
        SetRandSeed(seed);
        QList<int> sequence;
        for (int i = 0; i < 10; ++i)
            sequence.append(Random(100));
        return sequence;
    };
    QVERIFY(drawAfterSeed(early) != drawAfterSeed(late));

    // Randomize replaces any seed with such a seed: after the same fixed seed, two calls at
    // different moments start different sequences.
    SetRandSeed(7);
    Randomize();
    // The widest range, 0 to INT_MAX - 1, makes it very unlikely that two different sequences
    // start with the same number.
    const int first = Random(INT_MAX);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SetRandSeed(7);
    Randomize();
    QVERIFY(Random(INT_MAX) != first);
}

void TestRuntime::intToStr_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("one digit") << 7 << u"7"_s;
    QTest::newRow("hundred, no leading zeros or spaces") << 100 << u"100"_s;
    QTest::newRow("no thousands separator") << 1234567 << u"1234567"_s;
    QTest::newRow("minus one") << -1 << u"-1"_s;
    QTest::newRow("INT_MAX") << qint32(INT_MAX) << u"2147483647"_s;
    // The magnitude of INT_MIN does not fit an int, so a conversion that negated the value first
    // would overflow.
    QTest::newRow("INT_MIN") << qint32(INT_MIN) << u"-2147483648"_s;
}

void TestRuntime::intToStr()
{
    QFETCH(qint32, value);
    QFETCH(QString, text);
    QCOMPARE(IntToStr(value), text);
}

QTEST_APPLESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
