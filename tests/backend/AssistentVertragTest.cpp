// The guide assistant's data source: the conversation round trip and the question stream
// against demo and live, the live request shapes and failures (refusals, missing tables,
// bodies cut off, cancellation) and the demo's canned answers.

#include "BackendUmgebung.h"
#include "StromLesen.h"

#include "assistent/AssistentRegeln.h"
#include "backend/BackendAssistent.h"
#include "demo/DemoAssistent.h"
#include "demo/DemoBestand.h"
#include "katalog/Katalog.h"
#include "kern/Text.h"

using namespace std::chrono_literals;
using Rolle = GuideNachricht::Rolle;

namespace {

// Each message gets a new random id. Two messages with the same text are therefore different, and
// comparisons go through inhalte.
GuideNachricht n(Rolle r, QString t) { return {QUuid::createUuid(), r, std::move(t)}; }
QString katalogText(const QString& key) { return Katalog::standard().assistent->text(key); }

const QUuid bueroId = QUuid::fromString(QStringLiteral("a1b2c3d4-0000-4000-8000-000000000001"));
const QByteArray gespraechId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";
const QString gespraechePfad = QStringLiteral("/rest/v1/assistant_conversations");
const QString nachrichtenPfad = QStringLiteral("/rest/v1/assistant_messages");

// The demo half of the contract. It offers the same members as LiveSeite so that the typed tests
// compile for both. The members build on each other: the stock needs the clock and the data source
// needs the stock, so their order must stay.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoAssistent daten{bestand};
    // The reset is static, so the conversations are shared by the DemoAssistent objects. Without
    // it, a test would find what an earlier one had created.
    DemoSeite() { DemoAssistent::zuruecksetzen(); }

    // Prepared server answers mean nothing to the demo, which makes its own. Both functions are
    // empty so that a shared test can call them without asking which side it runs on.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    void strom(const QList<QByteArray>&) {}
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
    Ausgang lauf(Strom<QString> strom, int hoechstens = -1) {
        return mitUhrLesen(uhr, std::move(strom), hoechstens, 10ms, 800);
    }
};

// The live half of the contract: the real data source in front of the test server. What the demo
// works out itself has to be registered here before each call.
struct LiveSeite {
    BackendUmgebung u;
    BackendAssistent daten{*u.backend};
    // With the office already set, creating a conversation needs no lookup. LiveAssistentOhneBuero
    // covers the other case.
    LiveSeite() { u.backend->organisationSetzen(bueroId); }

    // Sets only path and answer; method, query and body remain open. Tests that care about the
    // request's shape build their own TestErwartung.
    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    void strom(const QList<QByteArray>& zeilen) {
        TestErwartung e;
        e.pfad = QStringLiteral("/functions/v1/app-assistant");
        e.antwort.kopf = {{"Content-Type", "text/event-stream"}};
        // Each line travels as a piece of its own, so the reader has to cope with a stream that
        // arrives bit by bit.
        for (const QByteArray& z : zeilen) e.antwort.stuecke.append({z + "\n", 2});
        u.server.erwarte(e);
    }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Unexpected requests are reported before ergebnis is called, because ergebnis throws when
        // the call has failed and the hint would then be lost.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
    Ausgang lauf(Strom<QString> strom, int hoechstens = -1) {
        // The result is shared between this function and the reading coroutine, so it still exists
        // for the coroutine if the reading has not finished when lauf returns. With hoechstens at
        // -1 the stream is read to its end; otherwise reading stops after that many values.
        auto aus = std::make_shared<Ausgang>();
        auto l = u.laufen(lesen(std::move(strom), aus, hoechstens));
        EXPECT_TRUE(l.fertig());
        return *aus;
    }
};

// The fixture is built once per side for each typed test, so both start fresh and have to meet the
// same expectations.
template <class S>
class AssistentVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(AssistentVertrag, Seiten);

// Turns a text into the lines of an event stream, one word per chunk. "Gute Frage." gives a ping
// comment, the chunks "Gute" and " Frage.", the [DONE] line and a last chunk. The ping must be
// skipped and the last chunk must not show up, since it follows the end mark.
QList<QByteArray> zeilenVon(const QString& text) {
    QList<QByteArray> z{": ping"};
    const QStringList woerter = text.split(u' ');
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        QByteArray w = ((i ? QStringLiteral(" ") : QString()) + woerter[i]).toUtf8();
        // The word is put into JSON by hand. The backslash has to be doubled first; done later, it
        // would also double the backslashes that were added for quotes and line breaks.
        w.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
        z << stueck(w);
    }
    z << "data: [DONE]" << stueck("nie gelesen");
    return z;
}

