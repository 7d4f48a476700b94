// The team: records and rules, the protocol against demo and live, the live request shapes and
// the demo office.

#include "BackendUmgebung.h"

#include "backend/BackendTeam.h"
#include "demo/DemoBestand.h"
#include "demo/DemoTeam.h"
#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"

using namespace std::chrono_literals;

namespace {

// Runs `f` once and hands back the RivurFehler it throws, so a test can compare it as a value. An
// exception of another type passes through to the test runner. If nothing is thrown the test is
// marked as failed, and the returned `unbekannt` only lets the caller's comparison go on.
RivurFehler fehlerAus(auto&& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// Builds a member with just the fields the rules look at. Without a name the id doubles as the
// name, so lists that sort by name then sort by id. `isSelf` stays unset, which makes the member
// somebody other than the signed-in user.
TeamMitglied m(QString id, std::optional<QString> chef = std::nullopt, QString name = {},
               std::optional<qint64> reihe = std::nullopt) {
    TeamMitglied t;
    t.userId = id;
    t.name = name.isEmpty() ? id : name;
    t.role = QStringLiteral("broker");
    t.reportsTo = std::move(chef);
    t.sortOrder = reihe;
    return t;
}

// The tree as text: "a(b,c(d))" with the roots joined by blanks.
QString form(const QList<TeamKnoten>& knoten) {
    // Works from the leaves up: the children are rendered by the same function, and the blanks
    // between them are then turned into commas. For a with the children b(c) and d the inner text
    // "b(c) d" becomes "b(c),d", and the result is "a(b(c),d)". An id with a blank in it would be
    // split by this.
    QStringList teile;
    for (const TeamKnoten& k : knoten)
        teile << (k.kinder.isEmpty() ? k.mitglied.userId
                                     : k.mitglied.userId + u'(' + form(k.kinder).replace(u' ', u',') + u')');
    return teile.join(u' ');
}

QStringList namen(const QList<TeamMitglied>& l) {
    QStringList n;
    for (const TeamMitglied& t : l) n << t.name;
    return n;
}

}  // namespace

// The tree must hold every id once, whatever the links look like. A link that cannot be followed
// turns the member into a root and does not drop it.
TEST(TeamRegeln, berichtsbaum) {
    struct Fall {
        const char* was;
        QList<TeamMitglied> liste;
        QString baum;
    };
    // A member whose chain of superiors runs into a cycle becomes a root, even when it is not part
    // of the cycle: x reports to a, a to b, and b and c report to each other, so all four stand
    // side by side. A superior who is not in the list makes only that one member a root, and b
    // stays below a. With a repeated id the first row counts; taking the second a, which reports
    // to b, would close a cycle.
    const QList<Fall> faelle{
        {"leer", {}, ""},
        {"einfach", {m("a"), m("b", "a"), m("c", "b"), m("d", "a")}, "a(b(c),d)"},
        {"sich selbst und darunter", {m("a", "a"), m("b", "a")}, "a b"},
        {"zyklus", {m("a", "b"), m("b", "a"), m("c", "a")}, "a b c"},
        {"unter einem zyklus", {m("a", "b"), m("b", "c"), m("c", "b"), m("x", "a")}, "a b c x"},
        {"chef fehlt", {m("a", "weg"), m("b", "a")}, "a(b)"},
        {"doppelte id", {m("a"), m("b", "a"), m("a", "b")}, "a(b)"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(form(TeamRegeln::baum(f.liste)), f.baum) << f.was;
}

TEST(TeamRegeln, teamReihenfolgeUndVerschieben) {
    const QList<TeamMitglied> l{m("3", {}, "Bernd"), m("1", {}, "Änne", 0), m("2", {}, "Zoe", -1),
                                m("4", {}, "Anton"), m("5", {}, "anton"),   m("6", {}, "Bernd")};
    // Zoe has the number -1 and comes before Änne with 0, so the number outranks the name. The
    // lower case "anton" precedes "Anton" although its row and id come later, so the spelling
    // decides there.
    EXPECT_EQ(namen(TeamRegeln::sortiert(l)), (QStringList{"Zoe", "Änne", "anton", "Anton", "Bernd", "Bernd"}));
    // The names alone cannot tell the two Bernds apart, so the id shows that 3 stays ahead of 6.
    EXPECT_EQ(TeamRegeln::sortiert(l)[4].userId, "3");

    const QList<TeamMitglied> abc{m("a", {}, "A"), m("b", {}, "B"), m("c", {}, "C")};
    using S = TeamRegeln::Schreiben;
    // Moving b up gives the order b, a, c with the places 0, 1, 2. Only a and c are written: b has
    // no number yet, but place 0 needs no write for it.
    EXPECT_EQ(TeamRegeln::verschieben(abc, 1, -1), (QList<S>{{"a", 1}, {"c", 2}}));
    // A move past either end, from an index outside the list or in an empty list yields no writes
    // and no error.
    EXPECT_TRUE(TeamRegeln::verschieben(abc, 0, -1).isEmpty());
    EXPECT_TRUE(TeamRegeln::verschieben(abc, 2, 1).isEmpty());
    EXPECT_TRUE(TeamRegeln::verschieben(abc, 7, -1).isEmpty());
    EXPECT_TRUE(TeamRegeln::verschieben({}, 0, 1).isEmpty());
    const QList<TeamMitglied> nummeriert{m("a", {}, "A", 0), m("b", {}, "B", 1), m("c", {}, "C", 2)};
    // With numbers already in place only the two that swap are written: the order becomes a, c, b,
    // and a keeps its 0.
    EXPECT_EQ(TeamRegeln::verschieben(nummeriert, 1, 1), (QList<S>{{"c", 1}, {"b", 2}}));
    EXPECT_EQ(S::lesen(S{"a", 3}.json()), (S{"a", 3}));
}

TEST(TeamRegeln, unterstellteUndVorgesetzte) {
    const QList<TeamMitglied> l{m("a"), m("b", "a"), m("c", "b"), m("d")};
    // Counts indirect reports too: c is below b, and b is below a.
    EXPECT_EQ(TeamRegeln::unterstellte("a", l), (QSet<QString>{"b", "c"}));
    EXPECT_EQ(TeamRegeln::moeglicheVorgesetzte("a", l), QStringList{"d"});
    // The present superior b stays on offer; only the member itself and those below it are left
    // out, because choosing one of them would close a cycle.
    EXPECT_EQ(TeamRegeln::moeglicheVorgesetzte("c", l), (QStringList{"a", "b", "d"}));
    const QList<TeamMitglied> kreis{m("x", "y"), m("y", "x")};
    // In a cycle the walk comes back to its start, so x counts as its own subordinate. It must
    // still end, and nobody is left as a possible superior.
    EXPECT_EQ(TeamRegeln::unterstellte("x", kreis), (QSet<QString>{"x", "y"}));
    EXPECT_TRUE(TeamRegeln::moeglicheVorgesetzte("x", kreis).isEmpty());
    EXPECT_TRUE(TeamRegeln::moeglicheVorgesetzte("x", {}).isEmpty());
}

TEST(TeamRegeln, werDarfWenAendern) {
    // The suffix keeps the two ids apart when both members have the same role, as in "owner-ich"
    // and "owner".
    const auto mit = [](QString rolle, bool selbst = false) {
        TeamMitglied t = m(rolle + (selbst ? "-ich" : ""));
        t.role = rolle;
        if (selbst) t.isSelf = true;
        return t;
    };
    struct Fall {
        QString ich, anderer;
        bool darf;
    };
    // Owners may change everyone else, admins everyone else but owners, brokers nobody. Roles are
    // compared exactly, so "Owner" with a capital letter carries no rights.
    for (const Fall& f : QList<Fall>{{"owner", "owner", true},
                                     {"owner", "broker", true},
                                     {"admin", "broker", true},
                                     {"admin", "admin", true},
                                     {"admin", "owner", false},
                                     {"broker", "broker", false},
                                     {"Owner", "broker", false}}) {
        const QList<TeamMitglied> l{mit(f.ich, true), mit(f.anderer)};
        EXPECT_EQ(TeamRegeln::darfAendern(l[1], l), f.darf) << f.ich.toStdString() << " " << f.anderer.toStdString();
        // The own row is closed to changes in each of the cases, even for an owner.
        EXPECT_FALSE(TeamRegeln::darfAendern(l[0], l));
    }
    // The rights come from the row marked as self. Without such a row, or with an empty list, the
    // answer is no, even if an owner is listed.
    EXPECT_FALSE(TeamRegeln::darfAendern(mit("broker"), {mit("owner"), mit("broker")}));
    EXPECT_FALSE(TeamRegeln::darfAendern(mit("broker"), {}));
    EXPECT_TRUE(TeamRegeln::istInhaber({mit("broker"), mit("owner", true)}));
    // Another member's owner role does not count; the self row here is an admin.
    EXPECT_FALSE(TeamRegeln::istInhaber({mit("owner"), mit("admin", true)}));
    // A role without a known label is shown as it came.
    EXPECT_EQ(TeamRegeln::rollenName(QStringLiteral("gibtsnicht")), "gibtsnicht");
}

TEST(TeamRecords, jsonFormen) {
    TeamMitglied t = m("u1", "u0", "Ana", 3);
    EXPECT_EQ(TeamMitglied::lesen(t.json()), t);
    // `isSelf` was not set on this record, and its JSON then has no such key at all.
    EXPECT_FALSE(t.json().objektWert()->enthaelt(QStringLiteral("isSelf")));
    // An id and a name alone do not make a record: reading must throw and not fill the gap
    // silently.
    EXPECT_THROW(TeamMitglied::lesen(JSONWert::lesen(R"({"userId":"u","name":"n"})")), Dekodierfehler);

    const TeamEinladung e = TeamEinladung::lesen(JSONWert::lesen(
        R"({"id":"00000000-0000-4000-8000-0000000000f1","email":"a@b.de","status":"Pending","created_at":"2026-12-10T09:00:00Z"})"));
    // The status is compared exactly: "Pending" with a capital letter does not count as open,
    // while the lower case form does.
    EXPECT_FALSE(e.istOffen());
    EXPECT_EQ(TeamEinladung::lesen(e.json()), e);

    // A change tells three states apart: an untouched field is left out, an empty optional is sent
    // as null, and a value is sent as it is. Mixing up the first two would clear fields nobody
    // meant to touch.
    TeamAenderung a;
    EXPECT_EQ(a.jsonText(), "{}");
    a.department = std::optional<QString>{};
    EXPECT_EQ(a.jsonText(), R"({"department":null})");
    TeamAenderung b(QStringLiteral("admin"), 4);
    b.reports_to = QStringLiteral("u0");
    b.title = QStringLiteral("Chef");
    // The keys come out in a fixed order, not in the order of assignment: `title` was set after
    // `reports_to` but stands before it.
    EXPECT_EQ(b.jsonText(), R"({"role":"admin","title":"Chef","reports_to":"u0","sort_order":4})");
}

// ---- the protocol on both sides ----

namespace {

// Has letters on purpose in use: the live tests expect this id in capitals in the query filter and
// in lower case in the function bodies.
const QUuid bueroId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// The demo half of the contract. The order of the fields matters: `bestand` takes the clock and
// `daten` takes `bestand`, so each must exist before the next.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoTeam daten{bestand};
    // The demo office is shared by all DemoTeam objects, so each fixture puts the sample back.
    // Otherwise a member removed in one test would be missing in the next.
    DemoSeite() { DemoTeam::buero().setzen(DemoTeam::beispiel()); }

    // Does nothing, because the demo answers from its own data. It is here so that one test body
    // can script answers and still compile for both sides.
    void antwort(const QString&, const QByteArray&, int = 200) {}
    QString selbst() const { return Kennung::klein(DemoBestand::demoNutzerID()); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The live half: the same calls as DemoSeite, answered by a test server. The office is set up
// front, and the tests that count requests rely on no further one being made for it.
struct LiveSeite {
    BackendUmgebung u;
    BackendTeam daten{*u.backend};
    LiveSeite() { u.backend->organisationSetzen(bueroId); }

    void antwort(const QString& pfad, const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        e.pfad = pfad;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }
    QString selbst() const { return Kennung::klein(u.nutzer()); }

    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Checked before `ergebnis`, which throws when the task failed. The other way round, a
        // request that did not match would be hidden behind that error.
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

// Holds one side, which needs `daten`, `antwort`, `selbst` and `ausfuehren`. The test framework
// builds a new fixture for each test, so the sides start fresh.
template <class S>
class TeamVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(TeamVertrag, Seiten);

const QString mitgliederPfad = QStringLiteral("/rest/v1/org_members");
const QString profilePfad = QStringLiteral("/rest/v1/broker_profiles");
const QString einladungenPfad = QStringLiteral("/rest/v1/org_invitations");

}  // namespace

TYPED_TEST(TeamVertrag, mitgliederMitEigenemEintrag) {
    // In a typed test the fixture is a dependent base class, so its members can only be reached
    // through `this`.
    auto& s = this->s;
    // The server sends the own id in capitals while `selbst` gives lower case, so the own row must
    // be recognised whatever the case.
    const QByteArray ich = s.selbst().toUpper().toUtf8();
    s.antwort(mitgliederPfad, R"([{"user_id":")" + ich + R"(","role":"owner","sort_order":0},
                                 {"user_id":"00000000-0000-4000-8000-0000000000e2","role":"broker","reports_to":")" +
                                  s.selbst().toUtf8() + R"(","sort_order":1}])");
    s.antwort(profilePfad, R"([{"id":"p1","user_id":")" + ich + R"(","legal_name":"Helene"}])");
    const QList<TeamMitglied> l = s.ausfuehren(s.daten.mitglieder({}));
    // A lower bound, because the sides differ: the scripted answer has two members, the demo
    // office three.
    ASSERT_GE(l.size(), 2);
    int selbst = 0;
    for (const TeamMitglied& t : l) selbst += t.istSelbst() ? 1 : 0;
    EXPECT_EQ(selbst, 1);
    EXPECT_TRUE(TeamRegeln::istInhaber(l));
}

TYPED_TEST(TeamVertrag, einladenUndZurueckziehen) {
    auto& s = this->s;
    s.antwort(QStringLiteral("/functions/v1/send-invitation"), R"({})");
    // The blanks, the newline and the capitals must be gone from the stored address. The demo
    // proves that below; the live list is scripted, so its request body is checked in
    // koerperDerAenderungen.
    EXPECT_TRUE(s.ausfuehren(s.daten.einladen(QStringLiteral("  Neu@Example.DE \n"), {})).gemailt);
    s.antwort(einladungenPfad,
              R"([{"id":"4f9a0d1e-2b3c-4d5e-8f60-718293a4b5c6","email":"neu@example.de","status":"pending",
                                   "created_at":"2026-12-20T10:00:00Z","expires_at":"2026-12-27T10:00:00Z"}])");
    const QList<TeamEinladung> l = s.ausfuehren(s.daten.einladungen({}));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first().email, "neu@example.de");
    EXPECT_TRUE(l.first().istOffen());

    s.antwort(QStringLiteral("/functions/v1/team-verwalten"), R"({"ok":true})");
    s.ausfuehren(s.daten.einladungZurueckziehen(l.first().id, {}));
    s.antwort(einladungenPfad,
              R"([{"id":"4f9a0d1e-2b3c-4d5e-8f60-718293a4b5c6","email":"neu@example.de","status":"cancelled",
                                   "created_at":"2026-12-20T10:00:00Z"}])");
    // A withdrawn invitation stays in the list and merely stops being open. The live row also
    // shows that `expires_at` may be absent.
    EXPECT_FALSE(s.ausfuehren(s.daten.einladungen({})).first().istOffen());
}

