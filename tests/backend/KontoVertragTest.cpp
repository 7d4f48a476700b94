// The account settings: the protocol against demo and live, the live request shapes and
// refusals, and overlapping preference saves that both survive.

#include "KontoServer.h"

#include "backend/BackendAnmeldung.h"
#include "backend/BackendKontoEinstellungen.h"
#include "backend/BackendLinks.h"
#include "client/ClientHilfe.h"
#include "demo/DemoBestand.h"
#include "demo/DemoKontoEinstellungen.h"
#include "kern/RivurDatum.h"

using namespace std::chrono_literals;
using DK = DemoKontoEinstellungen;

namespace {

// Both tasks must return a value, since a void result could not be held in x or y. The results are
// taken in a fixed order: if both tasks failed, the error of a is the one thrown. A run that has
// not finished makes ergebnis record a test failure and throw.
template <class A, class B>
std::pair<A, B> beideErgebnisse(Lauf<A>& a, Lauf<B>& b) {
    A x = ergebnis(a);
    B y = ergebnis(b);
    return {x, y};
}

// Offers the same members as LiveSeite (daten, jetzt, ausfuehren, zugleich), so that one test body
// compiles against either side. The members are initialised in the order they are declared:
// bestand takes the clock, and daten takes bestand and speicher, so the order must stay.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DK::Speicher speicher{"konto"};
    DK daten{bestand, speicher};

    QDateTime jetzt() const { return uhr.jetzt(); }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
    // Both tasks are started before the clock moves: the constructor of Lauf runs its task up to
    // the first wait, so tb begins while ta is still waiting. The loop then gives them at most 100
    // steps of 100 ms, which is 10 seconds on the test clock.
    template <class A, class B>
    std::pair<A, B> zugleich(QCoro::Task<A> ta, QCoro::Task<B> tb) {
        Lauf<A> a(std::move(ta));
        Lauf<B> b(std::move(tb));
        for (int i = 0; i < 100 && !(a.fertig() && b.fertig()); ++i) {
            abarbeiten();
            // Asked again because abarbeiten may just have finished both tasks. Without the second
            // look the clock would move one more step after the end, and later comparisons with
            // jetzt() would drift by 100 ms.
            if (!(a.fertig() && b.fertig())) uhr.vorstellen(100ms);
        }
        return beideErgebnisse(a, b);
    }
};

// The live side on a scripted backend that keeps the account as the real one does: the
// password is the demo password, factors are listed, created, removed and confirmed with the
// demo code, the deletion procedures file and withdraw one request. Preference reads and
// writes answer late, so that two saves not run one after another would overwrite each other.
struct LiveSeite {
    // Must stay the first member: daten is built from its backend, and the starting value of
    // faktoren reads its clock.
    EndpunktUmgebung u;
    BackendKontoEinstellungen daten{*u.backend, QStringLiteral("hilfe@rivur.example")};
    KontoServer konto;
    // A factor as the scripted server stores it. The creation time is kept as ISO text because it
    // goes into the JSON unchanged.
    struct F {
        QString id;
        bool bestaetigt;
        QString erstellt;
    };
    // 3456000 seconds are 40 days (40 * 86400), the age the contract test expects of the first
    // factor. It starts out confirmed, so it is listed as "verified".
    QList<F> faktoren{{QStringLiteral("demo-faktor"), true, RivurDatum::iso(u.uhr.jetzt().addSecs(-3456000))}};
    // Counts up before use, so the first new factor is "f-1". Removing a factor does not lower the
    // count, so an id is not given out twice.
    int neu = 0;
    // The time the open deletion request was filed; empty means there is none. Filing again
    // replaces the time.
    std::optional<QDateTime> antrag;

    // Built from the current list at each call, so a factor created, confirmed or removed by an
    // earlier request shows in the next answer of the user endpoint. Unconfirmed factors are
    // listed too, and the client side has to drop them.
    QByteArray faktorenJSON() const {
        JSONWert::Liste l;
        for (const F& f : faktoren)
            l.append(JSONWert(
                JSONWert::Objekt{{QStringLiteral("id"), JSONWert(f.id)},
                                 {QStringLiteral("friendly_name"), JSONWert(u"Authenticator")},
                                 {QStringLiteral("factor_type"), JSONWert(u"totp")},
                                 {QStringLiteral("status"), JSONWert(f.bestaetigt ? u"verified" : u"unverified")},
                                 {QStringLiteral("created_at"), JSONWert(f.erstellt)}}));
        return JSONWert(l).alsJSON();
    }

