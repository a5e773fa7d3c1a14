/*
 * Parses the text into key chords and clicks them one by one.
 */
#include "presskeys.h"

#include <QKeySequence>
#include <QTest>
#include <QWidget>

void pressKeys(QWidget& window, const QString& keys)
{
    const QKeySequence sequence = QKeySequence::fromString(keys);
    for (int i = 0; i < sequence.count(); ++i) {
        QVERIFY2(sequence[i].key() != Qt::Key_unknown, qPrintable(keys));
        // Looked up anew for each key, as the one before may move the focus.
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, sequence[i].key(), sequence[i].keyboardModifiers());
    }
}
