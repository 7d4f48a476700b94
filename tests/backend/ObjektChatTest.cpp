// The listing chat's records and rules.

#include "BackendUmgebung.h"

#include "backend/BackendObjektChat.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjektChat.h"

#include "katalog/Katalog.h"
#include "kern/json/Dekodierfehler.h"
#include "objektchat/ObjektChat.h"

#include <QElapsedTimer>

namespace {

// The argument is spliced in right after the role, so it must be empty or begin with a comma. Id
// and role are fixed here because a message does not decode without them.
ChatNachricht nachricht(const QByteArray& rest) {
    return ChatNachricht::lesen(
        JSONWert::lesen(R"({"id":"11111111-2222-4333-8444-555555555555","role":"assistant")" + rest + "}"));
}

// The second text is a pattern that decides whether a price is a rent. Tests replace it to try a
// broken or unusual pattern. The alias lets a proposal say basement where the listing's key is
// hasBasement.
KatalogChat chatBlock(QStringList schluessel, QString miete = QStringLiteral("miete|rent")) {
    KatalogChat c;
    c.schluessel = std::move(schluessel);
    c.miete = std::move(miete);
    c.alias = {{QStringLiteral("basement"), QStringLiteral("hasBasement")}};
    return c;
}

}  // namespace

TEST(ChatNachricht, nachsichtigBisAufIdUndRolle) {
    const ChatNachricht leer = nachricht("");
    EXPECT_EQ(leer.content, "");
    EXPECT_EQ(leer.createdAt, "");
    EXPECT_EQ(leer.mode, std::nullopt);
    EXPECT_EQ(leer.patchDecision, ChatEntscheidung::pending);
    EXPECT_FALSE(leer.vomNutzer());
    // Modes are matched exactly: "Ask" with a capital is unknown and reads as no mode, without
    // failing the message.
    EXPECT_EQ(nachricht(R"(,"mode":"Ask","patch_decision":"done")").mode, std::nullopt);
    EXPECT_EQ(nachricht(R"(,"mode":"audit","patch_decision":"partial")").mode, ChatModus::audit);
    EXPECT_EQ(nachricht(R"(,"patch_decision":null)").patchDecision, ChatEntscheidung::pending);
    // A proposal that is not an object is dropped and the message survives, while an empty object
    // counts as a proposal without fields.
    EXPECT_EQ(nachricht(R"(,"proposed_patch":"text")").proposedPatch, std::nullopt);
    const auto leerVorschlag = nachricht(R"(,"proposed_patch":{})").proposedPatch;
    ASSERT_TRUE(leerVorschlag);
    EXPECT_TRUE(leerVorschlag->fields.schluessel().isEmpty());
    // The two absent parts differ: explanations stay unset, but the missing fields become an empty
    // list.
    EXPECT_EQ(leerVorschlag->explanations, std::nullopt);
    EXPECT_EQ(leerVorschlag->missingFields, QList<ChatFehlendesFeld>{});
    // An unfamiliar role is accepted, yet "User" does not count as the user because the comparison
    // respects case.
    EXPECT_FALSE(ChatNachricht::lesen(JSONWert::lesen(R"({"id":"11111111-2222-4333-8444-555555555555","role":"User"})"))
                     .vomNutzer());
    // The id is where leniency ends: both a missing one and one that is no UUID throw.
    EXPECT_THROW(ChatNachricht::lesen(JSONWert::lesen(R"({"role":"user"})")), Dekodierfehler);
    EXPECT_THROW(ChatNachricht::lesen(JSONWert::lesen(R"({"id":"x","role":"user"})")), Dekodierfehler);
    EXPECT_NE(nachricht(R"(,"patch_decision":"applied")"), nachricht(R"(,"patch_decision":"rejected")"));
}