    // Installed as `vorher` of KontoServer and therefore asked first. An empty result hands the
    // request on to KontoServer, which answers preferences and the session refresh and counts what
    // it does not know. The user endpoint is answered here, because the answer must carry the
    // current factors.
    std::optional<TestAntwort> antworten(const TestAnfrage& a) {
        if (a.pfad == u"/auth/v1/user" && a.methode == "GET") return TestAntwort::json(200, nutzerJSON(faktorenJSON()));
        // The order of the checks decides the refusal: a missing current password, then a wrong
        // one, then a new one equal to the old. With the demo password as both, the second check
        // passes and the third answers "same_password". An accepted change is not stored, so the
        // demo password stays the current one.
        if (a.pfad == u"/auth/v1/user" && a.methode == "PUT") {
            const JSONWert k = a.json();
            const auto aktuell = k.wert(QStringLiteral("current_password"));
            if (!aktuell) return TestAntwort::json(400, R"({"error_code":"current_password_required"})");
            if (aktuell->textWert() != DK::demoPasswort)
                return TestAntwort::json(400, R"({"error_code":"current_password_mismatch"})");
            if (k.wert(QStringLiteral("password"))->textWert() == DK::demoPasswort)
                return TestAntwort::json(422, R"({"error_code":"same_password"})");
            return TestAntwort::json(200, nutzerJSON(faktorenJSON()));
        }
        // The new factor is stored unconfirmed at once and stays so until a verification with the
        // right code sets `bestaetigt`.
        if (a.pfad == u"/auth/v1/factors" && a.methode == "POST") {
            const QString id = QStringLiteral("f-%1").arg(++neu);
            faktoren.append({id, false, RivurDatum::iso(u.uhr.jetzt())});
            return TestAntwort::json(
                200, R"({"id":")" + id.toLatin1() + R"(","type":"totp","totp":{"qr_code":"<svg/>","secret":")" +
                         DK::demoGeheimnis.toLatin1() +
                         R"(","uri":"otpauth://totp/Rivur%20Zovadadove:makler@example.de?secret=x"}})");
        }
        if (a.pfad.startsWith(u"/auth/v1/factors/")) {
            // The leading slash yields an empty first part: "/auth/v1/factors/f-1/verify" splits
            // into "", "auth", "v1", "factors", "f-1", "verify". So the id is part 4 and the
            // action part 5. value() gives an empty string for a part that is not there, as in a
            // DELETE without an action.
            const QStringList teile = a.pfad.split(u'/');
            const QString id = teile.value(4);
            const auto it = std::find_if(faktoren.begin(), faktoren.end(), [&](const F& f) { return f.id == id; });
            // Checked before the method and the action, so removing, challenging and verifying an
            // unknown factor all get the same 404.
            if (it == faktoren.end()) return TestAntwort::json(404, R"({"error_code":"mfa_factor_not_found"})");
            if (a.methode == "DELETE") {
                // Erasing ends the validity of the iterator; the answer below therefore uses `id`,
                // which holds its own string.
                faktoren.erase(it);
                return TestAntwort::json(200, R"({"id":")" + id.toLatin1() + "\"}");
            }
            // The challenge id is fixed and not remembered. A request for a known factor that is
            // neither DELETE nor a challenge is taken as the verification below.
            if (teile.value(5) == u"challenge") return TestAntwort::json(200, R"({"id":"ch-1"})");
            // Compares the whole text without trimming, so the demo code with a blank after it is
            // refused and the factor stays unconfirmed.
            if (a.json().wert(QStringLiteral("code"))->textWert() != DK::demoCode)
                return TestAntwort::json(422, R"({"error_code":"mfa_verification_failed"})");
            it->bestaetigt = true;
            return TestAntwort::json(
                200, sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("e-2"), u.uhr.jetzt().addDays(1)));
        }
        // Answers by the path alone: an empty list without a request, otherwise one row whose time
        // is the moment of filing. The query is not looked at; its exact form is checked in
        // KontoLive.
        if (a.pfad == u"/rest/v1/konto_loeschantraege")
            return TestAntwort::json(200, antrag ? R"([{"id":"7d1e2f3a-4b5c-4d6e-8f7a-9b0c1d2e3f4a","erstellt_am":")" +
                                                       RivurDatum::iso(*antrag).toLatin1() + "\"}]"
                                                 : "[]");
        // Filing and withdrawing share the "null" answer after the chain. The last branch must
        // return, or a request meant for KontoServer would be answered here as a success.
        if (a.pfad == u"/rest/v1/rpc/konto_loeschung_beantragen")
            antrag = u.uhr.jetzt();
        else if (a.pfad == u"/rest/v1/rpc/konto_loeschantrag_zurueckziehen")
            antrag.reset();
        else
            return std::nullopt;
        return TestAntwort::json(200, "null");
    }

    // The 40 ms apply to reading and writing the preferences row, which opens the window in which
    // two saves can overlap. Both handlers capture `this`, so the object has to stay where it was
    // built; the fixture holds it as a member and does not copy it.
    LiveSeite() {
        konto.verzoegerungMs = 40;
        konto.vorher = [this](const TestAnfrage& a) { return antworten(a); };
        konto.anwenden(u.server);
    }
    QDateTime jetzt() const { return u.uhr.jetzt(); }
    // The count of unknown requests is looked at before the result is taken, so it is reported
    // even when ergebnis throws the task's error. The count is not reset: an unknown request made
    // during zugleich shows up at the next call here.
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        EXPECT_EQ(konto.unbekannt, 0);
        return ergebnis(lauf);
    }
    // Waits in real time, because the answers of the scripted server arrive through the event loop
    // and not by moving the test clock. After 5 seconds the loop gives up, and ergebnis reports
    // the unfinished task instead of letting the test hang.
    template <class A, class B>
    std::pair<A, B> zugleich(QCoro::Task<A> ta, QCoro::Task<B> tb) {
        Lauf<A> a(std::move(ta));
        Lauf<B> b(std::move(tb));
        QElapsedTimer z;
        z.start();
        while (!(a.fertig() && b.fertig()) && z.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return beideErgebnisse(a, b);
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with a fresh side: the single
// factor "demo-faktor", no deletion request and no stored preferences.
template <class S>
class KontoVertrag : public testing::Test {
protected:
    S s;
    // Returns the error a task ends with, so that a test can compare it. Any other exception
    // passes through and fails the test. If the task succeeds, a failure is recorded and a
    // placeholder error returned, so the caller's comparison still has a value.
    template <class T>
    RivurFehler fehler(QCoro::Task<T> t) {
        try {
            s.ausfuehren(std::move(t));
        } catch (const RivurFehler& f) {
            return f;
        }
        ADD_FAILURE() << "kein RivurFehler";
        return RivurFehler::unbekannt({});
    }
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
// Each TYPED_TEST below is compiled and run once per listed type. A further side needs the members
// the tests use: daten, jetzt, ausfuehren and zugleich.
TYPED_TEST_SUITE(KontoVertrag, Seiten);

}  // namespace

TYPED_TEST(KontoVertrag, UeberlappendeSchalterGehenBeideNichtVerloren) {
    // The fixture depends on the type parameter, so its members are reachable only through
    // `this->`.
    auto& s = this->s;
    // The choice that applies while nothing is stored. "new_inquiry" must be on in it, or
    // switching it off below would change nothing and a lost save could go unnoticed.
    const QHash<QString, bool> standard = KontoRegeln::mitteilungsWahl(std::nullopt);
    ASSERT_TRUE(standard.value(QStringLiteral("new_inquiry")));
    EXPECT_EQ(s.ausfuehren(s.daten.mitteilungenLaden({})), standard);

    // Two switches flipped at once; the second save starts before the first has written.
    const auto [eins, zwei] = s.zugleich(s.daten.mitteilungSetzen(QStringLiteral("new_inquiry"), false, {}),
                                         s.daten.mitteilungSetzen(QStringLiteral("eigene_art"), true, {}));
    // The fallback of true makes a missing key fail here, just as an unchanged one would. Each
    // answer is checked for its own switch only, since the save that finished first need not know
    // of the other.
    EXPECT_FALSE(eins.value(QStringLiteral("new_inquiry"), true));
    EXPECT_TRUE(zwei.value(QStringLiteral("eigene_art")));
    // The defaults with both changes on top. If the two saves had read the same old row, the one
    // written last would have undone the other, and the reloaded map would lack one of these
    // entries.
    QHash<QString, bool> erwartet = standard;
    erwartet.insert(QStringLiteral("new_inquiry"), false);
    erwartet.insert(QStringLiteral("eigene_art"), true);
    EXPECT_EQ(s.ausfuehren(s.daten.mitteilungenLaden({})), erwartet);
    EXPECT_TRUE(eins == erwartet || zwei == erwartet);  // the later save answers the whole map

    // Cancelled before the save starts: the task must end with Abgebrochen, and the reload after
    // it must still show the earlier map, without the change to "portal_status".
    AbbruchQuelle q;
    q.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.mitteilungSetzen(QStringLiteral("portal_status"), false, q.abbruch())),
                 Abgebrochen);
    EXPECT_EQ(s.ausfuehren(s.daten.mitteilungenLaden({})), erwartet);
}

