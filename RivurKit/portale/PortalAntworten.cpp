/*
 * Turns JSON answers about portal transfers into typed values, and refusals into exceptions.
 * ImmoScout24 answers take two steps: a lenient `lesen` keeps whatever it can read, then
 * `geprueft` uses the name of the action to decide whether a reported failure throws. Answers of
 * file portals and contact checks are read strictly, so a value of the wrong type throws at once.
 * A refused placement is built straight from status and body and still gets a message when the
 * body is not JSON.
 */
#include "portale/PortalAntworten.h"

#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <cmath>

Is24Antwort Is24Antwort::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Is24Antwort a;
    a.success = l.lockerWahr(QStringLiteral("success"));
    a.externalListingId = l.lockerText(QStringLiteral("externalListingId"));
    // A numeric id counts only when it is finite and whole: 123456 becomes "123456", while 1.5
    // leaves the id absent. Infinity equals its own rounding, hence the separate finite check.
    if (!a.externalListingId) {
        if (const auto z = l.lockerZahl(QStringLiteral("externalListingId"));
            z && std::isfinite(*z) && *z == std::round(*z))
            a.externalListingId = JSONWert::zahlText(*z);
    }
    // Photo details that do not decode are dropped, so they cannot fail an answer whose result is
    // still readable.
    if (const auto f = l.optWert(QStringLiteral("fotos"))) {
        try {
            a.fotos = ObjektPortalRegeln::Is24Fotos::lesen(*f);
        } catch (const Dekodierfehler&) {}
    }
    a.meldung = l.lockerText(QStringLiteral("meldung"));
    a.error = l.lockerText(QStringLiteral("error"));
    a.error_details = l.optWert(QStringLiteral("error_details"));
    a.is24_response = l.optWert(QStringLiteral("is24_response"));
    a.is24_status = l.lockerGanz(QStringLiteral("is24_status"));
    return a;
}

Is24Antwort Is24Antwort::geprueft(const QString& aktion) const {
    if (error && !error->isEmpty()) throw RivurFehler::server(std::nullopt, *error);
    // For "status" a reported failure is data for the caller, yet a non-empty `error` has already
    // thrown above even then. A missing `success` is not taken as a refusal.
    if (aktion == u"status" || !success || *success) return *this;
    std::optional<QString> kandidat = meldung;
    if (!kandidat && error_details)
        if (const auto m = error_details->wert(QStringLiteral("meldung")); m && m->textWert()) kandidat = m->textWert();
    if (kandidat && !Text::getrimmt(*kandidat).isEmpty()) throw RivurFehler::server(std::nullopt, *kandidat);
    // The portal's raw response is only consulted when error_details yield no text. With status
    // 400 and the detail "X" the message ends up as "ImmoScout24 hat abgelehnt (HTTP 400): X".
    QString detail = ObjektPortalRegeln::fehlerText(error_details)
                         .value_or(ObjektPortalRegeln::fehlerText(is24_response).value_or(QString()));
    detail = Text::ersteZeichen(detail, 300);
    const QString status = is24_status ? QStringLiteral(" (HTTP %1)").arg(*is24_status) : QString();
    if (!detail.isEmpty())
        throw RivurFehler::server(std::nullopt,
                                  QStringLiteral("ImmoScout24 hat abgelehnt") + status + QStringLiteral(": ") + detail);
    throw RivurFehler::server(std::nullopt, QStringLiteral("ImmoScout24 hat den Vorgang abgelehnt") + status + u'.');
}

DateiAntwort DateiAntwort::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    DateiAntwort a;
    a.success = l.optWahr(QStringLiteral("success"));
    a.fehlendeBilder = l.optTexte(QStringLiteral("fehlendeBilder"));
    a.hinweis = l.optText(QStringLiteral("hinweis"));
    a.error = l.optText(QStringLiteral("error"));
    return a;
}

PortalKontaktPruefung PortalKontaktPruefung::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    return {l.wahr(QStringLiteral("geaendert")), l.texte(QStringLiteral("felder"))};
}

QHash<QString, PortalKontaktPruefung> PortalKontaktPruefung::portaleLesen(const JSONWert& antwort) {
    const JSONLeser l(antwort);
    QHash<QString, PortalKontaktPruefung> ergebnis;
    const auto portale = l.optObjekt(QStringLiteral("portale"));
    if (!portale) return ergebnis;
    // Each entry is read with its own path for the error text; one malformed entry throws and
    // discards the entries already collected.
    for (auto it = portale->objekt().begin(); it != portale->objekt().end(); ++it)
        ergebnis.insert(it.schluessel(), lesen(it.wert(), portale->pfad(it.schluessel())));
    return ergebnis;
}

size_t qHash(const PortalKontaktPruefung& p, size_t seed) noexcept {
    return (Streuwert(seed) << p.geaendert << p.felder).wert();
}

PlatzierungAbgelehnt PlatzierungAbgelehnt::aus(int status, const QByteArray& koerper) {
    const QString ersatz = QStringLiteral("ImmoScout24 hat abgelehnt (%1).").arg(status);
    std::optional<JSONWert::Objekt> o;
    try {
        o = JSONWert::lesen(koerper).objektWert();
    } catch (const Dekodierfehler&) {}
    if (!o) return PlatzierungAbgelehnt(ersatz, std::nullopt);
    const QString meldung = o->wert(QStringLiteral("error")).value_or(JSONWert()).textWert().value_or(ersatz);
    // The outer level says whether the key was there, the inner one whether it held a text.
    // Assigning an empty inner value still fills the outer one, which keeps "no placement" apart
    // from "not told".
    std::optional<std::optional<QString>> bestaetigt;
    if (const auto p = o->wert(QStringLiteral("placement"))) bestaetigt = p->textWert();
    return PlatzierungAbgelehnt(meldung, bestaetigt);
}
