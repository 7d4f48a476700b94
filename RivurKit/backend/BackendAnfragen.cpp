/*
 * Reads and changes the office's inquiries, lists its brokers, and sends and lists the mails of an
 * inquiry or contact. The inquiry and broker lists go through Backend::mitAblage under a key that
 * ends in the office id, so a stored copy can answer them; the mail list asks the server each
 * time. Changes and deletions ask for the touched rows back and hand them to entfernt, which turns
 * a missing record into an error and clears the stored answers. Server failures pass through
 * mitAbbildung, except in anfragenLaden, which catches them itself.
 */
#include "backend/BackendAnfragen.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/BackendSaetzeKontakte.h"
#include "backend/client/BackendClient.h"
#include "backend/client/ClientFehler.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using BackendAufruf::mitAbbildung;
using BackendAufruf::weiterwerfen;

namespace {

const QString tabelle = QStringLiteral("listing_inquiries");

// The data interface says that the table does not exist on this server (by code only: a message
// about a missing column must not read as "no inquiries").
bool ohneTabelle(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const DatenFehler& f) {
        return f.code == u"42P01" || f.code == u"PGRST205";
    } catch (...) {
        return false;
    }
}

// The entity type of a mail target's rows.
QString typText(const MailZiel& ziel) {
    // Both the body of a sent mail and the filter of the mail list take their word from here, so
    // the two stay in step. Anything that is not an inquiry counts as a contact.
    return ziel.art == MailZiel::Art::anfrage ? QStringLiteral("inquiry") : QStringLiteral("contact");
}

QCoro::Task<FunktionsAntwort> funktion(Backend& b, QString name, JSONWert koerper, Abbruch abbruch) {
    co_return co_await b.client().funktionen().aufrufen(name, FunktionsAnfrage::mitJSON(koerper), abbruch);
}

}  // namespace

// Has its own try block instead of mitAbbildung because a missing table must become an empty list
// before the error is mapped. No active office also gives an empty list, without a request for
// inquiries.
QCoro::Task<QList<Anfrage>> BackendAnfragen::anfragenLaden(Abbruch abbruch) {
    try {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) co_return QList<Anfrage>();
        const QString bueroText = Kennung::gross(*buero);
        Backend* b = &m_b;
        // Returns the raw bytes, because mitAblage stores the answer undecoded and runs the same
        // decoder over fresh and stored bytes. The captures live in the closure and not in the
        // coroutine frame, so the closure must outlive a running read.
        Backend::Lader laden = [b, bueroText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(tabelle, Anfrage::spalten)
                                       .gleich(QStringLiteral("organization_id"), bueroText)
                                       .ordnen(QStringLiteral("created_at"), false)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        std::function<QList<Anfrage>(const JSONWert&)> lesen = [](const JSONWert& w) {
            const QDateTime jetzt = QDateTime::currentDateTimeUtc();
            return BackendSatz::listeLesen<Anfrage>(w, [&](const JSONWert& e) { return Anfrage::lesen(e, jetzt); });
        };
        co_return co_await m_b.mitAblage<QList<Anfrage>>(QStringLiteral("anfragen-") + bueroText, laden, lesen,
                                                         abbruch);
    } catch (...) {
        // A server without the table has no inquiries.
        if (ohneTabelle(std::current_exception())) co_return QList<Anfrage>();
        weiterwerfen(std::current_exception());
    }
}

// Finishes a change as well as a deletion. An update or delete whose filter matches nothing is no
// error for the data interface, so the returned rows are the only proof: one row with an id means
// success, while [] or an empty body means the inquiry is gone and throws anfrageFehlt. Only after
// that check is the record taken out of the stored answers, so a changed inquiry is missing from
// them too until the list is loaded again.
QCoro::Task<void> BackendAnfragen::entfernt(QUuid id, const QByteArray& antwort, Abbruch abbruch) {
    const QList<BackendSatz::NurID> zeilen =
        BackendSatz::NurID::liste(antwort.trimmed().isEmpty() ? JSONWert() : JSONWert::lesen(antwort));
    if (zeilen.isEmpty()) throw RivurFehler::anfrageFehlt();
    co_await m_b.ablageAufraeumen(id, abbruch);
}

// Shared path of the single-field changes below. Asking for the changed rows back is essential:
// without them entfernt would report each successful change as a missing inquiry. The lambda may
// capture by reference because this coroutine waits for it, which keeps id, koerper and abbruch
// alive.
QCoro::Task<void> BackendAnfragen::aendern(QUuid id, JSONWert koerper, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .aktualisieren(tabelle, koerper, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        co_await entfernt(id, a.koerper, abbruch);
    });
}

// Sends the time of the backend's clock without reading the inquiry first, so marking it twice
// sends a second, later time.
QCoro::Task<void> BackendAnfragen::gelesenMarkieren(QUuid id, Abbruch abbruch) {
    const BackendSatz::AnfrageGelesen koerper{m_b.uhr().jetzt()};
    co_await aendern(id, JSONWert::lesen(koerper.json()), abbruch);
}

QCoro::Task<void> BackendAnfragen::standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) {
    const BackendSatz::AnfrageStatus koerper{Anfrage::rohwert(stand)};
    co_await aendern(id, JSONWert::lesen(koerper.json()), abbruch);
}

