/*
 * Tests the backend core against a test server: choosing the user's office, changing preferences,
 * and uploading files. The office comes from memberships, profile and preferences, is remembered
 * after an online read, and is read from the stored copy when offline. Preference changes read the
 * row, edit it and write it back, so they have to run one after another. Uploads check the path
 * first, then obtain a session within a time limit, and treat a file that already exists as
 * success.
 */
#include "BackendUmgebung.h"

#include "backend/client/ClientFehler.h"

using namespace std::chrono_literals;

namespace {

const QString A = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString B = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
const QString C = QStringLiteral("cccccccc-0000-4000-8000-000000000003");

// Answers of the three tables of the office choice.
struct Tabellen {
    // Listed as the server would return them, oldest first, so the first entry is the fallback
    // choice.
    QStringList mitglieder;
    std::optional<QString> profil;
    QByteArray einstellungen = "[]";  // the rows of user_preferences; empty: the read fails
    bool mitgliederScheitern = false;

    void anwenden(TestServer& server) const {
        // Copied into the handler because it runs later, when a temporary Tabellen such as the one
        // in AnfragenUndZwischenspeicher no longer exists.
        const Tabellen t = *this;
        server.setzeStandard([t](const TestAnfrage& a) {
            if (a.pfad == u"/rest/v1/org_members") {
                if (t.mitgliederScheitern) return TestAntwort::json(403, R"({"code":"42501","message":"verboten"})");
                QByteArray b = "[";
                // The text starts with "[", so a size above 1 means that a row is already there
                // and a comma is needed. Two members give [{...},{...}].
                for (const QString& m : t.mitglieder)
                    b += (b.size() > 1 ? "," : "") + QByteArray(R"({"organization_id":")") + m.toLatin1() + "\"}";
                return TestAntwort::json(200, b + "]");
            }
            if (a.pfad == u"/rest/v1/broker_profiles")
                return TestAntwort::json(
                    200, t.profil ? R"([{"organization_id":")" + t.profil->toLatin1() + "\"}]" : QByteArray("[]"));
            if (a.pfad == u"/rest/v1/user_preferences") {
                if (t.einstellungen.isEmpty()) return TestAntwort::json(500, R"({"code":"XX000","message":"kaputt"})");
                return TestAntwort::json(200, t.einstellungen);
            }
            // A query to a table not listed above fails instead of passing unnoticed.
            return TestAntwort::json(404, "{}");
        });
    }
};

// The value is inserted as raw JSON, so callers bring their own quotes. That is how 42 can stand
// there as a number.
QByteArray bevorzugt(const QByteArray& wert) { return R"([{"preferences":{"active_organization_id":)" + wert + "}}]"; }

// A new environment for each choice, so an office remembered from one case can't decide the next.
std::optional<QUuid> waehlen(const Tabellen& t) {
    BackendUmgebung u;
    t.anwenden(u.server);
    return warteAuf(u.backend->bueroWaehlen(u.nutzer(), Abbruch()));
}

}  // namespace

TEST(Buero, Reihenfolge) {
    struct Fall {
        Tabellen t;
        std::optional<QString> ergebnis;
        const char* name;
    };
    // The preference wins if it is a membership, then the profile office under the same condition,
    // then the oldest membership. Without memberships the profile office is taken as it is. In the
    // third row both preference and profile name C, which is not in {A, B}, so A is chosen.
    // Unusable or unreadable preferences count as none.
    const QList<Fall> faelle = {
        {{{A, B}, C, bevorzugt("\"" + B.toLatin1() + "\"")}, B, "preference that is a membership"},
        {{{A, B}, B, bevorzugt("\"" + C.toLatin1() + "\"")}, B, "stale preference: the profile office"},
        {{{A, B}, C, bevorzugt("\"" + C.toLatin1() + "\"")}, A, "profile not a membership: the oldest"},
        {{{}, C, "[]"}, C, "no memberships: the profile"},
        {{{}, std::nullopt, "[]"}, std::nullopt, "neither"},
        {{{A, B}, std::nullopt, bevorzugt("42")}, A, "a number is ignored"},
        {{{A, B}, std::nullopt, bevorzugt("\"keine-uuid\"")}, A, "not a UUID"},
        {{{A, B}, B, ""}, B, "failed preferences read"},
        {{{A, B}, std::nullopt, R"([{"preferences":null}])"}, A, "null preferences"},
    };
    for (const Fall& f : faelle) {
        const auto id = waehlen(f.t);
        EXPECT_EQ(id, f.ergebnis ? std::optional<QUuid>(QUuid(*f.ergebnis)) : std::nullopt) << f.name;
    }
}

