// The broker profile: records and rules, the demo profile, the protocol against demo and live
// and the live request shapes.

#include "BackendUmgebung.h"

#include "demo/DemoBestand.h"
#include "demo/DemoProfil.h"
#include "backend/BackendProfil.h"

#include <QRegularExpression>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Runs f and hands back the RivurFehler it throws, so a test can compare the error as a value.
// Other exception types pass through to the test framework. If f throws nothing, ADD_FAILURE marks
// the test as failed but lets it go on, and the unbekannt value gives the caller something to
// compare.
RivurFehler fehlerAus(auto&& f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// Looks up one key in the body the form would send. A missing key becomes the text "<fehlt>", so a
// column that was left out can't pass for one that was sent as null.
JSONWert spalte(const ProfilFormular& f, const QString& name) {
    return JSONWert(f.json()).alsObjekt().wert(name).value_or(JSONWert(QStringLiteral("<fehlt>")));
}

// Folds each entry into "name:count", for example "Akquise:0", so a single list comparison checks
// names, counts and order together.
QStringList namen(const QList<Faehigkeit>& l) {
    QStringList n;
    for (const Faehigkeit& f : l) n << f.name + u':' + QString::number(f.endorsement_count);
    return n;
}

}  // namespace

// An untouched form and a form built from an absent row must be equal. The body has exactly 22
// keys and no avatar_path, so a new column has to be counted here as well.
TEST(ProfilRegeln, standardformular) {
    const ProfilFormular f;
    EXPECT_TRUE(f.isPublic);
    EXPECT_EQ(f.avatarPath, std::nullopt);
    EXPECT_TRUE(f.headline.isEmpty() && f.contactEmail.isEmpty() && f.yearsExperience.isEmpty());
    EXPECT_EQ(f.visibility, ProfilRegeln::standardSichtbarkeit());
    EXPECT_EQ(f, ProfilFormular(std::optional<ProfilZeile>()));
    EXPECT_EQ(JSONWert(f.json()).alsObjekt().size(), 22);
    EXPECT_FALSE(JSONWert(f.json()).alsObjekt().enthaelt(QStringLiteral("avatar_path")));
}