TYPED_TEST(KontoVertrag, PasswortGegenDasAktuelle) {
    auto& s = this->s;
    EXPECT_FALSE(s.ausfuehren(s.daten.ohnePasswort({})));
    // One refused change: the new password, the current one as entered, and the app's code for the
    // refusal. No current password and an empty one count alike as missing.
    struct Fall {
        QString neu;
        std::optional<QString> aktuell;
        const char* code;
    };
    const QList<Fall> faelle{
        {QStringLiteral("neues-passwort"), std::nullopt, "aktuell_fehlt"},
        {QStringLiteral("neues-passwort"), QString(), "aktuell_fehlt"},
        {QStringLiteral("neues-passwort"), QStringLiteral("Demo-Passwort"), "aktuell_falsch"},
        {DK::demoPasswort, DK::demoPasswort, "gleich"},
    };
    for (const Fall& f : faelle) {
        const QString code = QString::fromLatin1(f.code);
        // The expected text is looked up by the same code, so the test follows the wording of the
        // rules. Each code in the list must have a text there, since the result is dereferenced.
        EXPECT_EQ(this->fehler(s.daten.passwortAendern(f.neu, f.aktuell, {})),
                  RivurFehler::server(code, *KontoRegeln::passwortFehlerText(code)))
            << f.code;
    }
    // The accepted change comes last, so that it cannot alter the password the refusals above are
    // measured against.
    s.ausfuehren(s.daten.passwortAendern(QStringLiteral("neues-passwort"), DK::demoPasswort, {}));
}

