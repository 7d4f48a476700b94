/*
 * Runs the inquiry calls of BackendAnfragen against a scripted test server and checks both the
 * request that goes out and the value or RivurFehler that comes back. The tests build an
 * EndpunktUmgebung, register the expected requests with server.erwarte, run the call through
 * warteAuf or rivurFehler, and let keineAbweichungen compare what was sent with what was expected.
 * An expectation has to be registered before its call runs, because it also carries the answer.
 * The environment brings a clock, a user and a local store of answers, so the tests can also check
 * what a call leaves behind on the computer.
 */
#include "Endpunkte.h"

#include "backend/BackendAnfragen.h"

namespace {

const QUuid anfrageId = QUuid(QStringLiteral("a0a0a0a0-0000-4000-8000-000000000001"));
const QUuid objektId = QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a"));
// Written with capital hex digits. QUuid keeps the value and not the spelling, so the expected
// request body gets whatever form klein produces.
const QUuid maklerId = QUuid(QStringLiteral("B0B0B0B0-0000-4000-8000-00000000000B"));

QByteArray anfrageJSON() {
    return R"({"id":")" + klein(anfrageId).toLatin1() + R"(","listing_id":")" + klein(objektId).toLatin1() +
           R"(","name":"Eva","status":"contacted","created_at":"2025-02-01T10:00:00Z"})";
}

}  // namespace

TEST(AnfragenEndpunkt, ListeUndFehlendeTabelle) {
    EndpunktUmgebung u;
    BackendAnfragen anfragen(*u.backend);
    TestErwartung e = erwartet("GET", QStringLiteral("/rest/v1/listing_inquiries"), ok("[" + anfrageJSON() + "]"));
    // The three pairs tie the list to the requested columns, to the user's office and to newest
    // first.
    e.query = QList<std::pair<QString, QString>>{
        {"select", Anfrage::spalten}, {"organization_id", eq(testBuero)}, {"order", "created_at.desc"}};
    u.server.erwarte(e);
    const QList<Anfrage> liste = warteAuf(anfragen.anfragenLaden({}));
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().stand, Anfrage::Stand::kontaktiert);
    // The loaded list is also kept locally, under a key made from the office id in its gross form
    // and filed per user. Requests carry the id in its klein form, so the two spellings must not
    // be mixed up.
    EXPECT_TRUE(u.ablage().lesen(QStringLiteral("anfragen-") + gross(testBuero), u.nutzer()));
    u.keineAbweichungen();

    // Without the table: no inquiries for the list, a failure for the brokers.
    EndpunktUmgebung v;
    v.server.setzeStandard([](const TestAnfrage&) {
        return TestAntwort::json(404, R"({"code":"PGRST205","message":"Could not find the table"})");
    });
    BackendAnfragen a2(*v.backend);
    EXPECT_TRUE(warteAuf(a2.anfragenLaden({})).isEmpty());
    EXPECT_EQ(rivurFehler(a2.maklerLaden({})).code(), QStringLiteral("PGRST205"));

    // A missing column is a failure, not an empty office.
    EndpunktUmgebung spalte;
    // The same call as above, but with PostgreSQL's code for an undefined column. The empty result
    // must hang on the missing-table code and not on just any failed answer.
    spalte.server.setzeStandard([](const TestAnfrage&) {
        return TestAntwort::json(400, R"({"code":"42703","message":"column listing_inquiries.x does not exist"})");
    });
    BackendAnfragen a4(*spalte.backend);
    EXPECT_EQ(rivurFehler(a4.anfragenLaden({})).code(), QStringLiteral("42703"));

    // The second argument switches the session off. Without a user both lists come back empty and
    // no request is sent, so here even the brokers do not fail.
    EndpunktUmgebung ohne(false, false);
    BackendAnfragen a3(*ohne.backend);
    EXPECT_TRUE(warteAuf(a3.anfragenLaden({})).isEmpty());
    EXPECT_TRUE(warteAuf(a3.maklerLaden({})).isEmpty());
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(AnfragenEndpunkt, AenderungenUndFehlendeZeile) {
    // One change call with the request it must produce. The call takes the BackendAnfragen as a
    // parameter because each run below builds a new one, and koerper stays empty for DELETE, which
    // has no body to compare.
    struct Fall {
        const char* name;
        std::function<QCoro::Task<void>(BackendAnfragen&)> aufruf;
        QByteArray methode;
        std::optional<QByteArray> koerper;
    };
    const QList<Fall> faelle = {
        {"gelesen", [](BackendAnfragen& a) { return a.gelesenMarkieren(anfrageId, {}); }, "PATCH",
         R"({"read_at":"2026-03-02T09:00:00Z"})"},
        {"stand", [](BackendAnfragen& a) { return a.standSetzen(anfrageId, Anfrage::Stand::kontaktiert, {}); }, "PATCH",
         R"({"status":"contacted"})"},
        {"niemand", [](BackendAnfragen& a) { return a.zuweisen(anfrageId, std::nullopt, {}); }, "PATCH",
         R"({"assigned_to":null})"},
        {"makler", [](BackendAnfragen& a) { return a.zuweisen(anfrageId, maklerId, {}); }, "PATCH",
         R"({"assigned_to":")" + klein(maklerId).toLatin1() + "\"}"},
        {"loeschen", [](BackendAnfragen& a) { return a.loeschen(anfrageId, {}); }, "DELETE", std::nullopt},
    };
    for (const Fall& f : faelle) {
        for (const bool gefunden : {true, false}) {
            EndpunktUmgebung u;
            // The clock stands at 09:00:00.400, yet the read case expects "2026-03-02T09:00:00Z":
            // the fraction of a second is dropped from the time that is sent.
            u.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 400), Qt::UTC));
            const QString schluessel = QStringLiteral("anfragen-") + gross(testBuero);
            // Seeds the stored list with the one inquiry, so the size check at the end can tell a
            // done change (0 rows left) from a refused one (still 1 row).
            u.ablage().ablegen("[" + anfrageJSON() + "]", schluessel, u.nutzer(), u.ablage().generation());
            // With "return=representation" and select=id the answer lists the ids of the changed
            // rows. An id that matches nothing still gets a successful status with an empty list,
            // so the row count is the only sign that the inquiry is gone.
            TestErwartung e =
                erwartet(f.methode, QStringLiteral("/rest/v1/listing_inquiries"),
                         ok(gefunden ? R"([{"id":")" + klein(anfrageId).toLatin1() + "\"}]" : QByteArray("[]")));
            e.query = QList<std::pair<QString, QString>>{{"id", eq(anfrageId)}, {"select", "id"}};
            e.kopf = {{"prefer", "return=representation"}};
            if (f.koerper) e.json = JSONWert::lesen(*f.koerper);
            u.server.erwarte(e);
            BackendAnfragen anfragen(*u.backend);
            if (gefunden) {
                warteAuf(f.aufruf(anfragen));
            } else {
                EXPECT_EQ(rivurFehler(f.aufruf(anfragen)), RivurFehler::anfrageFehlt()) << f.name;
            }
            u.keineAbweichungen();
            // A done change clears the inquiry from the stored answers; a refused one leaves them.
            const auto gespeichert = u.ablage().lesen(schluessel, u.nutzer());
            ASSERT_TRUE(gespeichert);
            EXPECT_EQ(JSONWert::lesen(gespeichert->daten).alsListe().size(), gefunden ? 0 : 1) << f.name;
        }
    }
}