// Reduces messages to role and text, because the ids differ between what was sent and what is read
// back.
QList<std::pair<Rolle, QString>> inhalte(const QList<GuideNachricht>& l) {
    QList<std::pair<Rolle, QString>> aus;
    for (const GuideNachricht& x : l) aus << std::pair{x.rolle, x.inhalt};
    return aus;
}

}  // namespace

TYPED_TEST(AssistentVertrag, gespraechVonAnlageBisLoeschen) {
    // The member lives in a base class that depends on the template parameter, so it is only found
    // through this.
    auto& s = this->s;
    s.antwort(gespraechePfad,
              R"({"id":")" + gespraechId +
                  R"(","status":"active","message_count":0,"created_at":"2026-12-27T00:00:00.000Z"})",
              201);
    const Gespraech g = s.ausfuehren(s.daten.gespraechAnlegen({}));
    EXPECT_FALSE(g.archiviert);
    EXPECT_EQ(g.anzahl, 0);

    const QList<GuideNachricht> neu{n(Rolle::nutzer, "Wie lege ich ein Objekt an?"),
                                    n(Rolle::assistent, "Über das **Plus**.")};
    // Saving takes two live requests: the messages are inserted first, then the conversation gets
    // its new count.
    s.antwort(nachrichtenPfad, "", 201);
    s.antwort(gespraechePfad, "", 204);
    s.ausfuehren(s.daten.nachrichtenSpeichern(g.id, neu, 2, {}));

    s.antwort(nachrichtenPfad,
              R"([{"id":"11111111-1111-4111-8111-111111111111","role":"user","content":"Wie lege ich ein Objekt an?"},
                                   {"id":"22222222-2222-4222-8222-222222222222","role":"assistant","content":"Über das **Plus**."}])");
    EXPECT_EQ(inhalte(s.ausfuehren(s.daten.nachrichten(g.id, {}))), inhalte(neu));

    s.antwort(gespraechePfad, "", 204);
    // Category and tags are passed as nullopt and thus stay as they are; only the title and the
    // archive flag change.
    s.ausfuehren(
        s.daten.gespraechAendern(g.id, QStringLiteral("Objekt anlegen"), std::nullopt, std::nullopt, true, {}));
    s.antwort(gespraechePfad,
              R"([{"id":")" + gespraechId + R"(","title":"Objekt anlegen","status":"archived","message_count":2}])");
    const QList<Gespraech> archiv = s.ausfuehren(s.daten.gespraeche(true, {}));
    // Searched by id and not by position, because the demo's archive also holds a sample
    // conversation.
    const auto treffer = std::find_if(archiv.cbegin(), archiv.cend(), [&](const Gespraech& x) { return x.id == g.id; });
    ASSERT_NE(treffer, archiv.cend());
    EXPECT_EQ(treffer->titel, "Objekt anlegen");
    EXPECT_EQ(treffer->anzahl, 2);
    EXPECT_TRUE(treffer->archiviert);

    s.antwort(gespraechePfad, "", 204);
    s.ausfuehren(s.daten.gespraechLoeschen(g.id, {}));
    // Messages of a deleted conversation read as an empty list, not as an error.
    s.antwort(nachrichtenPfad, "[]");
    EXPECT_TRUE(s.ausfuehren(s.daten.nachrichten(g.id, {})).isEmpty());
}

TYPED_TEST(AssistentVertrag, jederWertIstDieGanzeAntwortBisher) {
    auto& s = this->s;
    DemoSeite demo;
    const QList<GuideNachricht> verlauf{n(Rolle::nutzer, "Wo finde ich meine Kontakte?")};
    const GuideKontext kontext = GuideKontext::aus(QStringLiteral("/kontakte"));
    // The text comes from a demo object of its own on both sides. The demo must stream exactly
    // this answer, and the live side gets it replayed by the server.
    const QString text = demo.daten.antwort(verlauf, kontext, QStringLiteral("chat"));
    s.strom(zeilenVon(text));
    const Ausgang a = s.lauf(s.daten.assistentFragen(verlauf, kontext, QStringLiteral("chat")));
    EXPECT_EQ(a.fehler, std::nullopt);
    // One value per word, so the count is the number of blanks plus one. Each value is the whole
    // answer so far: for "Gute Frage." that is "Gute" and then "Gute Frage.". A reader of the
    // stream can replace what it shows and must not append.
    ASSERT_EQ(a.werte.size(), text.count(u' ') + 1);
    for (qsizetype i = 1; i < a.werte.size(); ++i) EXPECT_TRUE(a.werte[i].startsWith(a.werte[i - 1]));
    EXPECT_EQ(a.werte.last(), text);
}

