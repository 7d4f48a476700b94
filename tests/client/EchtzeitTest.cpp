/*
 * Checks the realtime client, from the first join through heartbeats and reconnects to its end,
 * against a websocket peer in the same process. Pauses and time limits follow a `TestUhr` that the
 * tests move by hand, while the frames travel over real sockets. A test therefore moves the clock
 * first and then lets the event loop run until the peer has recorded what is expected. Short waits
 * on a condition that never holds give an unwanted frame time to show up before a count is
 * compared. Changes are read from the stream that `aenderungen` returns, which the tests open
 * before they subscribe.
 */
#include "ClientHilfe.h"

#include "support/EchtzeitTestServer.h"

#include <QNetworkAccessManager>

using namespace std::chrono_literals;

namespace {

// A realtime client against the test peer; the bearer is whatever the test sets.
struct EchtzeitUmgebung {
    // The member order matters: the transport needs the server's address, and the client uses the
    // transport, the token and the clock, so it is built after them and destroyed before them. The
    // server sits behind a pointer so that a test can stop it and start another on the same port.
    std::unique_ptr<EchtzeitTestServer> server = std::make_unique<EchtzeitTestServer>();
    TestUhr uhr;
    ClientTransport transport{server->adresse(), QStringLiteral("pk-test"), {{"x-app-version", "1.4.0"}}, 5000ms};
    QString token = QStringLiteral("token-1");
    // The token source captures `this` and reads `token` whenever it is asked, so the environment
    // must stay where it was built.
    EchtzeitClient client{transport, [this](Abbruch) -> QCoro::Task<QString> { co_return token; }, {}, uhr};

    // The body runs before any member is destroyed, so waits that end during these 20 ms still
    // find the clock, the transport and the peer.
    ~EchtzeitUmgebung() {
        client.trennen();
        EchtzeitTestServer::warteAuf([] { return false; }, 20);  // cancelled waits end
    }

    std::shared_ptr<EchtzeitKanal> kanal;
    std::optional<Strom<EchtzeitAenderung>> aenderungen;

    // The stream is opened before subscribing because the join frame already lists its table and
    // filter. Both members are set before the join can throw, so a test can still inspect them
    // after a refusal.
    void abonnieren(const QString& name = QStringLiteral("appointments-abc-12345678")) {
        kanal = client.kanal(name);
        aenderungen = kanal->aenderungen(
            {.tabelle = QStringLiteral("appointments"), .filter = QStringLiteral("organization_id=eq.abc")});
        warteAuf(client.abonnieren(kanal));
    }
    // Waits for at least `anzahl` frames, counted from the start of the current server. Where a
    // surplus frame would be wrong, the test compares the exact number afterwards.
    bool warteAufRahmen(const QString& ereignis, int anzahl) {
        return EchtzeitTestServer::warteAuf([&] { return server->rahmenMit(ereignis).size() >= anzahl; });
    }
};

// Builds the payload of a change for the subscription `id`. Apart from the id only the type
// varies, so the tests use `typ` to tell one change from another.
JSONWert aenderung(qint64 id, const char* typ) {
    return JSONWert::lesen(
        "{\"ids\":[" + QByteArray::number(id) + "],\"data\":{\"type\":\"" + typ +
        "\",\"schema\":\"public\",\"table\":\"appointments\",\"commit_timestamp\":\"2026-03-02T09:00:00Z\","
        "\"record\":{\"id\":\"a1\"},\"old_record\":{},\"columns\":[],\"errors\":null}}");
}

// Waits without a way to cancel until a change arrives, the stream ends, which gives an empty
// value, or the stream fails, which throws. The stream is held by reference and must outlive the
// task.
QCoro::Task<std::optional<EchtzeitAenderung>> naechste(Strom<EchtzeitAenderung>& s) {
    co_return co_await s.naechster(Abbruch::nie());
}

}  // namespace

