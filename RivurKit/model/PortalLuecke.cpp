/*
 * Converts a missing-field entry between its JSON object and a value, using the same two keys in
 * both directions, and hashes both texts in line with the equality.
 */
#include "model/PortalLuecke.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

PortalLuecke PortalLuecke::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    return {l.text(QStringLiteral("feld")), l.text(QStringLiteral("label"))};
}

JSONWert PortalLuecke::json() const {
    return JSONWert::Objekt{{QStringLiteral("feld"), feld}, {QStringLiteral("label"), label}};
}

size_t qHash(const PortalLuecke& luecke, size_t seed) noexcept {
    return (Streuwert(seed) << luecke.feld << luecke.label).wert();
}
