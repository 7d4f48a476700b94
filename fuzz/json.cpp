// Arbitrary bytes read as JSON into JSONWert and written back: reading never crashes, and
// what is written reads back equal.

#include "EingabeJSON.h"

#include "kern/json/JSONKit.h"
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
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
