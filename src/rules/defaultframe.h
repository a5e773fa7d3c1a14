#pragma once

#include <QList>

// A button of a form as the default frame sees it: whether it is the form's default button, and
// whether it is enabled.
struct FrameButton
{
    bool formDefault = false;
    bool enabled = false;
};

// Which of a form's buttons shows the thick default frame, the mark of the button that Enter
// clicks: the focused button; while no button has the focus (focused is -1), the first default
// button if it is enabled. Returns -1 where no button is framed.
qsizetype FramedButton(const QList<FrameButton>& buttons, qsizetype focused);