TEST(EchtzeitClient, BeitrittUndAenderungen) {
    EchtzeitUmgebung u;
    EXPECT_FALSE(u.client.verbunden());  // connects on the first subscribe only
    u.abonnieren();
    ASSERT_EQ(u.server->verbindungsAdressen().size(), 1);
    const QUrl adresse = u.server->verbindungsAdressen()[0];
    EXPECT_EQ(adresse.path(), QStringLiteral("/realtime/v1/websocket"));
    EXPECT_EQ(QUrlQuery(adresse).queryItemValue(QStringLiteral("apikey")), QStringLiteral("pk-test"));
    EXPECT_EQ(QUrlQuery(adresse).queryItemValue(QStringLiteral("vsn")), QStringLiteral("2.0.0"));

    const auto beitritte = u.server->rahmenMit(QStringLiteral("phx_join"));
    ASSERT_EQ(beitritte.size(), 1);
    EXPECT_EQ(beitritte[0].thema, QStringLiteral("realtime:appointments-abc-12345678"));
    // A join carries its own number as join ref; that number later tells frames of this join from
    // those of an earlier one.
    EXPECT_EQ(beitritte[0].joinRef, beitritte[0].ref);
    // The whole payload is compared, including what the caller did not set: all events (`*`), the
    // schema `public` and a channel that is not private.
    EXPECT_EQ(
        beitritte[0].nutzlast,
        JSONWert::lesen(R"({"config":{"broadcast":{"ack":false,"self":false},"presence":{"key":"","enabled":false},
        "postgres_changes":[{"event":"*","schema":"public","table":"appointments","filter":"organization_id=eq.abc"}],"private":false},
        "access_token":"token-1"})"));
    EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::beigetreten);

    // The peer gave the subscription id 1000; a push for another id is not ours.
    u.server->senden(JSONWert(), u.kanal->thema(), QStringLiteral("postgres_changes"), aenderung(999, "INSERT"));
    u.server->senden(JSONWert(), u.kanal->thema(), QStringLiteral("postgres_changes"), aenderung(1000, "UPDATE"));
    // The two pushes differ in type as well: the one for id 999 was sent first, so reading UPDATE
    // here shows that it was dropped and not merely delayed.
    const auto a = warteAuf(naechste(*u.aenderungen));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->typ, QStringLiteral("UPDATE"));
    EXPECT_EQ(a->tabelle, QStringLiteral("appointments"));
    EXPECT_EQ(a->daten.wert(QStringLiteral("record")), JSONWert::lesen(R"({"id":"a1"})"));
}

TEST(EchtzeitClient, AbgelehnterBeitritt) {
    EchtzeitUmgebung u;
    u.server->beitrittAblehnen = true;
    u.server->ablehnGrund = QStringLiteral("Unauthorized: invalid token");
    // An explicit refusal ends the attempt with the server's reason, in contrast to a join that
    // gets no answer.
    const auto p = fehlerVon([&] { u.abonnieren(); });
    EXPECT_EQ(fehlerArt<EchtzeitFehler>(p).grund, QStringLiteral("Unauthorized: invalid token"));
    EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::gescheitert);
    // Whoever reads the stream hears of the failure too and does not wait for changes that cannot
    // come.
    EXPECT_THROW(warteAuf(naechste(*u.aenderungen)), EchtzeitFehler);
}

