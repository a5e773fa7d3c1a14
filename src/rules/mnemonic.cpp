/*
 * Reads the mnemonic out of a caption and finds the button that a typed letter clicks.
 */
#include "mnemonic.h"

QChar MnemonicOf(const QString& caption)
{
    // Moves two characters past "&&", so that its second '&' marks nothing: "A&&B&C" gives C. A
    // trailing '&' ends the loop.
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at + 1 < caption.size();
         at = caption.indexOf(u'&', at + 2)) {
        if (caption.at(at + 1) != u'&')
            return caption.at(at + 1);
    }
    return {};
}

qsizetype MnemonicTarget(const QList<MnemonicButton>& buttons, QChar letter)
{
    // A null letter would otherwise match a caption without a mnemonic.
    if (letter.isNull())
        return -1;
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        const MnemonicButton& button = buttons.at(index);
        if (button.enabled && MnemonicOf(button.caption).toUpper() == letter.toUpper())
            return index;
    }
    return -1;
}
