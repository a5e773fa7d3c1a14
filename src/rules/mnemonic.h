#pragma once

#include <QList>
#include <QString>

// A button as the mnemonic rule sees it: its caption, and whether it can be clicked now.
struct MnemonicButton
{
    QString caption;
    bool enabled = true;
};

// The letter that a caption marks with '&' for its mnemonic, or a null character where it marks
// none; "&&" is an ampersand of the caption.
QChar MnemonicOf(const QString& caption);

// Which of the form's buttons, given in the order they were created, a letter typed alone or with
// Alt clicks: the first enabled one whose mnemonic is that letter in either case; -1 where none is.
qsizetype MnemonicTarget(const QList<MnemonicButton>& buttons, QChar letter);