// An unanswered join is asked again after 1, 2, 5, 10 s (after each time limit), never failed;
// replies and pushes of an earlier join are dropped.
TEST(EchtzeitClient, UnbeantworteterBeitrittWirdWiederholtAlteBeitritteZaehlenNicht) {
    EchtzeitUmgebung u;
    u.server->beitrittBeantworten = false;
    u.kanal = u.client.kanal(QStringLiteral("stumm"));
    u.aenderungen = u.kanal->aenderungen({.tabelle = QStringLiteral("appointments")});
    // The task is started here and stays open through all repetitions; it only completes when the
    // valid answer arrives further down.
    auto t = u.client.abonnieren(u.kanal);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), 1));
    // Each step: how far the clock moves, then the joins sent just before and at its end.
    struct Schritt {
        std::chrono::seconds dauer;
        int vorher, danach;
    };
    // The steps alternate between the 10 s limit of a join and the pause that follows it: 1, 2, 5,
    // 10 and once more 10 s. During {10s, 1, 1} the limit runs out and nothing new is sent; at the
    // end of {1s, 1, 2} the second join goes out. Six joins are sent in all.
    const Schritt plan[] = {{10s, 1, 1}, {1s, 1, 2},  {10s, 2, 2}, {2s, 2, 3},  {10s, 3, 3},
                            {5s, 3, 4},  {10s, 4, 4}, {10s, 4, 5}, {10s, 5, 5}, {10s, 5, 6}};
    for (const Schritt& s : plan) {
        // Stops 1 ms before the end of the step to catch a join that comes too early; the last
        // millisecond must then trigger it.
        u.uhr.vorstellen(s.dauer - 1ms);
        EchtzeitTestServer::warteAuf([] { return false; }, 10);
        EXPECT_EQ(u.server->rahmenMit(QStringLiteral("phx_join")).size(), s.vorher);
        u.uhr.vorstellen(1ms);
        ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), s.danach));
        // Reaching the expected number is not enough: this wait would let a second, surplus join
        // arrive before the exact comparison.
        EchtzeitTestServer::warteAuf([] { return false; }, 10);
        EXPECT_EQ(u.server->rahmenMit(QStringLiteral("phx_join")).size(), s.danach);
        EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::beitretend);
    }
    const auto beitritte = u.server->rahmenMit(QStringLiteral("phx_join"));
    EXPECT_NE(beitritte[0].ref, beitritte.last().ref);

    // A late "ok" for the first join does not count.
    const QString alt = beitritte[0].ref.textWert().value_or(QString());
    const QString neu = beitritte.last().ref.textWert().value_or(QString());
    const QString abo = QStringLiteral(
        R"({"status":"ok","response":{"postgres_changes":[{"event":"*","schema":"public","table":"appointments","filter":"","id":7}]}})");
    // The same number fills both places, join ref and ref, just as in the join being answered.
    // Only its age sets this reply apart from the valid one below.
    u.server->rohSenden(QStringLiteral(R"(["%1","%1","realtime:stumm","phx_reply",%2])").arg(alt, abo));
    EchtzeitTestServer::warteAuf([] { return false; }, 30);
    EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::beitretend);
    u.server->rohSenden(QStringLiteral(R"(["%1","%1","realtime:stumm","phx_reply",%2])").arg(neu, abo));
    warteAuf(std::move(t));
    EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::beigetreten);

    // Pushes: an earlier join ref is dropped, the current one and none are taken.
    const QString daten =
        QStringLiteral(R"({"ids":[7],"data":{"type":"%1","schema":"public","table":"appointments"}})");
    u.server->rohSenden(
        QStringLiteral(R"(["%1",null,"realtime:stumm","postgres_changes",%2])").arg(alt, daten.arg(u"INSERT")));
    u.server->rohSenden(
        QStringLiteral(R"(["%1",null,"realtime:stumm","postgres_changes",%2])").arg(neu, daten.arg(u"UPDATE")));
    u.server->rohSenden(
        QStringLiteral(R"([null,null,"realtime:stumm","postgres_changes",%1])").arg(daten.arg(u"DELETE")));
    // The INSERT was sent first and would be read first if it had been kept.
    EXPECT_EQ(warteAuf(naechste(*u.aenderungen))->typ, QStringLiteral("UPDATE"));
    EXPECT_EQ(warteAuf(naechste(*u.aenderungen))->typ, QStringLiteral("DELETE"));
    // 20 s cover a full time limit and the longest pause, 10 s each, so a repetition that was
    // still planned would show up.
    u.uhr.vorstellen(20s);  // joined: no more joins
    EchtzeitTestServer::warteAuf([] { return false; }, 20);
    EXPECT_EQ(u.server->rahmenMit(QStringLiteral("phx_join")).size(), 6);
}

