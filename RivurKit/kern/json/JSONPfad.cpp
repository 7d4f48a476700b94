/*
 * Follows a dotted path down through nested objects, one piece at a time from a copy of the value
 * itself, and fills the placeholders of a text found at its end.
 */
#include "kern/json/JSONWert.h"

std::optional<JSONWert> JSONWert::wertAmPfad(QStringView pfad) const {
    JSONWert aktuell = *this;
    for (QStringView stueck : pfad.split(u'.', Qt::SkipEmptyParts)) {
        auto o = aktuell.objektWert();
        if (!o) return std::nullopt;
        auto w = o->wert(stueck.toString());
        if (!w) return std::nullopt;
        aktuell = *w;
    }
    return aktuell;
}

QString JSONWert::text(QStringView pfad, const PlatzhalterWerte& werte) const {
    auto w = wertAmPfad(pfad);
    auto t = w ? w->textWert() : std::nullopt;
    return Platzhalter::ersetzen(t.value_or(QString()), werte);
}