TEST(ChatVorschlag, fehlendeFelderNachsichtig) {
    // Five entries go in and three come out: the one with an empty field name and the bare text
    // are skipped. For yearBuilt the severity 3 falls back to "nice" and the hint true is ignored.
    const auto v = ChatVorschlag::aus(JSONWert::lesen(
        R"({"fields":{"price_amount":25000},"explanations":{"a":1},
            "missingFields":[{"field":""},{"field":"yearBuilt","severity":3,"hint":true},"text",
                             {"field":"energyCertType","severity":"must","options":["a",2,"b"],"inputType":"enum"},
                             {"field":"x","options":"a"}]})"));
    ASSERT_TRUE(v);
    // One value that is not a text is enough to discard the explanations as a whole.
    EXPECT_EQ(v->explanations, std::nullopt);
    ASSERT_EQ(v->missingFields->size(), 3);
    EXPECT_EQ(v->missingFields->at(0), (ChatFehlendesFeld{"yearBuilt", "nice", {}, {}, {}, {}}));
    // Inside an options list just the wrong entry goes: ["a",2,"b"] becomes a, b. Options that are
    // not a list at all become unset, as the next check shows.
    EXPECT_EQ(v->missingFields->at(1).options, (QStringList{"a", "b"}));
    EXPECT_EQ(v->missingFields->at(2).options, std::nullopt);
    // Writing and reading again must give an equal value, otherwise a stored proposal would change
    // on its way.
    EXPECT_EQ(ChatVorschlag::aus(v->json()), v);
    EXPECT_EQ(ChatFehlendesFeld::lesen(v->missingFields->at(1).json()), v->missingFields->at(1));
}

TEST(ChatRegeln, uebernahme) {
    // price_amount is no key of the listing itself. It becomes coldRent or purchasePrice,
    // depending on whether the deal type matches the block's pattern.
    const JSONWert::Objekt preis{{QStringLiteral("price_amount"), JSONWert(25000)}};
    const KatalogChat miete =
        chatBlock({QStringLiteral("coldRent"), QStringLiteral("purchasePrice"), QStringLiteral("hasBasement")});
    // The pattern is written in lower case and still matches "MIETE".
    EXPECT_EQ(ChatRegeln::uebernahme(preis, QStringLiteral("MIETE"), &miete).patch,
              (JSONWert::Objekt{{"coldRent", JSONWert(25000)}}));
    EXPECT_EQ(ChatRegeln::uebernahme(preis, QStringLiteral("kauf"), &miete).patch,
              (JSONWert::Objekt{{"purchasePrice", JSONWert(25000)}}));
    // The open bracket makes the pattern invalid. It then matches nothing, so the price lands in
    // purchasePrice even though the deal type says miete.
    const KatalogChat kaputt =
        chatBlock({QStringLiteral("coldRent"), QStringLiteral("purchasePrice")}, QStringLiteral("(miete"));
    EXPECT_EQ(ChatRegeln::uebernahme(preis, QStringLiteral("miete"), &kaputt).patch.schluessel(),
              QStringList{"purchasePrice"});
    // A missing deal type still takes part in the match: with the pattern "undef" the price goes
    // to coldRent.
    const KatalogChat undefiniert = chatBlock({QStringLiteral("coldRent")}, QStringLiteral("undef"));
    EXPECT_EQ(ChatRegeln::uebernahme(preis, std::nullopt, &undefiniert).patch.schluessel(), QStringList{"coldRent"});

    // Both entries aim at coldRent. The value from price_amount wins, so the result holds 1 and
    // not 2.
    const JSONWert::Objekt beide{{QStringLiteral("price_amount"), JSONWert(1)},
                                 {QStringLiteral("coldRent"), JSONWert(2)}};
    EXPECT_EQ(ChatRegeln::uebernahme(beide, QStringLiteral("miete"), &miete).patch,
              (JSONWert::Objekt{{"coldRent", JSONWert(1)}}));

    // basement passes through its alias. The other two are not among the block's keys and are
    // reported as dropped, in sorted order instead of the order written here.
    const JSONWert::Objekt fremd{{QStringLiteral("zeta"), JSONWert(1)},
                                 {QStringLiteral("Alpha"), JSONWert(2)},
                                 {QStringLiteral("basement"), JSONWert(true)}};
    const auto u = ChatRegeln::uebernahme(fremd, QStringLiteral("kauf"), &miete);
    EXPECT_EQ(u.patch, (JSONWert::Objekt{{"hasBasement", JSONWert(true)}}));
    EXPECT_EQ(u.verworfen, (QStringList{"Alpha", "zeta"}));
    // Without a catalogue block no key is allowed, so even basement is dropped and the count is 3.
    const auto ohneBlock = ChatRegeln::uebernahme(fremd, std::nullopt, nullptr);
    EXPECT_TRUE(ohneBlock.patch.schluessel().isEmpty());
    EXPECT_EQ(ohneBlock.verworfen.size(), 3);
    // Naming a key twice for removal has no further effect.
    EXPECT_EQ(ChatRegeln::ohne(fremd, {QStringLiteral("zeta"), QStringLiteral("zeta")}).schluessel(),
              (QStringList{"Alpha", "basement"}));
}

