/*
 * Checks how appointments are read, created, changed, moved and deleted over HTTP, and how changes
 * arrive over the realtime channel. The HTTP tests script a server, call BackendTermine and then
 * look at the recorded requests by index, so the order of the calls in a test matters. Errors are
 * compared as values, including the ones found by a second read after a write that hit no row. The
 * realtime tests put a test peer in place of the project address and wait for its frames before
 * they send changes.
 */
#include "Endpunkte.h"

#include "backend/BackendTermine.h"
#include "support/EchtzeitTestServer.h"

using namespace std::chrono_literals;

namespace {

// Both ids contain letters, so the checks can tell the lower case spelling from the upper case
// one.
const QUuid terminId = QUuid(QStringLiteral("7e7e7e7e-0000-4000-8000-000000000001"));
const QUuid objektId = QUuid(QStringLiteral("a1a1a1a1-0000-4000-8000-00000000000a"));

// The trailing Z in the text makes the result UTC. A text that is not an ISO date would give an
// invalid QDateTime, not an error.
QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

// A row as the server returns it, with the listing and the contact embedded; the titles and names
// checked later come from those. It has no `end_at`, which is why moving such an appointment sends
// null for the end.
QByteArray zeile(const QUuid& id, const char* beginn) {
    return R"({"id":")" + klein(id).toLatin1() + R"(","title":"Besichtigung","start_at":")" + beginn +
           R"(","listing_id":")" + klein(objektId).toLatin1() +
           R"(","listing":{"title":"Villa"},"contact":{"name":"Anna Berg"}})";
}

// Works on a copy and drops every pair with that name, since a query may repeat a key. The rest
// keeps its order.
QList<std::pair<QString, QString>> ohne(QList<std::pair<QString, QString>> q, const QString& name) {
    q.removeIf([&](const auto& p) { return p.first == name; });
    return q;
}

}  // namespace

TEST(TermineEndpunkt, LesefensterUndIhreFilter) {
    EndpunktUmgebung u;
    BackendTermine termine(*u.backend);
    // One standing answer for all reads, because this test is about the requests: `anfrage(0)` to
    // `anfrage(3)` are the four reads in call order.
    u.server.setzeStandard([](const TestAnfrage&) { return ok("[" + zeile(terminId, "2025-03-01T09:00:00Z") + "]"); });
    const QString select = Termin::spalten;
    const QString buero = eq(testBuero);
    const QList<std::pair<QString, QString>> gemeinsam = {
        {"select", select}, {"organization_id", buero}, {"order", "start_at.asc.nullslast"}};

    // The 750 milliseconds are there to be cut off: the filter below expects 08:00:00Z, not a
    // rounded 08:00:01Z.
    const QList<Termin> kommend = warteAuf(termine.kommendeTermine(utc("2025-03-01T08:00:00.750Z"), 8, {}));
    ASSERT_EQ(kommend.size(), 1);
    EXPECT_EQ(kommend.first().objektTitel, QStringLiteral("Villa"));
    EXPECT_EQ(kommend.first().kontaktName, QStringLiteral("Anna Berg"));
    // Both lists are sorted before the comparison, so the order of the query parameters does not
    // matter here.
    QList<std::pair<QString, QString>> q = u.anfrage(0).query;
    std::sort(q.begin(), q.end());
    auto erwartet1 =
        gemeinsam + QList<std::pair<QString, QString>>{{"start_at", "gte.2025-03-01T08:00:00Z"}, {"limit", "8"}};
    std::sort(erwartet1.begin(), erwartet1.end());
    EXPECT_EQ(q, erwartet1);

    warteAuf(termine.termine(utc("2025-03-01T00:00:00Z"), utc("2025-03-08T00:00:00Z"), {}));
    // The window includes its start and excludes its end, so an appointment at midnight on 8 March
    // belongs to the next week only. That takes two filters with the same key `start_at`.
    EXPECT_EQ(ohne(ohne(u.anfrage(1).query, "select"), "organization_id"),
              (QList<std::pair<QString, QString>>{{"start_at", "gte.2025-03-01T00:00:00Z"},
                                                  {"start_at", "lt.2025-03-08T00:00:00Z"},
                                                  {"order", "start_at.asc.nullslast"}}));

    warteAuf(termine.termineZumObjekt(objektId, {}));
    EXPECT_EQ(u.anfrage(2).queryWert(QStringLiteral("listing_id")), QStringLiteral("eq.") + klein(objektId));
    // All appointments of a listing are wanted, so no limit is sent.
    EXPECT_FALSE(u.anfrage(2).queryWert(QStringLiteral("limit")));

    EXPECT_EQ(warteAuf(termine.termin(terminId, {})).id, terminId);
    EXPECT_EQ(u.anfrage(3).queryWert(QStringLiteral("id")), eq(terminId));
    EXPECT_FALSE(u.anfrage(3).queryWert(QStringLiteral("organization_id")));  // one appointment: no office filter
    // Every read is kept under the office's one key.
    EXPECT_TRUE(u.ablage().lesen(BackendTermine::schluessel(testBuero), u.nutzer()));
}

