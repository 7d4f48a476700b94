// Arbitrary bytes read as JSON into JSONWert and written back: reading never crashes, and
// what is written reads back equal. Bytes taken apart at a list member whose pieces all parse
// parse whole, to the same value.

#include "EingabeJSON.h"

#include "kern/json/JSONKit.h"
#include "kern/json/JSONTeilung.h"
#include "kern/json/JSONWert.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
bool endlich(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::zahl: return std::isfinite(*w.zahlWert());
    case JSONWert::Art::liste:
        for (const JSONWert& e : w.alsListe())
            if (!endlich(e)) return false;
        return true;
    case JSONWert::Art::objekt:
        for (const auto& [k, e] : w.alsObjekt())
            if (!endlich(e)) return false;
        return true;
    default: return true;
    }
}

void teilungPruefen(const QByteArray& bytes) {
    const auto teilung = jsonListeTeilen(bytes, QLatin1StringView("a"));
    if (!teilung) return;
    JSONWert::Objekt zusammen;
    JSONWert::Liste liste;
    try {
        zusammen = JSONWert::lesen(teilung->rest).alsObjekt();
        for (QByteArrayView e : teilung->elemente) liste.append(JSONWert::lesen(e.toByteArray()));
    } catch (const Dekodierfehler&) {
        return;  // the caller reads the whole
    }
    zusammen.setzen(QStringLiteral("a"), liste);
    try {
        const JSONWert ganz = JSONWert::lesen(bytes);
        if (endlich(ganz) && !(ganz == JSONWert(zusammen))) std::abort();
    } catch (const Dekodierfehler&) {
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    teilungPruefen(QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
    const std::optional<JSONWert> eingabe = eingabeAlsJSON(daten, groesse);
    if (!eingabe) return 0;
    const JSONWert& wert = *eingabe;
    (void)wert.flachText();
    (void)wert.alsZahl();
    (void)wert.texte();
    (void)qHash(wert);
    const QByteArray geschrieben = wert.alsJSON();
    const JSONWert zurueck = JSONWert::lesen(geschrieben);
    // NaN never equals itself; Qt's parser gives none for valid JSON, but stay exact.
    if (endlich(wert) && !(zurueck == wert)) std::abort();
    if (zurueck.alsJSON() != geschrieben) std::abort();
    return 0;
}