// Each case puts one input into one form member and checks the column that json() makes of it.
// feld names the member and spalte the JSON key; they differ in places, as with jahre and
// years_experience.
TEST(ProfilRegeln, aktualisierungskoerper) {
    struct Fall {
        const char* feld;
        QString eingabe;
        const char* spalte;
        QByteArray erwartet;
    };
    // Lists split at commas, trim their parts and drop empty ones. Free text is kept as typed:
    // three blanks stay three blanks, and just an empty headline becomes null. The phone is
    // trimmed first, so blanks alone end as null. Years parse as a number, lose their fraction and
    // stop at zero: "7.9" gives 7, "-3" gives 0, "1e1" gives 10. Text that isn't a finite number,
    // such as "7,5" or "1e999", gives null.
    const QList<Fall> faelle = {
        {"specializations", QString(), "specializations", "[]"},
        {"specializations", QStringLiteral(" , ,\n,"), "specializations", "[]"},
        {"specializations", QStringLiteral(" Häuser ,, Wohnungen\t,"), "specializations", R"(["Häuser","Wohnungen"])"},
        {"headline", QStringLiteral("   "), "headline", R"("   ")"},
        {"headline", QString(), "headline", "null"},
        {"bio", QStringLiteral(" Text "), "bio", R"(" Text ")"},
        {"phone", QStringLiteral("  "), "phone_public", "null"},
        {"phone", QStringLiteral(" 0711 1 "), "phone_public", R"("0711 1")"},
        {"jahre", QStringLiteral(" 12 "), "years_experience", "12"},
        {"jahre", QStringLiteral("7.9"), "years_experience", "7"},
        {"jahre", QStringLiteral("-3"), "years_experience", "0"},
        {"jahre", QStringLiteral("1e1"), "years_experience", "10"},
        {"jahre", QStringLiteral("7,5"), "years_experience", "null"},
        {"jahre", QStringLiteral("7 Jahre"), "years_experience", "null"},
        {"jahre", QStringLiteral("inf"), "years_experience", "null"},
        {"jahre", QStringLiteral("nan"), "years_experience", "null"},
        {"jahre", QStringLiteral("1e999"), "years_experience", "null"},
        {"web", QString(), "website_url", "null"},
        {"web", QStringLiteral(" Example.DE/a "), "website_url", R"("https://example.de/a")"},
        {"web", QStringLiteral(" javascript:alert(1) "), "website_url", R"x("javascript:alert(1)")x"},
    };
    for (const Fall& f : faelle) {
        // A fresh form per case, so the members a case doesn't set keep their defaults and no
        // input leaks into the next one.
        ProfilFormular p;
        const QString feld = QLatin1String(f.feld);
        if (feld == u"specializations") p.specializations = f.eingabe;
        if (feld == u"headline") p.headline = f.eingabe;
        if (feld == u"bio") p.bio = f.eingabe;
        if (feld == u"phone") p.phonePublic = f.eingabe;
        if (feld == u"jahre") p.yearsExperience = f.eingabe;
        if (feld == u"web") p.websiteUrl = f.eingabe;
        // The expected text is parsed too, so the comparison is between JSON values. The number 12
        // and the text "12" therefore differ.
        EXPECT_EQ(spalte(p, QLatin1String(f.spalte)), JSONWert::lesen(f.erwartet))
            << f.feld << " " << f.eingabe.toStdString();
    }
}

// Turns a stored row into the texts of the form: lists are joined with a comma and a blank, the
// number 16.0 becomes "16", and an is_public of null falls back to true.
TEST(ProfilRegeln, formularAusZeile) {
    const ProfilZeile z = ProfilZeile::lesen(JSONWert::lesen(R"({"headline":" Kopf ","regions":["Lindau","Bregenz"],
        "years_experience":16.0,"is_public":null,"contact_visibility":{"fax":true,"eigen":false},"avatar_path":"a/b.jpg"})"));
    const ProfilFormular f(z);
    EXPECT_EQ(f.headline, " Kopf ");
    EXPECT_EQ(f.regions, "Lindau, Bregenz");
    EXPECT_EQ(f.yearsExperience, "16");
    EXPECT_TRUE(f.isPublic);
    EXPECT_EQ(f.avatarPath, "a/b.jpg");
    EXPECT_EQ(f.coverPath, std::nullopt);
    // The row's visibility is laid over the standard map: fax is overwritten, eigen is added, and
    // keys the row doesn't mention keep their standard value.
    QMap<QString, bool> sicht = ProfilRegeln::standardSichtbarkeit();
    sicht[QStringLiteral("fax")] = true;
    sicht[QStringLiteral("eigen")] = false;
    EXPECT_EQ(f.visibility, sicht);
    // a key the standard lacks is written back
    EXPECT_EQ(spalte(f, QStringLiteral("contact_visibility")).alsObjekt().wert(QStringLiteral("eigen")),
              std::optional<JSONWert>(false));
    // A fraction is kept when the number is shown, although json() cuts it off on writing. Very
    // large numbers switch to exponent form.
    EXPECT_EQ(ProfilRegeln::jahreText(2.5), "2.5");
    EXPECT_EQ(ProfilRegeln::jahreText(1e16), "1e+16");

    // A value of the wrong kind fails the whole row and isn't converted: a number given as text, a
    // flag given as "ja", a list given as a single text.
    for (const char* falsch :
         {R"({"years_experience":"16"})", R"({"contact_visibility":{"fax":"ja"}})", R"({"regions":"Lindau"})"})
        EXPECT_THROW(ProfilZeile::lesen(JSONWert::lesen(falsch)), Dekodierfehler) << falsch;
}

// An empty or blank address is allowed. Otherwise, after trimming, the address needs exactly one
// @, no blank inside, and a dot in the domain with something on both sides of it, which is why
// "a@.de" and "a@b." both fail.
TEST(ProfilRegeln, kontaktEmail) {
    const QList<std::pair<QString, bool>> faelle = {
        {QString(), true},
        {QStringLiteral("  \n"), true},
        {QStringLiteral(" a@b.de "), true},
        {QStringLiteral("ab.de"), false},
        {QStringLiteral("a@b@c.de"), false},
        {QStringLiteral("a b@c.de"), false},
        {QStringLiteral("a@bde"), false},
        {QStringLiteral("a@.de"), false},
        {QStringLiteral("a@b."), false},
    };
    for (const auto& [adresse, gut] : faelle) {
        ProfilFormular f;
        f.contactEmail = adresse;
        EXPECT_EQ(f.emailFehler(), gut ? std::nullopt : std::optional<QString>(ProfilFormular::emailMeldung))
            << adresse.toStdString();
    }
    // The check tolerates blanks around the address because json() trims them before sending, so
    // what is stored matches what was checked.
    ProfilFormular f;
    f.contactEmail = QStringLiteral(" a@b.de ");
    EXPECT_EQ(spalte(f, QStringLiteral("contact_email")), JSONWert(QStringLiteral("a@b.de")));
}

// bereinigt() trims title, organization and description but treats blanks differently: the title
// becomes an empty text, the optional organization becomes absent. The period start and the type
// go through unchanged, blanks included.
TEST(ProfilRegeln, werdegangUndBildArt) {
    Werdegang w;
    w.title = QStringLiteral("  \n");
    w.organization = QStringLiteral("   ");
    w.description = QStringLiteral(" Text ");
    w.period_start = QStringLiteral(" 2020-01-01 ");
    w.type = QStringLiteral(" experience ");
    const Werdegang b = ProfilRegeln::bereinigt(w);
    EXPECT_EQ(b.title, "");
    EXPECT_EQ(b.organization, std::nullopt);
    EXPECT_EQ(b.description, "Text");
    EXPECT_EQ(b.period_start, " 2020-01-01 ");
    EXPECT_EQ(b.type, " experience ");

    // A type without a known title is shown by its raw text, so entries with an unfamiliar type
    // still have a label.
    Werdegang unbekannt;
    unbekannt.type = QStringLiteral("gibt-es-nicht");
    EXPECT_EQ(unbekannt.artTitel(), "gibt-es-nicht");

    // The image kind is matched exactly; a capital letter or a blank at either end already yields
    // no value.
    EXPECT_EQ(profilBildArt(QStringLiteral("cover")), ProfilBildArt::cover);
    for (const char* roh : {"Avatar", " avatar", "cover ", ""})
        EXPECT_EQ(profilBildArt(QLatin1String(roh)), std::nullopt) << roh;

    // A record without a title is refused, and an id that is present must be a UUID. The skill
    // below has an id and a name but no endorsement_count, and is refused as well.
    EXPECT_THROW(Werdegang::lesen(JSONWert::lesen(R"({"type":"experience"})")), Dekodierfehler);
    EXPECT_THROW(Werdegang::lesen(JSONWert::lesen(R"({"type":"x","title":"t","id":"kein"})")), Dekodierfehler);
    EXPECT_THROW(Faehigkeit::lesen(JSONWert::lesen(R"({"id":"00000000-0000-4000-8000-00000000f001","name":"x"})")),
                 Dekodierfehler);
    // An id may be missing on reading. The record then writes no id key at all, not even null.
    const Werdegang neu = Werdegang::lesen(JSONWert::lesen(R"({"type":"x","title":"t","organization":null})"));
    EXPECT_FALSE(JSONWert(neu.json()).alsObjekt().enthaelt(QStringLiteral("id")));
}

// Equality has to reach into nested lists and maps, or a change there would go unnoticed by code
// that compares two states. Equal states must also hash alike, as hashed containers rely on it.
TEST(ProfilRegeln, gleichheitUeberAlleFelder) {
    ProfilStand a = DemoProfil::beispielProfil();
    ProfilStand b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // The same skills in another order count as a different state.
    std::swap(b.faehigkeiten[0], b.faehigkeiten[1]);
    EXPECT_NE(a, b);
    b = a;
    b.formular.visibility[QStringLiteral("fax")] = true;
    EXPECT_NE(a, b);
    // eigenesJson() and lesen() belong together: writing a form and reading it back must lose
    // nothing. It is a separate path from json(), which makes the request body.
    const ProfilFormular zurueck = ProfilFormular::lesen(a.formular.eigenesJson());
    EXPECT_EQ(zurueck, a.formular);
}

// ---- demo ----

namespace {

// The demo side: clock, store and profile in one object. The order of the members matters, since
// bestand is built on uhr and daten on bestand, and members are constructed in the order they are
// declared.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoProfil daten{bestand};

    // Drives a task to its end with the test clock and returns its result. An error thrown in the
    // task comes out here, which lets fehlerAus() wrap this call.
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The broker id used on both sides, equal to the id in the sample answers. It is typed with a
// capital B, while QUuid writes lower case, hence the "b1" in the expected paths.
const QUuid makler = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000B1"));

}  // namespace

// The demo list is sorted by count, highest first, then by name. Names are trimmed before they are
// compared with the existing ones.
TEST(DemoProfil, faehigkeiten) {
    DemoSeite s;
    // Loads the list anew at each call, so the checks see what was stored and not an earlier copy.
    const auto liste = [&] { return namen(s.ausfuehren(s.daten.faehigkeitenLaden(makler, {}))); };
    EXPECT_EQ(liste(), QStringList({"Wertermittlung:7", "Seeimmobilien:4", "Verhandlung:2"}));
    // A name that matches an existing one after trimming, and names that are blank, are skipped
    // without an error, so the list stays at three.
    for (const char* name : {" Wertermittlung \n", "  ", "\n"})
        s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QLatin1String(name), {}));
    EXPECT_EQ(liste().size(), 3);
    // The duplicate check respects case, so "wertermittlung" is added beside "Wertermittlung".
    // Both new entries start at 0, and "Akquise" sorts ahead although it was added later.
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("wertermittlung"), {}));
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Akquise"), {}));
    EXPECT_EQ(liste(),
              QStringList({"Wertermittlung:7", "Seeimmobilien:4", "Verhandlung:2", "Akquise:0", "wertermittlung:0"}));
    // Of the five entries one is removed. The random id matches none, and deleting it is no error,
    // so four remain.
    s.ausfuehren(s.daten.faehigkeitLoeschen(DemoProfil::beispiel().faehigkeiten[1].id, {}));
    s.ausfuehren(s.daten.faehigkeitLoeschen(QUuid::createUuid(), {}));
    EXPECT_EQ(liste().size(), 4);
}