TYPED_TEST(TeamVertrag, aendernEinesUnbekanntenIstKeinFehler) {
    auto& s = this->s;
    // An empty list is the answer to a change that matched no row. The test passes if nothing is
    // thrown.
    s.antwort(mitgliederPfad, R"([])");
    s.ausfuehren(s.daten.mitgliedAendern(QStringLiteral("niemand"), TeamAenderung({}, 3), {}));
}

// ---- live ----

TEST(TeamLive, mitgliederMitProfilen) {
    LiveSeite s;
    TestErwartung z;
    z.pfad = mitgliederPfad;
    z.query = QList<std::pair<QString, QString>>{{"select", "user_id,role,title,department,reports_to,sort_order"},
                                                 {"organization_id", "eq.0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"},
                                                 {"status", "eq.active"}};
    // The first and the last row carry nothing but the id, to show which defaults are filled in.
    z.antwort =
        TestAntwort::json(200, R"([{"user_id":"A1"},{"user_id":"b2","title":"Zeile","role":"admin","sort_order":4},
                                           {"user_id":")" +
                                   s.selbst().toUpper().toUtf8() + R"("}])");
    s.u.server.erwarte(z);
    TestErwartung p;
    p.pfad = profilePfad;
    // "a1" differs from the member "A1" only in case and must not be matched to it. The user b2
    // has two profiles, of which the first counts.
    p.antwort = TestAntwort::json(200, R"([{"id":"p1","user_id":"a1","legal_name":"Falsch"},
                                           {"id":"p2","user_id":"b2","legal_name":"Bea","position_title":"Profil","avatar_path":"x.jpg"},
                                           {"id":"p3","user_id":"b2","legal_name":"Zweite"}])");
    s.u.server.erwarte(p);
    const QList<TeamMitglied> l = s.ausfuehren(s.daten.mitglieder({}));
    ASSERT_EQ(l.size(), 3);
    // No profile matched, so the name is a dash, the role falls back to broker and the order to 0.
    EXPECT_EQ(l[0].name, "—");
    EXPECT_EQ(l[0].role, "broker");
    EXPECT_EQ(l[0].sortOrder, 0);
    EXPECT_EQ(l[0].brokerProfileId, std::nullopt);
    EXPECT_FALSE(l[0].istSelbst());
    EXPECT_EQ(l[1].name, "Bea");
    // The title in the member row wins over the profile's `position_title`.
    EXPECT_EQ(l[1].title, "Zeile");
    EXPECT_EQ(l[1].avatarPath, "x.jpg");
    EXPECT_EQ(l[1].brokerProfileId, "p2");
    EXPECT_TRUE(l[2].istSelbst());
    ASSERT_EQ(s.u.server.anfragen().size(), 2);
    // The ids go into the profile filter exactly as the member rows spelled them, and in the same
    // order.
    EXPECT_EQ(s.u.server.anfragen()[1].queryWert(QStringLiteral("user_id")),
              QStringLiteral("in.(A1,b2,") + s.selbst().toUpper() + u')');
}

