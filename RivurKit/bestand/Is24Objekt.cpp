/*
 * Turns JSON about ImmoScout24 listings into value objects and their contents into German display
 * text. Both `lesen` functions put a JSONLeser over the value and pass what it returns straight to
 * the constructor, so the reader call chosen decides whether a field is required or optional. The
 * text functions work from the stored fields or the passed keys alone and change no object. The
 * hash functions run fields through Streuwert and go with the defaulted equality of the two types.
 */
#include "bestand/Is24Objekt.h"
#include "kern/json/Streuwert.h"

#include <QHash>
#include <QHashFunctions>

#include <utility>

Is24Objekt Is24Objekt::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    // The arguments must follow the constructor's parameter order: neighbouring optional texts
    // share one type, so two swapped ones would still compile and fill the wrong fields.
    return Is24Objekt(l.text(QStringLiteral("id")), l.text(QStringLiteral("titel")), l.optText(QStringLiteral("plz")),
                      l.optText(QStringLiteral("ort")), l.optZahl(QStringLiteral("preis")),
                      l.optText(QStringLiteral("waehrung")), l.optText(QStringLiteral("vermarktung")),
                      l.optText(QStringLiteral("objektart")), l.optText(QStringLiteral("zustand")),
                      l.optWahr(QStringLiteral("online")), l.optKennung(QStringLiteral("rivurObjekt")));
}

QString Is24Objekt::standText() const {
    // An empty optional does not equal true, so an unknown online state falls through to
    // `zustand`. A listing known to be online shows "online" whatever `zustand` holds.
    if (online == true) return QStringLiteral("online");
    const QString z = zustand.value_or(QString()).toUpper();
    // Here `online` is either false or empty. For "active", false gives "aktiv, nicht
    // veröffentlicht" and empty gives plain "aktiv".
    if (z == QLatin1String("ACTIVE"))
        return online.has_value() ? QStringLiteral("aktiv, nicht veröffentlicht") : QStringLiteral("aktiv");
    if (z == QLatin1String("INACTIVE")) return QStringLiteral("deaktiviert");
    if (z == QLatin1String("DRAFT")) return QStringLiteral("Entwurf");
    if (z == QLatin1String("ARCHIVED")) return QStringLiteral("archiviert");
    // An unlisted state is shown in lower case, "PENDING" as "pending"; a missing one gives an
    // empty text.
    return z.toLower();
}

QString Is24Objekt::artText() const {
    // Built once, at the first call. Keys match by exact case, so "house" gives "Haus" while
    // "House" comes back as it is.
    static const QHash<QString, QString> arten{
        {QStringLiteral("apartment"), QStringLiteral("Wohnung")},
        {QStringLiteral("house"), QStringLiteral("Haus")},
        {QStringLiteral("land"), QStringLiteral("Grundstück")},
        {QStringLiteral("office"), QStringLiteral("Büro")},
        {QStringLiteral("parking"), QStringLiteral("Stellplatz")},
        {QStringLiteral("retail"), QStringLiteral("Einzelhandel")},
        {QStringLiteral("hospitality"), QStringLiteral("Gastgewerbe")},
        {QStringLiteral("hall"), QStringLiteral("Halle")},
        {QStringLiteral("investment"), QStringLiteral("Anlageobjekt")},
        {QStringLiteral("room"), QStringLiteral("Zimmer")},
    };
    if (!objektart) return {};
    return arten.value(*objektart, *objektart);
}

// `waehrung`, `vermarktung` and `objektart` are not hashed although equality compares them. Equal
// listings still hash equal; those differing only in these fields collide and are told apart by
// ==.
size_t qHash(const Is24Objekt& o, size_t seed) noexcept {
    return (Streuwert(seed) << o.id << o.titel << o.plz << o.ort << o.preis << o.zustand << o.online << o.rivurObjekt)
        .wert();
}

Is24Uebernahme Is24Uebernahme::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    return Is24Uebernahme(l.text(QStringLiteral("status")), l.optKennung(QStringLiteral("listingId")),
                          l.optGanz(QStringLiteral("bilder")), l.optGanz(QStringLiteral("grundrisse")),
                          l.optTexte(QStringLiteral("felder")), l.optTexte(QStringLiteral("hinweise")));
}

QString Is24Uebernahme::ergaenztText(const QStringList& felder) {
    if (felder.isEmpty()) return QStringLiteral("Nichts zu ergänzen, alle Angaben waren schon da.");
    static const QHash<QString, QString> etiketten{
        {QStringLiteral("primaryEnergy"), QStringLiteral("Energieträger")},
        {QStringLiteral("fuelTypes"), QStringLiteral("Befeuerung")},
        {QStringLiteral("heatingTypes"), QStringLiteral("Heizungsart")},
        {QStringLiteral("energyCertType"), QStringLiteral("Energieausweis-Art")},
        {QStringLiteral("energyConsumption"), QStringLiteral("Energiekennwert")},
        {QStringLiteral("energyDemand"), QStringLiteral("Energiekennwert")},
        {QStringLiteral("efficiencyClass"), QStringLiteral("Effizienzklasse")},
        {QStringLiteral("yearBuilt"), QStringLiteral("Baujahr")},
        {QStringLiteral("plotArea"), QStringLiteral("Grundstück")},
        {QStringLiteral("living_area"), QStringLiteral("Wohnfläche")},
        {QStringLiteral("rooms"), QStringLiteral("Zimmer")},
        {QStringLiteral("price_amount"), QStringLiteral("Preis")},
        {QStringLiteral("description"), QStringLiteral("Beschreibung")},
        {QStringLiteral("commissionText"), QStringLiteral("Provision")},
        {QStringLiteral("energyCreated"), QStringLiteral("Ausstellungsdatum des Energieausweises")},
        {QStringLiteral("energyValidUntil"), QStringLiteral("Energieausweis gültig bis")},
        {QStringLiteral("energyCertAvailable"), QStringLiteral("Energieausweis liegt vor")},
        {QStringLiteral("energyCertNotRequired"), QStringLiteral("Energieausweis nicht erforderlich")},
        {QStringLiteral("energyPassYear"), QStringLiteral("Baujahr lt. Energieausweis")},
        {QStringLiteral("energyBuildingType"), QStringLiteral("Gebäudeart")},
        {QStringLiteral("sourceFiles"), QStringLiteral("PDFs als Unterlagen")},
    };
    QStringList teile;
    int weitere = 0;
    // "energyConsumption" and "energyDemand" share a label, so both together name it once. With
    // one unlisted key added the result is "Ergänzt: Energiekennwert, 1 weitere Angabe."
    for (const QString& f : felder) {
        const auto it = etiketten.constFind(f);
        if (it == etiketten.cend()) {
            // Counts keys, not distinct ones: an unlisted key given twice counts twice.
            ++weitere;
        } else if (!teile.contains(*it)) {
            teile.append(*it);
        }
    }
    if (weitere > 0)
        teile.append(QString::number(weitere) + QStringLiteral(" weitere Angabe") +
                     (weitere != 1 ? QStringLiteral("n") : QString()));
    return QStringLiteral("Ergänzt: ") + teile.join(QStringLiteral(", ")) + u'.';
}

size_t qHash(const Is24Uebernahme& u, size_t seed) noexcept {
    return (Streuwert(seed) << u.status << u.listingId << u.bilder << u.grundrisse << u.felder << u.hinweise).wert();
}
