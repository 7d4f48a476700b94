/*
 * Runs the contact backend against a test server and checks both the requests it sends and how it
 * reads the answers, for listing, creating, changing, linking and deleting contacts and for a
 * contact's appointments. A case builds its own environment, queues expected requests or installs
 * a standard answer before the call, waits for the result, and then looks at the recorded
 * requests. Where a copy is kept for offline use, the case reads the store directly or switches
 * the environment to offline and calls again. For deletion the order of the requests is the main
 * point, so they are logged as short step texts.
 */
#include "Endpunkte.h"

#include "backend/BackendKontakte.h"
#include "backend/BackendTermine.h"

namespace {

const QUuid kontaktId = QUuid(QStringLiteral("c0c0c0c0-0000-4000-8000-000000000001"));
const QUuid objektId = QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a"));
const QUuid termin1 = QUuid(QStringLiteral("7e7e7e7e-0000-4000-8000-000000000001"));
const QUuid termin2 = QUuid(QStringLiteral("7e7e7e7e-0000-4000-8000-000000000002"));
const QUuid termin3 = QUuid(QStringLiteral("7e7e7e7e-0000-4000-8000-000000000003"));

// The name goes into the JSON unescaped, so it must not contain a quotation mark or a backslash.
QByteArray kontaktJSON(const QUuid& id, const char* name = "Anna Berg") {
    return R"({"id":")" + klein(id).toLatin1() + R"(","name":")" + name + "\"}";
}
QByteArray idZeilen(const QUuid& id) { return R"([{"id":")" + klein(id).toLatin1() + "\"}]"; }

}  // namespace