TEST(TeamLive, leereZeilenFragenKeineProfile) {
    LiveSeite s;
    s.antwort(mitgliederPfad, "[]");
    EXPECT_TRUE(s.ausfuehren(s.daten.mitglieder({})).isEmpty());
    EXPECT_EQ(s.u.server.anfragen().size(), 1);
}

TEST(TeamLive, koerperDerAenderungen) {
    LiveSeite s;
    // Unlike LiveSeite::antwort this also sets the expected JSON body, so a wrong body shows up as
    // a deviation when `ausfuehren` checks.
    const auto erwarte = [&](QString pfad, QByteArray json, QByteArray antwort = "{}") {
        TestErwartung e;
        e.pfad = pfad;
        e.json = JSONWert::lesen(json);
        e.antwort = TestAntwort::json(200, antwort);
        s.u.server.erwarte(e);
    };
    erwarte("/functions/v1/send-invitation",
            R"({"organization_id":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","email":"neu@example.de"})",
            R"({"emailed":false,"acceptUrl":"https://x/j"})");
    EXPECT_EQ(s.ausfuehren(s.daten.einladen(QStringLiteral(" NEU@example.de "), {})),
              (EinladungErgebnis{false, QStringLiteral("https://x/j")}));
    erwarte("/functions/v1/team-verwalten",
            R"({"aktion":"einladung_zurueckziehen","organization_id":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
                                               "invitation_id":"4f9a0d1e-2b3c-4d5e-8f60-718293a4b5c6"})");
    // Given in capitals and braces, the invitation id must go out in lower case without braces.
    s.ausfuehren(s.daten.einladungZurueckziehen(
        QUuid::fromString(QStringLiteral("{4F9A0D1E-2B3C-4D5E-8F60-718293A4B5C6}")), {}));
    erwarte(
        "/functions/v1/team-verwalten",
        R"({"aktion":"mitglied_entfernen","organization_id":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","user_id":"AbC"})");
    // A user id is plain text and keeps its spelling, unlike the UUIDs in the same body.
    s.ausfuehren(s.daten.mitgliedEntfernen(QStringLiteral("AbC"), {}));
    TeamAenderung oben;
    oben.reports_to = std::optional<QString>{};
    // Only the changed field is sent, and an empty response body must be accepted.
    erwarte(mitgliederPfad, R"({"reports_to":null})", "");
    s.ausfuehren(s.daten.mitgliedAendern(QStringLiteral("u1"), oben, {}));
    EXPECT_EQ(s.u.server.anfragen().back().queryWert(QStringLiteral("user_id")), "eq.u1");
    EXPECT_EQ(s.u.server.anfragen().back().methode, "PATCH");
}

