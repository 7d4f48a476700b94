/*
 * Checks signing in, the second factor, restoring a stored session, signing out and the password
 * reset of BackendAnmeldung against a scripted test server. AnmeldeUmgebung adds the object under
 * test to the common environment and can place a session in the key store, which is how the
 * restore tests simulate an earlier run. The outcome of a sign-in or restore depends on two things
 * that the helpers token and sitzung set: the "aal" claim inside the access token and the list of
 * factors of the user. The tests look at the resulting Sitzungsstand as well as at the requests
 * and at what remains stored.
 */
#include "Endpunkte.h"

#include "backend/BackendAnmeldung.h"
#include "backend/offline/BildAblage.h"

using namespace std::chrono_literals;

namespace {

const QByteArray totp = R"([{"id":"f-totp","factor_type":"totp","status":"verified"}])";
// An account with a second factor that the app cannot ask for: the phone is verified, but the
// authenticator entry is not, so neither one counts as a usable code source.
const QByteArray nurTelefon =
    R"([{"id":"f-tel","factor_type":"phone","status":"verified"},{"id":"f-neu","factor_type":"totp","status":"unverified"}])";

// Builds an access token with the given assurance level. A null pointer leaves the claim out
// altogether, which is a case of its own in the restore test.
QString token(const char* aal) {
    JSONWert::Objekt claims;
    claims.setzen(QStringLiteral("sub"), JSONWert(testNutzerId));
    if (aal) claims.setzen(QStringLiteral("aal"), JSONWert(QString::fromLatin1(aal)));
    return testToken(claims);
}

// A token answer of the auth service whose user has `faktoren`.
QByteArray sitzung(const QString& zugang, const QByteArray& faktoren, const QDateTime& ablauf) {
    // Only expires_at follows ablauf; expires_in stays at 3600. A test that needs a session about
    // to end therefore sets ablauf and must not look to expires_in.
    return "{\"access_token\":\"" + zugang.toLatin1() +
           "\",\"token_type\":\"bearer\",\"expires_in\":3600,\"expires_at\":" +
           QByteArray::number(ablauf.toSecsSinceEpoch()) +
           ",\"refresh_token\":\"erneuerung-1\",\"user\":" + nutzerJSON(faktoren) + "}";
}

// The base class is built before the member, so *backend is valid when anmeldung takes it. The
// environment starts signed out unless a test passes true.
struct AnmeldeUmgebung : EndpunktUmgebung {
    BackendAnmeldung anmeldung{*backend};
    explicit AnmeldeUmgebung(bool angemeldet = false) : EndpunktUmgebung(false, angemeldet) {}

    // Writes a session directly into the key store, without any sign-in request. The lifetime
    // counts from the test clock: the default of one day needs no refresh, while 10 seconds makes
    // the restore refresh first.
    void hinterlegen(const QString& zugang, const QByteArray& faktoren, qint64 sekunden = 86400) {
        warteAuf(speicher->schreiben(authSchluessel, sitzung(zugang, faktoren, uhr.jetzt().addSecs(sekunden))));
    }
    bool sitzungGespeichert() { return warteAuf(speicher->lesen(authSchluessel)).has_value(); }
};

const Sitzungsstand angemeldet =
    Sitzungsstand::angemeldet(Nutzer{QUuid(testNutzerId), QStringLiteral("makler@example.de")});

}  // namespace

