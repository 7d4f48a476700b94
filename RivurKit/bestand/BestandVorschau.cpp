/*
 * Turns the server's JSON for a package preview, an uploaded attachment and a takeover result into
 * value structs, and writes the attachment back to JSON. Each lesen wraps its value in a JSONLeser
 * together with the path, reads the fields by key and hands list elements to the element type's
 * own lesen. The qHash overloads feed in the same fields that the defaulted operator== compares.
 */
#include "bestand/BestandVorschau.h"
#include "kern/json/Streuwert.h"

#include <QHashFunctions>

BestandVorschau::Anhang BestandVorschau::Anhang::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    return {l.text(QStringLiteral("pfad")), l.text(QStringLiteral("ziel"))};
}

BestandVorschau BestandVorschau::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    BestandVorschau v;
    v.objekte = l.ganz(QStringLiteral("objekte"));
    v.anhaenge = l.listeAus<Anhang>(QStringLiteral("anhaenge"),
                                    [](const JSONWert& e, const QString& p) { return Anhang::lesen(e, p); });
    return v;
}

// Hash only fields that operator== compares, or equal values could hash differently and lookups
// would miss them.
size_t qHash(const BestandVorschau::Anhang& anhang, size_t seed) noexcept {
    return (Streuwert(seed) << anhang.pfad << anhang.ziel).wert();
}

HochgeladeneDatei HochgeladeneDatei::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    // typ and groesse are read as optionals, so an absent size stays distinct from a size of 0.
    return {l.text(QStringLiteral("pfad")), l.optText(QStringLiteral("typ")), l.optGanz(QStringLiteral("groesse"))};
}

JSONSchreiber HochgeladeneDatei::json() const {
    JSONSchreiber s;
    // The keys must match those in lesen, so that a written value can be read back.
    s.setzen(u"pfad", pfad);
    s.optional(u"typ", typ);
    s.optional(u"groesse", groesse);
    return s;
}

size_t qHash(const HochgeladeneDatei& datei, size_t seed) noexcept {
    return (Streuwert(seed) << datei.pfad << datei.typ << datei.groesse).wert();
}

BestandErgebnis::Objekt BestandErgebnis::Objekt::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Objekt o;
    o.externalId = l.optText(QStringLiteral("externalId"));
    o.listingId = l.optKennung(QStringLiteral("listingId"));
    // Kept as plain text, so an unfamiliar verdict is stored as it came and angenommen() is false
    // for it.
    o.decision = l.text(QStringLiteral("decision"));
    o.warnings = l.texte(QStringLiteral("warnings"));
    o.errors = l.texte(QStringLiteral("errors"));
    o.bilder = l.optGanz(QStringLiteral("bilder"));
    return o;
}

BestandErgebnis BestandErgebnis::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    BestandErgebnis e;
    e.jobId = l.optText(QStringLiteral("jobId"));
    e.status = l.text(QStringLiteral("status"));
    e.totalParsed = l.ganz(QStringLiteral("totalParsed"));
    e.accepted = l.ganz(QStringLiteral("accepted"));
    e.rejected = l.ganz(QStringLiteral("rejected"));
    // These three counts may be absent, and no sum is checked against totalParsed: the numbers
    // stay as the server sent them.
    e.skipped = l.optGanz(QStringLiteral("skipped"));
    e.failed = l.optGanz(QStringLiteral("failed"));
    e.bilder = l.optGanz(QStringLiteral("bilder"));
    e.results = l.listeAus<Objekt>(QStringLiteral("results"),
                                   [](const JSONWert& w, const QString& p) { return Objekt::lesen(w, p); });
    return e;
}

size_t qHash(const BestandErgebnis::Objekt& o, size_t seed) noexcept {
    return (Streuwert(seed) << o.externalId << o.listingId << o.decision << o.warnings << o.errors << o.bilder).wert();
}