// Saving decides by the id: no id or an unknown one appends an entry, a known one replaces the
// entry in its place.
TEST(DemoProfil, werdegang) {
    DemoSeite s;
    Werdegang w;
    w.title = QStringLiteral(" Gutachter ");
    w.organization = QStringLiteral("   ");
    // The demo starts with two entries, so the new one lands at index 2, gets an id and the
    // sort_order 2, and is stored in its cleaned form: title trimmed, blank organization absent.
    s.ausfuehren(s.daten.werdegangSpeichern(makler, w, {}));
    QList<Werdegang> l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[2].id.has_value());
    EXPECT_EQ(l[2].sort_order, 2);
    EXPECT_EQ(l[2].title, "Gutachter");
    EXPECT_EQ(l[2].organization, std::nullopt);

    // The copy carries the id given by the store, so saving it changes the third entry and the
    // length stays three.
    Werdegang neu = l[2];
    neu.title = QStringLiteral("Sachverständige");
    s.ausfuehren(s.daten.werdegangSpeichern(makler, neu, {}));
    l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2], neu);

    // An id the store doesn't know isn't taken over: the entry is appended as a new one with
    // another id and the next sort_order, 3.
    Werdegang fremd = neu;
    fremd.id = QUuid::createUuid();
    s.ausfuehren(s.daten.werdegangSpeichern(makler, fremd, {}));
    l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_EQ(l.size(), 4);
    EXPECT_NE(l[3].id, fremd.id);
    EXPECT_EQ(l[3].sort_order, 3);

    s.ausfuehren(s.daten.werdegangLoeschen(*l[0].id, {}));
    EXPECT_EQ(s.ausfuehren(s.daten.werdegangLaden(makler, {})).size(), 3);
}