TEST(Buero, AnfragenUndZwischenspeicher) {
    BackendUmgebung u;
    Tabellen{{A, B}, std::nullopt, "[]"}.anwenden(u.server);
    EXPECT_EQ(warteAuf(u.backend->organisationsID(Abbruch())), QUuid(A));
    const int anfragen = static_cast<int>(u.server.anfragen().size());
    // Must stop the test on failure, because the lines below index into the list of requests.
    ASSERT_EQ(anfragen, 3);
    const TestAnfrage& m = u.server.anfragen().at(0);
    // QUuid writes lower case, while the query is expected to carry the id in upper case and
    // without braces.
    EXPECT_EQ(m.queryWert(QStringLiteral("user_id")),
              QStringLiteral("eq.") + u.nutzer().toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(m.queryWert(QStringLiteral("status")), QStringLiteral("eq.active"));
    // The choice of the oldest membership rests on this order. Rows without a date come last, so
    // they can't pass for the oldest.
    EXPECT_EQ(m.queryWert(QStringLiteral("order")), QStringLiteral("created_at.asc.nullslast"));
    EXPECT_EQ(u.server.anfragen().at(1).queryWert(QStringLiteral("limit")), QStringLiteral("1"));
    // Cached: no further requests.
    EXPECT_EQ(warteAuf(u.backend->organisationsID(Abbruch())), QUuid(A));
    EXPECT_EQ(u.server.anfragen().size(), anfragen);
    // Stored for the account as {"id"}.
    EXPECT_EQ(JSONWert::lesen(u.ablage().lesen(QStringLiteral("organisation"), u.nutzer())->daten),
              JSONWert::lesen(R"({"id":")" + A.toLatin1() + "\"}"));
}

