/*
 * Runs the notification endpoint against a scripted server and compares what it sends with the
 * expected paths, query parameters and JSON bodies. Each test builds its own environment, creates
 * the endpoint from that environment's backend, and sets the server's answers before the calls
 * that need them. Requests are then read back by index, so the order of the calls in a test is the
 * order of its checks. The last test adds a realtime peer and follows an insert from the socket
 * frame to the stream the consumer reads.
 */
#include "Endpunkte.h"

#include "backend/BackendMitteilungen.h"
#include "kern/RivurDatum.h"
#include "support/EchtzeitTestServer.h"

namespace {

const QUuid mitteilungId = QUuid(QStringLiteral("4d4d4d4d-0000-4000-8000-000000000001"));

// Returns a bare object, so callers put the brackets of the list around it. The raw strings carry
// the quotes around the id themselves.
QByteArray zeile() {
    return R"({"id":")" + klein(mitteilungId).toLatin1() + R"(","type":"MESSAGE_RECEIVED","read":false})";
}

// A missing parameter turns into "-", so a comparison fails with a readable value instead of
// reading an empty optional.
QString gesendet(const TestAnfrage& a, const char* name) {
    return a.queryWert(QString::fromLatin1(name)).value_or(QStringLiteral("-"));
}

// Wraps the wait in a task that warteAuf or Lauf can drive. The stream is held by reference and
// has to outlive the task.
QCoro::Task<std::optional<MitteilungsDaten::Neu>> naechste(Strom<MitteilungsDaten::Neu>& s) {
    co_return co_await s.naechster(Abbruch::nie());
}

}  // namespace

TEST(MitteilungenEndpunkt, OhneNutzerKeinZugriffUndNichtsGesendet) {
    EndpunktUmgebung u(false, false);
    BackendMitteilungen m(*u.backend);
    EXPECT_EQ(rivurFehler(m.mitteilungenLaden({})), RivurFehler::keinZugriff());
    EXPECT_EQ(rivurFehler(m.alleAlsGelesenMarkieren({})), RivurFehler::keinZugriff());
    EXPECT_EQ(rivurFehler(m.alleErledigen({})), RivurFehler::keinZugriff());
    Strom<MitteilungsDaten::Neu> strom = m.neueMitteilungen();
    // Without a user the stream ends at once: the wait finishes with an empty optional instead of
    // staying open.
    EXPECT_FALSE(warteAuf(naechste(strom)));
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(MitteilungenEndpunkt, LesenUndMarkierenSendenIhreFilterUndKoerper) {
    EndpunktUmgebung u;
    BackendMitteilungen m(*u.backend);
    // A GET gets a list with one row, any other method an empty 204, so the six writes below need
    // no script of their own.
    u.server.setzeStandard(
        [](const TestAnfrage& a) { return a.methode == "GET" ? ok("[" + zeile() + "]") : TestAntwort::json(204, ""); });
    const QString nutzer = QStringLiteral("eq.") + klein(u.nutzer());

    ASSERT_EQ(warteAuf(m.mitteilungenLaden({})).size(), 1);
    const TestAnfrage& laden = u.anfrage(0);
    EXPECT_EQ(laden.pfad, QStringLiteral("/rest/v1/notifications"));
    EXPECT_EQ(gesendet(laden, "select"), QString(Mitteilung::spalten).remove(u' '));  // the client drops the blanks
    EXPECT_EQ(gesendet(laden, "recipient_id"), nutzer);
    EXPECT_EQ(gesendet(laden, "order"), QStringLiteral("created_at.desc.nullslast"));
    EXPECT_EQ(gesendet(laden, "limit"), QStringLiteral("100"));

    // The order of these six calls is the order of the table below. A new call needs its row at
    // the same position.
    warteAuf(m.alsGelesenMarkieren(mitteilungId, {}));
    warteAuf(m.alleAlsGelesenMarkieren({}));
    warteAuf(m.erledigtSetzen(mitteilungId, false, {}));
    warteAuf(m.erledigtSetzen(mitteilungId, true, {}));
    warteAuf(m.alleErledigen({}));
    warteAuf(m.mitteilungLoeschen(mitteilungId, {}));
    const QString id = QStringLiteral("eq.") + klein(mitteilungId);
    // The timestamp is compared exactly, so the test clock must still show the time it had during
    // the calls.
    const QByteArray jetzt = R"({"dismissed_at":")" + RivurDatum::iso(u.uhr.jetzt()).toLatin1() + "\"}";
    // Both sides of the later comparison use the same formatter, so a lost UTC mark would go
    // unnoticed without this check.
    EXPECT_TRUE(RivurDatum::iso(u.uhr.jetzt()).endsWith(u'Z'));

    // An empty koerper means the body is not compared. The filter list has to be complete, because
    // its length is checked too.
    struct Erwartet {
        QByteArray methode, koerper;
        QList<std::pair<const char*, QString>> filter;
    };
    // Taking a dismissal back sends an explicit null, setting it sends the time. The two bulk
    // updates carry a second filter, so they touch just the rows that are still unread or not yet
    // dismissed.
    const QList<Erwartet> erwartet = {
        {"PATCH", R"({"read":true})", {{"id", id}}},
        {"PATCH", R"({"read":true})", {{"recipient_id", nutzer}, {"read", QStringLiteral("eq.false")}}},
        {"PATCH", R"({"dismissed_at":null})", {{"id", id}}},
        {"PATCH", jetzt, {{"id", id}}},
        {"PATCH", jetzt, {{"recipient_id", nutzer}, {"dismissed_at", QStringLiteral("is.null")}}},
        {"DELETE", "", {{"id", id}}},
    };
    // The extra one is the load at index 0, which is why the loop reads request i + 1. It asserts
    // because the loop would otherwise index past the end.
    ASSERT_EQ(u.server.anfragen().size(), 1 + erwartet.size());
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const TestAnfrage& a = u.anfrage(i + 1);
        EXPECT_EQ(a.methode, erwartet[i].methode) << i;
        if (!erwartet[i].koerper.isEmpty()) {
            EXPECT_EQ(a.json(), JSONWert::lesen(erwartet[i].koerper)) << i;
        }
        // Together with the checks by name this rules out an additional, unexpected parameter.
        EXPECT_EQ(a.query.size(), erwartet[i].filter.size()) << i;
        for (const auto& [name, wert] : erwartet[i].filter) EXPECT_EQ(gesendet(a, name), wert) << i << name;
    }
    u.keineAbweichungen();
}