TEST(DemoProfil, formularUndBilder) {
    DemoSeite s;
    // Both uploads have the same bytes and ending, yet must get different paths. The second passes
    // the first path along as the one being replaced.
    const QString erster =
        s.ausfuehren(s.daten.bildHochladen(makler, ProfilBildArt::avatar, "x", QStringLiteral("jpg"), {}, {}));
    const QString zweiter =
        s.ausfuehren(s.daten.bildHochladen(makler, ProfilBildArt::avatar, "x", QStringLiteral("jpg"), erster, {}));
    EXPECT_NE(erster, zweiter);
    EXPECT_TRUE(zweiter.startsWith(QStringLiteral("00000000-0000-4000-8000-0000000000b1/avatar-")))
        << zweiter.toStdString();
    EXPECT_TRUE(zweiter.endsWith(QStringLiteral(".jpg")));
    // The upload itself enters the path into the stored form, so no formularSpeichern() is needed
    // for it. The cover is left alone.
    ProfilStand p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(p.formular.avatarPath, zweiter);
    EXPECT_EQ(p.formular.coverPath, std::nullopt);

    // A bad address is refused with code 400 before anything is stored; the whole state loaded
    // afterwards must equal the one from before.
    ProfilFormular falsch = p.formular;
    falsch.contactEmail = QStringLiteral("kein at");
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.formularSpeichern(makler, falsch, {})); }),
              RivurFehler::server(QStringLiteral("400"), ProfilFormular::emailMeldung));
    EXPECT_EQ(s.ausfuehren(s.daten.laden({})), p);

    // Saving stores what json() would make of the form, seen again on loading: "Lindau,,
    // Wasserburg " returns as "Lindau, Wasserburg" and "16.7" as "16". A path that was reset is
    // removed from the stored form.
    ProfilFormular f = p.formular;
    f.avatarPath.reset();
    f.regions = QStringLiteral("Lindau,,  Wasserburg ");
    f.yearsExperience = QStringLiteral("16.7");
    s.ausfuehren(s.daten.formularSpeichern(makler, f, {}));
    p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(p.formular.avatarPath, std::nullopt);
    EXPECT_EQ(p.formular.regions, "Lindau, Wasserburg");
    EXPECT_EQ(p.formular.yearsExperience, "16");
    EXPECT_EQ(p.formular.websiteUrl, "https://www.example.de/");

    // The demo takes the firm's name even without an organisation id.
    s.ausfuehren(s.daten.stammSpeichern(makler, std::nullopt, QStringLiteral("Neu"), QStringLiteral("AT"),
                                        QStringLiteral("Firma"), {}));
    p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(QStringList({p.name, p.land, p.firma}), QStringList({"Neu", "AT", "Firma"}));
}

