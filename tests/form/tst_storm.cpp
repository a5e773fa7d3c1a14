#include "formfixture.h"

#include <algorithm>
#include <platform/messagebox.h>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

// Random keys and clicks into the real form, checking after every event that the cycle's state
// holds together. The seed is printed, so a failure can be replayed with KIVREL_STORM_SEED; the
// number of events is KIVREL_STORM_EVENTS (CI runs the default, a few seconds' worth).
class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    void randomInputKeepsTheCycleWhole();

private:
    void restart();
    QString invariantBroken() const;

    std::unique_ptr<TForm1> form;
    int restarts = 0;
};

void TestStorm::restart()
{
    form = createForm();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ++restarts;
}

QString TestStorm::invariantBroken() const
{
    const bool generate = form->BitBtnErzeugen->isEnabled();
    if (generate == form->BitBtnKivrel->isEnabled())
        return u"not exactly one of the two commands is available"_s;
    const QStringList unsorted = lines(form->LstBoxUnsortiert);
    const QStringList sorted = lines(form->LstBoxSortiert);
    if ((!unsorted.isEmpty() && unsorted.size() != 10)
        || (!sorted.isEmpty() && sorted.size() != 10))
        return u"a list holds %1 and %2 lines"_s.arg(unsorted.size()).arg(sorted.size());
    const std::vector<std::int32_t>& numbers = form->Numbers();
    if (unsorted.isEmpty()) {
        if (!generate || !sorted.isEmpty() || numbers != std::vector<std::int32_t>(10, 0))
            return u"the start state is broken"_s;
        return {};
    }
    for (std::int32_t number : numbers)
        if (number < 1 || number > 100)
            return u"the number %1 is out of range"_s.arg(number);
    if (!generate) {
        if (!sorted.isEmpty())
            return u"the sorted list is not empty after a draw"_s;
        if (numberLines(numbers) != unsorted)
            return u"the numbers are not the drawn lines"_s;
        return {};
    }
    if (sorted.size() != 10)
        return u"a sort left the sorted list without ten lines"_s;
    QStringList expected = unsorted;
    std::sort(expected.begin(), expected.end(),
        [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (sorted != expected)
        return u"the sorted list is not the drawn lines ascending"_s;
    if (numberLines(numbers) != sorted)
        return u"the numbers are not the sorted lines"_s;
    return {};
}

void TestStorm::randomInputKeepsTheCycleWhole()
{
    const quint32 seed = qEnvironmentVariableIsSet("KIVREL_STORM_SEED")
        ? quint32(qEnvironmentVariableIntValue("KIVREL_STORM_SEED"))
        : QRandomGenerator::system()->generate();
    const int events = qEnvironmentVariableIsSet("KIVREL_STORM_EVENTS")
        ? qEnvironmentVariableIntValue("KIVREL_STORM_EVENTS")
        : 100000;
    qInfo("storm seed %u, %d events", seed, events);
    QRandomGenerator random(seed);

    const MessageCounter messages;
    restart();

    static const QList<Qt::Key> keys = [] {
        QList<Qt::Key> all { Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
            Qt::Key_Right, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_F1,
            Qt::Key_Backspace };
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            all.append(Qt::Key(key));
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            all.append(Qt::Key(key));
        return all;
    }();
    // The letters of the four captions come up more often, so that every command is used a lot.
    static const QList<Qt::Key> mnemonics { Qt::Key_E, Qt::Key_S, Qt::Key_I };
    const QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QStringList names = [&] {
        QStringList result;
        for (QWidget* control : controls)
            result.append(control->objectName());
        return result;
    }();

    for (int event = 0; event < events; ++event) {
        QString what;
        const quint32 choice = random.bounded(100u);
        if (choice < 15) {
            QWidget* control
                = form->findChild<QWidget*>(names.at(random.bounded(int(names.size()))));
            what = u"click on "_s + control->objectName();
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        } else {
            const Qt::Key key = choice < 40 ? mnemonics.at(random.bounded(int(mnemonics.size())))
                                            : keys.at(random.bounded(int(keys.size())));
            Qt::KeyboardModifiers modifiers;
            if (random.bounded(4u) == 0)
                modifiers |= Qt::AltModifier;
            if (random.bounded(6u) == 0)
                modifiers |= Qt::ShiftModifier;
            what = QKeySequence(QKeyCombination(modifiers, key)).toString();
            QWidget* target = form->focusWidget() ? form->focusWidget() : form.get();
            QTest::keyClick(target, key, modifiers);
        }
        if (!form->isVisible()) {
            restart();
            continue;
        }
        const QString broken = invariantBroken();
        QVERIFY2(broken.isEmpty(),
            qPrintable(u"seed %1, event %2 (%3): %4"_s.arg(seed).arg(event).arg(what, broken)));
    }
    qInfo("%d restarts after a close, %d information messages", restarts - 1, messages.count);
    // The storm reached every part of the cycle.
    QVERIFY(restarts > 1);
    QVERIFY(messages.count > 0);
}

// Every restart makes the offscreen platform warn that it keeps no size hints; those warnings must
// not hide the storm's own report.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TestStorm test;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    arguments << u"-maxwarnings"_s << u"0"_s;
    return QTest::qExec(&test, arguments);
}
#include "tst_storm.moc"