TEST(MitteilungenEndpunkt, OfflineDieGemerkteListe) {
    EndpunktUmgebung u;
    BackendMitteilungen m(*u.backend);
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/notifications"), ok("[" + zeile() + "]")));
    const QList<Mitteilung> frisch = warteAuf(m.mitteilungenLaden({}));
    *u.offline = true;
    EXPECT_EQ(warteAuf(m.mitteilungenLaden({})), frisch);
    // Still one request: the second load was answered from the list the first one kept.
    EXPECT_EQ(u.server.anfragen().size(), 1);

    // A refusal is thrown even with a kept list; a row that does not decode fails the load.
    *u.offline = false;
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/notifications"),
                              TestAntwort::json(403, R"({"code":"42501","message":"nein"})")));
    EXPECT_EQ(rivurFehler(m.mitteilungenLaden({})), RivurFehler::keinZugriff());
    // This row has an id that is no UUID and lacks the other fields.
    u.server.erwarte(erwartet("GET", QStringLiteral("/rest/v1/notifications"), ok(R"([{"id":"x"}])")));
    EXPECT_EQ(rivurFehler(m.mitteilungenLaden({})).art(), RivurFehler::Art::unbekannt);
}

TEST(MitteilungenEndpunkt, GeraetMeldenUndAbmelden) {
    EndpunktUmgebung u;
    BackendMitteilungen m(*u.backend);
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(204, ""); });
    using G = PushGeraet;
    // The token bytes travel as lower-case hex. A version and build that are not given are left
    // out of the body, not sent as null.
    warteAuf(m.geraetMelden(
        G::aus(QByteArray::fromHex("0a0b"), G::Plattform::ios, G::Umgebung::sandbox, std::nullopt, std::nullopt), {}));
    // The build is passed as text but sent as a JSON number: "-7" becomes -7.
    warteAuf(m.geraetMelden(G::aus(QByteArray::fromHex("ff"), G::Plattform::macos, G::Umgebung::produktion,
                                   QStringLiteral("1.4.0"), QStringLiteral("-7")),
                            {}));
    warteAuf(m.geraetAbmelden(QStringLiteral("ff"), {}));
    // No token (this device has none): refused before any request.
    EXPECT_EQ(rivurFehler(m.geraetMelden(
                              G::aus({}, G::Plattform::macos, G::Umgebung::produktion, std::nullopt, std::nullopt), {}))
                  .art(),
              RivurFehler::Art::unbekannt);

    // Four calls were made to report or remove a device, but the one with the empty token left no
    // request.
    ASSERT_EQ(u.server.anfragen().size(), 3);
    EXPECT_EQ(u.anfrage(0).pfad, QStringLiteral("/rest/v1/rpc/geraet_melden"));
    EXPECT_EQ(u.anfrage(0).json(), JSONWert::lesen(R"({"_token":"0a0b","_plattform":"ios","_umgebung":"sandbox"})"));
    EXPECT_EQ(
        u.anfrage(1).json(),
        JSONWert::lesen(
            R"({"_token":"ff","_plattform":"macos","_umgebung":"produktion","_app_version":"1.4.0","_build":-7})"));
    EXPECT_EQ(u.anfrage(2).pfad, QStringLiteral("/rest/v1/rpc/geraet_abmelden"));
    EXPECT_EQ(u.anfrage(2).json(), JSONWert::lesen(R"({"_token":"ff"})"));
}

