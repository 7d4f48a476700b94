/*
 * Runs a real Backend with its realtime client against a local test server and drives the
 * connection through a loss and a return of the network. The test closes the server, uses up the
 * early retries by moving the clock, and reopens the server on the same port. It then lets the
 * Netzwaechter report the network back while the clock stands still, so only that report can cause
 * the new connection.
 */
#include "Lauf.h"

#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/EchtzeitClient.h"
#include "backend/offline/Netzwaechter.h"
#include "client/ClientHilfe.h"
#include "support/EchtzeitTestServer.h"
#include "support/TestUhr.h"

// When the watcher reports the network back, the backend's change feeds connect at once
// instead of waiting for their next attempt (up to 10 s).
TEST(Backend, NetzZurueckVerbindetDieEchtzeitSofort) {
    auto server = std::make_unique<EchtzeitTestServer>();
    const quint16 port = server->port();
    TestUhr uhr;
    Netzwaechter waechter;
    Konfiguration k;
    k.supabaseURL = server->adresse();
    k.veroeffentlichterSchluessel = QStringLiteral("pk-test");
    BackendTeile t(uhr);
    t.authSchluessel = QStringLiteral("de.rivur.test.auth");
    auto speicher = std::make_unique<SpeicherImArbeitsspeicher>();
    // The session must be in the store before the Backend is built, and it runs for another day by
    // the test clock, so it does not expire during the test.
    warteAuf(speicher->schreiben(
        t.authSchluessel,
        sitzungsJSON(QStringLiteral("zugang-1"), QStringLiteral("erneuerung-1"), uhr.jetzt().addDays(1))));
    t.sitzungsSpeicher = std::move(speicher);
    t.offline = [] { return false; };
    t.netzwaechter = &waechter;
    auto backend = std::make_unique<Backend>(k, std::move(t));
    EXPECT_EQ(waechter.horcherAnzahl(), 1);

    EchtzeitClient& echtzeit = backend->client().echtzeit();
    auto kanal = echtzeit.kanal(QStringLiteral("appointments-abc"));
    auto strom = kanal->aenderungen({.tabelle = QStringLiteral("appointments")});
    warteAuf(echtzeit.abonnieren(kanal));
    ASSERT_TRUE(echtzeit.verbunden());

    server.reset();
    waechter.pfadAktualisieren(Netzwaechter::Pfad{.status = Netzwaechter::Pfad::Status::unerfuellt});
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !echtzeit.verbunden(); }));
    // Three refused attempts: the next one would come only after 5 s.
    for (auto schritt : {std::chrono::seconds(1), std::chrono::seconds(2)}) {
        // The condition is never true, so this call simply lets the event loop run for 30 ms and
        // the pending attempt fail before the clock moves on.
        EchtzeitTestServer::warteAuf([] { return false; }, 30);
        uhr.vorstellen(schritt);
    }
    EchtzeitTestServer::warteAuf([] { return false; }, 50);
    server = std::make_unique<EchtzeitTestServer>(port);
    EchtzeitTestServer::warteAuf([] { return false; }, 50);
    // The server is reachable again, yet nobody has connected: the next attempt hangs on the
    // clock, which has not moved.
    EXPECT_EQ(server->verbindungsAdressen().size(), 0);

    waechter.pfadAktualisieren(Netzwaechter::Pfad{});  // back online; the clock stands still
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return kanal->zustand() == EchtzeitKanal::Zustand::beigetreten; }));
    EXPECT_EQ(server->verbindungsAdressen().size(), 1);

    backend.reset();
    ASSERT_TRUE(EchtzeitTestServer::warteAuf(
        [&] { return waechter.horcherAnzahl() == 0; }));  // the watch ends with the backend
}