// An empty makler is not refused here but goes into the body like a set one.
QCoro::Task<void> BackendAnfragen::zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) {
    const BackendSatz::AnfrageZuweisung zuweisung{makler};
    co_await aendern(id, JSONWert::lesen(zuweisung.json()), abbruch);
}

// Deleting the same inquiry twice fails the second time: no row comes back, and entfernt throws.
QCoro::Task<void> BackendAnfragen::loeschen(QUuid id, Abbruch abbruch) {
    co_await mitAbbildung([&]() -> QCoro::Task<void> {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .loeschen(tabelle, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        co_await entfernt(id, a.koerper, abbruch);
    });
}

// The server function does the whole conversion in one call, and the contact is read from its
// answer, so no second request follows. The body carries "buyer" for each inquiry.
QCoro::Task<Kontakt> BackendAnfragen::alsKontaktUebernehmen(QUuid id, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<Kontakt> {
        const BackendSatz::AnfrageUebernahme koerper{Kennung::klein(id), QStringLiteral("buyer"), true};
        const FunktionsAntwort a =
            co_await funktion(m_b, QStringLiteral("inquiry-convert"), JSONWert::lesen(koerper.json()), abbruch);
        co_return BackendSatz::AnfrageUebernommen::lesen(JSONWert::lesen(a.koerper), m_b.uhr().jetzt()).contact;
    });
}

QCoro::Task<QList<Makler>> BackendAnfragen::maklerLaden(Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Makler>> {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) co_return QList<Makler>();
        const QString bueroText = Kennung::gross(*buero);
        Backend* b = &m_b;
        Backend::Lader laden = [b, bueroText](Abbruch ab) -> QCoro::Task<QByteArray> {
            const DatenAntwort a = co_await b->client()
                                       .daten()
                                       .auswaehlen(QStringLiteral("broker_profiles"), QStringLiteral("id,legal_name"))
                                       .gleich(QStringLiteral("organization_id"), bueroText)
                                       .ausfuehren(ab);
            co_return a.koerper;
        };
        std::function<QList<Makler>(const JSONWert&)> lesen = [](const JSONWert& w) {
            return BackendSatz::listeLesen<Makler>(w, [](const JSONWert& e) { return Makler::lesen(e); });
        };
        QList<Makler> makler =
            co_await m_b.mitAblage<QList<Makler>>(QStringLiteral("makler-") + bueroText, laden, lesen, abbruch);
        // Sorted after the cached read, so fresh and stored answers come out in the same order
        // while the stored bytes keep the server's. Digit runs count by value: "Büro 2" comes
        // before "Büro 10".
        Backend::maklerSortieren(makler);
        co_return makler;
    });
}

// Builds the list from the audit events of sent mails, so each entry is outgoing. The filter
// writes the id with Kennung::klein, the same form mailSenden puts into its body.
QCoro::Task<QList<Nachricht>> BackendAnfragen::mailsLaden(MailZiel fuer, Abbruch abbruch) {
    co_return co_await mitAbbildung([&]() -> QCoro::Task<QList<Nachricht>> {
        const DatenAntwort a =
            co_await m_b.client()
                .daten()
                .auswaehlen(QStringLiteral("audit_events"), QStringLiteral("id,occurred_at,metadata"))
                .gleich(QStringLiteral("event_type"), QStringLiteral("mail.sent"))
                .gleich(QStringLiteral("entity_type"), typText(fuer))
                .gleich(QStringLiteral("entity_id"), Kennung::klein(fuer.id))
                .ordnen(QStringLiteral("occurred_at"), true)
                .grenze(200)
                .ausfuehren(abbruch);
        // Read once, so all rows without a readable time share the same substitute.
        const QDateTime jetzt = m_b.uhr().jetzt();
        QList<Nachricht> mails;
        for (const auto& z :
             BackendSatz::listeLesen<BackendSatz::GesendeteMail>(a.json(), &BackendSatz::GesendeteMail::lesen)) {
            Nachricht n;
            n.id = z.id;
            n.richtung = Nachricht::Richtung::ausgehend;
            // A row without metadata still appears in the list, with its id and time but no
            // recipient, subject or text set.
            if (z.metadata) {
                n.gegenueber = z.metadata->an;
                n.betreff = z.metadata->betreff;
                n.text = z.metadata->text.value_or(QString());
            }
            n.zeitstempel = RivurDatum::lesen(z.occurred_at).value_or(jetzt);
            mails << n;
        }
        co_return mails;
    });
}

QCoro::Task<MailErgebnis> BackendAnfragen::mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) {
    // An invalid draft is refused before any request, yet in the shape of a server error with
    // status 400, so callers handle both refusals alike. The check sees the draft as entered;
    // versandfertig is applied only afterwards.
    if (const auto fehler = entwurf.fehler()) throw RivurFehler::server(QStringLiteral("400"), *fehler);
    co_return co_await mitAbbildung([&]() -> QCoro::Task<MailErgebnis> {
        const MailEntwurf fertig = entwurf.versandfertig();
        const BackendSatz::MailKoerper koerper{typText(an), Kennung::klein(an.id), fertig.betreff, fertig.text};
        const FunktionsAntwort a =
            co_await funktion(m_b, QStringLiteral("kontakt-mail"), JSONWert::lesen(koerper.json()), abbruch);
        co_return MailErgebnis::lesen(JSONWert::lesen(a.koerper));
    });
}