TEST(TermineEndpunkt, OhneBueroUndUnbekannterTermin) {
    EndpunktUmgebung u(false, false);
    BackendTermine termine(*u.backend);
    // Without an office the list is empty, while the single read and the creation fail with their
    // own errors. None of the three reaches the server.
    EXPECT_TRUE(warteAuf(termine.kommendeTermine(utc("2025-03-01T08:00:00Z"), 8, {})).isEmpty());
    EXPECT_EQ(rivurFehler(termine.termin(terminId, {})), RivurFehler::terminFehlt());
    EXPECT_EQ(rivurFehler(termine.terminAnlegen(TerminEingabe{}, {})), RivurFehler::keinZugriff());
    EXPECT_TRUE(u.server.anfragen().isEmpty());

    EndpunktUmgebung v;
    // With an office the request is made, and an empty list for one id has to become a 404 with a
    // message for the user.
    v.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/appointments"), ok("[]")));
    BackendTermine t2(*v.backend);
    const RivurFehler f = rivurFehler(t2.termin(terminId, {}));
    EXPECT_EQ(f.code(), QStringLiteral("404"));
    EXPECT_EQ(f.nachricht(), QStringLiteral("Diesen Termin gibt es nicht mehr. Vielleicht wurde er schon gelöscht."));
}

TEST(TermineEndpunkt, AnlegenSendetDieZusaetze) {
    EndpunktUmgebung u;
    BackendTermine termine(*u.backend);
    TerminEingabe e;
    e.titel = QStringLiteral("  Besichtigung ");
    e.beginn = utc("2025-03-01T09:00:00Z");
    e.objektID = objektId;
    TestErwartung an = erwartet("POST", QStringLiteral("/rest/v1/appointments"),
                                TestAntwort::json(201, zeile(terminId, "2025-03-01T09:00:00Z")));
    // The headers ask for the created row back, and as a single object. That is why the scripted
    // answer is a bare row without the brackets of a list.
    an.kopf = {{"prefer", "return=representation"}, {"accept", "application/vnd.pgrst.object+json"}};
    u.server.erwarte(an);
    EXPECT_EQ(warteAuf(termine.terminAnlegen(e, {})).id, terminId);
    u.keineAbweichungen();
    const JSONWert koerper = u.anfrage(0).json();
    EXPECT_EQ(koerper.wert(QStringLiteral("source")), JSONWert(QStringLiteral("manual")));
    // The office and user ids are sent in capitals but the listing id in lower case; the
    // comparison is exact, so the two spellings cannot be swapped.
    EXPECT_EQ(koerper.wert(QStringLiteral("organization_id")), JSONWert(gross(testBuero)));
    EXPECT_EQ(koerper.wert(QStringLiteral("user_id")), JSONWert(gross(u.nutzer())));
    // The blanks around the title given above are trimmed before sending.
    EXPECT_EQ(koerper.wert(QStringLiteral("title")), JSONWert(QStringLiteral("Besichtigung")));
    EXPECT_EQ(koerper.wert(QStringLiteral("listing_id")), JSONWert(klein(objektId)));
    EXPECT_EQ(u.anfrage(0).queryWert(QStringLiteral("select")), Termin::spalten);
}

