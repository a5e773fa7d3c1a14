#pragma once

#include <QString>

// What Ctrl+C copies of a message window: its title, its text as given and its button's caption
// followed by three blanks, each between rules of 27 hyphens, every line ended by CR LF.
QString MessageCopyText(const QString& title, const QString& text, const QString& button);