TEST(EchtzeitClient, HerzschlagUndWiederverbindung) {
    EchtzeitUmgebung u;
    u.abonnieren();
    // The heartbeat is due every 25 s: none after 24 s, the first one a second later.
    u.uhr.vorstellen(24s);
    EXPECT_EQ(u.server->rahmenMit(QStringLiteral("heartbeat")).size(), 0);
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("heartbeat"), 1));
    const auto h = u.server->rahmenMit(QStringLiteral("heartbeat"))[0];
    EXPECT_EQ(h.thema, QStringLiteral("phoenix"));
    // A heartbeat belongs to the connection and not to a channel, hence the topic `phoenix` and no
    // join ref.
    EXPECT_TRUE(h.joinRef.istNull());
    EXPECT_EQ(h.nutzlast, JSONWert(JSONWert::Objekt{}));
    EchtzeitTestServer::warteAuf([] { return false; }, 20);  // let the reply arrive
    // The reply must have been handled before the clock moves, because a beat that is still
    // unanswered when the next one is due closes the connection, as the end of this test shows.
    u.uhr.vorstellen(25s);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("heartbeat"), 2));
    EXPECT_EQ(u.server->verbindungsAdressen().size(), 1);

    // The server closes: after 1 s the client connects again and joins its channel again.
    u.server->schliessen();
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !u.client.verbunden(); }));
    u.uhr.vorstellen(999ms);
    EchtzeitTestServer::warteAuf([] { return false; }, 50);
    EXPECT_EQ(u.server->verbindungsAdressen().size(), 1);
    u.uhr.vorstellen(1ms);
    // The peer counts frames across connections, so the join after the reconnect is its second.
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), 2));
    EXPECT_EQ(u.server->verbindungsAdressen().size(), 2);
    ASSERT_TRUE(
        EchtzeitTestServer::warteAuf([&] { return u.kanal->zustand() == EchtzeitKanal::Zustand::beigetreten; }));

    // An unanswered heartbeat counts as a dead connection.
    u.server->herzschlagBeantworten = false;
    // The first 25 s send the third beat, which stays unanswered; only when the next one is due is
    // the connection given up.
    u.uhr.vorstellen(25s);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("heartbeat"), 3));
    u.uhr.vorstellen(25s);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !u.client.verbunden(); }));
    // The pause is 1 s again and not 2 s: the successful reconnect in between has reset the
    // sequence.
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), 3));
}

// After an outage of a minute the client is still trying (1, 2, 5, then every 10 s) and joins
// again as soon as the server is back; `jetztVerbinden` does not wait for the next attempt.
TEST(EchtzeitClient, VerbindetNachEinerMinuteAusfallWieder) {
    EchtzeitUmgebung u;
    u.abonnieren();
    const quint16 port = u.server->port();
    u.server.reset();  // the port refuses from now on
    // One waiter on the clock means that the client is in its pause. Moving the clock before that
    // would waste the time, as the pause would only begin afterwards.
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !u.client.verbunden() && u.uhr.wartende() == 1; }));
    // Attempts fall at 1, 3, 8, 18, 28, 38, 48, 58, 68 s; each is refused until the server returns.
    for (int sekunde = 1; sekunde <= 60; ++sekunde) {
        u.uhr.vorstellen(1s);
        ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return u.uhr.wartende() == 1; })) << sekunde;
        EXPECT_EQ(u.kanal->zustand(), EchtzeitKanal::Zustand::beitretend);
    }
    u.server = std::make_unique<EchtzeitTestServer>(port);
    // The last attempt was at 58 s and the next is due at 68 s, so at 60 s there are 8 s left:
    // nothing may happen after 7999 ms, and the last millisecond brings the connection.
    u.uhr.vorstellen(7999ms);
    EchtzeitTestServer::warteAuf([] { return false; }, 50);
    EXPECT_EQ(u.server->verbindungsAdressen().size(), 0);
    u.uhr.vorstellen(1ms);
    // This is a new peer that counts from zero, so the rejoin is its first `phx_join`.
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), 1));
    ASSERT_TRUE(
        EchtzeitTestServer::warteAuf([&] { return u.kanal->zustand() == EchtzeitKanal::Zustand::beigetreten; }));
    // The stream opened before the outage is still in use; the rejoined channel must feed it
    // without the reader doing anything.
    u.server->senden(JSONWert(), u.kanal->thema(), QStringLiteral("postgres_changes"), aenderung(1000, "INSERT"));
    EXPECT_EQ(warteAuf(naechste(*u.aenderungen))->typ, QStringLiteral("INSERT"));

    // Down again, back again: a reconnect now needs no clock.
    u.server.reset();
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !u.client.verbunden() && u.uhr.wartende() == 1; }));
    // Lets the first attempt fail as well, so that the client is in its 2 s pause when
    // `jetztVerbinden` is called. The clock is not moved after that.
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return u.uhr.wartende() == 1; }));
    u.server = std::make_unique<EchtzeitTestServer>(port);
    u.client.jetztVerbinden();
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_join"), 1));
    ASSERT_TRUE(
        EchtzeitTestServer::warteAuf([&] { return u.kanal->zustand() == EchtzeitKanal::Zustand::beigetreten; }));
}

