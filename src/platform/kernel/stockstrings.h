/*
 * Holds fixed texts as inline constants, so that all sources including them share one QString for
 * each.
 */
#pragma once

#include <QString>

// The German captions and messages that the platform brings along.
namespace StockStrings {
using namespace Qt::StringLiterals;

// The ampersand makes S the mnemonic: TForm clicks the button on S or Alt+S.
inline const QString CloseButton = u"&Schließen"_s;
inline const QString OkButton = u"OK"_s;
inline const QString InformationTitle = u"Informationen"_s;
inline const QString InsertLineError = u"Zeile kann nicht eingefügt werden"_s;
inline const QString OutOfMemory = u"Zu wenig Arbeitsspeicher"_s;
inline const QString UnknownError = u"Unbekannter Fehler"_s;
// Goes to stderr, since no message box can open without a display.
inline const QString NoDisplay
    = u"Das Programm kann kein Fenster öffnen: Es ist keine grafische Anzeige erreichbar."_s;
inline const QString NoWindow = u"Das Programm kann sein Fenster nicht öffnen."_s;

} // namespace StockStrings