// Cancels an addition while it is still waiting and checks that the store wasn't touched.
TEST(DemoProfil, abbruchAendertNichts) {
    DemoSeite s;
    AbbruchQuelle quelle;
    Lauf<void> lauf(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Neu"), quelle.abbruch()));
    // Lets the task start and reach its wait first, so the cancellation hits a running task.
    abarbeiten();
    quelle.abbrechen();
    // Moves the clock by 1000ms in all, well past the 450ms given to the store. A change that was
    // merely delayed would have happened by then.
    for (int i = 0; i < 10; ++i) {
        abarbeiten();
        s.uhr.vorstellen(100ms);
    }
    ASSERT_TRUE(lauf.fertig());
    EXPECT_TRUE(lauf.stand->fehler);
    EXPECT_EQ(s.ausfuehren(s.daten.faehigkeitenLaden(makler, {})).size(), 3);
}

// ---- the protocol on both sides ----

namespace {

// The live side: the real BackendProfil against a test server. u comes first because daten keeps
// working with the backend it owns. Requests are answered either one by one through antwort() or
// by content through ladenAntworten().
struct LiveSeite {
    BackendUmgebung u;
    BackendProfil daten{*u.backend};

    // Queues the answer for one coming request. No method or body is set in the expectation, so
    // tests that care about those build their own TestErwartung.
    void antwort(const QByteArray& koerper, int status = 200) {
        TestErwartung e;
        e.antwort = TestAntwort::json(status, koerper);
        u.server.erwarte(e);
    }

    // The reads of a load overlap, so they are answered by what they read ("basis", "zeile",
    // "organizations", "broker_skills", "broker_credentials"), in whatever order they arrive.
    void ladenAntworten(QMap<QString, TestAntwort> antworten) {
        // The answers are captured by value, since the server calls this function long after
        // ladenAntworten() has returned.
        u.server.setzeStandard([antworten](const TestAnfrage& a) {
            QString art = a.pfad.section(u'/', -1);
            // broker_profiles is read twice in a load, so the table name alone isn't enough: the
            // read filtered by user_id finds the broker, the other one fetches the profile row.
            if (art == u"broker_profiles")
                art = a.queryWert(QStringLiteral("user_id")) ? QStringLiteral("basis") : QStringLiteral("zeile");
            return antworten.value(art, TestAntwort::json(599, R"({"message":"nicht erwartet"})"));
        });
    }

    // The server's deviations are checked before the result is taken, because ergebnis() throws
    // when the task failed and the check would then be skipped.
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        EXPECT_EQ(u.server.abweichungen(), QStringList());
        return ergebnis(lauf);
    }
};

// Gives the demo the same two script methods as LiveSeite, with no effect, so one test body can
// run on either side.
struct DemoVertragSeite : DemoSeite {
    void antwort(const QByteArray&, int = 200) {}
    void ladenAntworten(const QMap<QString, TestAntwort>&) {}
};

// Holds the side under test. In the tests s has to be reached through this->, because the base
// class depends on a template parameter.
template <class S>
class ProfilVertrag : public testing::Test {
protected:
    S s;
};

using Seiten = testing::Types<DemoVertragSeite, LiveSeite>;
TYPED_TEST_SUITE(ProfilVertrag, Seiten);

// The five answers of a live load of the sample profile.
QMap<QString, TestAntwort> beispielLadeAntworten() {
    // Names, regions and first entries match the demo's sample profile, since
    // ladenGibtDenGanzenStand compares both sides with the same constants. Change them together.
    return {
        {"basis",
         TestAntwort::json(
             200,
             R"({"id":"00000000-0000-4000-8000-0000000000B1","organization_id":"00000000-0000-4000-8000-0000000000A1",
                  "legal_name":"Helene Varga","country_profile":"DE"})")},
        {"zeile",
         TestAntwort::json(
             200, R"({"headline":"Ihr Makler für Wohnen am See","regions":["Lindau","Wasserburg","Bregenz"]})")},
        {"organizations", TestAntwort::json(200, R"({"legal_name":"Varga Immobilien am See"})")},
        {"broker_skills",
         TestAntwort::json(
             200, R"([{"id":"00000000-0000-4000-8000-00000000F001","name":"Wertermittlung","endorsement_count":7},
                  {"id":"00000000-0000-4000-8000-00000000F002","name":"Seeimmobilien","endorsement_count":4}])")},
        {"broker_credentials",
         TestAntwort::json(
             200,
             R"([{"id":"00000000-0000-4000-8000-00000000C001","type":"experience","title":"Inhaberin","sort_order":0}])")}};
}

template <class S>
void ladenSkript(S& s) {
    s.ladenAntworten(beispielLadeAntworten());
}

}  // namespace

