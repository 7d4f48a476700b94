/*
 * Loads the history of one entity in two requests: first its audit rows, then the display names of
 * the people who caused them. The rows are decoded twice, once as a check before the second
 * request and once with the names filled in. A failure in the rows fails the whole load, while a
 * failure in the names only costs the names.
 */
#include "backend/BackendVerlauf.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/client/BackendClient.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <algorithm>

using BackendAufruf::mitAbbildung;

QCoro::Task<QHash<QString, QString>> BackendVerlauf::namen(QStringList akteure, Abbruch abbruch) {
    QHash<QString, QString> tabelle;
    try {
        JSONWert::Liste ids;
        for (const QString& a : std::as_const(akteure)) ids.append(JSONWert(a));
        JSONWert::Objekt parameter;
        parameter.setzen(QStringLiteral("ids"), JSONWert(ids));
        const DatenAntwort a =
            co_await m_b.client().daten().rpc(QStringLiteral("actor_display_names"), JSONWert(parameter), {}, abbruch);
        const auto zeilen = BackendSatz::listeLesen<BackendSatz::AkteurName>(a.json(), &BackendSatz::AkteurName::lesen);
        for (const auto& z : zeilen) tabelle.insert(z.actor_id, VerlaufEintrag::akteurText(z.display_name, z.actor_id));
    } catch (const Abgebrochen&) {
        // Cancellation has to leave here; the handler below would turn it into an empty table and
        // the load would carry on.
        throw;
    } catch (...) {
        // Without names the entries show the actor's short form.
        tabelle.clear();
    }
    co_return tabelle;
}

QCoro::Task<QList<VerlaufEintrag>> BackendVerlauf::verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch abbruch) {
    // The lambda captures by reference, which holds because this coroutine awaits it to its end
    // and keeps fuer, grenze and abbruch in its own frame.
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<VerlaufEintrag>> {
        // The mail filter belongs to the same query as the limit, so sent mails use up none of the
        // grenze rows.
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("audit_events"),
                                               QStringLiteral("id,event_type,actor_id,occurred_at,metadata"))
                                   .gleich(QStringLiteral("entity_type"), fuer.typ)
                                   .gleich(QStringLiteral("entity_id"), Kennung::klein(fuer.id))
                                   .ungleich(QStringLiteral("event_type"), QStringLiteral("mail.sent"))
                                   .ordnen(QStringLiteral("occurred_at"), false)
                                   .grenze(grenze)
                                   .ausfuehren(abbruch);
        const JSONWert zeilen = a.json();
        // Every row must decode before the names are asked for.
        const QDateTime jetzt = m_b.uhr().jetzt();
        // The result is dropped; only a decoding error matters here. The one value of jetzt serves
        // both passes, so all entries are measured against the same moment.
        BackendSatz::listeLesen<VerlaufEintrag>(zeilen,
                                                [&](const JSONWert& e) { return VerlaufEintrag::lesen(e, {}, jetzt); });

        QStringList akteure;
        for (const JSONWert& e : zeilen.alsListe()) {
            const auto id = e.wert(QStringLiteral("actor_id"));
            // Rows without a textual actor, the actor "system" and repeats are left out: the
            // actors b, system, a, b give b, a, and a, b after sorting.
            if (id && id->textWert() && *id->textWert() != u"system" && !akteure.contains(*id->textWert()))
                akteure << *id->textWert();
        }
        std::sort(akteure.begin(), akteure.end());
        QHash<QString, QString> namenTabelle;
        // With no one to look up, the second request is skipped and the entries are decoded with
        // an empty table.
        if (!akteure.isEmpty()) namenTabelle = co_await namen(akteure, abbruch);
        co_return BackendSatz::listeLesen<VerlaufEintrag>(
            zeilen, [&](const JSONWert& e) { return VerlaufEintrag::lesen(e, namenTabelle, jetzt); });
    });
}