TYPED_TEST(KontoVertrag, ZweiterFaktorEinrichtenUndEntfernen) {
    auto& s = this->s;
    const QList<ZweiFaktor> vorher = s.ausfuehren(s.daten.faktorenLaden({}));
    // Has to stop the test when it fails, since first() must not be called on an empty list.
    ASSERT_EQ(vorher.size(), 1);
    EXPECT_EQ(vorher.first().id, "demo-faktor");
    EXPECT_EQ(vorher.first().name, "Authenticator");
    ASSERT_TRUE(vorher.first().angelegt);
    // A tolerance of one second, because the demo clock moves on in steps while the tasks run and
    // jetzt() is read only after the loading.
    EXPECT_LE(std::abs(vorher.first().angelegt->secsTo(s.jetzt().addDays(-40))), 1);

    const ZweiFaktorEinrichtung e = s.ausfuehren(s.daten.faktorEinrichten({}));
    EXPECT_FALSE(e.faktorID.isEmpty());
    EXPECT_EQ(e.geheimnis, DK::demoGeheimnis);
    // Seven blanks separate eight groups. With groups of four, as in "ABCD EFGH IJ" further down,
    // the secret has 29 to 32 characters.
    EXPECT_EQ(e.geheimnisInGruppen().count(u' '), 7);
    EXPECT_TRUE(e.adresse.startsWith(QStringLiteral("otpauth://totp/")));

    // The code goes on as typed: a blank added is a wrong code and changes nothing.
    EXPECT_EQ(this->fehler(s.daten.faktorBestaetigen(e.faktorID, DK::demoCode + u' ', {})),
              RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch));
    // The enrolment begun above is still unconfirmed and must not appear. The live server does
    // list it, as "unverified", so the live side has to filter it out.
    EXPECT_EQ(s.ausfuehren(s.daten.faktorenLaden({})), vorher);

    // Loads anew at each call and looks at the ids alone. The sides differ in the rest: confirming
    // replaces the old factor in the demo but adds a second one on the scripted server, so the
    // whole list cannot be compared.
    const auto ids = [&] {
        QStringList r;
        for (const ZweiFaktor& f : s.ausfuehren(s.daten.faktorenLaden({}))) r.append(f.id);
        return r;
    };
    s.ausfuehren(s.daten.faktorBestaetigen(e.faktorID, DK::demoCode, {}));
    EXPECT_TRUE(ids().contains(e.faktorID));
    s.ausfuehren(s.daten.faktorEntfernen(e.faktorID, {}));
    EXPECT_FALSE(ids().contains(e.faktorID));
}

TYPED_TEST(KontoVertrag, LoeschAntragStellenUndZurueckziehen) {
    auto& s = this->s;
    EXPECT_EQ(s.ausfuehren(s.daten.loeschAntragLaden({})), LoeschAntragStand::keiner());
    // A reason of nothing but white space does not stop the request; it is filed all the same.
    s.ausfuehren(s.daten.loeschungBeantragen(QStringLiteral(" \n"), {}));
    const LoeschAntragStand offen = s.ausfuehren(s.daten.loeschAntragLaden({}));
    // get_if gives null when another state is held, so the assertion must come before the time is
    // read.
    const auto* o = std::get_if<LoeschAntragStand::Offen>(&offen.fall());
    ASSERT_TRUE(o);
    EXPECT_LE(std::abs(o->erstellt.secsTo(s.jetzt())), 1);
    s.ausfuehren(s.daten.loeschAntragZurueckziehen({}));
    EXPECT_EQ(s.ausfuehren(s.daten.loeschAntragLaden({})), LoeschAntragStand::keiner());
}