TYPED_TEST(ProfilVertrag, ladenGibtDenGanzenStand) {
    auto& s = this->s;
    ladenSkript(s);
    const ProfilStand p = s.ausfuehren(s.daten.laden({}));
    EXPECT_EQ(p.brokerID, makler);
    EXPECT_EQ(p.organisationID, QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-0000000000A1")));
    EXPECT_EQ(p.name, "Helene Varga");
    EXPECT_EQ(p.firma, "Varga Immobilien am See");
    EXPECT_EQ(p.formular.headline, "Ihr Makler für Wohnen am See");
    EXPECT_EQ(p.formular.regions, "Lindau, Wasserburg, Bregenz");
    // The demo has three skills and the live script two, so the shared check asks for at least two
    // and looks at the first.
    ASSERT_GE(p.faehigkeiten.size(), 2);
    EXPECT_EQ(p.faehigkeiten.first().name, "Wertermittlung");
    ASSERT_FALSE(p.werdegang.isEmpty());
    EXPECT_EQ(p.werdegang.first().title, "Inhaberin");
}

// The blank name is added before an answer is queued: on the live side it must return without
// sending. After that the first answer serves the insert and the second the reload, so their order
// counts.
TYPED_TEST(ProfilVertrag, leererFaehigkeitsnameIstKeinFehler) {
    auto& s = this->s;
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral(" \n "), {}));
    s.antwort("[]");
    s.antwort(R"([{"id":"00000000-0000-4000-8000-00000000F001","name":"Wertermittlung","endorsement_count":7}])");
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral(" Wertermittlung "), {}));
    const QList<Faehigkeit> l = s.ausfuehren(s.daten.faehigkeitenLaden(makler, {}));
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const Faehigkeit& f) { return f.name == u"Wertermittlung"; }), 1);
}

// Queues each live answer right before the call that uses it. The loaded list has to end with the
// new entry on both sides, and its id is needed for the deletion.
TYPED_TEST(ProfilVertrag, werdegangAnlegenUndErsetzen) {
    auto& s = this->s;
    Werdegang w;
    w.title = QStringLiteral("Gutachterin");
    s.antwort("[]");
    s.ausfuehren(s.daten.werdegangSpeichern(makler, w, {}));
    s.antwort(R"([{"id":"00000000-0000-4000-8000-00000000C001","type":"experience","title":"Inhaberin","sort_order":0},
                  {"id":"00000000-0000-4000-8000-00000000C009","type":"experience","title":"Gutachterin"}])");
    QList<Werdegang> l = s.ausfuehren(s.daten.werdegangLaden(makler, {}));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.last().title, "Gutachterin");
    ASSERT_TRUE(l.last().id.has_value());
    s.antwort("[]");
    s.ausfuehren(s.daten.werdegangLoeschen(*l.last().id, {}));
}

// ---- live ----

TEST(ProfilLive, ladenAnfragen) {
    LiveSeite s;
    ladenSkript(s);
    s.ausfuehren(s.daten.laden({}));
    const auto& a = s.u.server.anfragen();
    ASSERT_EQ(a.size(), 5);
    // Finds a request by table and filter name, because the overlapping reads may arrive in any
    // order. If none fits, an empty request is returned and the comparison fails, with no access
    // past the end.
    const auto nach = [&](QLatin1StringView tabelle, const char* filter) {
        const auto it = std::find_if(a.begin(), a.end(), [&](const TestAnfrage& x) {
            return x.pfad.endsWith(tabelle) && x.queryWert(QString::fromLatin1(filter));
        });
        return it != a.end() ? *it : TestAnfrage{};
    };
    // Just the first request has a fixed place: the later ones filter by the broker and
    // organisation ids it brings back. The user id is sent in upper case.
    EXPECT_EQ(a[0].queryWert(QStringLiteral("user_id")),
              QStringLiteral("eq.") + s.u.nutzer().toString(QUuid::WithoutBraces).toUpper());
    const TestAnfrage zeile = nach(QLatin1StringView("broker_profiles"), "id");
    EXPECT_EQ(zeile.queryWert(QStringLiteral("id")), "eq.00000000-0000-4000-8000-0000000000B1");
    EXPECT_EQ(zeile.queryWert(QStringLiteral("select")), QString(ProfilRegeln::spalten()).remove(u' '));
    EXPECT_EQ(nach(QLatin1StringView("organizations"), "id").queryWert(QStringLiteral("id")),
              "eq.00000000-0000-4000-8000-0000000000A1");
    EXPECT_EQ(nach(QLatin1StringView("broker_skills"), "order").queryWert(QStringLiteral("order")),
              "endorsement_count.desc.nullslast,name.asc.nullslast");
    EXPECT_EQ(nach(QLatin1StringView("broker_credentials"), "order").queryWert(QStringLiteral("order")),
              "sort_order.asc.nullslast,period_start.desc.nullslast");
}

