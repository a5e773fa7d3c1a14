/*
 * Checks kivrelSort by its result and by the work it does on the way. Tagged elements carry their
 * starting index through the sort, so equal values can be told apart afterwards, while a Trace
 * passed as the observer records comparisons and the minimum of each pass. The data rows of sorts
 * state both the final order and those minima, so a sort that orders correctly by another route
 * still fails.
 */
#include <climits>
#include <QTest>
#include <sort/kivrelsort.h>
#include <vector>

namespace {

// An element that remembers where it stood, so that a test sees which of equal values moved,
// and counts how often it is written.
struct Tagged
{
    qint32 value = 0;
    int id = 0;
    static inline int writes = 0;

    Tagged(qint32 value, int id)
        : value(value)
        , id(id)
    { }
    // Copy construction is not counted, so the temporary that kivrelSort makes in each exchange
    // adds nothing to writes; only the two assignments do.
    Tagged(const Tagged&) = default;
    Tagged& operator=(const Tagged& other)
    {
        ++writes;
        value = other.value;
        id = other.id;
        return *this;
    }
    // Ignores id, so elements of equal value are ties for the sort.
    bool operator<(const Tagged& other) const { return value < other.value; }
};

// An observer for kivrelSort that counts comparisons and keeps the position from which each pass
// fetched its minimum.
struct Trace
{
    int comparisons = 0;
    QList<int> minima; // m of each pass, in pass order
    void compared(std::ptrdiff_t, std::ptrdiff_t) { ++comparisons; }
    void exchanged(std::ptrdiff_t, std::ptrdiff_t m) { minima.append(int(m)); }
};

// Numbers the elements by their position in the input, so id serves later as an index into it.
std::vector<Tagged> tagged(const QList<qint32>& values)
{
    std::vector<Tagged> elements;
    for (int i = 0; i < values.size(); ++i)
        elements.emplace_back(values[i], i);
    return elements;
}

} // namespace

class TestKivrelSort : public QObject
{
    Q_OBJECT

private slots:
    void sorts_data();
    void sorts();
    void fixedWorkForTen_data();
    void fixedWorkForTen();
};

void TestKivrelSort::sorts_data()
{
    QTest::addColumn<QList<qint32>>("input");
    // Where each element of the result stood before: shows which of equal values moved.
    QTest::addColumn<QList<int>>("origins");
    QTest::addColumn<QList<int>>("minima");

    QTest::newRow("already ascending, every pass exchanges in place")
        << QList<qint32> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    // Five exchanges, 0 with 9 up to 4 with 5, already sort the row; passes 5 to 8 then find each
    // minimum in place.
    QTest::newRow("descending 100..91")
        << QList<qint32> { 100, 99, 98, 97, 96, 95, 94, 93, 92, 91 }
        << QList<int> { 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } << QList<int> { 9, 8, 7, 6, 5, 5, 6, 7, 8 };
    QTest::newRow("all equal, the minimum never moves")
        << QList<qint32>(10, 42) << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    // Pass 0 brings the 1 from position 5 to the front. Passes 1 to 3 fetch the sevens from 1, 3
    // and 7 in that order, because an equal value further on is not less and does not replace m.
    QTest::newRow("ties keep the first minimum")
        << QList<qint32> { 42, 7, 93, 7, 100, 1, 56, 7, 23, 64 }
        << QList<int> { 5, 1, 3, 7, 8, 0, 6, 9, 2, 4 } << QList<int> { 5, 1, 3, 7, 8, 5, 6, 9, 9 };
    QTest::newRow("ten zeros of a new window")
        << QList<qint32>(10, 0) << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    // Both extremes occur twice. They need a true less-than: a comparison by subtraction would
    // overflow on them.
    QTest::newRow("negative and extreme 32-bit values")
        << QList<qint32> { 0, -1, INT_MAX, INT_MIN, 5, INT_MIN, 100, INT_MAX, -7, 1 }
        << QList<int> { 3, 5, 8, 1, 0, 9, 4, 6, 2, 7 } << QList<int> { 3, 5, 8, 5, 5, 9, 9, 9, 8 };
    QTest::newRow("two elements reversed")
        << QList<qint32> { 2, 1 } << QList<int> { 1, 0 } << QList<int> { 1 };
    // For lengths 1 and 0 kivrelSort returns before its first pass, so no minimum is reported.
    QTest::newRow("length 1 is left untouched")
        << QList<qint32> { 5 } << QList<int> { 0 } << QList<int> {};
    QTest::newRow("length 0 is left untouched")
        << QList<qint32> {} << QList<int> {} << QList<int> {};
}

void TestKivrelSort::sorts()
{
    QFETCH(QList<qint32>, input);
    QFETCH(QList<int>, origins);
    QFETCH(QList<int>, minima);

    std::vector<Tagged> elements = tagged(input);
    Trace trace;
    // The counter is static and keeps its value from row to row, so it is reset right before the
    // sort.
    Tagged::writes = 0;
    // As trace is an lvalue, the observer is taken by reference and the counts arrive in this
    // object.
    kivrelSort(elements, trace);

    QList<int> resultOrigins;
    for (const Tagged& element : elements) {
        // The value must still be the one that its id had in the input: both fields moved
        // together.
        QCOMPARE(element.value, input[element.id]);
        resultOrigins.append(element.id);
    }
    QCOMPARE(resultOrigins, origins);
    QCOMPARE(trace.minima, minima);
    QVERIFY(std::is_sorted(elements.begin(), elements.end()));
    // Two stores per exchange, also when an element is exchanged with itself.
    QCOMPARE(Tagged::writes, 2 * int(minima.size()));
    if (input.size() < 2)
        QCOMPARE(trace.comparisons, 0);
}

// The rows differ in order and ties but not in length, on which alone the work may depend.
void TestKivrelSort::fixedWorkForTen_data()
{
    QTest::addColumn<QList<qint32>>("input");
    QTest::newRow("ascending") << QList<qint32> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    QTest::newRow("descending") << QList<qint32> { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 };
    QTest::newRow("all equal") << QList<qint32>(10, 3);
    QTest::newRow("mixed with ties") << QList<qint32> { 42, 7, 93, 7, 100, 1, 56, 7, 23, 64 };
}

void TestKivrelSort::fixedWorkForTen()
{
    QFETCH(QList<qint32>, input);
    std::vector<qint32> values(input.begin(), input.end());
    Trace trace;
    kivrelSort(values, trace);
    // Pass i compares the 9 - i elements after it: 9 + 8 + ... + 1 = 45, in 9 passes.
    QCOMPARE(trace.comparisons, 45);
    QCOMPARE(trace.minima.size(), 9);
}

QTEST_APPLESS_MAIN(TestKivrelSort)
#include "tst_kivrelsort.moc"
