#include "backend/BackendAnfragen.h"

#include "backend/BackendAufruf.h"
#include "backend/BackendSaetze.h"
#include "backend/client/BackendClient.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using BackendAufruf::weiterwerfen;

namespace {

const QString tabelle = QStringLiteral("listing_inquiries");

// The entity type of a mail target's rows.
QString typText(const MailZiel& ziel) { return ziel.art == MailZiel::Art::anfrage ? QStringLiteral("inquiry") : QStringLiteral("contact"); }

JSONWert einzeln(const QString& schluessel, const JSONWert& wert) {
    JSONWert::Objekt o;
    o.setzen(schluessel, wert);
    return JSONWert(o);
}

QCoro::Task<FunktionsAntwort> funktion(Backend& b, QString name, JSONWert koerper, Abbruch abbruch) {
    co_return co_await b.client().funktionen().aufrufen(name, FunktionsAnfrage::mitJSON(koerper), abbruch);
}

}  // namespace

QCoro::Task<QList<Anfrage>> BackendAnfragen::anfragenLaden(Abbruch abbruch) {
    try {
        const std::optional<QUuid> buero = co_await m_b.organisationsID(abbruch);
        if (!buero) co_return QList<Anfrage>();
        const QString bueroText = Kennung::gross(*buero);
        Backend* b = &m_b;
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
        co_return co_await m_b.mitAblage<QList<Anfrage>>(QStringLiteral("anfragen-") + bueroText, laden, lesen, abbruch);
    } catch (...) {
        // A server without the table has no inquiries.
        if (Backend::tabelleFehlt(std::current_exception())) co_return QList<Anfrage>();
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<void> BackendAnfragen::entfernt(QUuid id, const QByteArray& antwort, Abbruch abbruch) {
    const QList<BackendSatz::NurID> zeilen = BackendSatz::NurID::liste(antwort.trimmed().isEmpty() ? JSONWert() : JSONWert::lesen(antwort));
    if (zeilen.isEmpty()) throw RivurFehler::anfrageFehlt();
    co_await m_b.ablageAufraeumen(id, abbruch);
}

QCoro::Task<void> BackendAnfragen::aendern(QUuid id, JSONWert koerper, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .aktualisieren(tabelle, koerper, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        co_await entfernt(id, a.koerper, abbruch);
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<void> BackendAnfragen::gelesenMarkieren(QUuid id, Abbruch abbruch) {
    const QString jetzt = RivurDatum::iso(m_b.uhr().jetzt());
    co_await aendern(id, einzeln(QStringLiteral("read_at"), JSONWert(jetzt)), abbruch);
}

QCoro::Task<void> BackendAnfragen::standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) {
    co_await aendern(id, einzeln(QStringLiteral("status"), JSONWert(Anfrage::rohwert(stand))), abbruch);
}

QCoro::Task<void> BackendAnfragen::zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) {
    const BackendSatz::AnfrageZuweisung zuweisung{makler};
    co_await aendern(id, JSONWert::lesen(zuweisung.json()), abbruch);
}

QCoro::Task<void> BackendAnfragen::loeschen(QUuid id, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .loeschen(tabelle, Rueckgabe::darstellung)
                                   .gleich(QStringLiteral("id"), Kennung::gross(id))
                                   .auswahl(QStringLiteral("id"))
                                   .ausfuehren(abbruch);
        co_await entfernt(id, a.koerper, abbruch);
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<Kontakt> BackendAnfragen::alsKontaktUebernehmen(QUuid id, Abbruch abbruch) {
    try {
        JSONWert::Objekt k;
        k.setzen(QStringLiteral("inquiry_id"), JSONWert(Kennung::klein(id)));
        k.setzen(QStringLiteral("contact_type"), JSONWert(QStringLiteral("buyer")));
        k.setzen(QStringLiteral("link_listing"), JSONWert(true));
        const FunktionsAntwort a = co_await funktion(m_b, QStringLiteral("inquiry-convert"), JSONWert(k), abbruch);
        const JSONLeser l = JSONLeser::ausBytes(a.koerper);
        co_return Kontakt::lesen(l.wert(QStringLiteral("contact")));
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<QList<Makler>> BackendAnfragen::maklerLaden(Abbruch abbruch) {
    try {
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
        QList<Makler> makler = co_await m_b.mitAblage<QList<Makler>>(QStringLiteral("makler-") + bueroText, laden, lesen, abbruch);
        Backend::maklerSortieren(makler);
        co_return makler;
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<QList<Nachricht>> BackendAnfragen::mailsLaden(MailZiel fuer, Abbruch abbruch) {
    try {
        const DatenAntwort a = co_await m_b.client()
                                   .daten()
                                   .auswaehlen(QStringLiteral("audit_events"), QStringLiteral("id,occurred_at,metadata"))
                                   .gleich(QStringLiteral("event_type"), QStringLiteral("mail.sent"))
                                   .gleich(QStringLiteral("entity_type"), typText(fuer))
                                   .gleich(QStringLiteral("entity_id"), Kennung::klein(fuer.id))
                                   .ordnen(QStringLiteral("occurred_at"), true)
                                   .grenze(200)
                                   .ausfuehren(abbruch);
        const QDateTime jetzt = m_b.uhr().jetzt();
        co_return BackendSatz::listeLesen<Nachricht>(a.json(), [&](const JSONWert& e) {
            const JSONLeser l(e);
            Nachricht n;
            n.id = l.text(QStringLiteral("id"));
            n.richtung = Nachricht::Richtung::ausgehend;
            if (const auto daten = l.optObjekt(QStringLiteral("metadata"))) {
                n.gegenueber = daten->optText(QStringLiteral("an"));
                n.betreff = daten->optText(QStringLiteral("betreff"));
                n.text = daten->optText(QStringLiteral("text")).value_or(QString());
            }
            n.zeitstempel = RivurDatum::lesen(l.text(QStringLiteral("occurred_at"))).value_or(jetzt);
            return n;
        });
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}

QCoro::Task<MailErgebnis> BackendAnfragen::mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) {
    if (const auto fehler = entwurf.fehler()) throw RivurFehler::server(QStringLiteral("400"), *fehler);
    try {
        const MailEntwurf fertig = entwurf.versandfertig();
        JSONWert::Objekt k;
        k.setzen(QStringLiteral("ziel_typ"), JSONWert(typText(an)));
        k.setzen(QStringLiteral("ziel_id"), JSONWert(Kennung::klein(an.id)));
        k.setzen(QStringLiteral("betreff"), JSONWert(fertig.betreff));
        k.setzen(QStringLiteral("text"), JSONWert(fertig.text));
        const FunktionsAntwort a = co_await funktion(m_b, QStringLiteral("kontakt-mail"), JSONWert(k), abbruch);
        co_return MailErgebnis::lesen(JSONWert::lesen(a.koerper));
    } catch (...) {
        weiterwerfen(std::current_exception());
    }
}
