// Arbitrary bytes read as a listing (and as a page of listings): reading never crashes, and a
// failure is a Dekodierfehler. A listing that reads is used through its derived readings and
// its image set is written and read back equal.

#include "EingabeJSON.h"

#include "model/BildAktion.h"
#include "kern/json/JSONKit.h"
#include "model/Objekt.h"

#include <cstdint>
#include <cstdlib>

namespace {

void benutzen(const Objekt& o) {
    (void)o.stand();
    (void)o.istVerifiziert();
    (void)o.vermarktungsstand();
    (void)o.datenFelder();
    (void)o.felder();
    (void)o.bildPfade();
    (void)o.beschreibung();
    (void)o.adresse();
    (void)qHash(o);
    if (!(o == o) && !o.preis && !o.wohnflaeche && !o.zimmer) std::abort();  // only NaN numbers may break equality
    if (const auto& b = o.bildUebersicht) {
        (void)b->fotoKacheln();
        (void)b->grundrissKacheln();
        (void)b->ungestempelteFotos();
        const BildUebersicht zurueck = BildUebersicht::lesen(b->json());
        if (!(zurueck == *b)) std::abort();
        for (const QString& p : b->reihenfolge) {
            (void)b->studioStart(p).rezept.bearbeiteterPfad(p);
            (void)b->angewandt(BildAktion::AlsGrundriss{{p}});
        }
        for (const QString& g : b->grundrisse) {
            (void)b->angewandt(BildAktion::GrundrissDazu{g, g + QStringLiteral("_3d"), QStringLiteral("3D")});
            (void)b->angewandt(BildAktion::Fassung{b->kennung(g), g + QStringLiteral("_v"), true});
        }
    }
    if (const auto& u = o.unterlagen)
        for (const Unterlage& d : u->dateien) {
            (void)d.name();
            (void)d.groesse();
            (void)d.transkript();
        }
    if (const auto& b = o.bewertung) (void)b->jsonText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::optional<JSONWert> eingabe = eingabeAlsJSON(daten, groesse);
    if (!eingabe) return 0;
    const JSONWert& wert = *eingabe;
    try {
        benutzen(Objekt::lesen(wert));
    } catch (const Dekodierfehler&) {}
    try {
        for (const Objekt& o : ObjektSeite::lesen(wert).objekte) benutzen(o);
    } catch (const Dekodierfehler&) {}
    return 0;
}
