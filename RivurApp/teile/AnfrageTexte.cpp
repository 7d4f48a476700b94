/*
 * Turns an inquiry's optional name and message into bounded texts for display.
 */
#include "teile/AnfrageTexte.h"

#include "kern/Zeigbar.h"

AnfrageTexte AnfrageTexte::aus(const Anfrage& a) {
    AnfrageTexte t;
    t.name = Text::zeigbarerAnfang(a.name.value_or(QString()), nameGrenze);
    // Tested after the cleaning, so a name of blanks gets the fallback too.
    if (t.name.trimmed().isEmpty()) t.name = QStringLiteral("Interessent");
    t.nachricht =
        a.nachricht ? Text::zeigbarerAnfang(*a.nachricht, nachrichtGrenze, true) : QStringLiteral("Ohne Nachricht");
    return t;
}
