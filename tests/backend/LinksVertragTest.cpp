// The web links: the protocol against demo and live, the live request shapes and refusals.

#include "KontoServer.h"

#include "backend/BackendAnmeldung.h"
#include "backend/BackendLinks.h"
#include "client/ClientHilfe.h"
#include "demo/DemoBestand.h"
#include "demo/DemoLinks.h"

using namespace std::chrono_literals;

namespace {

// Expected on both sides. The scripted server sends an English message with its refusal, so on the
// live side this text has to come from the app.
const QString schwach =
    QStringLiteral("Das Passwort ist zu schwach. Nimm mindestens 8 Zeichen mit Buchstaben und Ziffern.");
// Used in two roles: the scripted server sends it as its "error", and the tests expect it back
// word for word. The demo has to produce the same sentence.
const QString abgelaufen = QStringLiteral("Diese Einladung ist abgelaufen. Bitte lass dich neu einladen.");

// An access token for the test user. `aal` is the level of the sign-in: "aal1" stands for one
// factor, so an account with a confirmed authenticator still owes its code.
QString token(const char* aal) {
    JSONWert::Objekt claims;
    claims.setzen(QStringLiteral("sub"), JSONWert(testNutzerId));
    claims.setzen(QStringLiteral("aal"), JSONWert(QString::fromLatin1(aal)));
    return testToken(claims);
}

// A reset link with its session in the fragment, as the authentication service sends it.
QUrl fragmentLink(const QString& zugang) {
    return QUrl(QStringLiteral("https://app.rivur.example/reset-password#access_token=") + zugang +
                QStringLiteral("&expires_in=3600&refresh_token=link-erneuerung&token_type=bearer&type=recovery"));
}

// Takes the way of running as a callable, whose result is dropped. Exceptions other than
// RivurFehler pass through. A task that succeeds is recorded as a failure, and the placeholder
// keeps the caller's comparison going.
template <class T>
RivurFehler fehlerAus(auto&& ausfuehren, QCoro::Task<T> t) {
    try {
        ausfuehren(std::move(t));
    } catch (const RivurFehler& f) {
        return f;
    }
    ADD_FAILURE() << "kein RivurFehler";
    return RivurFehler::unbekannt({});
}

// The same members as LiveSeite, so one test body serves both. linkNutzer names the user a link is
// expected to sign in: here the demo user, on the live side the one named in the token.
struct DemoSeite {
    TestUhr uhr;
    DemoBestand bestand{uhr, 450ms, uhr.jetzt(), {}};
    DemoLinks daten{bestand};

    QUuid linkNutzer() const { return DemoBestand::demoNutzerID(); }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        return mitUhrAusfuehren(uhr, std::move(t));
    }
};

// The live side on a scripted backend that checks as the real one does: a password of fewer
// than eight characters is weak, the token "abgelaufen" is expired, every invitation joins a
// new office.
struct LiveSeite {
    // The order of the members is needed: the sign-in is built from the backend, and the links
    // from both.
    EndpunktUmgebung u;
    BackendAnmeldung anmeldung{*u.backend};
    BackendLinks daten{*u.backend, anmeldung};
    KontoServer konto;

