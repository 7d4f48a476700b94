/*
 * Manages share links and owner report links of a listing through two server functions, choosing
 * the operation by the "aktion" field of the body. Each method builds its body, sends it through
 * rufen and then reads the answer in a second step. Both steps map their failures through
 * Backend::fehler, so callers see one kind of error whether the call or the reading failed.
 * Nothing is cached; each call goes to the server.
 */
#include "backend/BackendObjektLinks.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

namespace {

const QString links = QStringLiteral("objekt-links");
const QString bericht = QStringLiteral("eigentuemer-bericht");

// No expiry becomes JSON null. A given moment is first moved to the end of its day, so a link set
// to expire at 09:30 is sent with that day's end instead.
JSONWert ablaufWert(const std::optional<QDateTime>& ablauf) {
    if (!ablauf) return JSONWert();
    return JSONWert(ObjektLinkRegeln::zeitText(ObjektLinkRegeln::tagesende(*ablauf)));
}

// An answer like {"ok": true}: an object whose "ok", when present, is a boolean.
void okPruefen(const JSONWert& antwort) { JSONLeser(antwort).optWahr(QStringLiteral("ok")); }

}  // namespace

// Takes its arguments by value, so the coroutine frame owns them across the suspension. Parsing is
// inside the try, which gives a body that is not JSON the same mapping as a failed call.
QCoro::Task<JSONWert> BackendObjektLinks::rufen(QString funktion, JSONWert::Objekt koerper, Abbruch abbruch) {
    try {
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            funktion, FunktionsAnfrage::mitJSON(JSONWert(koerper)), abbruch);
        co_return JSONWert::lesen(a.koerper);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

// Reading failures of an answer become the backend's mapping too.
#define LESEN(ausdruck)                    \
    try {                                  \
        co_return ausdruck;                \
    } catch (...) {                        \
        throw abgefangen(Backend::fehler); \
    }

QCoro::Task<QList<ObjektLink>> BackendObjektLinks::linksLaden(QUuid objekt, Abbruch abbruch) {
    const JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("liste"))},
                             {QStringLiteral("listingId"), JSONWert(Kennung::klein(objekt))}};
    const JSONWert a = co_await rufen(links, k, abbruch);
    // LESEN contains the co_return, so nothing placed after it would run. Commas in its argument
    // must stay inside parentheses, as here, or the preprocessor splits the expression.
    LESEN(JSONLeser(a).listeAus<ObjektLink>(
        QStringLiteral("links"), [](const JSONWert& w, const QString& p) { return ObjektLink::lesen(w, p); }))
}

QCoro::Task<ObjektLink> BackendObjektLinks::linkErstellen(QUuid objekt, ObjektLink::Art art, QString bezeichnung,
                                                          std::optional<QString> pin, std::optional<QDateTime> ablauf,
                                                          Abbruch abbruch) {
    // ablaufAm is part of every creation, as null when the link has no expiry.
    JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("erstellen"))},
                       {QStringLiteral("listingId"), JSONWert(Kennung::klein(objekt))},
                       {QStringLiteral("art"), JSONWert(ObjektLink::rohwert(art))},
                       {QStringLiteral("bezeichnung"), JSONWert(Text::getrimmt(bezeichnung))},
                       {QStringLiteral("ablaufAm"), ablaufWert(ablauf)}};
    // A PIN passed along with any other kind of link is dropped silently rather than refused.
    if (art == ObjektLink::Art::privat && pin) k.setzen(QStringLiteral("pin"), JSONWert(Text::getrimmt(*pin)));
    const JSONWert a = co_await rufen(links, k, abbruch);
    // The new link sits under "link" in the answer; the second argument is the path that reading
    // errors refer to.
    LESEN(ObjektLink::lesen(JSONLeser(a).wert(QStringLiteral("link")), QStringLiteral("link")))
}

// Sends only the fields that are set, so an absent key means "leave as it is". Changing just aktiv
// to false gives a body of aktion, linkId and aktiv.
QCoro::Task<ObjektLink> BackendObjektLinks::linkAendern(QUuid link, LinkAenderung aenderung, Abbruch abbruch) {
    JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("aendern"))},
                       {QStringLiteral("linkId"), JSONWert(Kennung::klein(link))}};
    if (aenderung.bezeichnung)
        k.setzen(QStringLiteral("bezeichnung"), JSONWert(Text::getrimmt(*aenderung.bezeichnung)));
    if (aenderung.aktiv) k.setzen(QStringLiteral("aktiv"), JSONWert(*aenderung.aktiv));
    if (aenderung.ablauf) k.setzen(QStringLiteral("ablaufAm"), ablaufWert(*aenderung.ablauf));
    // The kind of the link is not at hand here, so a PIN goes out whenever it is set, unlike in
    // linkErstellen.
    if (aenderung.pin) k.setzen(QStringLiteral("pin"), JSONWert(Text::getrimmt(*aenderung.pin)));
    const JSONWert a = co_await rufen(links, k, abbruch);
    LESEN(ObjektLink::lesen(JSONLeser(a).wert(QStringLiteral("link")), QStringLiteral("link")))
}

QCoro::Task<QString> BackendObjektLinks::pinZeigen(QUuid link, Abbruch abbruch) {
    const JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("pin_zeigen"))},
                             {QStringLiteral("linkId"), JSONWert(Kennung::klein(link))}};
    const JSONWert a = co_await rufen(links, k, abbruch);
    // Reads with text and not optText, so an answer without a PIN is an error and not an empty
    // result.
    LESEN(JSONLeser(a).text(QStringLiteral("pin")))
}

QCoro::Task<void> BackendObjektLinks::linkLoeschen(QUuid link, Abbruch abbruch) {
    const JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("loeschen"))},
                             {QStringLiteral("linkId"), JSONWert(Kennung::klein(link))}};
    const JSONWert a = co_await rufen(links, k, abbruch);
    // LESEN would return a value, which a task of void cannot do, so the mapping is written out
    // here and in einblickSperren.
    try {
        okPruefen(a);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

QCoro::Task<EinblickLink> BackendObjektLinks::einblickErstellen(QUuid objekt, QStringList abschnitte,
                                                                std::optional<QString> empfaenger, Abbruch abbruch) {
    JSONWert::Liste liste;
    for (const QString& a : abschnitte) liste.append(JSONWert(a));
    // The report function takes listing_id, whereas the link function takes listingId; keep the
    // spelling with its function.
    JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("erstellen"))},
                       {QStringLiteral("listing_id"), JSONWert(Kennung::klein(objekt))},
                       {QStringLiteral("abschnitte"), JSONWert(liste)}};
    // A recipient of blanks only is treated like none: two spaces trim to an empty text and the
    // key is left out.
    if (empfaenger && !Text::getrimmt(*empfaenger).isEmpty())
        k.setzen(QStringLiteral("empfaenger"), JSONWert(Text::getrimmt(*empfaenger)));
    const JSONWert a = co_await rufen(bericht, k, abbruch);
    // The answer itself is the link here, without the "link" wrapper that the share link calls
    // unpack.
    LESEN(EinblickLink::lesen(a))
}

// Addressed by the listing, not by a link id, so the caller does not need to keep the
// EinblickLink.
QCoro::Task<void> BackendObjektLinks::einblickSperren(QUuid objekt, Abbruch abbruch) {
    const JSONWert::Objekt k{{QStringLiteral("aktion"), JSONWert(QStringLiteral("sperren"))},
                             {QStringLiteral("listing_id"), JSONWert(Kennung::klein(objekt))}};
    const JSONWert a = co_await rufen(bericht, k, abbruch);
    try {
        okPruefen(a);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}