TEST(KontakteEndpunkt, ListeAnlegenAendern) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    TestErwartung liste = erwartet("GET", QStringLiteral("/rest/v1/contacts"), ok("[" + kontaktJSON(kontaktId) + "]"));
    liste.query = QList<std::pair<QString, QString>>{
        {"select", "*"}, {"organization_id", eq(testBuero)}, {"order", "created_at.desc.nullslast"}};
    u.server.erwarte(liste);
    EXPECT_EQ(warteAuf(kontakte.kontakte({})).size(), 1);
    // A successful online read also leaves a copy in the store, filed under the office's id and
    // the user. The offline list is read from this entry, as the delete case further down shows.
    EXPECT_TRUE(u.ablage().lesen(QStringLiteral("kontakte-") + gross(testBuero), u.nutzer()));

    KontaktEingabe e;
    // The blank and the line break around the name must be gone in the request body, which is
    // checked below as "Anna Berg".
    e.name = QStringLiteral(" Anna Berg\n");
    e.art = QStringLiteral("buyer");
    TestErwartung an =
        erwartet("POST", QStringLiteral("/rest/v1/contacts"), TestAntwort::json(201, kontaktJSON(kontaktId)));
    // This accept value asks PostgREST for one bare object instead of an array, which is why the
    // answer above has no brackets. It also makes a request that matches no row fail with 406
    // rather than return an empty list.
    an.kopf = {{"prefer", "return=representation"}, {"accept", "application/vnd.pgrst.object+json"}};
    u.server.erwarte(an);
    warteAuf(kontakte.kontaktAnlegen(e, {}));
    // Index 1, because the list request was number 0. Source, office and creator are not part of
    // the input e; the backend adds them itself.
    const JSONWert koerper = u.anfrage(1).json();
    EXPECT_EQ(koerper.wert(QStringLiteral("source")), JSONWert(QStringLiteral("manual")));
    EXPECT_EQ(koerper.wert(QStringLiteral("organization_id")), JSONWert(gross(testBuero)));
    EXPECT_EQ(koerper.wert(QStringLiteral("created_by")), JSONWert(gross(u.nutzer())));
    EXPECT_EQ(koerper.wert(QStringLiteral("name")), JSONWert(QStringLiteral("Anna Berg")));
    EXPECT_EQ(u.anfrage(1).queryWert(QStringLiteral("select")), QStringLiteral("*"));

    // A change of a contact that is gone: the single-object request is refused.
    TestErwartung weg =
        erwartet("PATCH", QStringLiteral("/rest/v1/contacts"),
                 TestAntwort::json(
                     406, R"({"code":"PGRST116","message":"JSON object requested, multiple (or no) rows returned"})"));
    weg.query = QList<std::pair<QString, QString>>{{"select", "*"}, {"id", eq(kontaktId)}};
    weg.kopf = {{"accept", "application/vnd.pgrst.object+json"}};
    u.server.erwarte(weg);
    EXPECT_EQ(rivurFehler(kontakte.kontaktAendern(kontaktId, e, {})).code(), QStringLiteral("PGRST116"));
    u.keineAbweichungen();

    // Without an office a read yields an empty list, while writes fail with keinZugriff. Neither
    // reaches the server, as the empty request log at the end confirms.
    EndpunktUmgebung ohne(false, false);
    BackendKontakte k2(*ohne.backend);
    EXPECT_TRUE(warteAuf(k2.kontakte({})).isEmpty());
    EXPECT_EQ(rivurFehler(k2.kontaktAnlegen(e, {})), RivurFehler::keinZugriff());
    EXPECT_EQ(rivurFehler(k2.verknuepfen(kontaktId, objektId, {})), RivurFehler::keinZugriff());
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(KontakteEndpunkt, Verknuepfungen) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    TestErwartung liste = erwartet("GET", QStringLiteral("/rest/v1/contact_listings"),
                                   ok(R"([{"listing_id":")" + klein(objektId).toLatin1() + "\"}]"));
    liste.query = QList<std::pair<QString, QString>>{{"select", "listing_id"}, {"contact_id", eq(kontaktId)}};
    u.server.erwarte(liste);
    EXPECT_EQ(warteAuf(kontakte.verknuepfteObjekte(kontaktId, {})), QList<QUuid>{objektId});
    EXPECT_TRUE(u.ablage().lesen(QStringLiteral("kontakt-objekte-") + gross(kontaktId), u.nutzer()));

    // Linking twice: the second answers "23505" and still counts as done.
    const JSONWert paar =
        JSONWert::lesen(R"({"contact_id":")" + gross(kontaktId).toLatin1() + R"(","listing_id":")" +
                        gross(objektId).toLatin1() + R"(","organization_id":")" + gross(testBuero).toLatin1() + "\"}");
    // The empty body is accepted, so success here rests on the status and not on returned rows.
    TestErwartung erst = erwartet("POST", QStringLiteral("/rest/v1/contact_listings"), TestAntwort::json(201, ""));
    erst.json = paar;
    u.server.erwarte(erst);
    TestErwartung zweit = erwartet("POST", QStringLiteral("/rest/v1/contact_listings"),
                                   TestAntwort::json(409, R"({"code":"23505","message":"duplicate key value"})"));
    zweit.json = paar;
    u.server.erwarte(zweit);
    warteAuf(kontakte.verknuepfen(kontaktId, objektId, {}));
    warteAuf(kontakte.verknuepfen(kontaktId, objektId, {}));
    // The tolerance for a duplicate must not swallow other refusals: code "42501" with status 403
    // has to surface as keinZugriff.
    u.server.erwarte(erwartet("POST", QStringLiteral("/rest/v1/contact_listings"),
                              TestAntwort::json(403, R"({"code":"42501","message":"nein"})")));
    EXPECT_EQ(rivurFehler(kontakte.verknuepfen(kontaktId, objektId, {})), RivurFehler::keinZugriff());

    // A delete that matches no row still answers with 200. The backend therefore asks for the
    // deleted rows back and takes an empty list to mean that the link did not exist.
    TestErwartung loesen = erwartet("DELETE", QStringLiteral("/rest/v1/contact_listings"), ok("[]"));
    loesen.query = QList<std::pair<QString, QString>>{
        {"contact_id", eq(kontaktId)}, {"listing_id", eq(objektId)}, {"select", "contact_id"}};
    loesen.kopf = {{"prefer", "return=representation"}};
    u.server.erwarte(loesen);
    EXPECT_EQ(rivurFehler(kontakte.verknuepfungLoesen(kontaktId, objektId, {})), RivurFehler::verknuepfungFehlt());
    u.keineAbweichungen();
}