TEST(Buero, OfflineGelesenWirdNichtGemerkt) {
    BackendUmgebung u;
    // Puts a copy on disk beforehand, naming B, the only source left once the device is offline.
    u.ablage().ablegen(R"({"id":")" + B.toLatin1() + "\"}", QStringLiteral("organisation"), u.nutzer(), 0);
    *u.offline = true;
    EXPECT_EQ(warteAuf(u.backend->organisationsID(Abbruch())), QUuid(B));
    // An office read from disk is not remembered, or the next online call would trust it instead
    // of asking the server.
    EXPECT_FALSE(u.backend->gemerkteOrganisation());
    EXPECT_TRUE(u.server.anfragen().isEmpty());
    // Online again, a refused membership query is thrown although a copy exists.
    *u.offline = false;
    Tabellen t;
    t.mitgliederScheitern = true;
    t.anwenden(u.server);
    // A refusal must not be hidden behind the stored copy: it means that access is gone, not that
    // the network is. Everything is caught because Backend::fehler does the translation into a
    // RivurFehler.
    try {
        warteAuf(u.backend->organisationsID(Abbruch()));
        ADD_FAILURE() << "kein Fehler";
    } catch (...) {
        EXPECT_EQ(Backend::fehler(std::current_exception()), RivurFehler::keinZugriff());
    }
    // Without a session there is no user to ask for, so the result is empty and no request goes
    // out.
    BackendUmgebung ohne(false);
    EXPECT_EQ(warteAuf(ohne.backend->organisationsID(Abbruch())), std::nullopt);
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(Buero, EinstellungenNacheinanderAendern) {
    BackendUmgebung u;
    // Plays the part of the stored row. The handler and the test share it, so the checks below see
    // what was really written.
    auto gespeichert = std::make_shared<JSONWert::Objekt>();
    u.server.setzeStandard([gespeichert](const TestAnfrage& a) {
        // A GET returns the current row and any other request replaces the preferences as a whole.
        // Two changes that had both read the same old state would therefore wipe out each other's
        // key.
        if (a.methode == "GET") {
            JSONWert::Objekt zeile;
            zeile.setzen(QStringLiteral("preferences"), JSONWert(*gespeichert));
            return TestAntwort{
                200, {{"Content-Type", "application/json"}}, JSONWert(JSONWert::Liste{JSONWert(zeile)}).alsJSON(), 50};
        }
        *gespeichert = a.json().alsListe().empty()
                           ? a.json().wert(QStringLiteral("preferences"))->alsObjekt()
                           : a.json().alsListe().at(0).wert(QStringLiteral("preferences"))->alsObjekt();
        return TestAntwort::json(201, "");
    });
    // Both changes start before either has ended. The second must not read until the first has
    // written, otherwise "a" would be missing in the end.
    Lauf<JSONWert::Objekt> eins(u.backend->nutzerEinstellungenAendern(
        [](JSONWert::Objekt& p) { p.setzen(QStringLiteral("a"), JSONWert(1)); }, Abbruch()));
    Lauf<JSONWert::Objekt> zwei(u.backend->nutzerEinstellungenAendern(
        [](JSONWert::Objekt& p) { p.setzen(QStringLiteral("b"), JSONWert(2)); }, Abbruch()));
    QElapsedTimer z;
    z.start();
    // The limit of 5 s makes a hang fail at the assertion below instead of blocking the run.
    while (!(eins.fertig() && zwei.fertig()) && z.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(zwei.fertig());
    ASSERT_FALSE(zwei.stand->fehler);
    EXPECT_TRUE(gespeichert->enthaelt(QStringLiteral("a")));  // the quick second change lost nothing
    EXPECT_TRUE(gespeichert->enthaelt(QStringLiteral("b")));
    // The first request is the GET of the first change, so its write is at index 1.
    const TestAnfrage& schreiben = u.server.anfragen().at(1);
    EXPECT_EQ(schreiben.methode, "POST");
    // Makes the POST an upsert on the user's row, so the first write and later ones take the same
    // path.
    EXPECT_EQ(schreiben.queryWert(QStringLiteral("on_conflict")), QStringLiteral("user_id"));

    // A change cancelled while it waits hands its turn on only after the change before it ended:
    // the third one still reads what the first one wrote.
    const qsizetype vorher = u.server.anfragen().size();
    // Three changes queue up and the middle one is cancelled while it waits for the first.
    Lauf<JSONWert::Objekt> drei(u.backend->nutzerEinstellungenAendern(
        [](JSONWert::Objekt& p) { p.setzen(QStringLiteral("c"), JSONWert(3)); }, Abbruch()));
    AbbruchQuelle quelle;
    Lauf<JSONWert::Objekt> vier(u.backend->nutzerEinstellungenAendern(
        [](JSONWert::Objekt& p) { p.setzen(QStringLiteral("d"), JSONWert(4)); }, quelle.abbruch()));
    Lauf<JSONWert::Objekt> fuenf(u.backend->nutzerEinstellungenAendern(
        [](JSONWert::Objekt& p) { p.setzen(QStringLiteral("e"), JSONWert(5)); }, Abbruch()));
    quelle.abbrechen();
    z.restart();
    while (!(drei.fertig() && vier.fertig() && fuenf.fertig()) && z.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(fuenf.fertig());
    EXPECT_TRUE(vier.wirft<Abgebrochen>());
    ASSERT_FALSE(fuenf.stand->fehler);
    QList<QByteArray> methoden;
    for (qsizetype i = vorher; i < u.server.anfragen().size(); ++i) methoden.append(u.server.anfragen().at(i).methode);
    // Two pairs of read and write, for the first and the third change. The cancelled one sends
    // nothing, and the pairs do not interleave.
    EXPECT_EQ(methoden, (QList<QByteArray>{"GET", "POST", "GET", "POST"}));
    EXPECT_TRUE(gespeichert->enthaelt(QStringLiteral("c")));
    EXPECT_FALSE(gespeichert->enthaelt(QStringLiteral("d")));
    EXPECT_TRUE(gespeichert->enthaelt(QStringLiteral("e")));
}

TEST(Hochladen, AnfrageUndPfadsegmente) {
    BackendUmgebung u;
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(200, "{}"); });
    // hochladen only prepares the request and returns it, so address and headers can be checked
    // without sending the file.
    const QNetworkRequest r = warteAuf(
        u.backend->hochladen(QStringLiteral("org 1/bild#1?.jpg"), QStringLiteral("image/jpeg"), false, Abbruch()));
    // Segments are encoded one by one. The slash stays a separator, while space, "#" and "?"
    // become %20, %23 and %3F. Left bare, "#" would cut the path off as a fragment and "?" would
    // begin a query.
    EXPECT_EQ(
        r.url().toString(QUrl::FullyEncoded),
        u.server.adresse().toString() + QStringLiteral("/storage/v1/object/expose-uploads/org%201/bild%231%3F.jpg"));
    EXPECT_EQ(r.rawHeader("Authorization"), "Bearer zugang-1");
    EXPECT_EQ(r.rawHeader("apikey"), "pk-test");
    EXPECT_EQ(r.rawHeader("Content-Type"), "image/jpeg");
    EXPECT_EQ(r.rawHeader("Cache-Control"), "max-age=3600");
    EXPECT_EQ(r.rawHeader("x-upsert"), "false");
    EXPECT_EQ(r.transferTimeout(), 60000);
    // Each of these has an empty, "." or ".." segment, or is empty altogether. "a/" fails because
    // its last segment is empty.
    for (const QString& boese : {QStringLiteral("../expose-privat/a.jpg"), QStringLiteral("a//b.jpg"),
                                 QStringLiteral("./a.jpg"), QStringLiteral("a/"), QString()}) {
        try {
            warteAuf(u.backend->hochladen(boese, QStringLiteral("image/jpeg"), false, Abbruch()));
            ADD_FAILURE() << boese.toStdString();
        } catch (const RivurFehler& f) {
            EXPECT_EQ(f.art(), RivurFehler::Art::unbekannt);
        }
    }
}