TEST(AnfragenEndpunkt, UebernehmenUndMakler) {
    EndpunktUmgebung u;
    BackendAnfragen anfragen(*u.backend);
    TestErwartung e = erwartet("POST", QStringLiteral("/functions/v1/inquiry-convert"),
                               ok(R"({"contact":{"id":"c0c0c0c0-0000-4000-8000-000000000001","name":"Eva"}})"));
    // The caller passes just the inquiry id. The contact type "buyer" and the link to the listing
    // are added by BackendAnfragen.
    e.json = JSONWert::lesen(R"({"inquiry_id":")" + klein(anfrageId).toLatin1() +
                             R"(","contact_type":"buyer","link_listing":true})");
    u.server.erwarte(e);
    EXPECT_EQ(warteAuf(anfragen.alsKontaktUebernehmen(anfrageId, {})).name, QStringLiteral("Eva"));
    // A successful status without a contact in the body must not pass as a converted inquiry; it
    // ends as an error of the kind unbekannt.
    u.server.erwarte(erwartet("POST", QStringLiteral("/functions/v1/inquiry-convert"), ok("{}")));
    EXPECT_EQ(rivurFehler(anfragen.alsKontaktUebernehmen(anfrageId, {})).art(), RivurFehler::Art::unbekannt);

    // The rows arrive as "Beta 10", "beta 2", "Alpha" and the query asks for no order, so the
    // sorting happens after loading. It ignores case and compares digits as numbers: 2 comes
    // before 10. A plain character comparison would give "Alpha", "Beta 10", "beta 2".
    TestErwartung m = erwartet("GET", QStringLiteral("/rest/v1/broker_profiles"),
                               ok(R"([{"id":"00000000-0000-4000-8000-000000000001","legal_name":"Beta 10"},)"
                                  R"({"id":"00000000-0000-4000-8000-000000000002","legal_name":"beta 2"},)"
                                  R"({"id":"00000000-0000-4000-8000-000000000003","legal_name":"Alpha"}])"));
    m.query = QList<std::pair<QString, QString>>{{"select", "id,legal_name"}, {"organization_id", eq(testBuero)}};
    u.server.erwarte(m);
    QStringList namen;
    for (const Makler& mk : warteAuf(anfragen.maklerLaden({}))) namen << mk.name;
    EXPECT_EQ(namen, (QStringList{"Alpha", "beta 2", "Beta 10"}));
    EXPECT_TRUE(u.ablage().lesen(QStringLiteral("makler-") + gross(testBuero), u.nutzer()));
    u.keineAbweichungen();
}