TEST(AnmeldungEndpunkt, AnmeldenMitUndOhneZweitenFaktor) {
    {
        AnmeldeUmgebung u;
        // An office remembered from an earlier user; signing in must forget it, which is checked
        // below.
        u.backend->organisationSetzen(testBuero);
        TestErwartung e = erwartet("POST", QStringLiteral("/auth/v1/token"),
                                   ok(sitzung(token("aal1"), "[]", u.uhr.jetzt().addSecs(3600))));
        e.query = QList<std::pair<QString, QString>>{{"grant_type", "password"}};
        u.server.erwarte(e);
        // The address is trimmed before it is sent. The password consists of two blanks and must
        // neither be trimmed nor be taken for empty.
        EXPECT_EQ(warteAuf(u.anmeldung.anmelden(QStringLiteral(" makler@example.de\n"), QStringLiteral("  "), {})),
                  angemeldet);
        const JSONWert koerper = u.anfrage(0).json();
        EXPECT_EQ(koerper.wert(QStringLiteral("email")), JSONWert(QStringLiteral("makler@example.de")));
        EXPECT_EQ(koerper.wert(QStringLiteral("password")), JSONWert(QStringLiteral("  ")));  // as typed
        EXPECT_FALSE(u.backend->gemerkteOrganisation());
        u.keineAbweichungen();
    }
    {
        // A verified authenticator factor and a session below "aal2": the code is asked for, and
        // after a restart the stored session still asks for it.
        AnmeldeUmgebung u;
        u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/token"),
                                  ok(sitzung(token("aal1"), totp, u.uhr.jetzt().addSecs(3600)))));
        // When the token answer lists factors, the user is fetched as well before the state is
        // decided. The sign-in above, with an empty list, expects no such request.
        u.server.erwarte(erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON(totp))));
        const Sitzungsstand zweiter =
            Sitzungsstand::zweiterFaktor(QStringLiteral("f-totp"), QStringLiteral("makler@example.de"));
        EXPECT_EQ(warteAuf(u.anmeldung.anmelden(QStringLiteral("makler@example.de"), QStringLiteral("geheim"), {})),
                  zweiter);
        u.keineAbweichungen();

        AnmeldeUmgebung neuStart;
        // The second environment has its own key store, so the session text is copied over just as
        // a new start would find it. Being offline, it can only derive the state from that text.
        warteAuf(neuStart.speicher->schreiben(BackendUmgebung::authSchluessel,
                                              *warteAuf(u.speicher->lesen(BackendUmgebung::authSchluessel))));
        *neuStart.offline = true;
        EXPECT_EQ(warteAuf(neuStart.anmeldung.sitzungLaden({})), zweiter);
        EXPECT_TRUE(neuStart.server.anfragen().isEmpty());
    }
}

// The password was right but the account needs a second factor it cannot give: the session
// must not stay stored, or the next start would count it as signed in.
TEST(AnmeldungEndpunkt, KeinZweiterFaktorHinterlaesstKeineSitzung) {
    AnmeldeUmgebung u;
    u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/token"),
                              ok(sitzung(token("aal1"), nurTelefon, u.uhr.jetzt().addSecs(3600)))));
    u.server.erwarte(erwartet("GET", QStringLiteral("/auth/v1/user"), ok(nutzerJSON(nurTelefon))));
    // Only the session just made is ended, hence the scope "local"; other devices of the account
    // stay signed in. This request has to come last, after the factors from the user request have
    // shown that no code can be asked for.
    TestErwartung raus = erwartet("POST", QStringLiteral("/auth/v1/logout"), TestAntwort::json(204, ""));
    raus.query = QList<std::pair<QString, QString>>{{"scope", "local"}};
    u.server.erwarte(raus);
    EXPECT_EQ(rivurFehler(u.anmeldung.anmelden(QStringLiteral("makler@example.de"), QStringLiteral("geheim"), {})),
              RivurFehler::anmeldung(RivurFehler::Anmeldung::keinZweiterFaktor));
    u.keineAbweichungen();
    EXPECT_FALSE(u.sitzungGespeichert());
    EXPECT_EQ(warteAuf(u.anmeldung.sitzungLaden({})), Sitzungsstand::abgemeldet());

    // A session of that kind already stored (from an older version): the restore ends it.
    AnmeldeUmgebung alt;
    alt.hinterlegen(token("aal1"), nurTelefon);
    // The user request gets the factors, and whatever else is sent, such as the sign-out, gets an
    // empty 204.
    alt.server.setzeStandard([](const TestAnfrage& a) {
        if (a.pfad == u"/auth/v1/user") return ok(nutzerJSON(nurTelefon));
        return TestAntwort::json(204, "");
    });
    EXPECT_EQ(warteAuf(alt.anmeldung.sitzungLaden({})), Sitzungsstand::abgemeldet());
    EXPECT_FALSE(alt.sitzungGespeichert());
    EXPECT_EQ(alt.server.anfragen().last().pfad, QStringLiteral("/auth/v1/logout"));
}

