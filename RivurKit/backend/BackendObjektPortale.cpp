/*
 * Publishes listings on portals: it keeps the rows of the syndication table, calls the two portal
 * functions and releases a listing for publication. Plain calls go through funktion, which maps
 * every failure at once. freigeben and platzieren use rohAufrufen instead, because they must see
 * the HTTP status and body before the general mapping takes over. Answers are read inside
 * BackendAufruf::abgebildet, after the request's own try block.
 */
#include "backend/BackendObjektPortale.h"

#include "backend/BackendAufruf.h"
#include "backend/Backend.h"
#include "backend/BackendUebernahme.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

namespace {

const QString tabelle = QStringLiteral("portal_syndications");
const QString is24Funktion = QStringLiteral("immoscout24-syndicate");
const QString dateiFunktion = QStringLiteral("portal-sftp-push");

// Lets failures through unmapped, so a caller can still catch FunktionsHTTPFehler and look at its
// status and body.
QCoro::Task<QByteArray> rohAufrufen(Backend& backend, QString name, FunktionsAnfrage anfrage, Abbruch abbruch) {
    const FunktionsAntwort a = co_await backend.client().funktionen().aufrufen(name, anfrage, abbruch);
    co_return a.koerper;
}

// POSTs the body; the answer's JSON. Every failure through the shared mapping.
QCoro::Task<JSONWert> funktion(Backend& backend, QString name, JSONWert koerper, Abbruch abbruch) {
    QByteArray bytes;
    try {
        bytes = co_await rohAufrufen(backend, name, FunktionsAnfrage::mitJSON(std::move(koerper)), abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    co_return BackendAufruf::abgebildet([&] { return JSONWert::lesen(bytes); });
}

}  // namespace

// A member of Backend defined here; it resolves the office through BackendUebernahme and returns
// the id in the text form used for requests.
QCoro::Task<QString> Backend::bueroIDText(Abbruch abbruch) {
    const QUuid id = co_await BackendUebernahme::buero(*this, abbruch);
    co_return Kennung::klein(id);
}

QCoro::Task<QList<PortalSyndikation>> BackendObjektPortale::syndikationenLaden(QUuid objektId, Abbruch abbruch) {
    DatenAntwort antwort;
    try {
        antwort = co_await m_backend.client()
                      .daten()
                      .auswaehlen(tabelle,
                                  QStringLiteral("id, listing_id, portal_id, status, variant_key, external_listing_id, "
                                                 "last_synced_at, error_details, updated_at"))
                      .gleich(QStringLiteral("listing_id"), Kennung::klein(objektId))
                      .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    co_return BackendAufruf::abgebildet([&] { return PortalSyndikation::listeLesen(antwort.json()); });
}

// The conflict key is listing, portal and variant together. Queueing the same three again sets the
// existing row back to "queued", while a second variant on the same portal gets a row of its own.
QCoro::Task<void> BackendObjektPortale::einreihen(QUuid objektId, QString portal, QString variante, Abbruch abbruch) {
    JSONSchreiber zeile;
    zeile.setzen(u"listing_id", Kennung::klein(objektId)).setzen(u"portal_id", portal).setzen(u"status", u"queued");
    zeile.setzen(u"variant_key", variante);
    try {
        co_await m_backend.client()
            .daten()
            .upsert(tabelle, zeile.wert(), QStringLiteral("listing_id,portal_id,variant_key"), Rueckgabe::darstellung)
            .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<void> BackendObjektPortale::syndikationLoeschen(QString id, Abbruch abbruch) {
    DatenAntwort antwort;
    try {
        // Asks for the deleted rows back, reduced to their id, because the count below is the only
        // sign of whether anything was removed.
        antwort = co_await m_backend.client()
                      .daten()
                      .loeschen(tabelle, Rueckgabe::darstellung)
                      .gleich(QStringLiteral("id"), id)
                      .auswahl(QStringLiteral("id"))
                      .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    const qsizetype geloescht = BackendAufruf::abgebildet([&] {
        const JSONWert w = antwort.json();
        const auto liste = w.listenWert();
        if (!liste) throw Dekodierfehler({}, QStringLiteral("Liste erwartet"));
        qsizetype i = 0;
        // Reads each id only to check the shape of the answer; the values are not used.
        for (const JSONWert& z : *liste) JSONLeser(z, QStringLiteral("[%1]").arg(i++)).text(QStringLiteral("id"));
        return liste->size();
    });
    // A delete that matches no row is still a successful request, so an empty list is turned into
    // an error here. There is no failing HTTP status to report, hence nullopt.
    if (geloescht == 0) throw RivurFehler::server(std::nullopt, nichtEntfernt);
}

QCoro::Task<Is24Antwort> BackendObjektPortale::is24Senden(QString aktion, QUuid objektId,
                                                          std::optional<QString> externeId, Abbruch abbruch) {
    JSONSchreiber k;
    k.setzen(u"action", aktion).setzen(u"listingId", Kennung::klein(objektId)).setzen(u"useSandbox", false);
    // Leaves the key out when there is no external id, where oderNull in platzieren would send
    // null.
    k.optional(u"externalListingId", externeId);
    const JSONWert antwort = co_await funktion(m_backend, is24Funktion, k.wert(), abbruch);
    co_return BackendAufruf::abgebildet([&] { return Is24Antwort::lesen(antwort); });
}

// Without aktion the key is missing from the body and the function decides what to do;
// kontaktPruefen calls the same function with a fixed action.
QCoro::Task<DateiAntwort> BackendObjektPortale::dateiSenden(QUuid objektId, QString portal, QString variante,
                                                            std::optional<QString> aktion, Abbruch abbruch) {
    JSONSchreiber k;
    k.setzen(u"listingId", Kennung::klein(objektId)).setzen(u"portalId", portal).setzen(u"variantKey", variante);
    k.optional(u"aktion", aktion);
    const JSONWert antwort = co_await funktion(m_backend, dateiFunktion, k.wert(), abbruch);
    co_return BackendAufruf::abgebildet([&] { return DateiAntwort::lesen(antwort); });
}

QCoro::Task<QHash<QString, PortalKontaktPruefung>> BackendObjektPortale::kontaktPruefen(QUuid objektId,
                                                                                        Abbruch abbruch) {
    JSONSchreiber k;
    k.setzen(u"aktion", u"kontakt-stand").setzen(u"listingId", Kennung::klein(objektId));
    const JSONWert antwort = co_await funktion(m_backend, dateiFunktion, k.wert(), abbruch);
    co_return BackendAufruf::abgebildet([&] { return PortalKontaktPruefung::portaleLesen(antwort); });
}

// Marks the listing as VERIFIED and returns it as the server answers it. A refusal for missing
// mandatory details surfaces as PflichtangabenFehlen with the list of them; other failures take
// the general mapping.
QCoro::Task<Objekt> BackendObjektPortale::freigeben(QUuid objektId, Abbruch abbruch) {
    const QString id = Kennung::klein(objektId);
    JSONSchreiber k;
    k.setzen(u"verification_status", u"VERIFIED");
    FunktionsAnfrage anfrage = FunktionsAnfrage::mitJSON(k.wert(), "PATCH");
    // The listing is named in a header, not in the body. The id is plain ASCII, so toLatin1 is
    // lossless.
    anfrage.kopf.append({"x-listing-id", id.toLatin1()});
    QByteArray bytes;
    try {
        bytes = co_await rohAufrufen(m_backend, QStringLiteral("listings-crud"), std::move(anfrage), abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (const FunktionsHTTPFehler& f) {
        if (f.status == 422 && !f.koerper.isEmpty()) {
            // Set only when the code matches, which keeps "blocked without a list" apart from
            // "some other 422": the first gives an empty list and still throws
            // PflichtangabenFehlen.
            std::optional<QStringList> fehlend;
            try {
                const JSONLeser l = JSONLeser::ausBytes(f.koerper);
                if (l.optText(QStringLiteral("code")) == u"SUBMISSION_BLOCKED")
                    fehlend = l.optTexte(QStringLiteral("missing")).value_or(QStringList());
            } catch (const Dekodierfehler&) {}
            // Thrown after the inner try, whose handler only swallows a body that cannot be read;
            // such a 422 falls through to the general mapping.
            if (fehlend) throw PflichtangabenFehlen(*fehlend);
        }
        // The inner handler has finished by now, so the current exception is the HTTP error again
        // and that is what gets mapped.
        throw abgefangen(Backend::fehler);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    co_return BackendAufruf::abgebildet([&] { return Objekt::lesen(JSONWert::lesen(bytes)); });
}

QCoro::Task<void> BackendObjektPortale::platzieren(QUuid objektId, QString externeId,
                                                   std::optional<QString> platzierung, Abbruch abbruch) {
    JSONSchreiber k;
    k.setzen(u"action", u"placement")
        .setzen(u"listingId", Kennung::klein(objektId))
        .setzen(u"externalListingId", externeId);
    // An absent placement is sent as an explicit null, so the server sees the key in either case.
    k.oderNull(u"placement", platzierung);
    QByteArray bytes;
    try {
        bytes = co_await rohAufrufen(m_backend, is24Funktion, FunktionsAnfrage::mitJSON(k.wert()), abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (const FunktionsHTTPFehler& f) {
        // Any status but 401 counts as a refusal of the placement and keeps its status and body: a
        // 409 becomes PlatzierungAbgelehnt, a 401 goes to the general mapping.
        if (f.status != 401) throw PlatzierungAbgelehnt::aus(f.status, f.koerper);
        throw abgefangen(Backend::fehler);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Only checks that the answer is readable and that "success" has the right type; the value is
    // not passed on.
    BackendAufruf::abgebildet([&] { return JSONLeser::ausBytes(bytes).optWahr(QStringLiteral("success")); });
}
