/*
 * Checks the requests and the reading of answers for two backends: the change history of a record
 * and the reusable text blocks. A test queues the expected requests, waits for the call and
 * compares the result, and small builders supply rows in the server's form. Loading the history
 * takes up to two steps, first the events and then the names of the people behind them, and the
 * second step may fail without harm to the first. The text blocks are read and written through a
 * single table, where some server codes get a meaning of their own.
 */
#include "Endpunkte.h"

#include "backend/BackendBausteine.h"
#include "backend/BackendVerlauf.h"
#include "katalog/Katalog.h"

namespace {

// Given in capitals on purpose: the query below expects the id in small letters.
const QUuid zielId = QUuid(QStringLiteral("A1A1A1A1-0000-4000-8000-00000000000A"));
// agentA appears first in the history but sorts after agentB, so the expected id list shows
// whether it was really sorted.
const QString agentA = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
const QString agentB = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");

// Builds one history row as raw JSON. The metadata is pasted in unquoted, so the default gives a
// JSON null. Without an actor the key "actor_id" is missing altogether, which is the form of a
// system event.
QByteArray zeile(const char* id, const std::optional<QString>& akteur, const char* metadaten = "null") {
    QByteArray z = R"({"id":")" + QByteArray(id) +
                   R"(","event_type":"listing.updated","occurred_at":"2025-02-01T10:00:00Z","metadata":)" + metadaten;
    if (akteur) z += R"(,"actor_id":")" + akteur->toLatin1() + '"';
    return z + '}';
}

}  // namespace

TEST(VerlaufEndpunkt, AbfrageUndNamen) {
    EndpunktUmgebung u;
    BackendVerlauf verlauf(*u.backend);
    TestErwartung e = erwartet(
        "GET", QStringLiteral("/rest/v1/audit_events"),
        ok("[" +
           zeile("e1", agentA, R"({"op":"update","changes":[{"key":"price_amount","to":500000},{"nokey":1},7]})") +
           "," + zeile("e2", agentB) + "," + zeile("e3", agentA, R"({"op":"merge"})") + "," +
           zeile("e4", std::nullopt) + "]"));
    // The limit is the 30 handed to verlaufLaden. Sent mails are filtered out by the server, so
    // they do not use up places within that limit.
    e.query = QList<std::pair<QString, QString>>{{"select", "id,event_type,actor_id,occurred_at,metadata"},
                                                 {"entity_type", "eq.listing"},
                                                 {"entity_id", "eq." + klein(zielId)},
                                                 {"event_type", "neq.mail.sent"},
                                                 {"order", "occurred_at.desc"},
                                                 {"limit", "30"}};
    u.server.erwarte(e);
    // The four rows name agentA twice and agentB once, yet a single lookup asks for all names
    // together.
    TestErwartung n =
        erwartet("POST", QStringLiteral("/rest/v1/rpc/actor_display_names"),
                 ok(R"([{"actor_id":")" + agentA.toLatin1() + R"(","display_name":" Jana Kurz "},{"actor_id":")" +
                    agentB.toLatin1() + R"(","display_name":"b@example.de"}])"));
    n.json = JSONWert::lesen(R"({"ids":[")" + agentB.toLatin1() + R"(",")" + agentA.toLatin1() +
                             "\"]}");  // once each, sorted
    u.server.erwarte(n);
    const QList<VerlaufEintrag> eintraege = warteAuf(verlauf.verlaufLaden(VerlaufZiel::objekt(zielId), 30, {}));
    u.keineAbweichungen();
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(eintraege.size(), 4);
    // The blanks around the name in the answer are gone.
    EXPECT_EQ(eintraege[0].akteurName, QStringLiteral("Jana Kurz"));
    EXPECT_EQ(eintraege[0].art, QStringLiteral("update"));
    // Of the three change entries one remains: the object without "key" and the bare 7 are
    // skipped, and the event itself is kept.
    ASSERT_EQ(eintraege[0].aenderungen.size(), 1);
    // The change has no old value in the answer, which reads as an empty JSONWert.
    EXPECT_EQ(eintraege[0].aenderungen[0].von, JSONWert());
    EXPECT_EQ(eintraege[0].aenderungen[0].zu, JSONWert(500000));
    // The substitute name takes the first six characters of the actor's id, here "aaaaaa" from
    // agentB.
    EXPECT_EQ(eintraege[1].akteurName, QStringLiteral("Makler #aaaaaa"));  // an e-mail address is not shown
    // "merge" yields no kind although the row has an "op", whereas "update" above does.
    EXPECT_FALSE(eintraege[2].art);
    // A row without an actor counts as done by the system and gets no name, not even a substitute.
    EXPECT_EQ(eintraege[3].akteur, QStringLiteral("system"));
    EXPECT_FALSE(eintraege[3].akteurName);
}