namespace {

// The member order matters: the environment needs the peer's address, and the endpoint needs the
// environment's backend. Destruction runs the other way round, so the peer goes last.
struct MitteilungsEchtzeit {
    std::unique_ptr<EchtzeitTestServer> peer = std::make_unique<EchtzeitTestServer>();
    std::unique_ptr<EndpunktUmgebung> u = std::make_unique<EndpunktUmgebung>(true, true, peer->adresse());
    BackendMitteilungen m{*u->backend};

    // Disconnects while all members still exist. The condition is never true, so the event loop
    // runs for the whole time limit and can deliver the close.
    ~MitteilungsEchtzeit() {
        u->backend->client().echtzeit().trennen();
        EchtzeitTestServer::warteAuf([] { return false; }, 20);
    }
    // The id has to be the one the server gave the binding at the join. The record stays empty,
    // which is enough for a signal.
    void einfuegen(const QString& thema, qint64 id) {
        peer->senden(
            JSONWert(), thema, QStringLiteral("postgres_changes"),
            JSONWert::lesen(R"({"ids":[)" + QByteArray::number(id) +
                            R"(],"data":{"type":"INSERT","schema":"public","table":"notifications","record":{}}})"));
    }
};

}  // namespace

TEST(MitteilungenEndpunkt, NeueUeberDenKanal) {
    MitteilungsEchtzeit e;
    Strom<MitteilungsDaten::Neu> strom = e.m.neueMitteilungen();
    Strom<MitteilungsDaten::Neu> zweiter = e.m.neueMitteilungen();
    ASSERT_TRUE(
        EchtzeitTestServer::warteAuf([&] { return e.peer->rahmenMit(QStringLiteral("phx_join")).size() == 2; }));
    const QList<EchtzeitRahmen> beitritte = e.peer->rahmenMit(QStringLiteral("phx_join"));
    const QString vorn = QStringLiteral("realtime:user-notifications-");
    for (const EchtzeitRahmen& b : beitritte) {
        EXPECT_TRUE(b.thema.startsWith(vorn)) << b.thema.toStdString();
        EXPECT_EQ(b.thema.size(), vorn.size() + 8);
        EXPECT_EQ(b.nutzlast.wertAmPfad(u"config.postgres_changes"),
                  JSONWert::lesen(
                      R"([{"event":"INSERT","schema":"public","table":"notifications","filter":"recipient_id=eq.)" +
                      klein(e.u->nutzer()).toLatin1() + "\"}]"));
    }
    // The eight characters after the prefix differ, so two streams of the same user do not share a
    // topic.
    EXPECT_NE(beitritte[0].thema, beitritte[1].thema);
    zweiter.stoppen();

    // Three inserts while the consumer is busy: one signal. The scripted server numbers the
    // bindings from 1000 in the order of the joins.
    const qint64 erste = 1000;
    // Waits until the second channel is gone and the first has joined, before any insert is sent.
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] {
        const auto k = e.u->backend->client().echtzeit().kanaele();
        return k.size() == 1 && k.front()->zustand() == EchtzeitKanal::Zustand::beigetreten;
    }));
    for (int i = 0; i < 3; ++i) e.einfuegen(beitritte[0].thema, erste);
    // Lets the three frames arrive before the first read. A read in between could take one signal
    // and leave a second one behind.
    EchtzeitTestServer::warteAuf([] { return false; }, 100);
    EXPECT_TRUE(warteAuf(naechste(strom)));
    // The three inserts were merged, so a second read must stay pending.
    Lauf<std::optional<MitteilungsDaten::Neu>> danach(naechste(strom));
    EchtzeitTestServer::warteAuf([] { return false; }, 100);
    EXPECT_FALSE(danach.fertig());

    strom.stoppen();
    // Stopping the last stream also removes its channel from the client.
    EXPECT_TRUE(EchtzeitTestServer::warteAuf([&] { return e.u->backend->client().echtzeit().kanaele().empty(); }));
}