TEST(ChatRegeln, entscheidungUndWertText) {
    using E = ChatEntscheidung;
    // The first list is measured against the second: if each of its keys is found there, the
    // decision is applied. An empty first list therefore counts as applied.
    EXPECT_EQ(ChatRegeln::entscheidung({}, {}), E::applied);
    EXPECT_EQ(ChatRegeln::entscheidung({"a", "b"}, {"a"}), E::partial);
    // Duplicates do not count twice, and keys that appear just in the second list are ignored.
    // That is why a, b against a, x is partial although both lists have two entries.
    EXPECT_EQ(ChatRegeln::entscheidung({"a", "a"}, {"a"}), E::applied);
    EXPECT_EQ(ChatRegeln::entscheidung({"a"}, {"a", "x"}), E::applied);
    EXPECT_EQ(ChatRegeln::entscheidung({"a", "b"}, {"a", "x"}), E::partial);

    // Numbers get a decimal comma, and negative zero loses its sign. Lists and objects are
    // formatted by the same rules inside, so the null under b shows as a dash, and object keys
    // come out sorted: b, a becomes a, b.
    const QList<std::pair<QByteArray, QString>> faelle{{"25000", "25000"}, {"2.5", "2,5"},
                                                       {"-0", "0"},        {"1e20", "1e+20"},
                                                       {"true", "ja"},     {"false", "nein"},
                                                       {"null", "–"},      {R"(["Keller",true])", "Keller, ja"},
                                                       {"[]", ""},         {R"({"b":null,"a":1})", "a: 1, b: –"},
                                                       {"{}", ""},         {R"("text")", "text"}};
    for (const auto& [json, text] : faelle)
        EXPECT_EQ(ChatRegeln::wertText(JSONWert::lesen(json)), text) << json.toStdString();
}

// ---- the protocol on both sides ----

using namespace std::chrono_literals;

namespace {

const QString zeilenPfad = QStringLiteral("/rest/v1/listing_chat_messages");

// Offers the same functions as the live side, so one test body fits both. The scripting functions
// do nothing here because the demo makes its own answers. The store is built on the clock and the
// chat on the store, which fixes the member order.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoObjektChat daten{bestand};

    void antwort(const QString&, const QByteArray&) {}
    void sonst(const QByteArray&) {}
    void nachSenden() {}

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        // The task runs against the same clock the store was built with. With another clock, waits
        // inside the store would not move on.
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The counterpart that talks to the scripted server. The environment is declared first because the
// chat is built from its backend.
struct LiveSeite {
    BackendUmgebung u;
    BackendObjektChat daten{*u.backend};