TEST(TermineEndpunkt, SchreibenOhneZeileWirdErklaert) {
    // A write that changed no row: visible means someone else made it, invisible means gone.
    struct Fall {
        QByteArray sichtbar;
        RivurFehler fehler;
    };
    // The second read decides the error: a row that is still visible leads to `nurErsteller`, an
    // empty list to `terminFehlt`.
    const QList<Fall> faelle = {{R"([{"id":")" + klein(terminId).toLatin1() + "\"}]", RivurFehler::nurErsteller()},
                                {"[]", RivurFehler::terminFehlt()}};
    for (const Fall& f : faelle) {
        EndpunktUmgebung u;
        BackendTermine termine(*u.backend);
        const Termin alt = Termin::lesen(JSONWert::lesen(zeile(terminId, "2025-03-01T09:00:00Z")));
        // Scripts the three calls below in order: edit, move, delete. Each takes two requests, the
        // write that returns no row and the read that looks for it, so writes have the indexes 0,
        // 2 and 4.
        for (int i = 0; i < 3; ++i) {
            const QByteArray methode = i == 2 ? "DELETE" : "PATCH";
            u.server.erwarte(erwartet(methode, QStringLiteral("/rest/v1/appointments"), ok("[]")));
            TestErwartung pruefen = erwartet("GET", QStringLiteral("/rest/v1/appointments"), ok(f.sichtbar));
            // The check asks for the id alone and sets no office filter.
            pruefen.query = QList<std::pair<QString, QString>>{{"select", "id"}, {"id", eq(terminId)}};
            u.server.erwarte(pruefen);
        }
        EXPECT_EQ(rivurFehler(termine.terminAendern(terminId, TerminEingabe::aus(alt), {})), f.fehler);
        EXPECT_EQ(
            rivurFehler(termine.terminVerschieben(terminId, TerminVerschiebung(alt, utc("2025-03-02T09:00:00Z")), {})),
            f.fehler);
        EXPECT_EQ(rivurFehler(termine.terminLoeschen(terminId, {})), f.fehler);
        u.keineAbweichungen();
        EXPECT_EQ(u.anfrage(0).queryWert(QStringLiteral("id")), eq(terminId));
        // The write is addressed by id only, like the read of a single appointment.
        EXPECT_FALSE(u.anfrage(0).queryWert(QStringLiteral("organization_id")));
        // Index 4 is the delete, which asks for just the id of the removed row in return.
        EXPECT_EQ(u.anfrage(4).queryWert(QStringLiteral("select")), QStringLiteral("id"));
    }
}

TEST(TermineEndpunkt, VerschiebenUndLoeschenRaeumtAblageAuf) {
    EndpunktUmgebung u;
    BackendTermine termine(*u.backend);
    const Termin alt = Termin::lesen(JSONWert::lesen(zeile(terminId, "2025-03-01T09:00:00Z")));
    TestErwartung v = erwartet("PATCH", QStringLiteral("/rest/v1/appointments"),
                               ok("[" + zeile(terminId, "2025-03-02T09:00:00Z") + "]"));
    // The old appointment has no end, so the move sends an explicit null beside the new start and
    // nothing else.
    v.json = JSONWert::lesen(R"({"start_at":"2025-03-02T09:00:00Z","end_at":null})");
    u.server.erwarte(v);
    EXPECT_EQ(
        warteAuf(termine.terminVerschieben(terminId, TerminVerschiebung(alt, utc("2025-03-02T09:00:00Z")), {})).beginn,
        utc("2025-03-02T09:00:00Z"));

    // A stored window that lists the appointment no longer does after the delete.
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/appointments"),
                              ok("[" + zeile(terminId, "2025-03-02T09:00:00Z") + "]")));
    // This read also fills the local store, which the offline read at the end depends on.
    EXPECT_EQ(warteAuf(termine.termineZumObjekt(objektId, {})).size(), 1);
    u.server.erwarte(erwartet("DELETE", QStringLiteral("/rest/v1/appointments"),
                              ok(R"([{"id":")" + klein(terminId).toLatin1() + "\"}]")));
    warteAuf(termine.terminLoeschen(terminId, {}));
    *u.offline = true;
    // Offline, the list comes from the store. It would still hold the one appointment if the
    // delete had not taken it out there.
    EXPECT_TRUE(warteAuf(termine.termineZumObjekt(objektId, {})).isEmpty());
    // The move, the read and the delete; the offline read must add no request.
    EXPECT_EQ(u.server.anfragen().size(), 3);
    u.keineAbweichungen();
}

namespace {

// A Backend whose project address is the realtime test peer; the office is known, so no HTTP
// request is needed.
struct EchtzeitUmgebung {
    // Declared first because the next field needs its address, and destroyed last, so the backend
    // never outlives the peer it talks to.
    std::unique_ptr<EchtzeitTestServer> peer = std::make_unique<EchtzeitTestServer>();
    std::unique_ptr<EndpunktUmgebung> u = std::make_unique<EndpunktUmgebung>(true, true, peer->adresse());
    BackendTermine termine{*u->backend};