TYPED_TEST(AssistentVertrag, angehaltenEndetOhneFehler) {
    auto& s = this->s;
    const QList<GuideNachricht> verlauf{n(Rolle::nutzer, "Hallo")};
    s.strom(zeilenVon(QStringLiteral("Gute Frage. Kurz gesagt: alles")));
    // The reader stops by itself after two values although more words follow. That is neither a
    // failure nor a cancellation.
    const Ausgang a = s.lauf(
        s.daten.assistentFragen(verlauf, GuideKontext::aus(QStringLiteral("dashboard")), QStringLiteral("chat")), 2);
    EXPECT_EQ(a.werte.size(), 2);
    EXPECT_EQ(a.fehler, std::nullopt);
    EXPECT_FALSE(a.abgebrochen);
}

// ---- live ----

namespace {
struct LiveAssistent : LiveSeite, testing::Test {
    // Only builds the expectation and does not register it, so a test can still add method,
    // headers and body.
    TestErwartung frage(const QList<std::pair<QByteArray, int>>& stuecke) {
        TestErwartung e;
        e.pfad = QStringLiteral("/functions/v1/app-assistant");
        e.antwort.kopf = {{"Content-Type", "text/event-stream"}};
        e.antwort.stuecke = stuecke;
        return e;
    }
    Ausgang fragen(int hoechstens = -1) {
        return lauf(daten.assistentFragen({n(Rolle::nutzer, "Hallo")}, GuideKontext::aus(QStringLiteral("dashboard")),
                                          QStringLiteral("chat")),
                    hoechstens);
    }
};
}  // namespace

TEST_F(LiveAssistent, frageMitKontextUndKoepfen) {
    const GuideKontext kontext =
        GuideKontext::aus(QStringLiteral("objekte"), QStringLiteral("/objekte/7"), QMap<QString, QString>{{"id", "7"}});
    // The first piece ends a line with CR LF. The second holds several lines at once: a chunk, a
    // ping without a blank after the colon, empty lines, the end mark and a chunk after it. Only
    // "Hal" and "lo" may count, which gives the values "Hal" and "Hallo".
    TestErwartung e =
        frage({{stueck("Hal") + "\r\n", 1}, {stueck("lo") + "\n:ping\n\ndata: [DONE]\n" + stueck("danach") + "\n", 1}});
    e.methode = "POST";
    // The history is sent as it stands: the empty question is not left out, and the goto marker in
    // the earlier answer is not removed.
    JSONWert::Objekt erwartet{
        {"messages",
         JSONWert::lesen(R"([{"role":"user","content":""},{"role":"assistant","content":"A [[goto:/x]]"}])")},
        {"route", JSONWert(QStringLiteral("objekte"))},
        {"pageContext", kontext.json()},
        {"intent", JSONWert(QStringLiteral("explain"))},
        {"clientNow", JSONWert(AssistentZeit::lokal(u.uhr.jetzt(), QTimeZone("Europe/Berlin")))},
        {"timeZone", JSONWert(QStringLiteral("Europe/Berlin"))}};
    e.json = JSONWert(erwartet);
    e.kopf = {{"apikey", "pk-test"},
              {"x-app-version", "1.4.0 (7)"},
              {"authorization", "Bearer zugang-1"},
              {"content-type", "application/json"}};
    u.server.erwarte(e);
    const Ausgang a = lauf(daten.assistentFragen({n(Rolle::nutzer, ""), n(Rolle::assistent, "A [[goto:/x]]")}, kontext,
                                                 QStringLiteral("explain")));
    EXPECT_EQ(a.werte, (QStringList{"Hal", "Hallo"}));
    EXPECT_EQ(a.fehler, std::nullopt);
    u.keineAbweichungen();
    // The local time goes out in whole seconds, so no decimal point may appear in it.
    EXPECT_FALSE(AssistentZeit::lokal(u.uhr.jetzt(), QTimeZone("Europe/Berlin")).contains(u'.'));
}

