/*
 * Converts syndication rows and publish plans between JSON and their structs and hashes both.
 * Reading goes through a strict reader that throws on the first key that does not fit, and writing
 * uses the same key names, so a written value can be read back. No rule about portals is applied
 * here; status and timestamps pass through as plain text.
 */
#include "portale/PortalSyndikation.h"

#include "kern/json/JSONKit.h"
#include "kern/json/Lesehilfe.h"
#include "kern/json/Streuwert.h"

PortalSyndikation PortalSyndikation::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    PortalSyndikation s;
    s.id = l.text(QStringLiteral("id"));
    s.listing_id = l.optText(QStringLiteral("listing_id"));
    s.portal_id = l.text(QStringLiteral("portal_id"));
    s.status = l.optText(QStringLiteral("status"));
    s.variant_key = l.optText(QStringLiteral("variant_key"));
    s.external_listing_id = l.optText(QStringLiteral("external_listing_id"));
    s.last_synced_at = l.optText(QStringLiteral("last_synced_at"));
    s.error_details = l.optWert(QStringLiteral("error_details"));
    s.updated_at = l.optText(QStringLiteral("updated_at"));
    return s;
}

QList<PortalSyndikation> PortalSyndikation::listeLesen(const JSONWert& wert) {
    const auto liste = wert.listenWert();
    if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
    // The lambda supplies the default path: a bare function pointer to `lesen` would lose its
    // default argument and demand two parameters.
    return Lesehilfe::elemente<PortalSyndikation>(*liste, [](const JSONWert& e) { return lesen(e); });
}

// An absent variant_key is left out rather than written as "standard", so reading the result gives
// an equal row.
JSONWert PortalSyndikation::json() const {
    JSONSchreiber s;
    s.setzen(u"id", id);
    s.optional(u"listing_id", listing_id);
    s.setzen(u"portal_id", portal_id);
    s.optional(u"status", status);
    s.optional(u"variant_key", variant_key);
    s.optional(u"external_listing_id", external_listing_id);
    s.optional(u"last_synced_at", last_synced_at);
    s.optional(u"error_details", error_details);
    s.optional(u"updated_at", updated_at);
    return s.wert();
}

// Equal rows must hash equally, so only members that operator== compares may enter here. A new
// member can be left out of the hash without breaking that, but not the other way round.
size_t qHash(const PortalSyndikation& s, size_t seed) noexcept {
    return (Streuwert(seed) << s.id << s.listing_id << s.portal_id << s.status << s.variant_key << s.external_listing_id
                            << s.last_synced_at << s.error_details << s.updated_at)
        .wert();
}

PortalPlan PortalPlan::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    // Filled by position: the three lists share one type, so swapping two of them, or two members
    // of the struct, would still compile.
    return {l.texte(QStringLiteral("neu")), l.texte(QStringLiteral("aktualisieren")),
            l.texte(QStringLiteral("zurueckziehen"))};
}

JSONWert PortalPlan::json() const {
    JSONSchreiber s;
    s.setzen(u"neu", neu).setzen(u"aktualisieren", aktualisieren).setzen(u"zurueckziehen", zurueckziehen);
    return s.wert();
}

size_t qHash(const PortalPlan& p, size_t seed) noexcept {
    return (Streuwert(seed) << p.neu << p.aktualisieren << p.zurueckziehen).wert();
}