    LiveSeite() {
        // Asked before KontoServer's own answers. Returning nothing at the end leaves reading the
        // user, refreshing the session and the preferences row to KontoServer.
        konto.vorher = [](const TestAnfrage& a) -> std::optional<TestAntwort> {
            if (a.pfad == u"/auth/v1/user" && a.methode == "PUT") {
                // Counts characters as a person sees them, not UTF-16 units, to match the rule the
                // tests put to both sides. A password value that is not text counts as empty and
                // is therefore weak.
                if (Text::zeichenAnzahl(a.json().wert(QStringLiteral("password"))->textWert().value_or(QString())) < 8)
                    return TestAntwort::json(
                        422,
                        R"({"code":422,"error_code":"weak_password","msg":"Password should be at least 8 characters."})");
                return TestAntwort::json(200, nutzerJSON());
            }
            // The two functions name their token differently: email-verification sends it as "v",
            // accept-invitation as "token".
            const auto v = [&](const char* k) {
                return a.json().wert(QString::fromLatin1(k))->textWert().value_or(QString());
            };
            // An expired token is still answered with 200; only the status in the body tells the
            // difference. For an invitation the refusal is a 410 with a text.
            if (a.pfad == u"/functions/v1/email-verification")
                return TestAntwort::json(
                    200, v("v") == u"abgelaufen" ? R"({"status":"invalid"})" : R"({"status":"verified"})");
            if (a.pfad == u"/functions/v1/accept-invitation") {
                if (v("token") == u"abgelaufen")
                    return TestAntwort::json(410, R"({"error":")" + abgelaufen.toUtf8() + "\"}");
                // The office id is new at each acceptance, so the contract test can only ask that
                // it is not null.
                return TestAntwort::json(200, R"({"status":"accepted","organization_id":")" +
                                                  QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() +
                                                  "\"}");
            }
            return std::nullopt;
        };
        konto.anwenden(u.server);
    }
    QUuid linkNutzer() const { return QUuid(testNutzerId); }
    template <class T>
    T ausfuehren(QCoro::Task<T> t) {
        auto lauf = u.laufen(std::move(t));
        // Looked at before the result is taken, so a request nobody answered is reported even when
        // the task ended in an error.
        EXPECT_EQ(konto.unbekannt, 0);
        return ergebnis(lauf);
    }
};

template <class S>
class LinksVertrag : public testing::Test {
protected:
    S s;
    template <class T>
    RivurFehler fehler(QCoro::Task<T> t) {
        // The lambda is generic because the result type differs from task to task. The task has to
        // be moved on, as a QCoro::Task cannot be copied.
        return fehlerAus([this](auto a) { s.ausfuehren(std::move(a)); }, std::move(t));
    }
};

using Seiten = testing::Types<DemoSeite, LiveSeite>;
TYPED_TEST_SUITE(LinksVertrag, Seiten);

}  // namespace

TYPED_TEST(LinksVertrag, LinkMeldetDenNutzerAn) {
    auto& s = this->s;
    // The account has no authenticator factor here, so a token of level "aal1" is enough and no
    // code is asked for.
    const Sitzungsstand stand = s.ausfuehren(s.daten.sitzungAusLink(fragmentLink(token("aal1")), {}));
    // Must stop the test when it fails: the user is dereferenced next.
    ASSERT_EQ(stand.art(), Sitzungsstand::Art::angemeldet);
    EXPECT_EQ(stand.nutzer()->id, s.linkNutzer());
}

TYPED_TEST(LinksVertrag, PasswortAbAchtZeichen) {
    auto& s = this->s;
    // Exactly eight characters is the lowest accepted length. The refused one below also has eight
    // UTF-16 units, but its final "a" and the combining U+0308 form one character, which leaves
    // seven.
    s.ausfuehren(s.daten.passwortSetzen(QStringLiteral("abcdefgh"), {}));
    // "ä" typed decomposed is one character a person sees.
    EXPECT_EQ(this->fehler(s.daten.passwortSetzen(QStringLiteral("abcdefa") + QChar(0x0308), {})),
              RivurFehler::server(QStringLiteral("schwach"), schwach));
}

TYPED_TEST(LinksVertrag, BestaetigungUndEinladung) {
    auto& s = this->s;
    EXPECT_TRUE(s.ausfuehren(s.daten.emailBestaetigen(QStringLiteral("t-1"), {})));
    EXPECT_FALSE(s.ausfuehren(s.daten.emailBestaetigen(QStringLiteral("abgelaufen"), {})));
    // The office that comes back is used again at the end, where making it the active one must
    // succeed.
    const QUuid buero = s.ausfuehren(s.daten.einladungAnnehmen(QStringLiteral("t-1"), {}));
    EXPECT_FALSE(buero.isNull());
    EXPECT_EQ(this->fehler(s.daten.einladungAnnehmen(QStringLiteral("abgelaufen"), {})),
              RivurFehler::server(std::nullopt, abgelaufen));
    s.ausfuehren(s.daten.aktivesBueroSetzen(buero, {}));
}