// Frames that do not fit are ignored whole: a number out of range is never converted.
TEST(EchtzeitClient, RahmenDieNichtPassenWerdenIgnoriert) {
    struct Fall {
        const char* rahmen;
        bool gelesen;
    };
    // A qint64 ends near 9.2e18, so it can hold neither 1e300 nor -1e19, and converting such a
    // double is undefined behaviour in C++. The other refused frames have a fraction, a wrong type
    // in one place, a missing element, an object instead of the array, or broken JSON.
    const Fall faelle[] = {
        {R"(["1","2","realtime:k","postgres_changes",{"ids":[1000],"data":{}}])", true},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":[1e300],"data":{}}])", false},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":[-1e19],"data":{}}])", false},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":[1.5],"data":{}}])", false},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":["1000"],"data":{}}])", false},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":1000,"data":{}}])", false},
        {R"([null,null,"realtime:k","postgres_changes",{"ids":[1000],"data":"x"}])", false},
        {R"(["1","1","realtime:k","phx_reply",{"status":"ok","response":{"postgres_changes":[{"id":1e300}]}}])", false},
        {R"(["1","1","realtime:k","phx_reply",{"status":"ok","response":{"postgres_changes":[{"id":12}]}}])", true},
        {R"([1,"1","realtime:k","phx_reply",{}])", false},
        {R"([null,null,7,"phx_close",{}])", false},
        {R"([null,null,"realtime:k","phx_close",[]])", false},
        {R"([null,null,"realtime:k","phx_close"])", false},
        {R"({"topic":"realtime:k"})", false},
        {R"([null,null,"realtime:k","phx_close",{})", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EchtzeitNachricht::lesen(QString::fromUtf8(f.rahmen)).has_value(), f.gelesen) << f.rahmen;
    // The lines are picked by position: 8 is the reply with id 12 and 0 the push with id 1000. A
    // new line further up in the table shifts these numbers.
    const auto abo = EchtzeitNachricht::lesen(QString::fromUtf8(faelle[8].rahmen));
    ASSERT_EQ(abo->abos.size(), 1);
    EXPECT_EQ(abo->abos[0].id, 12);
    EXPECT_EQ(EchtzeitNachricht::lesen(QString::fromUtf8(faelle[0].rahmen))->ids, QList<qint64>{1000});

    // Through the socket: the hostile push is dropped, the connection and the channel stay.
    EchtzeitUmgebung u;
    u.abonnieren();
    // The list also holds the valid id 1000. A client that skipped only the bad number would
    // deliver this INSERT, and it would be read before the UPDATE.
    u.server->rohSenden(QStringLiteral(
        R"([null,null,"realtime:appointments-abc-12345678","postgres_changes",{"ids":[1e300,1000],"data":{"type":"INSERT"}}])"));
    u.server->senden(JSONWert(), u.kanal->thema(), QStringLiteral("postgres_changes"), aenderung(1000, "UPDATE"));
    EXPECT_EQ(warteAuf(naechste(*u.aenderungen))->typ, QStringLiteral("UPDATE"));
    EXPECT_TRUE(u.client.verbunden());
}