TEST(AnmeldungEndpunkt, UnvollstaendigeEingabenSendenNichts) {
    AnmeldeUmgebung u;
    using A = RivurFehler::Anmeldung;
    const RivurFehler unvollstaendig = RivurFehler::anmeldung(A::eingabeUnvollstaendig);
    // The first pair has a valid address but no password. The others break the address in one way
    // each: no @, no dot in the domain, nothing before the @, a blank inside, and a domain that
    // starts or ends with a dot.
    const QList<std::pair<const char*, const char*>> anmeldungen = {
        {"makler@example.de", ""},   {"makler.example.de", "x"}, {"makler@example", "x"}, {"@example.de", "x"},
        {"ma kler@example.de", "x"}, {"makler@.example", "x"},   {"makler@example.", "x"}};
    for (const auto& [email, passwort] : anmeldungen)
        EXPECT_EQ(rivurFehler(u.anmeldung.anmelden(QString::fromUtf8(email), QString::fromUtf8(passwort), {})),
                  unvollstaendig)
            << email;
    // Codes are judged by their digits. "12a34b5" has seven characters but only five digits, so it
    // is as incomplete as "12345".
    for (const char* code : {"12345", "12a34b5", "", "abcdef"})
        EXPECT_EQ(rivurFehler(u.anmeldung.codePruefen(QString::fromUtf8(code), QStringLiteral("f-totp"), {})),
                  unvollstaendig)
            << code;
    EXPECT_EQ(rivurFehler(u.anmeldung.passwortZuruecksetzen(QStringLiteral("kein-at"), {})), unvollstaendig);
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(AnmeldungEndpunkt, CodePruefen) {
    // Characters other than digits are dropped and the first six digits are kept: "12-34-56"
    // becomes 123456, and the seventh digit of "1234567" is cut off.
    const QList<std::pair<const char*, const char*>> codes = {
        {"123 456", "123456"}, {"1234567", "123456"}, {"12-34-56", "123456"}};
    for (const auto& [eingabe, gesendet] : codes) {
        AnmeldeUmgebung u;
        u.hinterlegen(token("aal1"), totp);
        u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/factors/f-totp/challenge"), ok(R"({"id":"ch-1"})")));
        TestErwartung pruefen = erwartet("POST", QStringLiteral("/auth/v1/factors/f-totp/verify"),
                                         ok(sitzung(token("aal2"), totp, u.uhr.jetzt().addSecs(3600))));
        // The challenge id from the first answer has to come back in the second request, so the
        // two requests cannot be swapped or sent at the same time.
        pruefen.json = JSONWert::lesen(QByteArray(R"({"challenge_id":"ch-1","code":")") + gesendet + "\"}");
        u.server.erwarte(pruefen);
        EXPECT_EQ(warteAuf(u.anmeldung.codePruefen(QString::fromUtf8(eingabe), QStringLiteral("f-totp"), {})),
                  angemeldet);
        u.keineAbweichungen();
    }
    AnmeldeUmgebung u;
    u.hinterlegen(token("aal1"), totp);
    u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/factors/f-totp/challenge"), ok(R"({"id":"ch-1"})")));
    // A wrong code is recognised by its error_code and gets an error kind of its own, not the
    // general server error with the English message.
    u.server.erwarte(erwartet(
        "POST", QStringLiteral("/auth/v1/factors/f-totp/verify"),
        TestAntwort::json(422, R"({"error_code":"mfa_verification_failed","msg":"Invalid TOTP code entered"})")));
    EXPECT_EQ(rivurFehler(u.anmeldung.codePruefen(QStringLiteral("000000"), QStringLiteral("f-totp"), {})),
              RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch));
}