    // Queues an answer for one path, so it has to be called before the task that sends the
    // request.
    void antwort(const QString& pfad, const QByteArray& koerper) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(200, koerper);
        u.server.erwarte(e);
    }
    // Answers the background completeness check and the audit row, in whatever order they come.
    void sonst(const QByteArray& koerper) {
        // The body is captured by value, since the server calls the function long after this one
        // has returned.
        u.server.setzeStandard([koerper](const TestAnfrage&) { return TestAntwort::json(200, koerper); });
    }
    // The background completeness check has arrived, so it takes no answer meant for later.
    void nachSenden() {
        const auto angekommen = [&] {
            for (const TestAnfrage& a : u.server.anfragen())
                if (a.pfad.endsWith(QStringLiteral("check-listing-completeness"))) return true;
            return false;
        };
        // Bounded only as a safety net: a loaded machine or a sanitizer build may take a while.
        QElapsedTimer seit;
        // The send has already returned, so nothing else drives the pending request. Processing
        // events here is what lets it reach the server.
        seit.start();
        while (!angekommen() && seit.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The loop also ends when the time is up, without a word. This check turns that into a
        // failure.
        EXPECT_TRUE(angekommen());
    }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        return ergebnis(lauf);
    }
};

// The suite runs once for each side, and each test gets a new instance, so no state carries over
// through s.
template <class S>
class ObjektChatVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(ObjektChatVertrag, Seiten);

}  // namespace

TYPED_TEST(ObjektChatVertrag, sendenUndVerlauf) {
    // The base class depends on the type parameter, so the member is not found without this->.
    auto& s = this->s;
    const QUuid objekt = QUuid::createUuid();
    // The live side reads this empty list from the script. On the demo side the list is empty
    // because the listing id is new.
    s.antwort(zeilenPfad, "[]");
    EXPECT_TRUE(s.ausfuehren(s.daten.verlauf(objekt, {})).isEmpty());

    // A null messageId is a valid answer to a send; a number is refused, as a later test shows.
    s.antwort(QStringLiteral("/functions/v1/listing-chat"), R"({"messageId":null})");
    s.sonst("{}");
    s.ausfuehren(s.daten.senden(objekt, ChatModus::ask, QStringLiteral("Wie viele Zimmer?"), std::nullopt, {}));
    s.nachSenden();
    // The demo's own text serves as the expected answer, and the live server is scripted to return
    // it. Both sides then pass the same checks. It is pasted into JSON unescaped, so it must not
    // contain quotes or line breaks.
    const ChatNachricht antwort = DemoObjektChat::antwort(ChatModus::ask, QDateTime::currentDateTimeUtc());
    s.antwort(
        zeilenPfad,
        R"([{"id":"11111111-2222-4333-8444-555555555555","role":"user","content":"Wie viele Zimmer?","mode":"ask"},
                             {"id":"11111111-2222-4333-8444-555555555556","role":"assistant","content":")" +
            antwort.content.toUtf8() + R"(","mode":"ask"}])");
    const QList<ChatNachricht> l = s.ausfuehren(s.daten.verlauf(objekt, {}));
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].vomNutzer());
    EXPECT_EQ(l[0].content, "Wie viele Zimmer?");
    EXPECT_EQ(l[1].content, antwort.content);
    EXPECT_EQ(l[1].mode, ChatModus::ask);
}

TYPED_TEST(ObjektChatVertrag, entscheidungOhneNachrichtIstKeinFehler) {
    auto& s = this->s;
    // For the live side an empty list means the update matched no row. Running the task must still
    // not throw.
    s.sonst("[]");
    s.ausfuehren(s.daten.entscheiden(QUuid::createUuid(), QUuid::createUuid(), ChatModus::extend,
                                     ChatEntscheidung::rejected, {}, {}, {QStringLiteral("a")}, {}));
}