TEST_F(LiveAssistent, leereAntwortenUndEndeOhneDone) {
    u.server.erwarte(frage({{"data: [DONE]\n", 1}}));
    EXPECT_EQ(fragen().werte, QStringList{katalogText("leereAntwort")});
    // An answer of nothing but blanks and line breaks counts as empty. The values read so far have
    // already been passed on, so the catalogue text follows as one more value that replaces them.
    u.server.erwarte(frage({{stueck(" ") + "\n" + stueck("\\n") + "\n", 1}}));
    EXPECT_EQ(fragen().werte, (QStringList{" ", " \n", katalogText("leereAntwort")}));
    // A stream that ends properly without the end mark is complete; only a broken connection is an
    // error.
    u.server.erwarte(frage({{stueck("Ende") + "\n", 1}}));
    const Ausgang ohneDone = fragen();
    EXPECT_EQ(ohneDone.werte, QStringList{"Ende"});
    EXPECT_EQ(ohneDone.fehler, std::nullopt);
}

TEST_F(LiveAssistent, ablehnungen) {
    const auto& ki = Katalog::standard().schreibhilfe.fehler;
    struct Fall {
        int status;
        QByteArray koerper;
        RivurFehler erwartet;
    };
    // The server's own message is used when "error" is a string, even an empty one. If the body is
    // not JSON, the field is null or a number, or the body is as long as the one with 20000
    // characters, the catalogue text takes its place. 401 and 429 have fixed texts of their own.
    for (const Fall& f :
         QList<Fall>{{500, R"({"error":"Modell überlastet"})", RivurFehler::server("500", "Modell überlastet")},
                     {503, "<html>weg</html>", RivurFehler::server("503", katalogText("keineAntwort"))},
                     {400, R"({"error":""})", RivurFehler::server("400", "")},
                     {422, R"({"error":null})", RivurFehler::server("422", katalogText("keineAntwort"))},
                     {502, R"({"error":5})", RivurFehler::server("502", katalogText("keineAntwort"))},
                     {500, "{\"error\":\"" + QByteArray(20000, 'x') + "\"}",
                      RivurFehler::server("500", katalogText("keineAntwort"))},
                     {401, "{}", RivurFehler::server("401", ki.anmelden)},
                     {429, "{}", RivurFehler::server("429", ki.zuViele + ". " + ki.zuVieleText)}}) {
        TestErwartung e;
        e.antwort = TestAntwort::text(f.status, f.koerper);
        u.server.erwarte(e);
        const Ausgang a = fragen();
        EXPECT_TRUE(a.werte.isEmpty());
        EXPECT_EQ(a.fehler, f.erwartet) << f.status;
    }
}

TEST_F(LiveAssistent, abgeschnittenGibtWasKamUndDenFehler) {
    const Ausgang a = abgeschnittenLesen(
        u,
        [this] {
            // The connection ends in the middle of the second line. " Woh" has no line end yet, so
            // it must not reach the reader; the third piece is held back so long that it does not
            // arrive.
            u.server.erwarte(frage({{stueck("Helle") + "\n" + stueck(" Woh"), 1}, {stueck("nie") + "\n", testFrist}}));
        },
        [this] {
            return daten.assistentFragen({n(Rolle::nutzer, "Hallo")}, GuideKontext::aus(QStringLiteral("dashboard")),
                                         QStringLiteral("chat"));
        },
        QStringLiteral("Helle"));
    EXPECT_EQ(a.werte, QStringList{"Helle"});
    ASSERT_TRUE(a.fehler);
    // The exact kind of a network failure is left open. It only must not look like an answer from
    // the server, and it needs a text to show.
    EXPECT_NE(a.fehler->art(), RivurFehler::Art::server);
    EXPECT_FALSE(a.fehler->meldung().isEmpty());
}

TEST_F(LiveAssistent, angehaltenBrichtDieAnfrageAbOhneFehler) {
    // The second piece is held back for 3000 ms. Staying below 2500 ms shows that stopping ends
    // the request instead of waiting for the next piece.
    u.server.erwarte(frage({{stueck("Eins") + "\n", 1}, {stueck(" zwei") + "\n", 3000}}));
    QElapsedTimer z;
    z.start();
    const Ausgang a = fragen(1);
    EXPECT_EQ(a.werte, QStringList{"Eins"});
    EXPECT_EQ(a.fehler, std::nullopt);
    EXPECT_LT(z.elapsed(), 2500);
}

