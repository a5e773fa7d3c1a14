#pragma once

#include <QString>

// The German captions and messages that the platform brings along.
namespace StockStrings {
using namespace Qt::StringLiterals;

inline const QString CloseButton = u"&Schließen"_s;
inline const QString OkButton = u"OK"_s;
inline const QString InformationTitle = u"Informationen"_s;
inline const QString InsertLineError = u"Zeile kann nicht eingefügt werden"_s;
inline const QString OutOfMemory = u"Zu wenig Arbeitsspeicher"_s;
inline const QString UnknownError = u"Unbekannter Fehler"_s;
inline const QString NoDisplay
    = u"Das Programm kann kein Fenster öffnen: Es ist keine grafische Anzeige erreichbar."_s;
inline const QString SessionBusSilent
    = u"Der Sitzungsbus antwortet nicht: Das Programm läuft ohne ihn, für Bildschirmleser unsichtbar."_s;
inline const QString AccessibilityBusSilent
    = u"Der Bus der Bildschirmleser antwortet nicht: Das Programm läuft ohne ihn, für Bildschirmleser unsichtbar."_s;
// %1 is the variable, %2 its value.
inline const QString UnusableScaleFactor
    = u"%1=%2 ist kein brauchbarer Skalierungsfaktor: Das Programm nimmt den des Bildschirms."_s;
inline const QString NoWindow = u"Das Programm kann sein Fenster nicht öffnen."_s;

} // namespace StockStrings