// Without an organisation id there is nothing to look up, so the load sends four requests where
// the full one sends five. Null names become empty texts and a missing country becomes "DE".
TEST(ProfilLive, ohneBueroUndMitKaputtemBuero) {
    {
        LiveSeite s;
        s.ladenAntworten(
            {{"basis",
              TestAntwort::json(
                  200,
                  R"({"id":"00000000-0000-4000-8000-0000000000B1","organization_id":null,"legal_name":null,"country_profile":null})")},
             {"zeile", TestAntwort::json(200, "{}")},
             {"broker_skills", TestAntwort::json(200, "[]")},
             {"broker_credentials", TestAntwort::json(200, "[]")}});
        const ProfilStand p = s.ausfuehren(s.daten.laden({}));
        EXPECT_EQ(p.organisationID, std::nullopt);
        EXPECT_EQ(p.firma, "");
        EXPECT_EQ(p.name, "");
        EXPECT_EQ(p.land, "DE");
        EXPECT_EQ(s.u.server.anfragen().size(), 4);
        // One answer is enough for this save: without an organisation the firm's name isn't sent,
        // and the total goes from four to five requests.
        s.antwort("[]");
        s.ausfuehren(s.daten.stammSpeichern(p.brokerID, p.organisationID, p.name, p.land, p.firma, {}));
        EXPECT_EQ(s.u.server.anfragen().size(), 5);
    }
    // An office that can't be read leaves the firm empty and doesn't fail the load, unlike an
    // error in the row, the skills or the career entries.
    LiveSeite s;
    s.ladenAntworten(
        {{"basis",
          TestAntwort::json(
              200,
              R"({"id":"00000000-0000-4000-8000-0000000000B1","organization_id":"00000000-0000-4000-8000-0000000000A1"})")},
         {"zeile", TestAntwort::json(200, "{}")},
         {"organizations", TestAntwort::json(403, R"({"code":"42501","message":"permission denied"})")},
         {"broker_skills", TestAntwort::json(200, "[]")},
         {"broker_credentials", TestAntwort::json(200, "[]")}});
    EXPECT_EQ(s.ausfuehren(s.daten.laden({})).firma, "");
}

TEST(ProfilLive, ladenUeberlapptDieLesungen) {
    // The profile row never answers: only overlapping reads get all five requests out.
    LiveSeite s;
    auto antworten = beispielLadeAntworten();
    antworten["zeile"] = TestAntwort::ohneAntwort();
    s.ladenAntworten(antworten);
    AbbruchQuelle quelle;
    Lauf<ProfilStand> lauf(s.daten.laden(quelle.abbruch()));
    EXPECT_TRUE(s.u.server.warteAufAnfragen(5));
    EXPECT_FALSE(lauf.fertig());
    quelle.abbrechen();
    // Bounded at 200 rounds of up to 5ms each, about one second, so a cancellation that has no
    // effect fails the test and doesn't hang it.
    for (int i = 0; i < 200 && !lauf.fertig(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(lauf.fertig());
    EXPECT_TRUE(lauf.wirft<Abgebrochen>());
}

// When several reads fail, the reported error must not depend on which answer came first: the row
// goes before the skills, the skills before the career entries.
TEST(ProfilLive, ersterFehlerInDerReihenfolgeZeileFaehigkeitenWerdegang) {
    const TestAntwort verboten = TestAntwort::json(403, R"({"code":"42501","message":"permission denied"})");
    const TestAntwort kaputt = TestAntwort::json(500, R"({"code":"XX000","message":"kaputt"})");
    struct Fall {
        QMap<QString, TestAntwort> fehler;
        RivurFehler erwartet;
    };
    for (const Fall& f : QList<Fall>{
             {{{"zeile", verboten}, {"broker_skills", kaputt}}, RivurFehler::keinZugriff()},
             {{{"broker_skills", kaputt}, {"broker_credentials", verboten}}, RivurFehler::server("XX000", "kaputt")},
             {{{"broker_credentials", verboten}}, RivurFehler::keinZugriff()}}) {
        LiveSeite s;
        auto antworten = beispielLadeAntworten();
        // Inserting a map overwrites the keys it shares with the sample answers, so the reads a
        // case doesn't name still succeed.
        antworten.insert(f.fehler);
        s.ladenAntworten(antworten);
        auto lauf = s.u.laufen(s.daten.laden({}));
        EXPECT_EQ(fehlerAus([&] { ergebnis(lauf); }), f.erwartet) << f.fehler.firstKey().toStdString();
    }
}

// Built with false, the environment has no signed-in user. The load must then fail on its own
// before a request goes out.
TEST(ProfilLive, abgemeldetSendetNichts) {
    BackendUmgebung u(false);
    BackendProfil daten{*u.backend};
    auto lauf = u.laufen(daten.laden({}));
    EXPECT_EQ(fehlerAus([&] { ergebnis(lauf); }), RivurFehler::keinZugriff());
    EXPECT_TRUE(u.server.anfragen().empty());
}

// The insert sends the trimmed name and copes with an empty body in the answer. A 409 with code
// 23505, PostgreSQL's unique violation, counts as success because the skill is already there; a
// 403 still reaches the caller.
TEST(ProfilLive, faehigkeitEinfuegenUndDoppelte) {
    LiveSeite s;
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("   "), {}));
    EXPECT_TRUE(s.u.server.anfragen().empty());
    TestErwartung e;
    e.methode = "POST";
    e.json = JSONWert::lesen(R"({"broker_id":"00000000-0000-4000-8000-0000000000b1","name":"Akquise"})");
    e.antwort = TestAntwort::json(201, "");
    s.u.server.erwarte(e);
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral(" Akquise\n"), {}));
    s.antwort(R"({"code":"23505","message":"DUPLICATE key value violates unique constraint"})", 409);
    s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Akquise"), {}));
    s.antwort(R"({"code":"42501","message":"permission denied"})", 403);
    EXPECT_EQ(fehlerAus([&] { s.ausfuehren(s.daten.faehigkeitHinzufuegen(makler, QStringLiteral("Neu"), {})); }).art(),
              RivurFehler::keinZugriff().art());
}