TEST(LiveAssistentOhneSitzung, sendetNichts) {
    // Without a session the stream reports its error through the Ausgang, while the list call
    // throws. In both cases nothing may reach the server.
    BackendUmgebung u(false);
    BackendAssistent daten{*u.backend};
    auto aus = std::make_shared<Ausgang>();
    auto l = u.laufen(lesen(
        daten.assistentFragen({}, GuideKontext::aus(QStringLiteral("dashboard")), QStringLiteral("chat")), aus, -1));
    ASSERT_TRUE(l.fertig());
    EXPECT_TRUE(aus->fehler);
    auto liste = u.laufen(daten.gespraeche(false, {}));
    ASSERT_TRUE(liste.fertig());
    EXPECT_TRUE(liste.wirft<RivurFehler>());
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST_F(LiveAssistent, gespraecheAbfrageUndFehlendeTabelle) {
    // A row with nothing but an id is enough; the other columns may be missing.
    antwort(gespraechePfad, R"([{"id":")" + gespraechId + R"("}])");
    EXPECT_EQ(ausfuehren(daten.gespraeche(false, {})).size(), 1);
    const TestAnfrage& a = u.server.anfragen().last();
    // The column list is written with blanks in the source and must be sent without them.
    EXPECT_EQ(a.queryWert("select"), QString(Gespraech::spalten).remove(u' '));
    EXPECT_EQ(a.queryWert("user_id"), "eq." + Kennung::klein(u.nutzer()));
    EXPECT_EQ(a.queryWert("status"), "eq.active");
    EXPECT_EQ(a.queryWert("order"), "last_message_at.desc.nullslast,created_at.desc.nullslast");

    // A missing table means no conversations, whether PostgREST reports it (PGRST205) or
    // PostgreSQL does (42P01). A refused permission, 42501, is a real failure and has to be
    // thrown.
    antwort(gespraechePfad, R"({"code":"PGRST205","message":"Could not find the table"})", 404);
    EXPECT_TRUE(ausfuehren(daten.gespraeche(true, {})).isEmpty());
    EXPECT_EQ(u.server.anfragen().last().queryWert("status"), "eq.archived");
    antwort(nachrichtenPfad, R"({"code":"42P01","message":"relation does not exist"})", 404);
    EXPECT_TRUE(ausfuehren(daten.nachrichten(QUuid(QString::fromLatin1(gespraechId)), {})).isEmpty());
    antwort(gespraechePfad, R"({"code":"42501","message":"permission denied"})", 403);
    EXPECT_THROW(ausfuehren(daten.gespraeche(false, {})), RivurFehler);
}

TEST_F(LiveAssistent, nachrichtenLesenUndSpeichern) {
    // The id is parsed from capital letters, yet the query below must carry it in small ones.
    const QUuid g = QUuid::fromString(QString::fromLatin1(gespraechId).toUpper());
    // The roles "system" and the empty string are unknown to the app. Such messages are kept and
    // read as the assistant's.
    antwort(nachrichtenPfad, R"([{"id":"11111111-1111-4111-8111-111111111111","role":"system","content":"x"},
                                 {"id":"22222222-2222-4222-8222-222222222222","role":"","content":"y"}])");
    const QList<GuideNachricht> gelesen = ausfuehren(daten.nachrichten(g, {}));
    ASSERT_EQ(gelesen.size(), 2);
    EXPECT_EQ(gelesen[0].rolle, Rolle::assistent);
    EXPECT_EQ(gelesen[1].rolle, Rolle::assistent);
    EXPECT_EQ(u.server.anfragen().last().queryWert("conversation_id"), "eq." + QString::fromLatin1(gespraechId));
    EXPECT_EQ(u.server.anfragen().last().queryWert("order"), "created_at.asc.nullslast");

    const qsizetype vorher = u.server.anfragen().size();
    // With no messages nothing is sent at all, not even the count of 7.
    ausfuehren(daten.nachrichtenSpeichern(g, {}, 7, {}));
    EXPECT_EQ(u.server.anfragen().size(), vorher);

    TestErwartung einfuegen;
    einfuegen.methode = "POST";
    einfuegen.pfad = nachrichtenPfad;
    // Both messages go out in a single request and without the ids they have in the app.
    einfuegen.json = JSONWert::lesen(R"([{"conversation_id":")" + gespraechId + R"(","role":"user","content":"F"},
                                        {"conversation_id":")" +
                                     gespraechId + R"(","role":"assistant","content":"A"}])");
    einfuegen.antwort = TestAntwort::json(201, "");
    u.server.erwarte(einfuegen);
    TestErwartung stand;
    stand.methode = "PATCH";
    stand.pfad = gespraechePfad;
    stand.query = QList<std::pair<QString, QString>>{{"id", "eq." + QString::fromLatin1(gespraechId)}};
    // The count is the 4 the caller passes, the total of the conversation, and not the 2 messages
    // of this call. The time is in UTC with milliseconds.
    stand.json = JSONWert(
        JSONWert::Objekt{{"last_message_at", JSONWert(u.uhr.jetzt().toUTC().toString("yyyy-MM-ddTHH:mm:ss.zzzZ"))},
                         {"message_count", JSONWert(4)}});
    stand.antwort = TestAntwort::json(204, "");
    u.server.erwarte(stand);
    ausfuehren(daten.nachrichtenSpeichern(g, {n(Rolle::nutzer, "F"), n(Rolle::assistent, "A")}, 4, {}));

    // A failed insert throws before the count is touched.
    antwort(nachrichtenPfad, R"({"code":"23503","message":"kaputt"})", 409);
    EXPECT_THROW(ausfuehren(daten.nachrichtenSpeichern(g, {n(Rolle::nutzer, "F")}, 5, {})), RivurFehler);
    EXPECT_EQ(u.server.offeneErwartungen(), 0);
    // The last request is the refused insert. Had the count been sent anyway, it would claim a
    // message that was not saved.
    EXPECT_NE(u.server.anfragen().last().methode, "PATCH");
}