TEST(ObjektChatLive, anfragenUndEntscheidung) {
    LiveSeite s;
    // Written with braces and capitals on purpose: the requests below must carry the id in lower
    // case without braces.
    const QUuid objekt = QUuid::fromString(QStringLiteral("{6F1C2A3B-0000-4000-8000-00000000ABCD}"));
    TestErwartung verlauf;
    verlauf.pfad = zeilenPfad;
    verlauf.query = QList<std::pair<QString, QString>>{
        {"select",
         "id,role,content,mode,proposed_patch,patch_decision,patch_decided_at,patch_decided_fields,created_at"},
        {"listing_id", "eq.6f1c2a3b-0000-4000-8000-00000000abcd"},
        {"order", "created_at.asc"},
        {"limit", "200"}};
    // The row's id is no UUID. Here the failed decoding reaches the caller as a RivurFehler, and
    // one bad row fails the whole history.
    verlauf.antwort = TestAntwort::json(200, R"([{"id":"x","role":"user"}])");
    s.u.server.erwarte(verlauf);
    auto kaputt = s.u.laufen(s.daten.verlauf(objekt, {}));
    EXPECT_THROW(ergebnis(kaputt), RivurFehler);

    TestErwartung senden;
    // The three bytes 00 01 02 become the four base64 characters AAEC. The message stays in the
    // body as an empty text when there is just a recording.
    senden.json = JSONWert::lesen(R"({"listingId":"6f1c2a3b-0000-4000-8000-00000000abcd","mode":"extend","message":"",
                                      "audioBase64":"AAEC","audioMime":"audio/mp4"})");
    senden.antwort = TestAntwort::json(200, R"({"messageId":"m1"})");
    s.u.server.erwarte(senden);
    TestErwartung pruefen;
    pruefen.pfad = QStringLiteral("/functions/v1/check-listing-completeness");
    pruefen.json = JSONWert::lesen(R"({"listing_id":"6f1c2a3b-0000-4000-8000-00000000abcd"})");
    // The check fails with a 500 and the send still succeeds, so a failed check does not reach the
    // caller.
    pruefen.antwort = TestAntwort::json(500, "{}");
    // Both answers must be queued before the send, because the check follows it in the background.
    s.u.server.erwarte(pruefen);
    // The length is given explicitly: the first byte is zero, and without it the array would end
    // there and be empty.
    s.ausfuehren(s.daten.senden(objekt, ChatModus::extend, QString(),
                                ChatAufnahme{QByteArray("\x00\x01\x02", 3), "audio/mp4"}, {}));
    // The completeness check runs on after the send has returned.
    QTRY_COMPARE(s.u.server.anfragen().size(), 3);

    TestErwartung falsch;
    falsch.antwort = TestAntwort::json(200, R"({"messageId":5})");
    s.u.server.erwarte(falsch);
    auto f = s.u.laufen(s.daten.senden(objekt, ChatModus::ask, QStringLiteral("x"), std::nullopt, {}));
    EXPECT_THROW(ergebnis(f), RivurFehler);

    TestErwartung zeile;
    zeile.methode = "PATCH";
    zeile.pfad = zeilenPfad;
    zeile.antwort = TestAntwort::json(200, "[]");
    // The row is updated first and the audit event follows, so the answers are queued in that
    // order.
    s.u.server.erwarte(zeile);
    TestErwartung audit;
    audit.methode = "POST";
    audit.pfad = QStringLiteral("/rest/v1/audit_events");
    audit.antwort = TestAntwort::json(201, "");
    s.u.server.erwarte(audit);
    const QUuid nachricht = QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
    s.ausfuehren(s.daten.entscheiden(objekt, nachricht, std::nullopt, ChatEntscheidung::rejected, {{"a", JSONWert(1)}},
                                     {}, {QStringLiteral("a"), QStringLiteral("b")}, {}));
    s.u.keineAbweichungen();
    const auto& anfragen = s.u.server.anfragen();
    ASSERT_GE(anfragen.size(), 6);
    // Counted from the end, the update is second to last and the audit event last. A further
    // request after the decision would shift both.
    const JSONWert gesetzt = anfragen[anfragen.size() - 2].json();
    // A rejection writes the decision and its time. The decided fields stay out of the update,
    // although a field was passed in.
    EXPECT_EQ(gesetzt.objektWert()->schluessel(), (QStringList{"patch_decided_at", "patch_decision"}));
    const JSONWert meta = *anfragen.back().json().objektWert()->wert(QStringLiteral("metadata"));
    // The mode that was not given appears as an explicit null, and the empty applied fields as an
    // empty object, so the audit row keeps its full shape.
    EXPECT_EQ(meta,
              JSONWert::lesen(R"({"messageId":"11111111-2222-4333-8444-555555555555","mode":null,"decision":"rejected",
                                        "appliedFields":{},"rejectedFields":["a","b"],"source":"chat"})"));
}