TEST(VerlaufEndpunkt, OhneNamenAbfrageOderMitFehler) {
    EndpunktUmgebung u;
    BackendVerlauf verlauf(*u.backend);
    // Only the system acted: no name lookup.
    u.server.erwarte(
        erwartet("GET", QStringLiteral("/rest/v1/audit_events"), ok("[" + zeile("e1", std::nullopt) + "]")));
    EXPECT_EQ(warteAuf(verlauf.verlaufLaden(VerlaufZiel::kontakt(zielId), 10, {})).size(), 1);
    // One request so far, the history read itself.
    EXPECT_EQ(u.server.anfragen().size(), 1);
    // A failing lookup leaves the entries without names.
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/audit_events"), ok("[" + zeile("e1", agentA) + "]")));
    u.server.erwarte(erwartet("POST", QStringLiteral("/rest/v1/rpc/actor_display_names"),
                              TestAntwort::json(404, R"({"code":"PGRST202"})")));
    const QList<VerlaufEintrag> ohneNamen = warteAuf(verlauf.verlaufLaden(VerlaufZiel::kontakt(zielId), 10, {}));
    ASSERT_EQ(ohneNamen.size(), 1);
    // After a failed lookup the name stays unset. The "Makler #" substitute appears only when the
    // lookup worked.
    EXPECT_FALSE(ohneNamen[0].akteurName);
    // A failing history read fails.
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/audit_events"), ok(R"([{"id":"e1"}])")));
    // The row has nothing but an id. Unlike a bad change entry, a row without its required fields
    // makes the whole read fail.
    EXPECT_EQ(rivurFehler(verlauf.verlaufLaden(VerlaufZiel::kontakt(zielId), 10, {})).art(),
              RivurFehler::Art::unbekannt);
    u.keineAbweichungen();
}

namespace {

// One complete row of the table in which only the title varies. The title goes in unescaped, so it
// must not contain quotes or backslashes.
QByteArray baustein(const char* titel) {
    return R"({"id":"d0d0d0d0-0000-4000-8000-000000000001","field":"beschreibung","title":")" + QByteArray(titel) +
           R"(","body":"Text","sort_order":0,"created_at":"2025-01-01T00:00:00Z"})";
}

// Reading, creating and changing ask for the same columns, so all three answers can be read as the
// same type.
const QString spalten = QStringLiteral("id,field,title,body,sort_order,created_at");

}  // namespace