// ---- demo only ----

TEST(KontoDemo, BestaetigenErsetztDieFaktorenUndEntfernenIstNachsichtig) {
    DemoSeite s;
    const ZweiFaktorEinrichtung e = s.ausfuehren(s.daten.faktorEinrichten({}));
    EXPECT_EQ(s.ausfuehren(s.daten.faktorEinrichten({})), e);  // the same every time
    EXPECT_EQ(e.faktorID, DK::neueFaktorID);
    s.ausfuehren(s.daten.faktorBestaetigen(e.faktorID, DK::demoCode, {}));
    // Noted before the list is loaded, because loading moves the test clock further and would
    // widen the distance to the stored time.
    const QDateTime bestaetigt = s.jetzt();
    const QList<ZweiFaktor> nachher = s.ausfuehren(s.daten.faktorenLaden({}));
    ASSERT_EQ(nachher.size(), 1);  // "demo-faktor" is replaced
    EXPECT_EQ(nachher.first().id, DK::neueFaktorID);
    EXPECT_EQ(nachher.first().name, "Authenticator");
    ASSERT_TRUE(nachher.first().angelegt);
    EXPECT_LE(std::abs(nachher.first().angelegt->msecsTo(bestaetigt)), 500);
    s.ausfuehren(s.daten.faktorEntfernen(e.faktorID, {}));
    // The second removal meets an id that is already gone and must still end without an error.
    s.ausfuehren(s.daten.faktorEntfernen(e.faktorID, {}));
    EXPECT_TRUE(s.ausfuehren(s.daten.faktorenLaden({})).isEmpty());
    // The password answer does not wait.
    Lauf<bool> ohne(s.daten.ohnePasswort({}));
    // Neither the clock nor the event loop has run since the Lauf was built, so the task can only
    // be finished if it never waited.
    EXPECT_TRUE(ohne.fertig());
}

// ---- the live shapes ----

namespace {

// The base is built first, so its backend exists when konto is. The address is left open for the
// case of a server that is not reached over https.
struct KontoUmgebung : EndpunktUmgebung {
    BackendKontoEinstellungen konto{*backend, QStringLiteral("hilfe@rivur.example")};
    explicit KontoUmgebung(bool angemeldet = true, std::optional<QUrl> adresse = std::nullopt)
        : EndpunktUmgebung(true, angemeldet, adresse) {}
};

}  // namespace

TEST(KontoLive, PasswortFehlerAusDerAntwort) {
    // A copy of the catalogue's account texts without the one for weak passwords. It shows what
    // the mapping falls back on when a text is missing.
    std::optional<KatalogKonto> ohneText = Katalog::standard().konto;
    ASSERT_TRUE(ohneText);
    ohneText->sicherheit.remove(QStringLiteral("errWeakPassword"));
    const QString katalogSchwach = *KontoRegeln::passwortFehlerText(QStringLiteral("schwach"));
    struct Fall {
        int status;
        QByteArray koerper;
        bool mitKatalogtext;
        RivurFehler erwartet;
    };
    // The first three rows trace the text for a weak password: the catalogue's, then the service's
    // own message, then the bare code. The fourth has no code and is recognised by its message,
    // whatever the case of the letters. Where no code can be read, the status takes its place, as
    // in "400".
    const QList<Fall> faelle{
        {422, R"({"error_code":"weak_password","msg":"Too weak"})", true,
         RivurFehler::server(QStringLiteral("schwach"), katalogSchwach)},
        {422, R"({"error_code":"weak_password","msg":"Too weak"})", false,
         RivurFehler::server(QStringLiteral("schwach"), QStringLiteral("Too weak"))},
        {422, R"({"error_code":"weak_password"})", false,
         RivurFehler::server(QStringLiteral("schwach"), QStringLiteral("schwach"))},
        {400, R"({"msg":"New password SHOULD BE DIFFERENT FROM THE OLD PASSWORD."})", true,
         RivurFehler::server(QStringLiteral("gleich"), *KontoRegeln::passwortFehlerText(QStringLiteral("gleich")))},
        {429, "", true, RivurFehler::anmeldung(RivurFehler::Anmeldung::zuVieleVersuche)},
        // the refusal check comes before the status check
        {429, R"({"code":"same_password"})", true,
         RivurFehler::server(QStringLiteral("gleich"), *KontoRegeln::passwortFehlerText(QStringLiteral("gleich")))},
        {500, "", true, RivurFehler::server(QStringLiteral("500"), QStringLiteral("Der Server hat abgelehnt (500)."))},
        // a numeric "code" is no code
        {400, R"({"code":400,"message":"Bad"})", true,
         RivurFehler::server(QStringLiteral("400"), QStringLiteral("Bad"))},
        {400, R"({"code":"eigen","msg":"Nein"})", true,
         RivurFehler::server(QStringLiteral("eigen"), QStringLiteral("Nein"))},
        // an answer that does not read has none of its fields
        {400, R"({"error_code":7,"msg":"Nein"})", true,
         RivurFehler::server(QStringLiteral("400"), QStringLiteral("Der Server hat abgelehnt (400)."))},
    };
    // The mapping is called directly with status and body, so no server or session is involved.
    for (const Fall& f : faelle)
        EXPECT_EQ(BackendKontoEinstellungen::passwortFehler(f.status, f.koerper,
                                                            f.mitKatalogtext ? Katalog::standard().konto : ohneText),
                  f.erwartet)
            << f.status << " " << f.koerper.constData();
}

