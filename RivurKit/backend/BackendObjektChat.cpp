/*
 * Loads a listing's chat, sends messages to the chat function and records what the user decided
 * about a proposed patch. Each operation turns failures of its main request into the backend's
 * errors through abgefangen. Follow-up work is kept from spoiling that result: senden starts the
 * completeness check without waiting for it, and entscheiden writes its audit row only after the
 * decision is stored. The caller therefore learns about the main step, while a failed follow-up is
 * logged or dropped.
 */
#include "backend/BackendObjektChat.h"

#include "kern/Abgefangen.h"
#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/json/JSONKit.h"
#include "kern/Versuch.h"

// Requests at most 200 messages, ordered by created_at. Reading is inside the try as well, so a
// malformed answer takes the same error path as a failed request.
QCoro::Task<QList<ChatNachricht>> BackendObjektChat::verlauf(QUuid objekt, Abbruch abbruch) {
    try {
        const DatenAntwort a =
            co_await m_backend.client()
                .daten()
                .auswaehlen(QStringLiteral("listing_chat_messages"),
                            QStringLiteral("id, role, content, mode, proposed_patch, patch_decision, patch_decided_at, "
                                           "patch_decided_fields, created_at"))
                .gleich(QStringLiteral("listing_id"), Kennung::klein(objekt))
                .ordnen(QStringLiteral("created_at"), true)
                .grenze(200)
                .ausfuehren(abbruch);
        const JSONWert j = a.json();
        if (!j.listenWert()) throw Dekodierfehler(QString(), QStringLiteral("Erwartet wurde eine Liste."));
        QList<ChatNachricht> liste;
        qsizetype i = 0;
        // The index goes along as the path of the element, so an error in the third message points
        // to "[2]".
        for (const JSONWert& z : j.alsListe()) liste << ChatNachricht::lesen(z, QStringLiteral("[%1]").arg(i++));
        co_return liste;
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

// Returns once the chat function has answered and its answer could be read; the reply text is not
// returned, so a caller gets it through verlauf. If sending fails, the completeness check is not
// started.
QCoro::Task<void> BackendObjektChat::senden(QUuid objekt, ChatModus modus, QString text,
                                            std::optional<ChatAufnahme> aufnahme, Abbruch abbruch) {
    try {
        JSONWert::Objekt k{{QStringLiteral("listingId"), JSONWert(Kennung::klein(objekt))},
                           {QStringLiteral("mode"), JSONWert(rohwert(modus))},
                           {QStringLiteral("message"), JSONWert(text)}};
        if (aufnahme) {
            // Base64 is pure ASCII, so the Latin-1 conversion loses nothing. It grows the
            // recording by a third: 3000 bytes become 4000 characters in the body.
            k.setzen(QStringLiteral("audioBase64"), JSONWert(QString::fromLatin1(aufnahme->daten.toBase64())));
            k.setzen(QStringLiteral("audioMime"), JSONWert(aufnahme->mime));
        }
        const FunktionsAntwort a = co_await m_backend.client().funktionen().aufrufen(
            QStringLiteral("listing-chat"), FunktionsAnfrage::mitJSON(JSONWert(k)), abbruch);
        // The value is dropped on purpose; reading it makes an answer that is not JSON, or has a
        // messageId of the wrong type, count as a failed send.
        JSONLeser(JSONWert::lesen(a.koerper)).optText(QStringLiteral("messageId"));
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    // Not awaited and not tied to the caller's token.
    vollstaendigkeitPruefen(objekt);
}

// Catches everything because senden discards the task, so no one would be there to receive an
// exception. The failure goes to the log instead.
QCoro::Task<void> BackendObjektChat::vollstaendigkeitPruefen(QUuid objekt) {
    try {
        // This function expects listing_id, while listing-chat above is given listingId; the
        // spellings are not interchangeable.
        const JSONWert::Objekt k{{QStringLiteral("listing_id"), JSONWert(Kennung::klein(objekt))}};
        co_await m_backend.client().funktionen().aufrufen(QStringLiteral("check-listing-completeness"),
                                                          FunktionsAnfrage::mitJSON(JSONWert(k)));
    } catch (...) {
        qCWarning(fehlerProtokoll, "Vollständigkeitsprüfung des Objekts scheiterte: %s",
                  qPrintable(protokollText(std::current_exception())));
    }
}

// Works in two steps with different weight: the update of the message row must succeed, the audit
// row need not. entschieden is stored with the message, whereas uebernommen and verworfen appear
// only in the audit metadata.
QCoro::Task<void> BackendObjektChat::entscheiden(QUuid objekt, QUuid nachricht, std::optional<ChatModus> modus,
                                                 ChatEntscheidung entscheidung, JSONWert::Objekt entschieden,
                                                 JSONWert::Objekt uebernommen, QStringList verworfen, Abbruch abbruch) {
    try {
        // The Z is literal text in the format, so the conversion to UTC has to come first:
        // 14:05:09.120 at two hours ahead is written as 12:05:09.120Z.
        const QString zeit = m_backend.uhr().jetzt().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
        JSONWert::Objekt zeile{{QStringLiteral("patch_decision"), JSONWert(rohwert(entscheidung))},
                               {QStringLiteral("patch_decided_at"), JSONWert(zeit)}};
        // A rejection writes only the decision and its time and leaves both patch columns out of
        // the update.
        if (entscheidung != ChatEntscheidung::rejected) {
            zeile.setzen(QStringLiteral("patch_decided_fields"), JSONWert(entschieden));
            zeile.setzen(QStringLiteral("applied_patch"), JSONWert(entschieden));
        }
        co_await m_backend.client()
            .daten()
            .aktualisieren(QStringLiteral("listing_chat_messages"), JSONWert(zeile), Rueckgabe::darstellung)
            .gleich(QStringLiteral("id"), Kennung::klein(nachricht))
            .ausfuehren(abbruch);
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
    try {
        const std::optional<QUuid> nutzer = co_await m_backend.nutzerID(abbruch);
        // Without a user there is no actor for the audit row; the decision is already stored, so
        // this is a normal end.
        if (!nutzer) co_return;
        JSONWert::Liste abgelehnt;
        for (const QString& v : verworfen) abgelehnt.append(JSONWert(v));
        // An unknown mode is sent as an explicit null, so the metadata has the same keys for every
        // decision.
        const JSONWert::Objekt meta{{QStringLiteral("messageId"), JSONWert(Kennung::klein(nachricht))},
                                    {QStringLiteral("mode"), modus ? JSONWert(rohwert(*modus)) : JSONWert()},
                                    {QStringLiteral("decision"), JSONWert(rohwert(entscheidung))},
                                    {QStringLiteral("appliedFields"), JSONWert(uebernommen)},
                                    {QStringLiteral("rejectedFields"), JSONWert(abgelehnt)},
                                    {QStringLiteral("source"), JSONWert(QStringLiteral("chat"))}};
        const JSONWert::Objekt ereignis{
            {QStringLiteral("event_type"), JSONWert(QStringLiteral("listing_chat.patch_decision"))},
            {QStringLiteral("actor_id"), JSONWert(Kennung::klein(*nutzer))},
            {QStringLiteral("entity_type"), JSONWert(QStringLiteral("listing"))},
            {QStringLiteral("entity_id"), JSONWert(Kennung::klein(objekt))},
            {QStringLiteral("metadata"), JSONWert(meta)}};
        co_await m_backend.client()
            .daten()
            .einfuegen(QStringLiteral("audit_events"), JSONWert(ereignis))
            .ausfuehren(abbruch);
    } catch (const Abgebrochen&) {
        // Cancellation is passed on even though the decision is already stored, so a caller that
        // sees it here cannot conclude that nothing was saved.
        throw;
    } catch (...) {
        // The decision is recorded; a lost audit row is not reported.
    }
}