// Loading has three outcomes that must stay apart: a list, std::nullopt when the server has no
// such table, and an error for everything else shown here.
TEST(BausteineEndpunkt, LadenOhneTabelleOhneNutzer) {
    EndpunktUmgebung u;
    BackendBausteine bausteine(*u.backend);
    TestErwartung e = erwartet("GET", QStringLiteral("/rest/v1/listing_text_templates"), ok("[" + baustein("A") + "]"));
    // Blocks with equal sort_order are ordered by creation time, which keeps the list stable.
    e.query = QList<std::pair<QString, QString>>{
        {"select", spalten}, {"organization_id", eq(testBuero)}, {"order", "sort_order.asc,created_at.asc"}};
    u.server.erwarte(e);
    const auto liste = warteAuf(bausteine.bausteineLaden({}));
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->size(), 1);
    // What counts is the code 42P01 for a missing table. The caller gets no error and can do
    // without the feature.
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/listing_text_templates"),
                              TestAntwort::json(404, R"({"code":"42P01","message":"relation does not exist"})")));
    EXPECT_EQ(warteAuf(bausteine.bausteineLaden({})), std::nullopt);  // no text blocks on this server
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/listing_text_templates"),
                              TestAntwort::json(500, R"({"code":"XX000","message":"kaputt"})")));
    // The 500 must not look like a missing table, so its code is passed on.
    EXPECT_EQ(rivurFehler(bausteine.bausteineLaden({})).code(), QStringLiteral("XX000"));
    u.keineAbweichungen();

    // With both flags off, reading gives an empty list and not std::nullopt, which would mean that
    // the server has no text blocks. Creating a block is refused, and neither call sends anything.
    EndpunktUmgebung ohne(false, false);
    BackendBausteine b2(*ohne.backend);
    EXPECT_EQ(warteAuf(b2.bausteineLaden({})), std::optional<QList<Textbaustein>>(QList<Textbaustein>()));
    EXPECT_EQ(rivurFehler(b2.bausteinAnlegen(QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("b"), {})),
              RivurFehler::keinZugriff());
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(BausteineEndpunkt, SchreibenUndDoppelterTitel) {
    EndpunktUmgebung u;
    BackendBausteine bausteine(*u.backend);
    TestErwartung an =
        erwartet("POST", QStringLiteral("/rest/v1/listing_text_templates"), TestAntwort::json(201, baustein("Lage")));
    // The field name is sent as given, with its leading blank, while title and text are trimmed.
    // The office and the creator are filled in by the backend, both in capitals.
    an.json = JSONWert::lesen(
        R"({"field":" beschreibung","title":"Lage","body":"Ruhig.","sort_order":0,"organization_id":")" +
        gross(testBuero).toLatin1() + R"(","created_by":")" + gross(u.nutzer()).toLatin1() + "\"}");
    an.query = QList<std::pair<QString, QString>>{{"select", spalten}};
    // "return=representation" makes the server send back the new row, and the accept header asks
    // for it as a single object. That is why the answer here has no surrounding array.
    an.kopf = {{"accept", "application/vnd.pgrst.object+json"}, {"prefer", "return=representation"}};
    u.server.erwarte(an);
    // The trimming covers more than blanks: the line break after the title, the byte order mark
    // U+FEFF and the paragraph separator U+2029 go as well.
    EXPECT_EQ(warteAuf(bausteine.bausteinAnlegen(QStringLiteral(" beschreibung"), QStringLiteral(" Lage\n"),
                                                 QStringLiteral("\uFEFFRuhig.\u2029"), {}))
                  .titel,
              QStringLiteral("Lage"));

    // The code 23505 stands for a broken unique rule. The user sees the catalogue's text for a
    // double title, not the server's "duplicate key".
    const RivurFehler doppelt =
        RivurFehler::server(QStringLiteral("23505"), Katalog::standard().textbausteine.verwaltung.doppelt);
    u.server.erwarte(erwartet("POST", QStringLiteral("/rest/v1/listing_text_templates"),
                              TestAntwort::json(409, R"({"code":"23505","message":"duplicate key"})")));
    EXPECT_EQ(
        rivurFehler(bausteine.bausteinAnlegen(QStringLiteral("b"), QStringLiteral("Lage"), QStringLiteral("x"), {})),
        doppelt);

    const QUuid id = QUuid(QStringLiteral("d0d0d0d0-0000-4000-8000-000000000001"));
    TestErwartung aendern = erwartet("PATCH", QStringLiteral("/rest/v1/listing_text_templates"),
                                     TestAntwort::json(409, R"({"code":"23505","message":"duplicate key"})"));
    // A change sends just the three editable texts, so the position, the office and the creator
    // stay as they are.
    aendern.json = JSONWert::lesen(R"({"field":"b","title":"Lage","body":"x"})");
    aendern.query = QList<std::pair<QString, QString>>{{"id", eq(id)}, {"select", spalten}};
    u.server.erwarte(aendern);
    // Changing trims the title like creating does, and a double title leads to the same error.
    EXPECT_EQ(rivurFehler(
                  bausteine.bausteinAendern(id, QStringLiteral("b"), QStringLiteral("Lage "), QStringLiteral("x"), {})),
              doppelt);

    // Deleting a block that is gone already succeeds.
    TestErwartung loeschen =
        erwartet("DELETE", QStringLiteral("/rest/v1/listing_text_templates"), TestAntwort::json(204, ""));
    // Deleting filters by id and selects no columns, as no row is read back.
    loeschen.query = QList<std::pair<QString, QString>>{{"id", eq(id)}};
    u.server.erwarte(loeschen);
    warteAuf(bausteine.bausteinLoeschen(id, {}));
    u.keineAbweichungen();
}

// A target type is a text of the caller: it stays one filter value and cannot add query parts.
TEST(VerlaufEndpunkt, FilterwerteBleibenWerte) {
    EndpunktUmgebung u;
    BackendVerlauf verlauf(*u.backend);
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/audit_events"), ok("[]")));
    // Put into the address unescaped, this text would end the filter at the first "&", raise the
    // limit to 1000, add an "or" condition and cut off the rest at "#".
    const QString typ = QStringLiteral("contact&limit=1000&or=(entity_type.neq.x)#");
    warteAuf(verlauf.verlaufLaden(VerlaufZiel{typ, zielId}, 5, {}));
    const TestAnfrage& a = u.anfrage(0);
    EXPECT_EQ(a.queryWert(QStringLiteral("entity_type")), QStringLiteral("eq.") + typ);
    EXPECT_EQ(a.queryWert(QStringLiteral("limit")), QStringLiteral("5"));
    EXPECT_FALSE(a.queryWert(QStringLiteral("or")));
    // Six parts as in any history read: select, entity_type, entity_id, event_type, order and
    // limit. A seventh would mean that the type had broken out of its value.
    EXPECT_EQ(a.query.size(), 6);
}