TEST(Hochladen, SitzungOfflineLangsamUndOhne) {
    {
        // Offline with an expired stored session: returned at once with that token.
        BackendUmgebung u(false);
        // Stores a session that ended 60 s ago. The environment was created without one, so this
        // token is the only one that can appear.
        warteAuf(u.speicher->schreiben(
            BackendUmgebung::authSchluessel,
            sitzungsJSON(QStringLiteral("alt"), QStringLiteral("e"), u.uhr.jetzt().addSecs(-60))));
        *u.offline = true;
        const QNetworkRequest r =
            warteAuf(u.backend->hochladen(QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), false, Abbruch()));
        EXPECT_EQ(r.rawHeader("Authorization"), "Bearer alt");
        // Offline, no refresh is attempted, which is why the expired token comes back without a
        // wait.
        EXPECT_TRUE(u.server.anfragen().isEmpty());
    }
    {
        // Online, a refresh slower than 10 s: the stored token after 10 s.
        BackendUmgebung u;
        // The refresh request is accepted but never answered, so only the time limit can end the
        // wait.
        u.server.erwarte(TestErwartung{"POST",
                                       QStringLiteral("/auth/v1/token"),
                                       std::nullopt,
                                       {},
                                       std::nullopt,
                                       std::nullopt,
                                       TestAntwort::ohneAntwort()});
        // The true asks for a session refresh before the request is built, hence the expected call
        // to the token address.
        Lauf<QNetworkRequest> lauf(
            u.backend->hochladen(QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), true, Abbruch()));
        // The clock may move only once the refresh is under way, otherwise the 10 s would be
        // counted from the wrong moment.
        ASSERT_TRUE(u.server.warteAufAnfragen(1));
        abarbeiten();
        u.uhr.vorstellen(9s);
        abarbeiten();
        // 9 s are not enough. The next second reaches the limit, and the stored token is used
        // without an error.
        EXPECT_FALSE(lauf.fertig());
        u.uhr.vorstellen(1s);
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        ASSERT_FALSE(lauf.stand->fehler);
        EXPECT_EQ(lauf.stand->wert->rawHeader("Authorization"), "Bearer zugang-1");
    }
    {
        // With neither a session nor a stored token there is nothing to fall back on, so the call
        // throws.
        BackendUmgebung u(false);
        EXPECT_THROW(
            warteAuf(u.backend->hochladen(QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), false, Abbruch())),
            RivurFehler);
    }
}

