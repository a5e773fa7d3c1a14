#pragma once

#include <QList>

// Where an arrow key moves the focus among the form's controls, given in tab order by whether each
// can take the focus now: to the next one after the focused control that can, forward or back,
// wrapping past either end. Returns -1 where no other control can (the focus stays).
qsizetype ArrowTarget(const QList<bool>& enabled, qsizetype focused, bool forward);
