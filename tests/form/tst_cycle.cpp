/*
 * Drives the form through its cycle of generating ten numbers and sorting them, and compares the
 * numbers, the two lists and the enabled buttons after the clicks. Each test builds its own form
 * with createForm(), so no cycle state passes from one test to the next. The two buttons take
 * turns: a generate click greys generate and enables sort, and a sort click does the reverse. The
 * last two tests limit a list's lines to show which steps are already done when a line is refused.
 */
#include "formfixture.h"

#include <algorithm>
#include <runtime/runtime.h>
#include <set>

using namespace Qt::StringLiterals;

class TestCycle : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void commandsAlternate_data();
    void commandsAlternate();
    void sortKeepsTheDrawnOrderInTheUnsortedList();
    void everyDrawIsInOneToHundred();
    void runsDrawDifferentNumbers();
    void refusedLineStopsTheDraw();
    void refusedLineStopsTheSort();
};

void TestCycle::cleanup()
{
    // The forms are locals of the tests, so they are destroyed by the time this runs.
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

void TestCycle::commandsAlternate_data()
{
    QTest::addColumn<QString>("clicks"); // e: generate, s: sort
    QTest::addColumn<QString>("state");
    QTest::newRow("start") << u""_s << u"start"_s;
    QTest::newRow("start, generate: drawn") << u"e"_s << u"drawn"_s;
    QTest::newRow("drawn, sort: sorted") << u"es"_s << u"sorted"_s;
    QTest::newRow("sorted, generate: drawn again") << u"ese"_s << u"drawn"_s;
    QTest::newRow("two full cycles") << u"eses"_s << u"sorted"_s;
    QTest::newRow("sort at start does nothing") << u"s"_s << u"start"_s;
    QTest::newRow("generate twice: the second is refused") << u"ee"_s << u"drawn"_s;
    QTest::newRow("sort twice: the second is refused") << u"ess"_s << u"sorted"_s;
}

void TestCycle::commandsAlternate()
{
    QFETCH(QString, clicks);
    QFETCH(QString, state);
    auto form = createForm();
    form->show();
    std::vector<std::int32_t> before;
    for (const QChar click : clicks) {
        before = form->Numbers();
        const QStringList unsortedBefore = lines(form->LstBoxUnsortiert);
        TBitBtn* button = click == u'e' ? form->BitBtnErzeugen : form->BitBtnKivrel;
        // Must be read before the click, because a click that works greys the button itself. For
        // "ee" it is true the first time and false the second.
        const bool available = button->isEnabled();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!available) {
            // A greyed button cannot be clicked: nothing changes.
            QCOMPARE(form->Numbers(), before);
            QCOMPARE(lines(form->LstBoxUnsortiert), unsortedBefore);
        }
    }
    QCOMPARE(cycleState(*form), state);
}

void TestCycle::sortKeepsTheDrawnOrderInTheUnsortedList()
{
    auto form = createForm();
    form->BitBtnErzeugen->click();
    // A copy, because the sort click below reorders the form's own numbers.
    const std::vector<std::int32_t> drawn = form->Numbers();
    form->BitBtnKivrel->click();
    QCOMPARE(lines(form->LstBoxUnsortiert), numberLines(drawn));
    std::vector<std::int32_t> expected = drawn;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(form->Numbers(), expected);
    QCOMPARE(lines(form->LstBoxSortiert), numberLines(expected));

    // A second generate empties both lists before the new numbers appear.
    form->BitBtnErzeugen->click();
    QCOMPARE(form->LstBoxUnsortiert->Items().Count(), 10);
    QCOMPARE(form->LstBoxSortiert->Items().Count(), 0);
}