TYPED_TEST(LinksVertrag, AbgebrochenAendertNichts) {
    auto& s = this->s;
    // Cancelled before either task starts, so both must end with Abgebrochen instead of an answer,
    // although "t-1" would be accepted.
    AbbruchQuelle q;
    q.abbrechen();
    EXPECT_THROW(s.ausfuehren(s.daten.emailBestaetigen(QStringLiteral("t-1"), q.abbruch())), Abgebrochen);
    EXPECT_THROW(s.ausfuehren(s.daten.einladungAnnehmen(QStringLiteral("t-1"), q.abbruch())), Abgebrochen);
}

// ---- the live shapes ----

namespace {

// Signed in unless told otherwise. The links are built on the same backend as the sign-in, so a
// session taken from a link is visible through backend->client().
struct LinkUmgebung : EndpunktUmgebung {
    BackendAnmeldung anmeldung{*backend};
    BackendLinks links{*backend, anmeldung};
    explicit LinkUmgebung(bool angemeldet = true) : EndpunktUmgebung(true, angemeldet) {}
};

const QByteArray totp = R"([{"id":"f-totp","factor_type":"totp","status":"verified"}])";

}  // namespace

TEST(LinksLive, SitzungAusDemFragment) {
    // The link's account has an authenticator factor: the code is still owed, and the office
    // chosen before is forgotten all the same.
    LinkUmgebung u(false);
    const QString zugang = token("aal1");
    // Two reads of the user are expected. The first must carry the access token from the link
    // itself, since nobody is signed in before; the second looks for factors.
    TestErwartung nutzer = erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON(totp)));
    nutzer.kopf = {{"authorization", "Bearer " + zugang.toLatin1()}};
    u.server.erwarte(nutzer);
    u.server.erwarte(erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON(totp))));  // the factors
    EXPECT_EQ(warteAuf(u.links.sitzungAusLink(fragmentLink(zugang), {})),
              Sitzungsstand::zweiterFaktor(QStringLiteral("f-totp"), QStringLiteral("makler@example.de")));
    EXPECT_FALSE(u.backend->gemerkteOrganisation());
    u.keineAbweichungen();
    // The session from the link is already held while the code is still owed, with the refresh
    // token that stood in the fragment.
    ASSERT_TRUE(u.backend->client().auth().aktuelleSitzung());
    EXPECT_EQ(u.backend->client().auth().aktuelleSitzung()->erneuerungsToken, "link-erneuerung");
}

TEST(LinksLive, SitzungAusTokenHash) {
    LinkUmgebung u(false);
    // Here the link carries no session: the hash is exchanged for one with a single request, and
    // the user is taken from that answer.
    TestErwartung pruefen =
        erwartet("POST", QStringLiteral("/auth/v1/verify"),
                 ok(sitzungsJSON(token("aal1"), QStringLiteral("e-2"), u.uhr.jetzt().addSecs(3600))));
    // The hash must arrive decoded: "h%2B1%2Fx" in the link becomes "h+1/x" in the body. A plus
    // sign left to be read as a blank would make it another hash.
    pruefen.json = JSONWert::lesen(R"({"token_hash":"h+1/x","type":"recovery","gotrue_meta_security":{}})");
    u.server.erwarte(pruefen);
    const Sitzungsstand s = warteAuf(u.links.sitzungAusLink(
        QUrl(QStringLiteral("https://app.rivur.example/reset-password?token_hash=h%2B1%2Fx&type=recovery")), {}));
    EXPECT_EQ(s, Sitzungsstand::angemeldet(Nutzer{QUuid(testNutzerId), QStringLiteral("makler@example.de")}));
    EXPECT_FALSE(u.backend->gemerkteOrganisation());
    u.keineAbweichungen();
}

