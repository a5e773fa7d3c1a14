#include "formfixture.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

// Random keys and clicks into the real form, checking after every event that the cycle's state
// holds together. The seed is printed, so a failure can be replayed with KIVREL_STORM_SEED; the
// number of events is KIVREL_STORM_EVENTS (CI runs the default, a few seconds' worth).
class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void randomInputKeepsTheCycleWhole();

private:
    void restart();

    std::unique_ptr<TForm1> form;
    int restarts = 0;
};

void TestStorm::cleanup()
{
    form.reset();
    KIVREL_VERIFY_NO_WINDOW_LEFT();
}

void TestStorm::restart()
{
    form = createForm();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ++restarts;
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
        const QString state = cycleState(*form);
        QVERIFY2(CycleStates.contains(state),
            qPrintable(u"seed %1, event %2 (%3): %4"_s.arg(seed).arg(event).arg(what, state)));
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