void TestCycle::everyDrawIsInOneToHundred()
{
    auto form = createForm();
    std::set<std::int32_t> seen;
    bool duplicateSeen = false;
    for (int draw = 0; draw < 2000; ++draw) {
        form->BitBtnErzeugen->click();
        // Used up before the sort click below changes the order.
        const std::vector<std::int32_t>& numbers = form->Numbers();
        for (std::int32_t number : numbers)
            QVERIFY2(number >= 1 && number <= 100, qPrintable(QString::number(number)));
        seen.insert(numbers.begin(), numbers.end());
        // A set drops repeats, so ten numbers with one value drawn twice give a set of 9. With
        // evenly spread numbers about 37 in 100 draws hold a repeat.
        duplicateSeen = duplicateSeen
            || std::set<std::int32_t>(numbers.begin(), numbers.end()).size() < numbers.size();
        // Sorting enables generate again. Without it the next generate click would do nothing and
        // the same ten numbers would be counted over and over.
        form->BitBtnKivrel->click();
    }
    // Over 20000 numbers every value turns up, 1 and 100 included, and so do repeats in a draw.
    QCOMPARE(seen.size(), std::size_t(100));
    QVERIFY(duplicateSeen);
}

// Each form stands for a fresh program, whose generator starts from the same fixed seed: only
// FormCreate's seed from the clock makes the two draws differ.
void TestCycle::runsDrawDifferentNumbers()
{
    SetRandSeed(1);
    auto first = createForm();
    first->BitBtnErzeugen->click();
    // Gives the clock time to move on, so that the second form does not get the first one's seed.
    QTest::qWait(2);
    // Without this the second form would carry on from the first one's generator state, and its
    // numbers would differ even if FormCreate set no seed.
    SetRandSeed(1);
    auto second = createForm();
    second->BitBtnErzeugen->click();
    QVERIFY(first->Numbers() != second->Numbers());
}

void TestCycle::refusedLineStopsTheDraw()
{
    auto form = createForm();
    form->show();
    const MessageCounter boxes;
    // The fifth line is the first to be refused.
    form->LstBoxUnsortiert->setLineLimit(4);
    QTest::mouseClick(form->BitBtnErzeugen, Qt::LeftButton);

    QCOMPARE(boxes.count, 1);
    QCOMPARE(boxes.text, u"Zeile kann nicht eingefügt werden"_s);
    QCOMPARE(boxes.caption, Application->Title());
    // The steps before the refused line stay done: buttons switched, four lines, five numbers.
    QVERIFY(!form->BitBtnErzeugen->isEnabled());
    QVERIFY(form->BitBtnKivrel->isEnabled());
    QCOMPARE(form->LstBoxUnsortiert->Items().Count(), 4);
    const std::vector<std::int32_t>& numbers = form->Numbers();
    QCOMPARE(lines(form->LstBoxUnsortiert),
        numberLines(std::vector<std::int32_t>(numbers.begin(), numbers.begin() + 4)));
    // The fifth number is stored before its line is added, so it is there although the list has
    // only four lines. The last five still hold the zeros of a new form.
    QVERIFY(numbers[4] >= 1 && numbers[4] <= 100);
    QCOMPARE(std::vector<std::int32_t>(numbers.begin() + 5, numbers.end()),
        std::vector<std::int32_t>(5, 0));

    // The program goes on: the sort works on what was drawn.
    QTest::mouseClick(form->BitBtnKivrel, Qt::LeftButton);
    QVERIFY(form->BitBtnErzeugen->isEnabled());
    // The sort lists all ten numbers, the five undrawn zeros included. The line limit was set on
    // the other list only.
    QCOMPARE(form->LstBoxSortiert->Items().Count(), 10);
}

void TestCycle::refusedLineStopsTheSort()
{
    auto form = createForm();
    form->show();
    const MessageCounter boxes;
    QTest::mouseClick(form->BitBtnErzeugen, Qt::LeftButton);
    // Set after the draw and on the sorted list alone, so the draw is complete and the sort's
    // fourth line is refused.
    form->LstBoxSortiert->setLineLimit(3);
    QTest::mouseClick(form->BitBtnKivrel, Qt::LeftButton);

    QCOMPARE(boxes.count, 1);
    QVERIFY(form->BitBtnErzeugen->isEnabled());
    QVERIFY(!form->BitBtnKivrel->isEnabled());
    // All ten numbers are in order although only three lines were shown, so the sorting is
    // finished before the refused line.
    QVERIFY(std::is_sorted(form->Numbers().begin(), form->Numbers().end()));
    QCOMPARE(lines(form->LstBoxSortiert),
        numberLines(
            std::vector<std::int32_t>(form->Numbers().begin(), form->Numbers().begin() + 3)));
}

KIVREL_TEST_MAIN(TestCycle)
#include "tst_cycle.moc"