// The core destroyed while the session refresh of a request is in flight: the request ends
// cancelled, nothing resumes into the destroyed core (AddressSanitizer watches it in CI).
TEST(Hochladen, KernWegWaehrendDerAnfrage) {
    BackendUmgebung u;
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::ohneAntwort(); });
    Lauf<QNetworkRequest> lauf(
        u.backend->hochladen(QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), true, Abbruch()));
    // The refresh must have reached the server before the core is destroyed, or the test would
    // miss the state it is about.
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    abarbeiten();
    u.backend.reset();
    abarbeiten();
    // Goes past the 10 s limit so that a timer left behind by the destroyed core would fire now.
    u.uhr.vorstellen(20s);
    abarbeiten();
    ASSERT_TRUE(lauf.fertig());
    EXPECT_TRUE(lauf.wirft<Abgebrochen>());
}

TEST(Hochladen, DateiAblegenVorhandenIstErfolg) {
    // An empty fehler means that the call must succeed.
    struct Fall {
        TestAntwort antwort;
        std::optional<RivurFehler::Art> fehler;
    };
    // A duplicate counts as success, so an upload can be repeated after its answer was lost. It
    // may arrive with status 409, or with status 400 and "Duplicate" only in the body. A real
    // server error still fails.
    const QList<Fall> faelle = {
        {TestAntwort::json(409, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})"),
         std::nullopt},
        {TestAntwort::json(400, R"({"statusCode":"400","error":"Duplicate","message":"x"})"), std::nullopt},
        {TestAntwort::json(200, R"({"Key":"expose-uploads/a.jpg","Id":"1"})"), std::nullopt},
        {TestAntwort::json(500, R"({"statusCode":"500","error":"internal","message":"kaputt"})"),
         RivurFehler::Art::unbekannt},
    };
    for (const Fall& f : faelle) {
        BackendUmgebung u;
        TestErwartung e;
        e.methode = "POST";
        e.pfad = QStringLiteral("/storage/v1/object/expose-uploads/org/a.jpg");
        // With x-upsert false the server refuses to overwrite an existing file, and that refusal
        // is what the duplicate rows stand for.
        e.kopf = {{"x-upsert", "false"}, {"cache-control", "max-age=3600"}, {"content-type", "image/jpeg"}};
        e.koerper = QByteArray("jpeg");
        e.antwort = f.antwort;
        u.server.erwarte(e);
        try {
            warteAuf(
                u.backend->dateiAblegen(QStringLiteral("org/a.jpg"), "jpeg", QStringLiteral("image/jpeg"), Abbruch()));
            EXPECT_FALSE(f.fehler) << f.antwort.status;
        } catch (const RivurFehler& r) {
            // If success was expected, f.fehler is empty and equals no error kind, so an
            // unexpected exception fails here.
            EXPECT_EQ(f.fehler, r.art()) << f.antwort.status;
        }
        u.keineAbweichungen();
    }
    // A path that would leave the bucket is refused before anything is sent.
    BackendUmgebung u;
    // Once normalised, the first path would point into another bucket, objekt-privat.
    for (const QString& boese :
         {QStringLiteral("../objekt-privat/a.jpg"), QStringLiteral("org/./a.jpg"), QStringLiteral("/a.jpg")}) {
        try {
            warteAuf(u.backend->dateiAblegen(boese, "jpeg", QStringLiteral("image/jpeg"), Abbruch()));
            ADD_FAILURE() << boese.toStdString();
        } catch (const RivurFehler& f) {
            EXPECT_EQ(f.art(), RivurFehler::Art::unbekannt);
        }
    }
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}