TEST_F(LiveAssistent, anlegenUndAendernNurMitGegebenenWerten) {
    TestErwartung neu;
    neu.methode = "POST";
    neu.pfad = gespraechePfad;
    // A new conversation names only its user and its office; title and status are not sent.
    neu.json = JSONWert(JSONWert::Objekt{{"user_id", JSONWert(Kennung::klein(u.nutzer()))},
                                         {"organization_id", JSONWert(Kennung::klein(bueroId))}});
    neu.antwort = TestAntwort::json(201, R"({"id":")" + gespraechId + R"(","created_at":"2026-12-27T00:00:00Z"})");
    u.server.erwarte(neu);
    EXPECT_EQ(ausfuehren(daten.gespraechAnlegen({})).angelegt, "2026-12-27T00:00:00Z");
    EXPECT_EQ(u.server.anfragen().last().queryWert("select"), QString(Gespraech::spalten).remove(u' '));

    const QUuid g(QString::fromLatin1(gespraechId));
    // An unset field has to be absent from the request, because sending it as null would clear the
    // stored value. The last case sets nothing and still sends a request with an empty object.
    struct Fall {
        std::optional<QString> titel, kategorie;
        std::optional<QStringList> tags;
        std::optional<bool> archiviert;
        QByteArray erwartet;
    };
    for (const Fall& f :
         QList<Fall>{{"Neu", {}, {}, {}, R"({"title":"Neu"})"},
                     {{}, {}, {}, false, R"({"status":"active"})"},
                     {{}, {}, {}, true, R"({"status":"archived"})"},
                     {"T", "recht", QStringList{"a"}, {}, R"({"title":"T","category":"recht","tags":["a"]})"},
                     {{}, {}, {}, {}, "{}"}}) {
        TestErwartung e;
        e.methode = "PATCH";
        e.pfad = gespraechePfad;
        e.json = JSONWert::lesen(f.erwartet);
        e.antwort = TestAntwort::json(204, "");
        u.server.erwarte(e);
        ausfuehren(daten.gespraechAendern(g, f.titel, f.kategorie, f.tags, f.archiviert, {}));
    }
    antwort(gespraechePfad, "", 204);
    ausfuehren(daten.gespraechLoeschen(g, {}));
    EXPECT_EQ(u.server.anfragen().last().methode, "DELETE");
    EXPECT_EQ(u.server.anfragen().last().queryWert("id"), "eq." + QString::fromLatin1(gespraechId));
}

TEST(LiveAssistentOhneBuero, legtTrotzdemAn) {
    // No office cached and every office lookup failing: the conversation is made without one.
    BackendUmgebung u;
    BackendAssistent daten{*u.backend};
    // Only creating a conversation succeeds; each other request, and with it the search for an
    // office, fails with 500.
    u.server.setzeStandard([](const TestAnfrage& a) {
        if (a.pfad == gespraechePfad) return TestAntwort::json(201, R"({"id":")" + gespraechId + R"("})");
        return TestAntwort::json(500, R"({"code":"XX000","message":"kaputt"})");
    });
    auto lauf = u.laufen(daten.gespraechAnlegen({}));
    EXPECT_EQ(ergebnis(lauf).id, QUuid(QString::fromLatin1(gespraechId)));
    const TestAnfrage& einfuegen = u.server.anfragen().last();
    EXPECT_EQ(einfuegen.pfad, gespraechePfad);
    // Without an office the key is left out, not sent as null.
    EXPECT_EQ(einfuegen.json(), JSONWert(JSONWert::Objekt{{"user_id", JSONWert(Kennung::klein(u.nutzer()))}}));
}