TEST(AnfragenEndpunkt, MailsLesenUndSenden) {
    EndpunktUmgebung u;
    // Fixes the time because the second mail below has an unreadable date and takes the current
    // time of this clock instead.
    u.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    BackendAnfragen anfragen(*u.backend);
    const QUuid kontakt = QUuid(QStringLiteral("C0C0C0C0-0000-4000-8000-000000000001"));
    // The sent mails are read from audit events. The first row has a blank between date and time
    // and an offset of hours only, so 10:00 at +01 must become 09:00 UTC. The second has neither
    // metadata nor a usable date and must still appear in the list.
    TestErwartung lesen = erwartet(
        "GET", QStringLiteral("/rest/v1/audit_events"),
        ok(R"([{"id":"e1","occurred_at":"2025-02-01 10:00:00+01","metadata":{"an":"eva@example.de","betreff":"Hallo","text":"Gern"}},)"
           R"({"id":"e2","occurred_at":"kaputt"}])"));
    lesen.query = QList<std::pair<QString, QString>>{
        {"select", "id,occurred_at,metadata"}, {"event_type", "eq.mail.sent"}, {"entity_type", "eq.contact"},
        {"entity_id", "eq." + klein(kontakt)}, {"order", "occurred_at.asc"},   {"limit", "200"}};
    u.server.erwarte(lesen);
    const QList<Nachricht> mails = warteAuf(anfragen.mailsLaden(MailZiel::kontakt(kontakt), {}));
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].richtung, Nachricht::Richtung::ausgehend);
    EXPECT_EQ(mails[0].gegenueber, QStringLiteral("eva@example.de"));
    EXPECT_EQ(mails[0].zeitstempel, QDateTime(QDate(2025, 2, 1), QTime(9, 0), Qt::UTC));
    // Without metadata the text becomes an empty string, while subject and address stay unset.
    EXPECT_EQ(mails[1].text, QString());
    EXPECT_FALSE(mails[1].betreff);
    EXPECT_FALSE(mails[1].gegenueber);
    EXPECT_EQ(mails[1].zeitstempel, u.uhr.jetzt());

    // Blank subject first, then blank text: refused without a request.
    EXPECT_EQ(
        rivurFehler(
            anfragen.mailSenden(MailZiel::anfrage(anfrageId), MailEntwurf{QStringLiteral("  "), QString()}, {})),
        RivurFehler::server(QStringLiteral("400"), QStringLiteral("Ohne Betreff wird die Mail nicht zugestellt.")));
    EXPECT_EQ(rivurFehler(anfragen.mailSenden(MailZiel::anfrage(anfrageId),
                                              MailEntwurf{QStringLiteral("Hallo"), QStringLiteral("\n ")}, {})),
              RivurFehler::server(QStringLiteral("400"), QStringLiteral("Die Nachricht ist leer.")));
    // Still 1, which is the GET for the mails above; the two refused drafts added nothing.
    EXPECT_EQ(u.server.anfragen().size(), 1);

    const QString betreff = QString(250, u'b');
    const QString text = QString(25000, u't');
    TestErwartung senden =
        erwartet("POST", QStringLiteral("/functions/v1/kontakt-mail"), ok(R"({"warnung":"Kopie fehlt"})"));
    // Subject and text are cut to 200 and 20000 characters. The draft's subject is a blank, 250
    // letters and a line break, and the expected 200 characters are all letters, so trimming comes
    // before cutting; the other way round, the blank would use up one of the 200 places.
    senden.json =
        JSONWert::lesen(R"({"ziel_typ":"contact","ziel_id":")" + klein(kontakt).toLatin1() + R"(","betreff":")" +
                        QString(200, u'b').toLatin1() + R"(","text":")" + QString(20000, u't').toLatin1() + "\"}");
    u.server.erwarte(senden);
    // A warning in a successful answer is handed to the caller as part of the result and is not
    // turned into an error.
    EXPECT_EQ(warteAuf(anfragen.mailSenden(MailZiel::kontakt(kontakt), MailEntwurf{u' ' + betreff + u'\n', text}, {}))
                  .warnung,
              QStringLiteral("Kopie fehlt"));
    u.keineAbweichungen();
}