TEST(KontoLive, PasswortAendernAnfrage) {
    KontoUmgebung u;
    TestErwartung e = erwartet("PUT", QStringLiteral("/auth/v1/user"), ok(nutzerJSON()));
    e.kopf = {{"authorization", "Bearer zugang-1"}, {"apikey", "pk-test"}, {"content-type", "application/json"}};
    // An empty current password is left out of the body altogether, not sent as an empty string.
    // The second request shows that a given one goes out as typed, with the blanks of " alt "
    // kept.
    e.json = JSONWert::lesen(R"({"password":"neu-und-lang"})");
    u.server.erwarte(e);
    e.json = JSONWert::lesen(R"({"password":"neu-und-lang","current_password":" alt "})");
    u.server.erwarte(e);
    warteAuf(u.konto.passwortAendern(QStringLiteral("neu-und-lang"), QString(), {}));
    warteAuf(u.konto.passwortAendern(QStringLiteral("neu-und-lang"), QStringLiteral(" alt "), {}));
    u.keineAbweichungen();

    // A backend address in plain http (not this machine): the password is never sent.
    KontoUmgebung offen(true, QUrl(QStringLiteral("http://backend.example.de")));
    // The refusal must come before anything is sent; the empty request list below proves that the
    // password did not leave.
    EXPECT_EQ(rivurFehler(offen.konto.passwortAendern(QStringLiteral("neu-und-lang"), QStringLiteral("alt"), {})),
              RivurFehler::unbekannt(QStringLiteral("Die Serveradresse ist nicht erlaubt (nur https).")));
    EXPECT_TRUE(offen.server.anfragen().isEmpty());
}

TEST(KontoLive, OhnePasswortNurBeiExplizitemFalsch) {
    // Only the JSON value false means that the account has no password. The string "false", true
    // and a missing field all count as having one.
    const QList<std::pair<QByteArray, bool>> faelle{{R"({"password_set":false})", true},
                                                    {R"({"password_set":"false"})", false},
                                                    {R"({"password_set":true})", false},
                                                    {"{}", false}};
    for (const auto& [daten, erwartet] : faelle) {
        // Starts signed out, so that a session with the wanted user_metadata can be written into
        // the store by hand.
        KontoUmgebung u(false);
        const QByteArray nutzer =
            R"({"id":")" + testNutzerId.toLatin1() + R"(","email":"makler@example.de","user_metadata":)" + daten + "}";
        // The expiry lies a day after the test clock, so the session is still valid. The answer
        // comes from the stored user, and no request may be made.
        const QByteArray sitzung =
            "{\"access_token\":\"z\",\"token_type\":\"bearer\",\"expires_in\":3600,\"expires_at\":" +
            QByteArray::number(u.uhr.jetzt().addDays(1).toSecsSinceEpoch()) +
            ",\"refresh_token\":\"r\",\"user\":" + nutzer + "}";
        warteAuf(u.speicher->schreiben(BackendUmgebung::authSchluessel, sitzung));
        EXPECT_EQ(warteAuf(u.konto.ohnePasswort({})), erwartet) << daten.constData();
        EXPECT_TRUE(u.server.anfragen().isEmpty());
    }
    // Without any session the answer is false, not an error.
    KontoUmgebung ohne(false);
    EXPECT_FALSE(warteAuf(ohne.konto.ohnePasswort({})));
}