TEST(KontakteEndpunkt, TermineFruehesteZuerst) {
    EndpunktUmgebung u;
    BackendKontakte kontakte(*u.backend);
    // The server gives the latest 100 latest first.
    QByteArray zeilen = "[";
    // Counts down so that the rows run from 2025-04-11 (i = 100) to 2025-01-02 (i = 1), the order
    // the query below asks for.
    for (int i = 100; i >= 1; --i) {
        if (i != 100) zeilen += ',';
        const QByteArray beginn =
            QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).addDays(i).toString(Qt::ISODate).toLatin1();
        zeilen += R"({"id":")" + klein(QUuid::createUuid()).toLatin1() + R"(","title":"T","start_at":")" + beginn +
                  R"(","contact_id":")" + klein(kontaktId).toLatin1() + "\"}";
    }
    zeilen += ']';
    TestErwartung e = erwartet("GET", QStringLiteral("/rest/v1/appointments"), ok(zeilen));
    // Descending order together with the limit selects the 100 latest appointments; ascending
    // order would cut off the newest ones instead. The method therefore has to turn the rows round
    // itself to return the earliest first.
    e.query = QList<std::pair<QString, QString>>{{"select", Termin::spalten},
                                                 {"contact_id", eq(kontaktId)},
                                                 {"order", "start_at.desc.nullslast"},
                                                 {"limit", "100"}};
    u.server.erwarte(e);
    const QList<Termin> online = warteAuf(kontakte.termineZumKontakt(kontaktId, {}));
    ASSERT_EQ(online.size(), 100);
    EXPECT_TRUE(std::is_sorted(online.begin(), online.end(),
                               [](const Termin& a, const Termin& b) { return a.beginn < b.beginn; }));
    u.keineAbweichungen();
    // From the offline store: earliest first as well.
    *u.offline = true;
    // The same call now has to be answered from the stored copy. Comparing whole lists covers the
    // order too, and the request count, still 1, proves that the server was not asked again.
    const QList<Termin> offline = warteAuf(kontakte.termineZumKontakt(kontaktId, {}));
    EXPECT_EQ(offline, online);
    EXPECT_EQ(u.server.anfragen().size(), 1);
}

namespace {

// The delete's tables: the name, the appointments that mention it, the delete itself.
struct Loeschen {
    QByteArray geloescht;  // the rows of the delete answer
    QStringList schritte;  // method and table of each request, in order

    void anwenden(TestServer& server) {
        // The handler keeps a pointer to this object, so the object must stay alive and in place
        // for as long as requests can arrive.
        server.setzeStandard([this](const TestAnfrage& a) {
            // Section 3 of "/rest/v1/contacts" is "contacts", because the leading slash makes
            // section 0 empty. A step then reads "GET contacts".
            schritte << QString::fromLatin1(a.methode) + u' ' + a.pfad.section(u'/', 3);
            if (a.pfad == u"/rest/v1/contacts" && a.methode == "GET") return ok(R"([{"name":"Anna Berg"}])");
            if (a.pfad == u"/rest/v1/contacts" && a.methode == "DELETE") return ok(geloescht);
            // Three kinds of appointment: the full name in the title, the surname alone in the
            // notes, and no mention at all. The third must not be written.
            if (a.pfad == u"/rest/v1/appointments" && a.methode == "GET")
                return ok(R"([{"id":")" + klein(termin1).toLatin1() +
                          R"(","title":"Besichtigung mit Anna Berg","notes":null},)"
                          R"({"id":")" +
                          klein(termin2).toLatin1() +
                          R"(","title":"Rückruf","notes":"Frau Berg fragt nach dem Keller"},)"
                          R"({"id":")" +
                          klein(termin3).toLatin1() + R"(","title":"Notartermin","notes":"Unterlagen mitbringen"}])");
            // The PATCH requests end up here and get an empty list, yet the deletion still
            // succeeds: the rename does not insist on a returned row.
            return ok("[]");
        });
    }
};

}  // namespace