// A message over the size limit closes the connection instead of being held.
TEST(EchtzeitClient, ZuGrosseNachrichtTrenntDieVerbindung) {
    EchtzeitTestServer server;
    TestUhr uhr;
    ClientTransport transport{server.adresse(), QStringLiteral("pk-test"), {}, 5000ms};
    // Built by hand because `EchtzeitUmgebung` uses the default settings and this test needs a
    // small limit of 4096.
    EchtzeitClient client{transport,
                          [](Abbruch) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                          {.hoechsteNachricht = 4096},
                          uhr};
    auto kanal = client.kanal(QStringLiteral("k"));
    auto strom = kanal->aenderungen({.tabelle = QStringLiteral("appointments")});
    warteAuf(client.abonnieren(kanal));
    // The 8192 letters alone are twice the limit, whatever the rest of the frame adds.
    const QString gross =
        QStringLiteral(
            R"([null,null,"realtime:k","postgres_changes",{"ids":[1000],"data":{"type":"INSERT","record":{"x":"%1"}}}])")
            .arg(QString(8192, u'a'));
    server.rohSenden(gross);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !client.verbunden(); }));
    EXPECT_EQ(kanal->zustand(), EchtzeitKanal::Zustand::beitretend);  // and it will connect again
    // Ends the planned reconnect and lets its cancelled waits finish while the clock and the peer
    // still exist.
    client.trennen();
    EchtzeitTestServer::warteAuf([] { return false; }, 20);
}

TEST(EchtzeitClient, TokenVerlassenUndTrennen) {
    EchtzeitUmgebung u;
    u.abonnieren();
    // On a joined channel the new token goes out at once in a frame of its own, without a new
    // join.
    u.client.tokenSetzen(QStringLiteral("token-2"));
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("access_token"), 1));
    const auto t = u.server->rahmenMit(QStringLiteral("access_token"))[0];
    EXPECT_EQ(t.thema, u.kanal->thema());
    // The join ref ties the token to the join that is currently valid.
    EXPECT_EQ(t.joinRef, u.server->rahmenMit(QStringLiteral("phx_join"))[0].joinRef);
    EXPECT_EQ(t.nutzlast, JSONWert::lesen(R"({"access_token":"token-2"})"));

    u.client.entfernen(u.kanal);
    ASSERT_TRUE(u.warteAufRahmen(QStringLiteral("phx_leave"), 1));
    EXPECT_FALSE(warteAuf(naechste(*u.aenderungen)));  // the stream ended
    // Without any channel the connection is kept for another 50 s: still open after 49 s, closed
    // one second later.
    u.uhr.vorstellen(49s);
    EXPECT_TRUE(u.client.verbunden());
    u.uhr.vorstellen(1s);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !u.client.verbunden(); }));
    // 60 s are longer than any pause between attempts, so a planned reconnect would have reached
    // the peer by now.
    u.uhr.vorstellen(60s);
    EchtzeitTestServer::warteAuf([] { return false; }, 50);
    EXPECT_EQ(u.server->verbindungsAdressen().size(), 1);  // no reconnect after our own disconnect
}

namespace {

// Sends the HTTP requests of the client to the scripted server, the websocket to the peer.
class Umleitung : public QNetworkAccessManager {
public:
    explicit Umleitung(quint16 port) : m_port(port) {}

protected:
    // `QNetworkAccessManager` passes its requests through this virtual method, so one override
    // catches them all. Only the port changes; path, headers and body stay as they are. The
    // websocket does not use the manager and keeps the peer's port.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& anfrage, QIODevice* daten) override {
        QNetworkRequest r(anfrage);
        QUrl u = r.url();
        u.setPort(m_port);
        r.setUrl(u);
        return QNetworkAccessManager::createRequest(op, r, daten);
    }

private:
    quint16 m_port;
};

}  // namespace