// The body leaves out sort_order although the entry holds 4, and turns the blank organization into
// null. Ids are upper case here and lower case in the skill's body; both are compared as JSON
// texts, so the spelling matters.
TEST(ProfilLive, werdegangKoerperOhneReihenfolge) {
    LiveSeite s;
    Werdegang w;
    w.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-00000000c009"));
    w.title = QStringLiteral(" Titel ");
    w.organization = QStringLiteral("  ");
    w.sort_order = 4;
    TestErwartung e;
    e.json = JSONWert::lesen(
        R"({"id":"00000000-0000-4000-8000-00000000C009","broker_id":"00000000-0000-4000-8000-0000000000B1",
        "type":"experience","title":"Titel","organization":null,"period_start":null,"period_end":null,"description":null})");
    e.antwort = TestAntwort::json(201, "[]");
    s.u.server.erwarte(e);
    s.ausfuehren(s.daten.werdegangSpeichern(makler, w, {}));
    EXPECT_EQ(s.u.server.anfragen()[0].queryWert(QStringLiteral("on_conflict")), std::nullopt);
}

TEST(ProfilLive, bildHochladen) {
    struct Fall {
        const char* endung;
        const char* typ;
    };
    // The content type depends on the exact ending: "png" gives image/png, while "PNG" falls back
    // to image/jpeg. The path keeps the ending as it was given.
    for (const Fall f : {Fall{"jpg", "image/jpeg"}, Fall{"png", "image/png"}, Fall{"PNG", "image/jpeg"}}) {
        LiveSeite s;
        s.antwort(R"({"Key":"x"})");
        s.antwort("[]");
        // The third request fails, yet the upload must still return its path: by then the file and
        // the row are written.
        s.antwort(R"({"message":"kaputt"})", 500);
        // Letters in the id show that the folder is written in lower case. The 36 characters in
        // the pattern are the length of a UUID with hyphens.
        const QUuid gross = QUuid::fromString(QStringLiteral("ABCDEF00-0000-4000-8000-0000000000B1"));
        const QString pfad = s.ausfuehren(s.daten.bildHochladen(
            gross, ProfilBildArt::cover, "bild", QLatin1String(f.endung), QStringLiteral("alt/a.jpg"), {}));
        const QRegularExpression form(QStringLiteral("^abcdef00-0000-4000-8000-0000000000b1/cover-[0-9a-f-]{36}\\.") +
                                      QLatin1String(f.endung) + u'$');
        EXPECT_TRUE(form.match(pfad).hasMatch()) << pfad.toStdString();
        const auto& a = s.u.server.anfragen();
        ASSERT_EQ(a.size(), 3);
        // The file goes up before the row is changed, so the row doesn't point to an image that
        // isn't stored yet. The row then gets the very path the caller receives.
        EXPECT_EQ(a[0].pfad, QStringLiteral("/storage/v1/object/expose-uploads/") + pfad);
        EXPECT_EQ(a[0].kopf.value("content-type"), f.typ);
        EXPECT_EQ(JSONWert::lesen(a[1].koerper),
                  JSONWert::lesen(QByteArray(R"({"cover_image_path":")") + pfad.toUtf8() + "\"}"));
    }
}