TEST(KontoLive, FaktorEinrichtenRaeumtAufUndPrueftDieAntwort) {
    KontoUmgebung u;
    // Left-over attempts are removed before a new one begins, but only unconfirmed factors of type
    // "totp": "a" and "b" go, while the phone factor "p" and the confirmed "c" stay. A DELETE for
    // either of those would be an unexpected request.
    const QByteArray alte =
        R"([{"id":"a","factor_type":"totp","status":"unverified"},{"id":"p","factor_type":"phone","status":"unverified"},)"
        R"({"id":"b","factor_type":"totp","status":"unverified"},{"id":"c","factor_type":"totp","status":"verified"}])";
    u.server.erwarte(erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON(alte))));
    // This removal fails on purpose: "b" must still be removed and the new factor still be
    // created.
    u.server.erwarte(
        erwartet("DELETE", QStringLiteral("/auth/v1/factors/a"), TestAntwort::json(500, R"({"msg":"kaputt"})")));
    u.server.erwarte(erwartet("DELETE", QStringLiteral("/auth/v1/factors/b"), ok(R"({"id":"b"})")));
    TestErwartung neu = erwartet(
        "POST", QStringLiteral("/auth/v1/factors"),
        ok(R"({"id":"n","type":"totp","totp":{"qr_code":"<svg/>","secret":"ABCDEFGHIJ","uri":"otpauth://totp/x"}})"));
    neu.json = JSONWert::lesen(R"({"friendly_name":"Authenticator","factor_type":"totp","issuer":"Rivur Zovadadove"})");
    u.server.erwarte(neu);
    const ZweiFaktorEinrichtung e = warteAuf(u.konto.faktorEinrichten({}));
    EXPECT_EQ(e, (ZweiFaktorEinrichtung{QStringLiteral("n"), QStringLiteral("ABCDEFGHIJ"),
                                        QStringLiteral("otpauth://totp/x")}));
    // Ten characters make groups of 4, 4 and 2; the last group may be shorter.
    EXPECT_EQ(e.geheimnisInGruppen(), "ABCD EFGH IJ");
    u.keineAbweichungen();

    // An answer with status 200 but without the "totp" object holds no secret to show, so it is
    // turned into an error that carries no code.
    KontoUmgebung leer;
    leer.server.erwarte(erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON())));
    leer.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/factors"), ok(R"({"id":"n","type":"totp"})")));
    EXPECT_EQ(rivurFehler(leer.konto.faktorEinrichten({})),
              RivurFehler::server(std::nullopt, BackendKontoEinstellungen::ohneDaten));
}

TEST(KontoLive, FaktorenNurBestaetigteMitZeit) {
    KontoUmgebung u;
    // Two of the three are dropped: "u" is not confirmed, and "p" is confirmed but a phone. The
    // time of "t" must be read as UTC.
    u.server.erwarte(erwartet(
        "GET", QStringLiteral("/auth/v1/user"),
        ok(nutzerJSON(
            R"([{"id":"u","factor_type":"totp","status":"unverified"},)"
            R"({"id":"t","friendly_name":"Handy","factor_type":"totp","status":"verified","created_at":"2025-03-04T05:06:07Z"},)"
            R"({"id":"p","factor_type":"phone","status":"verified"}])"))));
    EXPECT_EQ(warteAuf(u.konto.faktorenLaden({})),
              (QList<ZweiFaktor>{ZweiFaktor{QStringLiteral("t"), QStringLiteral("Handy"),
                                            QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), QTimeZone::utc())}}));
}