TEST(EchtzeitClient, FolgtDerSitzungDesClients) {
    EchtzeitTestServer peer;
    TestServer http;
    TestUhr uhr;
    // Declared before the client, which gets only a pointer to it through the options, so it is
    // destroyed after the client.
    Umleitung netz(http.port());
    ClientOptionen o;
    o.adresse = peer.adresse();
    o.schluessel = QStringLiteral("pk-test");
    o.speicherSchluessel = QStringLiteral("s");
    o.netz = &netz;
    auto speicher = std::make_unique<SpeicherImArbeitsspeicher>();
    // The session has to be in the store before the client takes it over, under the same key as in
    // the options. By the test clock it is valid for another 600 s, so the join can use
    // `zugang-1`.
    warteAuf(speicher->schreiben(
        QStringLiteral("s"), sitzungsJSON(QStringLiteral("zugang-1"), QStringLiteral("r1"), uhr.jetzt().addSecs(600))));
    BackendClient client(o, std::move(speicher), uhr);

    auto kanal = client.echtzeit().kanal(QStringLiteral("notifications-u"));
    auto strom = kanal->aenderungen({.ereignis = QStringLiteral("INSERT"), .tabelle = QStringLiteral("notifications")});
    warteAuf(client.echtzeit().abonnieren(kanal));
    EXPECT_EQ(peer.rahmenMit(QStringLiteral("phx_join"))[0].nutzlast.wert(QStringLiteral("access_token")),
              JSONWert(u"zugang-1"));

    // A refresh hands the new token to the channel.
    http.erwarte({.antwort = TestAntwort::json(
                      200, sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("r2"), uhr.jetzt().addSecs(3600)))});
    warteAuf(client.auth().erneuern());
    // The frame reaches the peer only some time after the refresh has returned, hence the wait.
    ASSERT_TRUE(
        EchtzeitTestServer::warteAuf([&] { return peer.rahmenMit(QStringLiteral("access_token")).size() == 1; }));
    EXPECT_EQ(peer.rahmenMit(QStringLiteral("access_token"))[0].nutzlast,
              JSONWert::lesen(R"({"access_token":"zugang-2"})"));

    // The session ends: the connection closes and the channel's stream ends.
    http.erwarte({.antwort = TestAntwort::text(204, "")});
    warteAuf(client.auth().abmelden());
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return !client.echtzeit().verbunden(); }));
    EXPECT_FALSE(warteAuf(naechste(strom)));
    // Signing out removes the channels altogether, whereas a lost connection keeps them for the
    // next join.
    EXPECT_TRUE(client.echtzeit().kanaele().empty());
    EXPECT_EQ(http.abweichungen(), QStringList());
    client.echtzeit().trennen();
    EchtzeitTestServer::warteAuf([] { return false; }, 20);
}

TEST(EchtzeitClient, NurWssAusserLokal) {
    // The clock stands outside the block, so whatever the destroyed clients leave in the event
    // loop can still run while it exists.
    TestUhr uhr;
    {
        ClientTransport transport(QUrl(QStringLiteral("http://realtime.example.de")), QStringLiteral("pk"), {}, 5000ms);
        EchtzeitClient client(
            transport, [](Abbruch) -> QCoro::Task<QString> { co_return QStringLiteral("t"); }, {}, uhr);
        auto kanal = client.kanal(QStringLiteral("k"));
        const auto p = fehlerVon([&] { warteAuf(client.abonnieren(kanal)); });
        // The rule for http holds for the websocket as well: unencrypted only to this computer,
        // and the refusal goes straight to the subscriber.
        EXPECT_EQ(fehlerArt<TransportFehler>(p).code, QNetworkReply::ProtocolUnknownError);
        ClientTransport sicher(QUrl(QStringLiteral("https://projekt.example.de")), QStringLiteral("pk"), {}, 5000ms);
        EchtzeitClient echt(
            sicher, [](Abbruch) -> QCoro::Task<QString> { co_return QStringLiteral("t"); }, {}, uhr);
        // The websocket address is derived from the transport's: https becomes wss, and the key
        // and the protocol version go into the query.
        EXPECT_EQ(echt.adresse().toString(),
                  QStringLiteral("wss://projekt.example.de/realtime/v1/websocket?apikey=pk&vsn=2.0.0"));
    }
    ereignisseAbarbeiten();
}