TEST_F(LiveAssistent, zusammenfassungScheitertNie) {
    QList<GuideNachricht> zehn;
    for (int i = 0; i < 10; ++i) zehn << n(i % 2 ? Rolle::assistent : Rolle::nutzer, QString::number(i));
    struct Fall {
        int status;
        QByteArray antwort;
        std::optional<GespraechZusammenfassung> erwartet;
    };
    // A summary keeps at most three tags, so "d" is dropped. A null category becomes "sonstiges",
    // while an empty one stays empty. Without a title, with a null body or after a server error
    // there is no summary, but nothing is thrown: a conversation must remain usable without one.
    for (const Fall& f : QList<Fall>{
             {200, R"({"title":"T","category":"recht","tags":["a","b","c","d"]})",
              GespraechZusammenfassung{"T", "recht", QStringList{"a", "b", "c"}}},
             {200, R"({"title":"T","category":null})", GespraechZusammenfassung{"T", "sonstiges", QStringList{}}},
             {200, R"({"title":"T","category":""})", GespraechZusammenfassung{"T", "", QStringList{}}},
             {200, "null", std::nullopt},
             {200, R"({"category":"recht"})", std::nullopt},
             {500, R"({"error":"x"})", std::nullopt}}) {
        TestErwartung e;
        e.pfad = QStringLiteral("/functions/v1/assistant-summarize");
        e.antwort = TestAntwort::json(f.status, f.antwort);
        u.server.erwarte(e);
        EXPECT_EQ(ausfuehren(daten.zusammenfassen(zehn, {})), f.erwartet) << f.antwort.toStdString();
    }
    // Of the ten messages only six are sent, which keeps the request small for long conversations.
    const JSONWert gesendet = u.server.anfragen().last().json();
    EXPECT_EQ(gesendet.wert(QStringLiteral("messages"))->listenWert()->size(), 6);
    // An empty history is still sent, as an empty list, and is not cut short locally.
    antwort(QStringLiteral("/functions/v1/assistant-summarize"), "null");
    EXPECT_EQ(ausfuehren(daten.zusammenfassen({}, {})), std::nullopt);
    EXPECT_EQ(u.server.anfragen().last().json(), JSONWert::lesen(R"({"messages":[]})"));
}

// ---- demo ----

namespace {
struct DemoAssistentTest : DemoSeite, testing::Test {
    // The context is the same for each question, so differences between the answers come from the
    // wording alone.
    QString antwortAuf(const QString& frage) {
        return daten.antwort({n(Rolle::nutzer, frage)}, GuideKontext::aus(QStringLiteral("x")), "chat");
    }
};
}  // namespace

TEST_F(DemoAssistentTest, beispielGespraeche) {
    const QList<Gespraech> aktiv = ausfuehren(daten.gespraeche(false, {}));
    QStringList titel;
    for (const Gespraech& g : aktiv) titel << g.titel.value_or(QString());
    EXPECT_EQ(titel, (QStringList{"Exposé mit eigenem Logo", "Besichtigung am Donnerstag", "Energieausweis Pflicht?",
                                  "Kontakte aus Excel übernehmen"}));
    const QList<Gespraech> archiv = ausfuehren(daten.gespraeche(true, {}));
    ASSERT_EQ(archiv.size(), 1);
    EXPECT_EQ(archiv[0].titel, "Portale verbinden");
    EXPECT_EQ(ausfuehren(daten.nachrichten(aktiv[0].id, {})).size(), 2);

    const Gespraech neu = ausfuehren(daten.gespraechAnlegen({}));
    // The newest conversation comes first, ahead of the samples.
    EXPECT_EQ(ausfuehren(daten.gespraeche(false, {})).first().id, neu.id);
    // Archives the second sample. It then heads the archive, before the sample that was there
    // already, and keeps its tag because the tags were passed as nullopt.
    ausfuehren(daten.gespraechAendern(aktiv[1].id, std::nullopt, std::nullopt, std::nullopt, true, {}));
    const QList<Gespraech> archiv2 = ausfuehren(daten.gespraeche(true, {}));
    ASSERT_EQ(archiv2.size(), 2);
    EXPECT_EQ(archiv2[0].titel, "Besichtigung am Donnerstag");
    EXPECT_EQ(archiv2[0].tags, QStringList{"termin"});
}