TEST(LinksLive, AbgelaufenerLinkBehaeltDasBuero) {
    LinkUmgebung u;
    const QUrl link(
        QStringLiteral("https://app.rivur.example/reset-password#error=access_denied&error_code=otp_expired"
                       "&error_description=Email+link+is+invalid+or+has+expired"));
    // The text comes from the link's error_description, with its plus signs turned into blanks.
    // The failure is settled from the link alone: no request is sent, and the remembered office
    // stays, unlike after a link that works.
    const RivurFehler f = rivurFehler(u.links.sitzungAusLink(link, {}));
    EXPECT_EQ(f.nachricht(), QStringLiteral("Email link is invalid or has expired"));
    EXPECT_EQ(u.backend->gemerkteOrganisation(), testBuero);
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(LinksLive, PasswortSetzen) {
    {
        LinkUmgebung u;
        TestErwartung e = erwartet("PUT", QStringLiteral("/auth/v1/user"), ok(nutzerJSON()));
        // The password is sent with its outer blanks. The same request marks the account with
        // "password_set", the field that ohnePasswort reads from the user's metadata.
        e.json = JSONWert::lesen(R"({"password":" neu und lang ","data":{"password_set":true}})");
        u.server.erwarte(e);
        warteAuf(u.links.passwortSetzen(QStringLiteral(" neu und lang "), {}));
        u.keineAbweichungen();
    }
    struct Fall {
        int status;
        QByteArray koerper;
        RivurFehler erwartet;
    };
    // Refusals get the app's own code and text, worded for someone who came through a link. A
    // missing current password therefore points to the reset mail, as this way has no field for
    // it.
    const QList<Fall> faelle{
        {422, R"({"error_code":"same_password","msg":"New password should be different from the old password."})",
         RivurFehler::server(QStringLiteral("gleich"),
                             QStringLiteral("Das neue Passwort muss sich vom bisherigen unterscheiden."))},
        {400, R"({"error_code":"current_password_required","msg":"x"})",
         RivurFehler::server(
             QStringLiteral("aktuell_fehlt"),
             QStringLiteral("Ein neues Passwort setzt du nur über den Link aus der Mail »Passwort vergessen«."))},
        {422, R"({"error_code":"weak_password"})", RivurFehler::server(QStringLiteral("schwach"), schwach)},
        {403, R"({"error_code":"insufficient_aal"})",
         RivurFehler::server(QStringLiteral("zweite_stufe"),
                             QStringLiteral("Bitte bestätige zuerst den Code aus deiner Authenticator-App."))},
        // any other refusal of the service: the sign-in mapping
        {429, R"({"error_code":"over_request_rate_limit"})",
         RivurFehler::anmeldung(RivurFehler::Anmeldung::zuVieleVersuche)},
    };
    for (const Fall& f : faelle) {
        LinkUmgebung u;
        u.server.erwarte(erwartet("PUT", QStringLiteral("/auth/v1/user"), TestAntwort::json(f.status, f.koerper)));
        EXPECT_EQ(rivurFehler(u.links.passwortSetzen(QStringLiteral("geheim-lang"), {})), f.erwartet)
            << f.koerper.constData();
    }
    // Only the absence of a request is checked here; the error itself is not compared.
    LinkUmgebung ohne(false);
    // Without a session nothing is sent.
    rivurFehler(ohne.links.passwortSetzen(QStringLiteral("geheim-lang"), {}));
    EXPECT_TRUE(ohne.server.anfragen().isEmpty());
}

TEST(LinksLive, EmailBestaetigen) {
    // One answer of the function with what must follow. A refresh of the session is expected only
    // if the address counts as confirmed and somebody is signed in; its outcome does not alter the
    // result.
    struct Fall {
        QByteArray antwort;
        bool angemeldet;
        int erneuerungStatus;  // 0: no refresh expected
        bool bestaetigt;
    };
    // "verified" and "already_verified" both count as confirmed. Another status, or none at all,
    // is answered with false and not with an error.
    const QList<Fall> faelle{
        {R"({"status":"already_verified"})", true, 200, true},
        {R"({"status":"verified"})", true, 500, true},  // a failed refresh changes nothing
        {R"({"status":"verified"})", false, 0, true},   // nobody signed in: no refresh
        {R"({"status":"invalid"})", true, 0, false},
        {R"({})", true, 0, false},
    };
    for (const Fall& f : faelle) {
        LinkUmgebung u(f.angemeldet);
        TestErwartung e = erwartet("POST", QStringLiteral("/functions/v1/email-verification"), ok(f.antwort));
        e.json = JSONWert::lesen(R"({"action":"confirm","v":"tok 1"})");
        u.server.erwarte(e);
        if (f.erneuerungStatus)
            u.server.erwarte(erwartet(
                "POST", QStringLiteral("/auth/v1/token"),
                f.erneuerungStatus == 200
                    ? ok(sitzungsJSON(QStringLiteral("zugang-2"), QStringLiteral("e-2"), u.uhr.jetzt().addDays(1)))
                    : TestAntwort::json(500, "{}")));
        EXPECT_EQ(warteAuf(u.links.emailBestaetigen(QStringLiteral("tok 1"), {})), f.bestaetigt)
            << f.antwort.constData();
        u.keineAbweichungen();
        // One request for the confirmation and a second only where a refresh is due.
        EXPECT_EQ(u.server.anfragen().size(), f.erneuerungStatus ? 2 : 1) << f.antwort.constData();
    }
    // Status 200 with a body that is not JSON is an error, in contrast to readable JSON without a
    // status, which means not confirmed. Only the kind of error is compared.
    LinkUmgebung u;
    u.server.erwarte(
        erwartet("POST", QStringLiteral("/functions/v1/email-verification"), TestAntwort::json(200, "kein json")));
    EXPECT_EQ(rivurFehler(u.links.emailBestaetigen(QStringLiteral("t"), {})).art(), RivurFehler::Art::unbekannt);
}

TEST(LinksLive, EinladungAnnehmen) {
    const QUuid buero(QStringLiteral("9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d"));
    // The server writes the id in upper case here; it must be read all the same and be stored in
    // lower case below.
    const QByteArray angenommen = R"({"status":"accepted","organization_id":")" +
                                  buero.toString(QUuid::WithoutBraces).toUpper().toLatin1() + "\"}";
    {
        // Accepted: the office becomes the active one, every other preference stays.
        LinkUmgebung u;
        KontoServer konto;
        // A preference that has nothing to do with the office. Since the whole object is written
        // back, it would be lost if the row were not read first.
        konto.einstellungen.setzen(QStringLiteral("notifications"),
                                   JSONWert(JSONWert::Objekt{{QStringLiteral("anfragen"), JSONWert(false)}}));
        konto.anwenden(u.server);
        TestErwartung e = erwartet("POST", QStringLiteral("/functions/v1/accept-invitation"), ok(angenommen));
        e.json = JSONWert::lesen(R"({"token":"ein-1"})");
        u.server.erwarte(e);
        EXPECT_EQ(warteAuf(u.links.einladungAnnehmen(QStringLiteral("ein-1"), {})), buero);
        u.keineAbweichungen();
        EXPECT_EQ(konto.einstellungen.wert(QStringLiteral("active_organization_id")), JSONWert(Kennung::klein(buero)));
        EXPECT_EQ(konto.einstellungen.wert(QStringLiteral("notifications")),
                  JSONWert(JSONWert::Objekt{{QStringLiteral("anfragen"), JSONWert(false)}}));
        // The last request is the write of the preferences: an upsert that replaces the user's row
        // by "user_id". Its body may be one object or a list holding one, so both forms are
        // accepted.
        const TestAnfrage& schreiben = u.server.anfragen().last();
        EXPECT_EQ(schreiben.queryWert(QStringLiteral("on_conflict")), QStringLiteral("user_id"));
        EXPECT_EQ(schreiben.json().alsListe().empty()
                      ? schreiben.json().wert(QStringLiteral("user_id"))
                      : schreiben.json().alsListe().at(0).wert(QStringLiteral("user_id")),
                  JSONWert(testNutzerId.toUpper()));
        EXPECT_EQ(u.backend->gemerkteOrganisation(), buero);
    }
    {
        // Storing the office fails: the membership is answered all the same, the office stays.
        LinkUmgebung u;
        KontoServer konto;
        // The upsert is refused with 403 after the invitation has already been accepted. The
        // membership exists by then, so the failure must not reach the caller.
        konto.einstellungenScheitern = true;
        konto.anwenden(u.server);
        u.server.erwarte(erwartet("POST", QStringLiteral("/functions/v1/accept-invitation"), ok(angenommen)));
        EXPECT_EQ(warteAuf(u.links.einladungAnnehmen(QStringLiteral("ein-1"), {})), buero);
        EXPECT_EQ(u.backend->gemerkteOrganisation(), testBuero);
    }
    struct Fall {
        int status;
        QByteArray antwort;
        RivurFehler erwartet;
    };
    // An acceptance counts only with both the status and an office id; the first row lacks the id
    // and gets the fixed text. Otherwise the server's words are used, "message" before "error", as
    // the third row shows.
    const QList<Fall> faelle{
        {200, R"({"status":"accepted"})", RivurFehler::server(std::nullopt, BackendLinks::einladungAbgelehnt)},
        {200, R"({"status":"pending","error":"Schon Mitglied."})",
         RivurFehler::server(std::nullopt, QStringLiteral("Schon Mitglied."))},
        {200, R"({"message":"Falsches Konto.","error":"x"})",
         RivurFehler::server(std::nullopt, QStringLiteral("Falsches Konto."))},
        {404, R"({"error":"Einladung unbekannt."})",
         RivurFehler::server(std::nullopt, QStringLiteral("Einladung unbekannt."))},
        {500, R"({"status":"x"})",
         RivurFehler::server(QStringLiteral("500"), QStringLiteral("Der Server hat abgelehnt (500)."))},
    };
    for (const Fall& f : faelle) {
        LinkUmgebung u;
        u.server.erwarte(erwartet("POST", QStringLiteral("/functions/v1/accept-invitation"),
                                  TestAntwort::json(f.status, f.antwort)));
        const RivurFehler fehler = rivurFehler(u.links.einladungAnnehmen(QStringLiteral("ein-1"), {}));
        // For status 500 the kind of error is enough; its code and text are not compared.
        if (f.status == 500)
            EXPECT_EQ(fehler.art(), RivurFehler::Art::server) << f.antwort.constData();
        else
            EXPECT_EQ(fehler, f.erwartet) << f.antwort.constData();
        // A refused invitation must not be followed by a write of the preferences.
        EXPECT_EQ(u.server.anfragen().size(), 1);
    }
}

TEST(LinksLive, AktivesBueroOhneNutzer) {
    LinkUmgebung u(false);
    EXPECT_EQ(rivurFehler(u.links.aktivesBueroSetzen(QUuid::createUuid(), {})), RivurFehler::keinZugriff());
    EXPECT_TRUE(u.server.anfragen().isEmpty());
    // The refusal comes before anything changes: the office remembered earlier is still there,
    // although nobody is signed in.
    EXPECT_EQ(u.backend->gemerkteOrganisation(), testBuero);
}