TEST(AnmeldungEndpunkt, WiederherstellenOhneNetz) {
    struct Fall {
        QString zugang;
        QByteArray faktoren;
        bool zweiter;
    };
    // The code is asked for when a verified authenticator factor exists and the token does not
    // prove "aal2". A token that cannot be read, such as "kaputt" or "a.b.c", proves nothing and
    // is treated like "aal1". With only a phone factor the offline restore leaves the user signed
    // in, whereas the restore with a reachable server ends such a session.
    const QList<Fall> faelle = {{token("aal1"), totp, true},
                                {token("aal2"), totp, false},
                                {QStringLiteral("kaputt"), totp, true},
                                {QStringLiteral("a.b.c"), totp, true},
                                {token("aal1"), nurTelefon, false},
                                {token(nullptr), "[]", false}};
    for (const Fall& f : faelle) {
        AnmeldeUmgebung u;
        *u.offline = true;
        u.hinterlegen(f.zugang, f.faktoren);
        const Sitzungsstand s = warteAuf(u.anmeldung.sitzungLaden({}));
        EXPECT_EQ(s.art(), f.zweiter ? Sitzungsstand::Art::zweiterFaktor : Sitzungsstand::Art::angemeldet)
            << f.zugang.toStdString();
        EXPECT_TRUE(u.server.anfragen().isEmpty());
    }
    AnmeldeUmgebung leer;
    EXPECT_EQ(warteAuf(leer.anmeldung.sitzungLaden({})), Sitzungsstand::abgemeldet());
    EXPECT_TRUE(leer.server.anfragen().isEmpty());
}

TEST(AnmeldungEndpunkt, WiederherstellenMitServer) {
    // vorbei means that the refusal ends the session for good and the local data of the account
    // must go. Otherwise the data stays, and sonst names the expected state.
    struct Fall {
        TestAntwort erneuerung;
        bool vorbei;
        const char* name;
        Sitzungsstand sonst = angemeldet;  // the state without a sign-out
    };
    // The first two answers name the reason in different fields, "error_code" and "error"; both
    // must be understood as the end of the session.
    const QList<Fall> faelle = {
        {TestAntwort::json(400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})"), true,
         "refresh_token_not_found"},
        {TestAntwort::json(400, R"({"error":"invalid_grant","error_description":"expired"})"), true, "invalid_grant"},
        // The client drops a refused refresh token itself: nobody is signed in, but the data
        // kept on this computer is not removed.
        {TestAntwort::json(400, R"({"error":"invalid_request"})"), false, "400 ohne invalid_grant",
         Sitzungsstand::abgemeldet()},
        {TestAntwort::json(503, R"({"msg":"busy"})"), false, "503"},
    };
    for (const Fall& f : faelle) {
        AnmeldeUmgebung u;
        u.hinterlegen(token("aal1"), "[]", 10);  // ends within 30 s: refreshed first
        // What the account keeps on this computer.
        u.ablage().ablegen("[]", QStringLiteral("kontakte-x"), u.nutzer(), u.ablage().generation());
        const QUrl bild(QStringLiteral("https://bilder.example/a.jpg"));
        u.bilder.schreiben("jpeg", bild);
        // Counts how often an address is really signed. The call below brings it to 1; after a
        // sign-out the same address must be signed again, giving 2, while a remembered one would
        // leave it at 1.
        int signiert = 0;
        // A lambda that is a coroutine reads its captures through the lambda object and not from
        // its own frame. The object must therefore live until the coroutine has ended, so keep it
        // in a named variable.
        SignierSpeicher::Signierer signieren = [&signiert](QString, Abbruch) -> QCoro::Task<QUrl> {
            ++signiert;
            co_return QUrl(QStringLiteral("https://signiert.example/a"));
        };
        warteAuf(u.backend->signierSpeicher().adresse(QStringLiteral("objekt-privat:o/a.jpg"), signieren, {}));
        u.status.setzeStand(u.uhr.jetzt());

        u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/token"), f.erneuerung));
        // Covers whatever follows the refresh, such as a sign-out request, so that only the answer
        // to the refresh decides the case.
        u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(204, ""); });
        const Sitzungsstand s = warteAuf(u.anmeldung.sitzungLaden({}));
        EXPECT_EQ(u.anfrage(0).queryWert(QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
        if (f.vorbei) {
            EXPECT_EQ(s, Sitzungsstand::abgemeldet()) << f.name;
            EXPECT_FALSE(u.ablage().lesen(QStringLiteral("kontakte-x"), u.nutzer())) << f.name;
            EXPECT_FALSE(u.bilder.lesen(bild)) << f.name;
            EXPECT_FALSE(u.status.stand()) << f.name;
            warteAuf(u.backend->signierSpeicher().adresse(QStringLiteral("objekt-privat:o/a.jpg"), signieren, {}));
            EXPECT_EQ(signiert, 2) << f.name;  // the signed address was forgotten as well
        } else {
            EXPECT_EQ(s, f.sonst) << f.name;  // the stored session's state
            EXPECT_TRUE(u.ablage().lesen(QStringLiteral("kontakte-x"), u.nutzer())) << f.name;
        }
    }
}

