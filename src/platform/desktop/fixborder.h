#pragma once

class QWidget;

// Gives a top-level window a border that a drag cannot resize, while its maximise and minimise
// boxes still work: maximised, it fills the work area; restored, it has its own size again. The
// window has its final size.
void FixBorder(QWidget& window);