    ~EchtzeitUmgebung() {
        // Disconnects while the client and the peer both still exist. The condition below is never
        // true, so the wait uses up its whole time limit and gives the disconnect time to go
        // through.
        u->backend->client().echtzeit().trennen();
        EchtzeitTestServer::warteAuf([] { return false; }, 20);
    }
    void aendern(qint64 id) {
        // The topic ends in a part that differs per channel, so it is taken from the last join the
        // peer saw. A join must have arrived before, as `last` needs a list that is not empty.
        const QString thema = peer->rahmenMit(QStringLiteral("phx_join")).last().thema;
        peer->senden(
            JSONWert(), thema, QStringLiteral("postgres_changes"),
            JSONWert::lesen(
                "{\"ids\":[" + QByteArray::number(id) +
                "],\"data\":{\"type\":\"UPDATE\",\"schema\":\"public\",\"table\":\"appointments\",\"record\":{}}}"));
    }
};

// Waits for one signal; an empty result means the stream has ended. The stream is taken by
// reference and must outlive the task.
QCoro::Task<std::optional<TermineDaten::Aenderung>> naechste(Strom<TermineDaten::Aenderung>& s) {
    co_return co_await s.naechster(Abbruch::nie());
}

}  // namespace

TEST(TermineEndpunkt, AenderungenUeberDenKanal) {
    EchtzeitUmgebung e;
    Strom<TermineDaten::Aenderung> strom = e.termine.terminAenderungen();
    // The join is sent in the background, so the test waits until the peer has it before reading
    // the frame.
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !e.peer->rahmenMit(QStringLiteral("phx_join")).isEmpty(); }));
    const EchtzeitRahmen beitritt = e.peer->rahmenMit(QStringLiteral("phx_join")).first();
    const QString vorn = QStringLiteral("realtime:appointments-") + klein(testBuero) + u'-';
    EXPECT_TRUE(beitritt.thema.startsWith(vorn)) << beitritt.thema.toStdString();
    // Behind the office id come eight more characters; their value is left open, only the length
    // is checked.
    EXPECT_EQ(beitritt.thema.size(), vorn.size() + 8);
    // The subscription covers all events on the table but only rows of this office, with the id in
    // lower case.
    EXPECT_EQ(
        beitritt.nutzlast.wertAmPfad(u"config.postgres_changes"),
        JSONWert::lesen(R"([{"event":"*","schema":"public","table":"appointments","filter":"organization_id=eq.)" +
                        klein(testBuero).toLatin1() + "\"}]"));

    // Two changes before the consumer looks: one signal.
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] {
        // Having sent the join is not enough: changes go out only once the channel counts as
        // joined.
        return e.u->backend->client().echtzeit().kanaele().front()->zustand() == EchtzeitKanal::Zustand::beigetreten;
    }));
    e.aendern(1000);
    e.aendern(1000);
    // The full wait lets both changes arrive while nobody is reading, so they have to merge into
    // one signal.
    EchtzeitTestServer::warteAuf([] { return false; }, 100);
    EXPECT_TRUE(warteAuf(naechste(strom)));
    Lauf<std::optional<TermineDaten::Aenderung>> zweite(naechste(strom));
    EchtzeitTestServer::warteAuf([] { return false; }, 100);
    // Still waiting, which shows that the second of the two changes was not queued as a signal of
    // its own.
    EXPECT_FALSE(zweite.fertig());
    e.aendern(1000);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return zweite.fertig(); }));
    // The outer value says that the task returned something, the inner one that it was a signal
    // and not the end of the stream.
    EXPECT_TRUE(zweite.stand->wert && *zweite.stand->wert);

    // Stopping the stream leaves the channel.
    strom.stoppen();
    // Leaving happens in the background, so the test waits for the list of channels to become
    // empty.
    EXPECT_TRUE(EchtzeitTestServer::warteAuf([&] { return e.u->backend->client().echtzeit().kanaele().empty(); }));
}

TEST(TermineEndpunkt, AenderungenOhneBueroOderAbgelehnt) {
    EndpunktUmgebung u(false, false);
    BackendTermine termine(*u.backend);
    Strom<TermineDaten::Aenderung> strom = termine.terminAenderungen();
    EXPECT_FALSE(warteAuf(naechste(strom)));  // ends at once, without a signal
    EXPECT_TRUE(u.server.anfragen().isEmpty());

    EchtzeitUmgebung e;
    // Set before the stream is opened, so that the very first join is refused.
    e.peer->beitrittAblehnen = true;
    Strom<TermineDaten::Aenderung> abgelehnt = e.termine.terminAenderungen();
    EXPECT_FALSE(warteAuf(naechste(abgelehnt)));  // a refused join ends it without an error
    // The refused channel must not stay registered with the client.
    EXPECT_TRUE(e.u->backend->client().echtzeit().kanaele().empty());
}