TEST(KontoLive, LoeschAntrag) {
    {
        KontoUmgebung u;
        // "gestern" cannot be read as a time. The request still counts as open, with the current
        // time of the test clock in its place.
        TestErwartung e = erwartet("GET", QStringLiteral("/rest/v1/konto_loeschantraege"),
                                   ok(R"([{"id":"7d1e2f3a-4b5c-4d6e-8f7a-9b0c1d2e3f4a","erstellt_am":"gestern"}])"));
        // Only one open request of the signed-in user is asked for. The user id goes into the
        // filter in upper case.
        e.query = QList<std::pair<QString, QString>>{{"select", "id,erstellt_am"},
                                                     {"user_id", "eq." + testNutzerId.toUpper()},
                                                     {"status", "eq.offen"},
                                                     {"limit", "1"}};
        u.server.erwarte(e);
        EXPECT_EQ(warteAuf(u.konto.loeschAntragLaden({})), LoeschAntragStand::offen(u.uhr.jetzt()));
        u.keineAbweichungen();
    }
    {
        KontoUmgebung u;
        // A missing table is not passed on as an error but answered as a state of its own: there
        // is no way to file a request here.
        u.server.erwarte(
            erwartet("GET", QStringLiteral("/rest/v1/konto_loeschantraege"),
                     TestAntwort::json(404, R"({"code":"PGRST205","message":"Could not find the table"})")));
        EXPECT_EQ(warteAuf(u.konto.loeschAntragLaden({})), LoeschAntragStand::ohneAntragsweg());
    }
    KontoUmgebung ohne(false);
    EXPECT_EQ(rivurFehler(ohne.konto.loeschAntragLaden({})), RivurFehler::keinZugriff());
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(KontoLive, LoeschungBeantragen) {
    KontoUmgebung u;
    TestErwartung e = erwartet("POST", QStringLiteral("/rest/v1/rpc/konto_loeschung_beantragen"), ok("null"));
    // The reason is trimmed: " Ruhestand \n" arrives as "Ruhestand". A blank one leaves the field
    // out, so the body is an empty object.
    e.json = JSONWert::lesen(R"({"p_grund":"Ruhestand"})");
    u.server.erwarte(e);
    e.json = JSONWert::lesen("{}");
    u.server.erwarte(e);
    // When filing, a missing function is an error, unlike the missing table when loading, because
    // the user's request was not taken.
    u.server.erwarte(
        erwartet("POST", QStringLiteral("/rest/v1/rpc/konto_loeschung_beantragen"),
                 TestAntwort::json(404, R"({"code":"PGRST202","message":"Could not find the function"})")));
    warteAuf(u.konto.loeschungBeantragen(QStringLiteral(" Ruhestand \n"), {}));
    warteAuf(u.konto.loeschungBeantragen(QStringLiteral("  "), {}));
    EXPECT_EQ(rivurFehler(u.konto.loeschungBeantragen(std::nullopt, {})),
              RivurFehler::server(
                  KontoEinstellungenDaten::ohneAntragsweg,
                  QStringLiteral("Das geht hier gerade nicht. Bitte schreib uns an support@rivur-zovadadove.de.")));
    u.keineAbweichungen();
    // With nothing as the second argument, the sentence is built around the address passed as the
    // first.
    EXPECT_EQ(BackendKontoEinstellungen::ohneAntragswegText(QStringLiteral("hilfe@rivur.example"), std::nullopt),
              "Bitte schreiben Sie an hilfe@rivur.example.");
}

TEST(KontoLive, SchalterOhneNutzer) {
    KontoUmgebung u(false);
    // Without a user, saving is refused while loading answers the default choice. Neither sends a
    // request.
    EXPECT_EQ(rivurFehler(u.konto.mitteilungSetzen(QStringLiteral("new_inquiry"), false, {})),
              RivurFehler::keinZugriff());
    EXPECT_EQ(warteAuf(u.konto.mitteilungenLaden({})), KontoRegeln::mitteilungsWahl(std::nullopt));
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(KontoLive, BueroUndSchalterZugleichGehenBeideNichtVerloren) {
    // The office switch and a notification switch write the same preferences row.
    KontoUmgebung u;
    BackendAnmeldung anmeldung{*u.backend};
    BackendLinks links{*u.backend, anmeldung};
    KontoServer konto;
    konto.verzoegerungMs = 40;
    konto.anwenden(u.server);
    const QUuid buero = QUuid::createUuid();
    // Both are started before the event loop runs, and the server answers after 40 ms. If each
    // read the row and wrote it back on its own, the later write would drop the key the other had
    // just set.
    Lauf<void> eins(links.aktivesBueroSetzen(buero, {}));
    Lauf<QHash<QString, bool>> zwei(u.konto.mitteilungSetzen(QStringLiteral("team_activity"), true, {}));
    QElapsedTimer z;
    z.start();
    while (!(eins.fertig() && zwei.fertig()) && z.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // There is no value to take, but an error of the task would be thrown here.
    ergebnis(eins);
    EXPECT_TRUE(ergebnis(zwei).value(QStringLiteral("team_activity")));
    // The final row must hold both keys: the office id in lower case and, below, the notification
    // map with its switch.
    EXPECT_EQ(konto.einstellungen.wert(QStringLiteral("active_organization_id")), JSONWert(Kennung::klein(buero)));
    const auto schalter = konto.einstellungen.wert(QStringLiteral("notifications"));
    ASSERT_TRUE(schalter);
    EXPECT_EQ(schalter->wert(QStringLiteral("team_activity")), JSONWert(true));
    EXPECT_EQ(konto.unbekannt, 0);
}