TEST(DemoObjektChatTest, beispielUndAblauf) {
    DemoSeite s;
    // The chat store is reached through a static function and outlives a single test. Clearing it
    // keeps conversations of earlier tests out.
    DemoObjektChat::chatSpeicher().setzen({});
    const Objekt erstesObjekt = s.bestand.objekte.kopie().first();
    const QUuid erstes = erstesObjekt.id();
    const QList<ChatNachricht> start = s.ausfuehren(s.daten.verlauf(erstes, {}));
    ASSERT_EQ(start.size(), 2);
    // A second load must return equal messages, so the sample conversation keeps its ids and
    // times.
    EXPECT_EQ(s.ausfuehren(s.daten.verlauf(erstes, {})), start);
    // Both optionals are read right below, so the test has to stop here if one is empty.
    ASSERT_TRUE(start[1].proposedPatch && start[1].proposedPatch->missingFields);
    // The seeded conversation names as missing only what the listing lacks (it answers from the
    // same facts): a field the listing has is left out.
    for (const ChatFehlendesFeld& f : *start[1].proposedPatch->missingFields)
        EXPECT_FALSE(erstesObjekt.feldWert(f.field)) << f.field.toStdString();
    // This count depends on which facts the first demo listing carries. It changes when that
    // listing gains or loses one of them.
    EXPECT_EQ(start[1].proposedPatch->missingFields->size(), 2);
    Objekt mitHeizung = Objekt::leer(QUuid::createUuid());
    mitHeizung.formular = JSONWert::lesen(R"({"heatingYear":2015,"energyBuildingType":" "})").alsObjekt();
    // The list of missing fields is copied within this statement, before the temporary
    // conversation is destroyed.
    const auto nurGebaeude =
        *DemoObjektChat::beispiel(QDateTime::currentDateTimeUtc(), &mitHeizung)[1].proposedPatch->missingFields;
    ASSERT_EQ(nurGebaeude.size(), 1);
    EXPECT_EQ(nurGebaeude[0].field, QStringLiteral("energyBuildingType")) << "a blank text is no value";
    // An audit of a listing that has everything names nothing.
    Objekt voll = Objekt::leer(QUuid::createUuid());
    // With these four fields filled in, the audit finds no gap.
    voll.formular =
        JSONWert::lesen(
            R"({"energyCertType":"demand","energyBuildingType":"residential","heatingYear":2015,"utilityCosts":250})")
            .alsObjekt();
    const ChatNachricht pruefung = DemoObjektChat::antwort(ChatModus::audit, QDateTime::currentDateTimeUtc(), &voll);
    // Either no proposal or a proposal without a list of missing fields is accepted.
    EXPECT_FALSE(pruefung.proposedPatch && pruefung.proposedPatch->missingFields);
    EXPECT_EQ(pruefung.content, QStringLiteral("Für die Portale fehlt nichts mehr."));

    const QUuid anderes = QUuid::createUuid();
    // Text and recording are sent together. The transcript of the recording becomes the content
    // and the typed text is not shown.
    s.ausfuehren(
        s.daten.senden(anderes, ChatModus::audit, QStringLiteral("getippt"), ChatAufnahme{"x", "audio/mp4"}, {}));
    const QList<ChatNachricht> l = s.ausfuehren(s.daten.verlauf(anderes, {}));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].content, DemoObjektChat::abschrift);
    // The question must be strictly older than the answer; equal times would leave their order
    // open.
    EXPECT_LT(l[0].createdAt, l[1].createdAt);

    // The same message is decided twice, first in part and then rejected. The later decision
    // replaces the earlier one, but its empty fields do not erase those already stored.
    const JSONWert::Objekt teil{{"hasBasement", JSONWert(true)}};
    s.ausfuehren(
        s.daten.entscheiden(erstes, start[1].id, ChatModus::extend, ChatEntscheidung::partial, teil, teil, {}, {}));
    s.ausfuehren(
        s.daten.entscheiden(erstes, start[1].id, ChatModus::extend, ChatEntscheidung::rejected, {}, {}, {}, {}));
    // This message id belongs to the first listing. Under the other listing it matches nothing, so
    // that conversation stays pending.
    s.ausfuehren(
        s.daten.entscheiden(anderes, start[1].id, ChatModus::extend, ChatEntscheidung::applied, {}, {}, {}, {}));
    const ChatNachricht n = s.ausfuehren(s.daten.verlauf(erstes, {}))[1];
    EXPECT_EQ(n.patchDecision, ChatEntscheidung::rejected);
    EXPECT_EQ(n.patchDecidedFields, teil);
    EXPECT_EQ(s.ausfuehren(s.daten.verlauf(anderes, {}))[1].patchDecision, ChatEntscheidung::pending);
}