TEST_F(DemoAssistentTest, antwortenNachStichwort) {
    const QString termin = antwortAuf(QStringLiteral("Leg mir eine Besichtigung an"));
    // The demo writes its proposed actions into the answer text. They are read back with the app's
    // own parser, so the test also covers that the format matches.
    const auto a = AssistentRegeln::lesen(termin, std::nullopt).aktionen;
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].art, AssistentAktion::Art::terminAnlegen);
    EXPECT_TRUE(a[0].titel->startsWith(QStringLiteral("Besichtigung ")));
    EXPECT_TRUE(a[0].objektID);

    // "Termin" occurs in this question and in the next one. The verb has to decide the action,
    // otherwise moving or cancelling would end up as a new appointment.
    const auto verschieben =
        AssistentRegeln::lesen(antwortAuf(QStringLiteral("Bitte den Termin verschieben")), std::nullopt).aktionen;
    ASSERT_EQ(verschieben.size(), 1);
    EXPECT_EQ(verschieben[0].art, AssistentAktion::Art::terminVerschieben);
    const auto absagen = AssistentRegeln::lesen(antwortAuf(QStringLiteral("Termin absagen")), std::nullopt).aktionen;
    ASSERT_EQ(absagen.size(), 1);
    EXPECT_EQ(absagen[0].art, AssistentAktion::Art::terminLoeschen);
    const auto anfrage = AssistentRegeln::lesen(antwortAuf(QStringLiteral("Neue Anfrage?")), std::nullopt).aktionen;
    ASSERT_EQ(anfrage.size(), 1);
    EXPECT_EQ(anfrage[0].status, "contacted");

    EXPECT_TRUE(antwortAuf(QStringLiteral("Wie geht das?")).startsWith(QStringLiteral("Gute Frage.")));
    KatalogAssistent k;
    k.seiten = {{"/objekte", "objekte", "Objekte", "Alle Objekte", {"Anlegen", "Filtern"}, {}}};
    // With "explain" and no question, the answer describes the current page from the catalogue:
    // its title, its description and its points as a list.
    EXPECT_EQ(daten.antwort({}, GuideKontext::aus(&k, QStringLiteral("/objekte"), std::nullopt, std::nullopt),
                            QStringLiteral("explain")),
              "Du bist auf **Objekte**. Alle Objekte\n\nDas Wichtigste hier:\n- Anlegen\n- Filtern");

    // The title comes from the first message of the user, so the assistant's "x" before it is
    // skipped and the question mark at the end is dropped.
    const auto z =
        DemoAssistent::zusammenfassung({n(Rolle::assistent, "x"), n(Rolle::nutzer, "Wie verbinde ich ImmoScout24?")});
    EXPECT_EQ(z, (GespraechZusammenfassung{"Wie verbinde ich ImmoScout24", "bedienung", QStringList{}}));
    EXPECT_EQ(DemoAssistent::zusammenfassung({}).title, "Gespräch");
}

namespace {
// The observer is a plain function without data of its own, so the recorded pairs need a place
// outside the test. Being static, the list outlives a test and has to be cleared before use.
std::vector<std::pair<std::string, std::string>>& verschachtelt() {
    static std::vector<std::pair<std::string, std::string>> liste;
    return liste;
}
void merken(const char* aussen, const char* innen) { verschachtelt().push_back({aussen, innen}); }
}  // namespace

TEST_F(DemoAssistentTest, sperrenNurGespraecheVorNachrichten) {
    verschachtelt().clear();
    // The observer is global. It is taken off again before the checks, so that later tests do not
    // go on recording.
    Sperrfolge::beobachter = &merken;
    const Gespraech g = ausfuehren(daten.gespraechAnlegen({}));
    ausfuehren(daten.nachrichtenSpeichern(g.id, {n(Rolle::nutzer, "F"), n(Rolle::assistent, "A")}, 2, {}));
    ausfuehren(daten.gespraechLoeschen(g.id, {}));
    daten.antwort({n(Rolle::nutzer, "Termin absagen")}, GuideKontext::aus(QStringLiteral("x")), "chat");
    Sperrfolge::beobachter = nullptr;
    // Where two locks are held at once, the one for the conversations must be the outer one and
    // the one for the messages the inner one. With a single fixed order, two threads cannot each
    // wait for the lock the other holds.
    for (const auto& [aussen, innen] : verschachtelt())
        EXPECT_EQ(std::pair(aussen, innen), std::pair(std::string("gespraeche"), std::string("guideNachrichten")));
    // Keeps the loop above from passing merely because no pair was recorded.
    EXPECT_FALSE(verschachtelt().empty());  // the seeding nests once
    EXPECT_TRUE(ausfuehren(daten.nachrichten(g.id, {})).isEmpty());
}