TEST(AnmeldungEndpunkt, WiederherstellenLangsamerServer) {
    // The refresh never gets an answer. The restore must give up waiting after 5 seconds and carry
    // on with the stored session.
    AnmeldeUmgebung u;
    u.hinterlegen(token("aal1"), "[]", 10);
    u.server.erwarte(erwartet("POST", QStringLiteral("/auth/v1/token"), TestAntwort::ohneAntwort()));
    // Lauf holds the running call without blocking, so the test can move the clock while the call
    // is still waiting.
    Lauf<Sitzungsstand> lauf(u.anmeldung.sitzungLaden({}));
    // The clock may only move once the request has arrived; moved earlier, the step could pass
    // before the waiting time has begun.
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    abarbeiten();
    EXPECT_FALSE(lauf.fertig());
    // 4900 ms is just short of the limit and must change nothing; the next 100 ms complete the
    // 5000 ms.
    u.uhr.vorstellen(4900ms);
    abarbeiten();
    EXPECT_FALSE(lauf.fertig());
    u.uhr.vorstellen(100ms);
    abarbeiten();
    ASSERT_TRUE(lauf.fertig());
    ASSERT_TRUE(lauf.stand->wert);
    EXPECT_EQ(*lauf.stand->wert, angemeldet);  // no sign-out
    EXPECT_TRUE(u.sitzungGespeichert());
}

TEST(AnmeldungEndpunkt, AbmeldenOhneErreichbarenDienst) {
    AnmeldeUmgebung u(true);
    u.backend->organisationSetzen(testBuero);
    u.ablage().ablegen("[]", QStringLiteral("kontakte-x"), u.nutzer(), u.ablage().generation());
    // Each connection breaks off. Signing out must still remove the session, the remembered office
    // and the stored answers, because the user expects to be gone from this computer even without
    // a network.
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    warteAuf(u.anmeldung.abmelden({}));
    EXPECT_FALSE(u.sitzungGespeichert());
    EXPECT_FALSE(u.backend->gemerkteOrganisation());
    EXPECT_FALSE(u.ablage().lesen(QStringLiteral("kontakte-x"), u.nutzer()));
}

TEST(AnmeldungEndpunkt, PasswortZuruecksetzen) {
    AnmeldeUmgebung u;
    TestErwartung e = erwartet("POST", QStringLiteral("/functions/v1/password-reset"), ok("{}"));
    // The address is sent trimmed, together with the page to which the link in the mail leads
    // back.
    e.json =
        JSONWert::lesen(R"({"email":"makler@example.de","redirectTo":"https://app.rivur.example/reset-password"})");
    u.server.erwarte(e);
    warteAuf(u.anmeldung.passwortZuruecksetzen(QStringLiteral("\tmakler@example.de "), {}));
    // The text in "error" is passed on unchanged with the status as its code, so the umlaut must
    // survive the decoding as UTF-8.
    u.server.erwarte(erwartet("POST", QStringLiteral("/functions/v1/password-reset"),
                              TestAntwort::json(500, R"({"error":"Mailversand gestört"})")));
    EXPECT_EQ(rivurFehler(u.anmeldung.passwortZuruecksetzen(QStringLiteral("makler@example.de"), {})),
              RivurFehler::server(QStringLiteral("500"), QStringLiteral("Mailversand gestört")));
    u.keineAbweichungen();
}

TEST(AnmeldungEndpunkt, PasswortNurUeberHttps) {
    // A plain-http address other than loopback: the password is refused before any connection
    // (no name lookup either, which would end in "no network" for this unknown host).
    EndpunktUmgebung u(false, false, QUrl(QStringLiteral("http://backend.example.de")));
    BackendAnmeldung anmeldung{*u.backend};
    EXPECT_EQ(rivurFehler(anmeldung.anmelden(QStringLiteral("makler@example.de"), QStringLiteral("geheim"), {})),
              RivurFehler::unbekannt(QStringLiteral("Die Serveradresse ist nicht erlaubt (nur https).")));
    // The address used here is not that of the test server, so its empty log alone would prove
    // little. The error text above is what tells a refusal from a failed connection.
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}