// A question is answered from the listing's own facts; what it lacks is not made up.
TEST(DemoObjektChatTest, frageAusDenAngabenDesObjekts) {
    struct Fall {
        const char* felder;
        QString antwort;
    };
    // The number 3 given as text is read as a number, while "viele" is treated as missing. When
    // rooms and area are known, a missing year gets its own sentence; missing rooms or area are
    // left out silently. With none of the three known, the answer lists them all.
    const QList<Fall> faelle = {
        {R"({"rooms":3.5,"livingArea":96})",
         "Laut den Angaben hat das Objekt 3,5 Zimmer auf 96 m². Ein Baujahr steht noch nicht in den Angaben. Frag "
         "gern weiter."},
        {R"({"rooms":"3","livingArea":92,"yearBuilt":1998})",
         "Laut den Angaben hat das Objekt 3 Zimmer auf 92 m², Baujahr 1998. Frag gern weiter."},
        {R"({"livingArea":71.25,"yearBuilt":1964})",
         "Laut den Angaben hat das Objekt 71,25 m² Wohnfläche, Baujahr 1964. Frag gern weiter."},
        {R"({"yearBuilt":2021,"rooms":"viele"})", "Laut den Angaben ist das Objekt von 2021. Frag gern weiter."},
        {R"({})", "In den Angaben stehen noch keine Zimmer, keine Wohnfläche und kein Baujahr. Frag gern weiter."},
    };
    for (const Fall& f : faelle) {
        Objekt o = Objekt::leer(QUuid::createUuid());
        o.formular = JSONWert::lesen(f.felder).alsObjekt();
        EXPECT_EQ(DemoObjektChat::frageAntwort(&o), f.antwort) << f.felder;
    }
    // No listing gives the same answer as one without facts. This relies on the empty case staying
    // last in the table.
    EXPECT_EQ(DemoObjektChat::frageAntwort(nullptr), faelle.last().antwort);

    // Sent on a stored listing, the answer reads that listing.
    DemoSeite s;
    const Objekt erstes = s.bestand.objekte.kopie().first();
    s.ausfuehren(s.daten.senden(erstes.id(), ChatModus::ask, QStringLiteral("Wie groß?"), std::nullopt, {}));
    const QList<ChatNachricht> l = s.ausfuehren(s.daten.verlauf(erstes.id(), {}));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last().content, DemoObjektChat::frageAntwort(&erstes));
    const auto zimmer = erstes.feldWert(QStringLiteral("rooms"));
    ASSERT_TRUE(zimmer && zimmer->alsZahl());
    // The equality above would also hold if both texts lacked the facts. This looks for the room
    // count itself, in German notation, so 3.5 has to appear as "3,5 Zimmer".
    EXPECT_TRUE(l.last().content.contains(
        QLocale(QLocale::German).toString(*zimmer->alsZahl(), 'f', QLocale::FloatingPointShortest) +
        QStringLiteral(" Zimmer")));
}