TEST(EchtzeitClient, ZerstoertWaehrendDasTokenGeholtWirdBeruehrtNichts) {
    EchtzeitTestServer peer;
    TestUhr uhr;
    ClientTransport transport(peer.adresse(), QStringLiteral("pk-test"), {}, 5000ms);
    // A token source that does not know the client and answers only later.
    Versprechen<QString> token;
    auto client = std::make_unique<EchtzeitClient>(
        transport, [&](Abbruch) -> QCoro::Task<QString> { co_return co_await token.warten(); }, EchtzeitEinstellungen{},
        uhr);
    auto kanal = client->kanal(QStringLiteral("x"));
    bool abgebrochen = false, danach = false;
    AufgabenBereich bereich;
    // The subscribe gets as far as the token source and waits there, because nobody has fulfilled
    // `token` yet.
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await client->abonnieren(kanal, ab);
            danach = true;
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    });
    ereignisseAbarbeiten();
    // The order is the point of this test: the client goes first and the token arrives afterwards.
    // The late value must not resume anything that still reaches for the client.
    client.reset();
    token.erfuellen(QStringLiteral("t"));
    ereignisseAbarbeiten();
    // The subscriber hears of the client's end as a cancellation and neither hangs nor carries on
    // as if it had joined.
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(danach);
    EXPECT_TRUE(peer.verbindungsAdressen().isEmpty());
    // No wait may be left on the clock, since it would belong to a client that no longer exists.
    EXPECT_EQ(uhr.wartende(), 0);
}

// 100,000 changes nobody reads: the stream holds at most its bound, then one "load again"
// that stands for all of them; once it is taken, changes arrive one by one again.
TEST(EchtzeitClient, UngeleseneAenderungenFallenInEinNeuLadenZusammen) {
    EchtzeitUmgebung u;
    u.abonnieren();
    // The witness is a second channel on the same connection. Its stream is emptied in each round,
    // so it never reaches the bound itself.
    auto zeuge = u.client.kanal(QStringLiteral("zeuge"));
    auto zeugenStrom = zeuge->aenderungen({.tabelle = QStringLiteral("appointments")});
    warteAuf(u.client.abonnieren(zeuge));
    // Frames arrive in order: once the witness channel's change is read, the flood before it was handled.
    const auto fluten = [&](int anzahl, const char* typ) {
        for (int i = 0; i < anzahl; ++i)
            u.server->senden(JSONWert(), u.kanal->thema(), QStringLiteral("postgres_changes"), aenderung(1000, typ));
        // The peer numbers subscriptions from 1000 upwards, so the witness, which joined second,
        // has the id 1001.
        u.server->senden(JSONWert(), zeuge->thema(), QStringLiteral("postgres_changes"), aenderung(1001, "INSERT"));
        // `ASSERT_TRUE` leaves only the lambda here, which therefore must return void; the test
        // itself goes on.
        ASSERT_TRUE(warteAuf(naechste(zeugenStrom)));
    };
    fluten(100000, "UPDATE");
    const auto erste = warteAuf(naechste(*u.aenderungen));
    ASSERT_TRUE(erste);
    // The collapsed entry still names its table, so the reader knows what to load again.
    EXPECT_TRUE(erste->neuLaden);
    EXPECT_EQ(erste->tabelle, QStringLiteral("appointments"));

    fluten(1, "DELETE");
    const auto danach = warteAuf(naechste(*u.aenderungen));
    ASSERT_TRUE(danach);
    // Taking the entry has cleared the state: a single change after it arrives as itself with its
    // own type.
    EXPECT_FALSE(danach->neuLaden);
    EXPECT_EQ(danach->typ, QStringLiteral("DELETE"));

    // Up to the bound nothing collapses.
    const qsizetype grenze = EchtzeitEinstellungen{}.hoechsteUngelesene;
    // Exactly as many changes as the bound allows, and the stream is empty before: the bound is
    // inclusive, so each must come out singly and unchanged.
    fluten(static_cast<int>(grenze), "INSERT");
    for (qsizetype i = 0; i < grenze; ++i) {
        const auto a = warteAuf(naechste(*u.aenderungen));
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->neuLaden);
        EXPECT_EQ(a->typ, QStringLiteral("INSERT"));
    }
}