// Without an office reads give empty lists and writes fail with `keinZugriff`, in both cases
// before any request is sent.
TEST(TeamLive, ohneBueroNichtsGesendet) {
    BackendUmgebung u(false);
    BackendTeam d(*u.backend);
    auto leer = u.laufen(d.mitglieder({}));
    EXPECT_TRUE(ergebnis(leer).isEmpty());
    auto einl = u.laufen(d.einladungen({}));
    EXPECT_TRUE(ergebnis(einl).isEmpty());
    auto ein = u.laufen(d.einladen(QStringLiteral("a@b.de"), {}));
    EXPECT_EQ(fehlerAus([&] { ergebnis(ein); }), RivurFehler::keinZugriff());
    auto weg = u.laufen(d.mitgliedEntfernen(QStringLiteral("x"), {}));
    EXPECT_EQ(fehlerAus([&] { ergebnis(weg); }), RivurFehler::keinZugriff());
    EXPECT_TRUE(u.server.anfragen().empty());
}

// ---- demo ----

TEST(DemoTeam, beispielbueroUndAenderungen) {
    DemoSeite s;
    EXPECT_EQ(s.ausfuehren(s.daten.mitglieder({})).size(), 3);
    // Removing oneself and removing an unknown member fail alike, whereas changing an unknown
    // member is no error.
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.mitgliedEntfernen(s.selbst(), {})); }), RivurFehler::keinZugriff());
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.mitgliedEntfernen(QStringLiteral("niemand"), {})); }),
              RivurFehler::keinZugriff());
    s.ausfuehren(s.daten.mitgliedEntfernen(QStringLiteral("00000000-0000-4000-8000-0000000000e3"), {}));
    EXPECT_EQ(s.ausfuehren(s.daten.mitglieder({})).size(), 2);

    // Sets the order, clears the department with null and leaves the title alone, which must
    // survive as "Makler".
    TeamAenderung a({}, 5);
    a.department = std::optional<QString>{};
    s.ausfuehren(s.daten.mitgliedAendern(QStringLiteral("00000000-0000-4000-8000-0000000000e2"), a, {}));
    const TeamMitglied zwei = s.ausfuehren(s.daten.mitglieder({}))[1];
    EXPECT_EQ(zwei.sortOrder, 5);
    EXPECT_EQ(zwei.department, std::nullopt);
    EXPECT_EQ(zwei.title, "Makler");

    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.einladen(QStringLiteral("keine adresse"), {})); }),
              RivurFehler::server(QStringLiteral("400"), DemoTeam::ungueltig));
    // Still the two sample invitations: the refused address left nothing behind.
    EXPECT_EQ(DemoTeam::buero().kopie().einladungen.size(), 2);
    s.ausfuehren(s.daten.einladen(QStringLiteral(" Lea@Example.de "), {}));
    const TeamEinladung neu = DemoTeam::buero().kopie().einladungen.first();
    EXPECT_EQ(neu.email, "lea@example.de");
    // Seven days of 86,400 seconds each make 604,800.
    EXPECT_EQ(RivurDatum::lesen(neu.created_at)->secsTo(*RivurDatum::lesen(*neu.expires_at)), 604800);

    // the invitations answer at once, without the delay
    Lauf<QList<TeamEinladung>> sofort(s.daten.einladungen({}));
    abarbeiten();
    EXPECT_TRUE(sofort.fertig());
}
