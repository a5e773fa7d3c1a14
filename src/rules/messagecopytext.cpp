/*
 * Joins the parts of a message window into one text; rule brings its own line end.
 */
#include "messagecopytext.h"

using namespace Qt::StringLiterals;

QString MessageCopyText(const QString& title, const QString& text, const QString& button)
{
    const QString rule = QString(27, u'-') + u"\r\n"_s;
    return rule + title + u"\r\n"_s + rule + text + u"\r\n"_s + rule + button + u"   \r\n"_s + rule;
}