// A refused delete must leave the appointment texts as they were: the names are replaced only
// after the server removed the contact.
TEST(KontakteEndpunkt, LoeschenZuerstDannNamenErsetzen) {
    {
        EndpunktUmgebung u;
        Loeschen l;
        // The returned row is what tells the backend that the contact was really removed; the next
        // block answers with no row and expects an error.
        l.geloescht = idZeilen(kontaktId);
        l.anwenden(u.server);
        // Puts the contact into the stored list first. Without it, the empty offline list at the
        // end of this block would prove nothing.
        u.ablage().ablegen("[" + kontaktJSON(kontaktId) + "]", QStringLiteral("kontakte-") + gross(testBuero),
                           u.nutzer(), u.ablage().generation());
        BackendKontakte kontakte(*u.backend);
        warteAuf(kontakte.kontaktLoeschen(kontaktId, {}));
        // The appointments are read before the delete but written after it. Of the three rows only
        // termin1 and termin2 mention the name, hence two PATCH steps.
        EXPECT_EQ(l.schritte, (QStringList{"GET contacts", "GET appointments", "DELETE contacts", "PATCH appointments",
                                           "PATCH appointments"}));
        const auto& a = u.server.anfragen();
        EXPECT_EQ(a.at(1).queryWert(QStringLiteral("contact_id")), eq(kontaktId));
        EXPECT_EQ(a.at(1).queryWert(QStringLiteral("select")), QStringLiteral("id,title,notes"));
        EXPECT_EQ(a.at(2).queryWert(QStringLiteral("id")), eq(kontaktId));
        EXPECT_EQ(a.at(3).queryWert(QStringLiteral("id")), eq(termin1));
        // "Anna Berg" becomes one placeholder, not one per word. The notes were null and are left
        // out of the body.
        EXPECT_EQ(a.at(3).json(), JSONWert::lesen(R"({"title":"Besichtigung mit [gelöschter Kontakt]"})"));
        EXPECT_EQ(a.at(4).queryWert(QStringLiteral("id")), eq(termin2));
        // The surname alone is replaced as well, so "Frau Berg" turns into "Frau [gelöschter
        // Kontakt]". The title is sent along although it did not change.
        EXPECT_EQ(a.at(4).json(),
                  JSONWert::lesen(R"({"title":"Rückruf","notes":"Frau [gelöschter Kontakt] fragt nach dem Keller"})"));
        // Gone from the stored list as well.
        *u.offline = true;
        EXPECT_TRUE(warteAuf(kontakte.kontakte({})).isEmpty());
    }
    {
        EndpunktUmgebung u;
        Loeschen l;
        l.geloescht = "[]";
        l.anwenden(u.server);
        BackendKontakte kontakte(*u.backend);
        EXPECT_EQ(rivurFehler(kontakte.kontaktLoeschen(kontaktId, {})), RivurFehler::kontaktNichtGeloescht());
        EXPECT_EQ(l.schritte,
                  (QStringList{"GET contacts", "GET appointments", "DELETE contacts"}));  // nothing rewritten
    }
    {
        // Without a name nothing is read or written besides the delete; a failing rename
        // changes nothing of the outcome.
        EndpunktUmgebung u;
        QStringList schritte;
        u.server.setzeStandard([&](const TestAnfrage& a) {
            schritte << QString::fromLatin1(a.methode) + u' ' + a.pfad.section(u'/', 3);
            if (a.methode == "GET") return ok(R"([{"name":""}])");
            return ok(idZeilen(kontaktId));
        });
        BackendKontakte kontakte(*u.backend);
        warteAuf(kontakte.kontaktLoeschen(kontaktId, {}));
        EXPECT_EQ(schritte, (QStringList{"GET contacts", "DELETE contacts"}));
    }
    {
        EndpunktUmgebung u;
        Loeschen l;
        l.geloescht = idZeilen(kontaktId);
        l.anwenden(u.server);
        // Takes the place of the handler that anwenden installed; from l only the step log is used
        // from here on. The delete falls through to the last return and gets its row, so the
        // contact counts as removed before the PATCH fails with 500.
        u.server.setzeStandard([&](const TestAnfrage& a) {
            l.schritte << QString::fromLatin1(a.methode) + u' ' + a.pfad.section(u'/', 3);
            if (a.methode == "PATCH") return TestAntwort::json(500, R"({"message":"kaputt"})");
            if (a.pfad == u"/rest/v1/contacts" && a.methode == "GET") return ok(R"([{"name":"Anna Berg"}])");
            if (a.pfad == u"/rest/v1/appointments")
                return ok(R"([{"id":")" + klein(termin1).toLatin1() + R"(","title":"Anna Berg","notes":null}])");
            return ok(idZeilen(kontaktId));
        });
        BackendKontakte kontakte(*u.backend);
        warteAuf(kontakte.kontaktLoeschen(kontaktId, {}));
        // Shows that the rename was really attempted, so the success above is not due to a skipped
        // step.
        EXPECT_EQ(l.schritte.last(), QStringLiteral("PATCH appointments"));
    }
}
