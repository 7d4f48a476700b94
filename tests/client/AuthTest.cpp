/*
 * Runs the auth client against a scripted local server, a store in memory and a clock that the
 * tests move by hand. A test usually queues the expected requests with their answers first, then
 * waits for the client's coroutine, and finally asks the environment for deviations. The session
 * exists twice, in the client and in the store, and most tests check that both change together on
 * sign-in, refresh and sign-out. The later tests cover timing: background refreshes, sign-out or
 * destruction while a refresh is in flight, and clocks that disagree.
 */
#include "ClientHilfe.h"

#include "backend/Backend.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

namespace {

// Headers expected on a request. The apikey stays the same throughout, while the bearer is that
// same key as long as no user token applies and the access token afterwards.
QMap<QByteArray, QByteArray> kopf(const QByteArray& traeger) {
    return {{"apikey", ClientUmgebung::schluessel},
            {"authorization", "Bearer " + traeger},
            {"x-app-version", "1.4.0"},
            {"x-client-platform", "macos"}};
}

// Describes a request in full, so that path, query, headers and body are all compared. Requests
// without a body pass std::nullopt for json. Tests that care only about the answer fill in a
// TestErwartung directly and leave the other fields unset.
TestErwartung erwartung(QByteArray methode, QString pfad, QList<std::pair<QString, QString>> query, QByteArray traeger,
                        std::optional<JSONWert> json, TestAntwort antwort) {
    TestErwartung e;
    e.methode = methode;
    e.pfad = pfad;
    e.query = query;
    e.kopf = kopf(traeger);
    e.json = json;
    e.antwort = antwort;
    return e;
}

}  // namespace

TEST(AuthClient, AnmeldungSpeichertSitzungDieEinenNeustartUeberlebt) {
    ClientUmgebung u;
    // Has to be connected before the sign-in, since a spy records only signals emitted after its
    // creation.
    QSignalSpy ereignisse(&u.client->auth(), &AuthClient::ereignis);
    const QString token = testToken({{QStringLiteral("aal"), u"aal1"}});
    // No session exists yet, so the bearer is the key itself.
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/token"), {{QStringLiteral("grant_type"), QStringLiteral("password")}},
        ClientUmgebung::schluessel,
        JSONWert::lesen(R"({"email":"makler@example.de","password":"geheim & sicher","gotrue_meta_security":{}})"),
        TestAntwort::json(200, sitzungsJSON(token, QStringLiteral("r1"), u.uhr.jetzt().addSecs(3600)))));
    const Sitzung s =
        warteAuf(u.client->auth().anmelden(QStringLiteral("makler@example.de"), QStringLiteral("geheim & sicher")));
    EXPECT_EQ(s.zugangsToken, token);
    EXPECT_EQ(s.nutzer.id, QUuid::fromString(testNutzerId));
    EXPECT_EQ(u.server.anfragen().value(0).kopfWert("X-Supabase-Api-Version"), "2024-01-01");
    u.keineAbweichungen();
    ASSERT_TRUE(u.speicher->inhalt().contains(QStringLiteral("de.rivur.test.auth")));

    // A new client on the same store reads the session without any request.
    ClientOptionen o;
    o.adresse = u.server.adresse();
    o.schluessel = QString::fromLatin1(ClientUmgebung::schluessel);
    o.speicherSchluessel = QStringLiteral("de.rivur.test.auth");
    // The second client owns its own store, so the stored bytes are copied over under the same
    // key. This stands in for a restart: nothing but those bytes links the two clients.
    auto speicher = std::make_unique<SpeicherImArbeitsspeicher>();
    warteAuf(speicher->schreiben(QStringLiteral("de.rivur.test.auth"),
                                 u.speicher->inhalt().value(QStringLiteral("de.rivur.test.auth"))));
    BackendClient neu(o, std::move(speicher), u.uhr);
    const auto gespeichert = warteAuf(neu.auth().gespeicherteSitzung());
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(gespeichert->zugangsToken, token);
    EXPECT_EQ(gespeichert->erneuerungsToken, QStringLiteral("r1"));
    // The end is carried as whole seconds in UTC. The expected value takes the same way through
    // epoch seconds, as any fraction of the clock would otherwise break the comparison.
    EXPECT_EQ(gespeichert->ablauf,
              QDateTime::fromSecsSinceEpoch(u.uhr.jetzt().addSecs(3600).toSecsSinceEpoch(), QTimeZone::utc()));
    // Still the one request of the sign-in, so restoring the session did not touch the network.
    EXPECT_EQ(u.server.anfragen().size(), 1);
    ASSERT_GE(ereignisse.size(), 1);
    EXPECT_EQ(ereignisse.last().at(0).value<AuthEreignis>(), AuthEreignis::angemeldet);
}

TEST(AuthClient, AbgelaufeneSitzungWirdVorDerAnfrageEinmalErneuert) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), 29);  // inside the refresh margin
    // The refresh token goes in the body and the bearer is the key, not the access token that is
    // about to expire.
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/token"), {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}},
        ClientUmgebung::schluessel, JSONWert::lesen(R"({"refresh_token":"erneuerung-1"})"),
        TestAntwort::json(200,
                          sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)))));
    // Both reads must carry "neu"; one sent with the old token would be a deviation.
    for (int i = 0; i < 2; ++i)
        u.server.erwarte(erwartung("GET", QStringLiteral("/rest/v1/listings"),
                                   {{QStringLiteral("select"), QStringLiteral("id")}}, "neu", std::nullopt,
                                   TestAntwort::json(200, "[]")));
    // Two requests at once share one refresh.
    auto beide = [&]() -> QCoro::Task<void> {
        // A QCoro task starts running when it is created, so both requests are under way before
        // the first co_await. Awaiting each call directly would run them one after the other and
        // prove nothing about sharing.
        auto a = u.client->daten().auswaehlen(QStringLiteral("listings"), QStringLiteral("id")).ausfuehren();
        auto b = u.client->daten().auswaehlen(QStringLiteral("listings"), QStringLiteral("id")).ausfuehren();
        co_await a;
        co_await b;
    };
    warteAuf(beide());
    // One refresh and two reads. A fourth request would mean that each caller had refreshed for
    // itself.
    EXPECT_EQ(u.server.anfragen().size(), 3);
    u.keineAbweichungen();
    EXPECT_EQ(u.client->auth().aktuelleSitzung()->erneuerungsToken, QStringLiteral("r2"));
    // The store must hold the new refresh token as well, otherwise a restart would come back with
    // one that is already used up.
    EXPECT_TRUE(u.speicher->inhalt().value(QStringLiteral("de.rivur.test.auth")).contains("\"r2\""));
}

TEST(AuthClient, GueltigeSitzungWirdNichtErneuertAberAufWunsch) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("frisch"), 31);  // just outside the refresh margin
    // Only the read is queued, so a refresh at 31 s would show up as an unexpected request.
    // Leaving out the columns asks for "*".
    u.server.erwarte(erwartung("GET", QStringLiteral("/rest/v1/t"), {{QStringLiteral("select"), QStringLiteral("*")}},
                               "frisch", std::nullopt, TestAntwort::json(200, "[]")));
    warteAuf(u.client->daten().auswaehlen(QStringLiteral("t")).ausfuehren());
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/token"), {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}},
        ClientUmgebung::schluessel, JSONWert::lesen(R"({"refresh_token":"erneuerung-1"})"),
        TestAntwort::json(200,
                          sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)))));
    // Created after the first read, so the single event counted below belongs to the explicit
    // refresh.
    QSignalSpy ereignisse(&u.client->auth(), &AuthClient::ereignis);
    EXPECT_EQ(warteAuf(u.client->auth().erneuern()).zugangsToken, QStringLiteral("neu"));
    u.keineAbweichungen();
    ASSERT_EQ(ereignisse.size(), 1);
    EXPECT_EQ(ereignisse.at(0).at(0).value<AuthEreignis>(), AuthEreignis::erneuert);
}

TEST(AuthClient, AbgelehnteErneuerungBeendetDieSitzungEinAusfallNicht) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), -10);
    // The outage has to come first, because the refusal further down removes the session. At -10 s
    // the token has expired, so sitzung() cannot answer without a refresh.
    u.server.erwarte({.antwort = TestAntwort::json(503, R"({"msg":"busy"})")});
    EXPECT_THROW(warteAuf(u.client->auth().sitzung()), AuthAntwortFehler);
    // A 503 says nothing about the refresh token, so the session stays and a later call can try
    // again.
    EXPECT_TRUE(u.client->auth().aktuelleSitzung());
    u.server.erwarte(
        {.antwort = TestAntwort::json(
             400, R"({"code":400,"error_code":"refresh_token_already_used","msg":"Invalid Refresh Token"})")});
    const auto f = fehlerArt<AuthAntwortFehler>(fehlerVon([&] { warteAuf(u.client->auth().sitzung()); }));
    EXPECT_EQ(f.fehlerCode, QStringLiteral("refresh_token_already_used"));
    // A refused refresh token cannot recover. The session leaves both memory and store, and the
    // next call fails with KeineSitzungFehler instead of sending another request.
    EXPECT_FALSE(u.client->auth().aktuelleSitzung());
    EXPECT_FALSE(u.speicher->inhalt().contains(QStringLiteral("de.rivur.test.auth")));
    EXPECT_THROW(warteAuf(u.client->auth().sitzung()), KeineSitzungFehler);
}

TEST(AuthClient, AbmeldenMitScopeLocalEntferntDieSitzungAuchBeiFehler) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("zugang"), 600);
    // The scope "local" ends this session only and leaves the user's other sessions alone.
    u.server.erwarte(erwartung("POST", QStringLiteral("/auth/v1/logout"),
                               {{QStringLiteral("scope"), QStringLiteral("local")}}, "zugang", std::nullopt,
                               TestAntwort::text(204, "")));
    warteAuf(u.client->auth().abmelden());
    u.keineAbweichungen();
    EXPECT_FALSE(u.client->auth().aktuelleSitzung());
    EXPECT_TRUE(u.speicher->inhalt().isEmpty());

    // A second environment, because the first no longer has a session to sign out.
    ClientUmgebung v;
    v.sitzungHinterlegen(QStringLiteral("zugang"), 600);
    v.server.erwarte({.antwort = TestAntwort::json(500, R"({"msg":"kaputt"})")});
    // The caller learns of the server error, but the device is signed out all the same.
    EXPECT_THROW(warteAuf(v.client->auth().abmelden()), AuthAntwortFehler);
    EXPECT_FALSE(v.client->auth().aktuelleSitzung());
}

TEST(AuthClient, PKCEBewahrtDenPruefwertUndLoestDenCodeEin) {
    ClientUmgebung u;
    const PKCEAnfang anfang = warteAuf(u.client->auth().pkceBeginnen());
    // The verifier has to be in the store, since the callback may reach the app only after a
    // restart. Its key is the session's key with a suffix.
    const QByteArray pruefwert = u.speicher->inhalt().value(QStringLiteral("de.rivur.test.auth-code-verifier"));
    // PKCE asks for a verifier of at least 43 characters.
    ASSERT_GE(pruefwert.size(), 43);
    EXPECT_EQ(anfang.methode, QStringLiteral("s256"));
    // The challenge is the SHA-256 of the verifier in base64url without padding, which turns 32
    // bytes into 43 characters. Plain base64 with "+", "/" or "=" would not match on the server.
    EXPECT_EQ(anfang.herausforderung.toLatin1(),
              QCryptographicHash::hash(pruefwert, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The body is built from the verifier read out of the store, so the exchange must send exactly
    // the value that the challenge was made from.
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/token"), {{QStringLiteral("grant_type"), QStringLiteral("pkce")}},
        ClientUmgebung::schluessel,
        JSONWert::ausQt(QJsonObject{{"auth_code", "c0de"}, {"code_verifier", QString::fromLatin1(pruefwert)}}),
        TestAntwort::json(200, sitzungsJSON(QStringLiteral("p"), QStringLiteral("r"), u.uhr.jetzt().addSecs(3600)))));
    warteAuf(u.client->auth().sitzungAusAdresse(QUrl(QStringLiteral("rivur://auth/callback?code=c0de"))));
    u.keineAbweichungen();
    // A verifier serves one exchange and is removed afterwards.
    EXPECT_FALSE(u.speicher->inhalt().contains(QStringLiteral("de.rivur.test.auth-code-verifier")));
    // Without a kept verifier the exchange is refused before any request.
    EXPECT_THROW(warteAuf(u.client->auth().codeEinloesen(QStringLiteral("x"))), AuthFehler);
    EXPECT_EQ(u.server.anfragen().size(), 1);
}

TEST(AuthClient, SitzungAusLinkAdressen) {
    ClientUmgebung u;
    // Tokens in the fragment: the user is read with the new token.
    u.server.erwarte(erwartung("GET", QStringLiteral("/auth/v1/user"), {}, "fragment-token", std::nullopt,
                               TestAntwort::json(200, nutzerJSON())));
    const Sitzung s = warteAuf(u.client->auth().sitzungAusAdresse(
        QUrl(QStringLiteral("rivur://"
                            "auth#access_token=fragment-token&refresh_token=fr&expires_in=3600&expires_at=1772445600&"
                            "token_type=bearer&type=recovery"))));
    EXPECT_EQ(s.erneuerungsToken, QStringLiteral("fr"));
    // The end is taken from expires_at in the link.
    EXPECT_EQ(s.ablauf.toSecsSinceEpoch(), 1772445600);
    // A token_hash is verified.
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/verify"), {}, ClientUmgebung::schluessel,
        JSONWert::lesen(R"({"token_hash":"h+sh/1","type":"recovery","gotrue_meta_security":{}})"),
        TestAntwort::json(200, sitzungsJSON(QStringLiteral("v"), QStringLiteral("vr"), u.uhr.jetzt().addSecs(3600)))));
    warteAuf(u.client->auth().sitzungAusAdresse(
        QUrl(QStringLiteral("https://app.example/confirm?token_hash=h%2Bsh%2F1&type=recovery"))));
    u.keineAbweichungen();
    // The verified session has replaced the one from the fragment.
    EXPECT_EQ(u.client->auth().aktuelleSitzung()->zugangsToken, QStringLiteral("v"));
    // An error in the address.
    const auto f = fehlerArt<AuthAntwortFehler>(fehlerVon([&] {
        warteAuf(u.client->auth().sitzungAusAdresse(QUrl(QStringLiteral(
            "rivur://auth#error=access_denied&error_code=otp_expired&error_description=Link+abgelaufen"))));
    }));
    EXPECT_EQ(f.fehlerCode, QStringLiteral("otp_expired"));
    // In the fragment a "+" stands for a blank, so "Link+abgelaufen" becomes two words.
    EXPECT_EQ(f.nachricht, QStringLiteral("Link abgelaufen"));
    // An address without tokens, code, hash or error is refused rather than ignored.
    EXPECT_THROW(warteAuf(u.client->auth().sitzungAusAdresse(QUrl(QStringLiteral("rivur://auth")))), AuthFehler);
}

// One session is followed from a single factor to two. The order matters: the user update brings
// the factor list into the session, the level is worked out from it, and the confirmed code swaps
// the token that the last request must carry.
TEST(AuthClient, NutzerFaktorenUndZweiterFaktor) {
    ClientUmgebung u;
    const QString aal1 = testToken(
        {{QStringLiteral("aal"), u"aal1"},
         {QStringLiteral("amr"), JSONWert::Liste{JSONWert::Objekt{{QStringLiteral("method"), u"password"}}}}});
    u.sitzungHinterlegen(aal1, 600);
    // Only f1 is verified, and f2 has no name. The first decides the next level, the second checks
    // that a missing name stays empty.
    const QByteArray faktoren =
        R"([{"id":"f1","friendly_name":"Handy","factor_type":"totp","status":"verified"},{"id":"f2","factor_type":"totp","status":"unverified"}])";

    u.server.erwarte(erwartung("PUT", QStringLiteral("/auth/v1/user"), {}, aal1.toLatin1(),
                               JSONWert::lesen(R"({"password":"neu-geheim","data":{"name":"Anna"}})"),
                               TestAntwort::json(200, nutzerJSON(faktoren))));
    QSignalSpy ereignisse(&u.client->auth(), &AuthClient::ereignis);
    warteAuf(u.client->auth().nutzerAendern({.passwort = QStringLiteral("neu-geheim"),
                                             .daten = JSONWert(JSONWert::Objekt{{QStringLiteral("name"), u"Anna"}})}));
    EXPECT_EQ(ereignisse.last().at(0).value<AuthEreignis>(), AuthEreignis::nutzerGeaendert);

    // No request is queued here, so the answer comes from the session alone: "aal1" and the method
    // from the token's claims, "aal2" because the user now has a verified factor.
    const SicherheitsStufe stufe = warteAuf(u.client->auth().sicherheitsStufe());
    EXPECT_EQ(stufe.aktuell, QStringLiteral("aal1"));
    EXPECT_EQ(stufe.naechste, QStringLiteral("aal2"));
    EXPECT_EQ(stufe.methoden, QStringList{QStringLiteral("password")});

    u.server.erwarte(erwartung("GET", QStringLiteral("/auth/v1/user"), {}, aal1.toLatin1(), std::nullopt,
                               TestAntwort::json(200, nutzerJSON(faktoren))));
    const QList<Faktor> liste = warteAuf(u.client->auth().faktoren());
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].status, QStringLiteral("verified"));
    EXPECT_EQ(liste[1].name, std::nullopt);

    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/factors"), {}, aal1.toLatin1(),
        JSONWert::lesen(R"({"friendly_name":"Laptop","factor_type":"totp","issuer":"Rivur"})"),
        TestAntwort::json(
            200,
            R"({"id":"f3","type":"totp","friendly_name":"Laptop","totp":{"qr_code":"<svg/>","secret":"ABC","uri":"otpauth://totp/x"}})")));
    const TOTPEinrichtung e =
        warteAuf(u.client->auth().totpEinrichten(QStringLiteral("Laptop"), QStringLiteral("Rivur")));
    // The server sends bare SVG; the client puts the data URL prefix in front so that it can be
    // used as an image source.
    EXPECT_EQ(e.qrCode, QStringLiteral("data:image/svg+xml;utf-8,<svg/>"));
    EXPECT_EQ(e.geheimnis, QStringLiteral("ABC"));

    // The challenge needs an empty JSON object as its body, which is not the same as no body.
    u.server.erwarte(erwartung("POST", QStringLiteral("/auth/v1/factors/f1/challenge"), {}, aal1.toLatin1(),
                               JSONWert(JSONWert::Objekt{}),
                               TestAntwort::json(200, R"({"id":"ch1","type":"totp","expires_at":1772445600})")));
    EXPECT_EQ(warteAuf(u.client->auth().herausfordern(QStringLiteral("f1"))), QStringLiteral("ch1"));

    const QString aal2 = testToken({{QStringLiteral("aal"), u"aal2"}});
    // The code is still confirmed with the aal1 token; the answer then brings the aal2 session.
    u.server.erwarte(
        erwartung("POST", QStringLiteral("/auth/v1/factors/f1/verify"), {}, aal1.toLatin1(),
                  JSONWert::lesen(R"({"challenge_id":"ch1","code":"123456"})"),
                  TestAntwort::json(200, sitzungsJSON(aal2, QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)))));
    warteAuf(u.client->auth().bestaetigen(QStringLiteral("f1"), QStringLiteral("ch1"), QStringLiteral("123456")));
    EXPECT_EQ(ereignisse.last().at(0).value<AuthEreignis>(), AuthEreignis::zweiterFaktorBestaetigt);
    EXPECT_EQ(AuthClient::stufeAus(*u.client->auth().aktuelleSitzung()).aktuell, QStringLiteral("aal2"));

    // Expecting the aal2 token here shows that later requests use the replaced session.
    u.server.erwarte(erwartung("DELETE", QStringLiteral("/auth/v1/factors/f2"), {}, aal2.toLatin1(), std::nullopt,
                               TestAntwort::json(200, R"({"id":"f2"})")));
    warteAuf(u.client->auth().faktorEntfernen(QStringLiteral("f2")));
    u.keineAbweichungen();
}

TEST(AuthClient, FehlerAntwortenUndAbbildung) {
    ClientUmgebung u;
    u.server.erwarte(
        {.antwort = TestAntwort::json(
             422, R"({"code":422,"error_code":"weak_password","msg":"Password should be at least 8 characters."})")});
    const auto p =
        fehlerVon([&] { warteAuf(u.client->auth().anmelden(QStringLiteral("a@b.de"), QStringLiteral("kurz"))); });
    const auto f = fehlerArt<AuthAntwortFehler>(p);
    EXPECT_EQ(f.fehlerCode, QStringLiteral("weak_password"));
    EXPECT_EQ(f.status, 422);
    EXPECT_EQ(f.nachricht, QStringLiteral("Password should be at least 8 characters."));
    // The text of the exception may end up in a log, so the password that was entered must not
    // appear in it.
    EXPECT_FALSE(QString::fromUtf8(f.what()).contains(u"kurz"));
    EXPECT_EQ(Backend::anmeldeFehler(p), RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten));

    // This answer has "error" and "error_description" in place of "error_code" and "msg"; both
    // shapes have to fill the same fields.
    u.server.erwarte({.antwort = TestAntwort::json(
                          400, R"({"error":"invalid_grant","error_description":"Invalid login credentials"})")});
    const auto g = fehlerArt<AuthAntwortFehler>(
        fehlerVon([&] { warteAuf(u.client->auth().anmelden(QStringLiteral("a@b.de"), QStringLiteral("x"))); }));
    EXPECT_EQ(g.fehlerCode, QStringLiteral("invalid_grant"));
    EXPECT_EQ(g.nachricht, QStringLiteral("Invalid login credentials"));

    // A body that is not JSON gives no error code, but status and raw body are kept for the
    // caller.
    u.server.erwarte({.antwort = TestAntwort::text(503, "<html>Service Unavailable</html>", "text/html")});
    const auto h = fehlerArt<AuthAntwortFehler>(
        fehlerVon([&] { warteAuf(u.client->auth().anmelden(QStringLiteral("a@b.de"), QStringLiteral("x"))); }));
    EXPECT_EQ(h.fehlerCode, std::nullopt);
    EXPECT_EQ(h.status, 503);
    EXPECT_EQ(h.koerper, "<html>Service Unavailable</html>");

    EXPECT_THROW(warteAuf(u.client->auth().nutzer()), KeineSitzungFehler);
}

TEST(AuthClient, ErneuertImHintergrundKurzVorDemAblauf) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), 600);
    // Loading the session is what starts the plan for the background refresh; without it, moving
    // the clock would have no effect.
    warteAuf(u.client->auth().gespeicherteSitzung());
    // A standard answer serves any number of requests, so the test does not depend on how many
    // attempts are made.
    u.server.setzeStandard([&](const TestAnfrage&) { return TestAntwort::json(503, R"({"msg":"busy"})"); });
    // The refresh is due at 600 - 30 = 570 s. At 569 s nothing may arrive; the real wait of 100 ms
    // gives a request that is sent too early time to show up.
    u.uhr.vorstellen(std::chrono::seconds(569));
    EXPECT_FALSE(u.server.warteAufAnfragen(1, 100));
    u.uhr.vorstellen(std::chrono::seconds(1));  // 30 s before the end
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    EXPECT_EQ(u.server.anfragen()[0].pfad, QStringLiteral("/auth/v1/token"));
    // A failed attempt is repeated after 30 s.
    QTest::qWait(50);
    // Swapped only after the short wait above, which lets the client process the 503 and plan its
    // next attempt before the clock moves on.
    u.server.setzeStandard([&](const TestAnfrage&) {
        return TestAntwort::json(
            200, sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)));
    });
    u.uhr.vorstellen(std::chrono::seconds(30));
    ASSERT_TRUE(u.server.warteAufAnfragen(2));
    // The server seeing the request does not mean that the client has handled the answer, so the
    // new token is waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.client->auth().aktuelleSitzung()->zugangsToken == u"neu"; }));
    u.keineAbweichungen();
}

TEST(AuthClient, AbmeldungWaehrendDerErneuerungVerwirftDieAntwort) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), 600);
    TestAntwort spaet =
        TestAntwort::json(200, sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)));
    // Holds the answer back long enough for the sign-out to overtake it.
    spaet.verzoegerungMs = 200;
    u.server.erwarte({.pfad = QStringLiteral("/auth/v1/token"), .antwort = spaet});
    u.server.erwarte({.pfad = QStringLiteral("/auth/v1/logout"),
                      .kopf = {{"authorization", "Bearer alt"}},
                      .antwort = TestAntwort::text(204, "")});
    auto erneuerung = u.client->auth().erneuern();
    // The refresh must have reached the server before the sign-out starts; otherwise the two would
    // not overlap and the expectations would be met in the wrong order.
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    warteAuf(u.client->auth().abmelden());
    // Whoever waits for the refresh gets an error instead of a session that no longer applies. The
    // task is moved because it cannot be copied.
    EXPECT_THROW(warteAuf(std::move(erneuerung)), AuthFehler);
    EXPECT_FALSE(u.client->auth().aktuelleSitzung());
    // The late answer must not write its session back into the store, or the user would be signed
    // in again after a restart.
    EXPECT_TRUE(u.speicher->inhalt().isEmpty());
    u.keineAbweichungen();
}

// An expired token would be refused at sign-out and leave the server's session valid: the
// session is refreshed first; a refused refresh signs out locally without a further request.
TEST(AuthClient, AbmeldenErneuertEineAbgelaufeneSitzungZuerst) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), -60);
    u.server.erwarte(erwartung(
        "POST", QStringLiteral("/auth/v1/token"), {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")}},
        ClientUmgebung::schluessel, JSONWert::lesen(R"({"refresh_token":"erneuerung-1"})"),
        TestAntwort::json(200,
                          sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)))));
    // Signing out with "neu" is possible only after the refresh, so this expectation also fixes
    // the order.
    u.server.erwarte(erwartung("POST", QStringLiteral("/auth/v1/logout"),
                               {{QStringLiteral("scope"), QStringLiteral("local")}}, "neu", std::nullopt,
                               TestAntwort::text(204, "")));
    warteAuf(u.client->auth().abmelden());
    u.keineAbweichungen();
    // No deviations alone would not reveal a sign-out that was never sent; the empty queue does.
    EXPECT_EQ(u.server.offeneErwartungen(), 0);
    EXPECT_FALSE(u.client->auth().aktuelleSitzung());
    EXPECT_TRUE(u.speicher->inhalt().isEmpty());

    ClientUmgebung v;
    v.sitzungHinterlegen(QStringLiteral("alt"), -60);
    v.server.erwarte({.pfad = QStringLiteral("/auth/v1/token"),
                      .antwort = TestAntwort::json(
                          400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})")});
    warteAuf(v.client->auth().abmelden());
    // Only the refused refresh was sent. Without a valid token there is nothing to sign out with.
    EXPECT_EQ(v.server.anfragen().size(), 1);
    EXPECT_FALSE(v.client->auth().aktuelleSitzung());
    EXPECT_TRUE(v.speicher->inhalt().isEmpty());

    // No network: signed out locally, and the caller hears why.
    ClientUmgebung w;
    w.sitzungHinterlegen(QStringLiteral("alt"), -60);
    // Drops the connection for every request, whichever one the client tries first.
    w.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    EXPECT_THROW(warteAuf(w.client->auth().abmelden()), TransportFehler);
    EXPECT_FALSE(w.client->auth().aktuelleSitzung());
    EXPECT_TRUE(w.speicher->inhalt().isEmpty());
}

// A session that arrives inside its refresh margin (a short lifetime, or a clock ahead of the
// server's) does not loop: it is planned from its lifetime as received, and the background
// refreshes at most once per 30 s.
TEST(AuthClient, SitzungImSpielraumHoechstensEineHintergrundErneuerungJe30Sekunden) {
    struct Fall {
        const char* name;
        qint64 laufzeit;     // expires_in
        qint64 endeVersatz;  // expires_at against our clock
        int erneuerungen;    // within two minutes
    };
    const Fall faelle[] = {
        {"kurzlebig", 10, 10, 4},  // at 5, 35, 65 and 95 s
        {"Uhr eine Stunde vor", 3600, 0, 0},
        {"Uhr weit vor", 3600, -7200, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ClientUmgebung u;
        // Counts every token handed out, the sign-in included, hence n - 1 below.
        int n = 0;
        u.server.setzeStandard([&](const TestAnfrage&) {
            const QString zugang = QStringLiteral("z%1").arg(++n);
            return TestAntwort::json(
                200, "{\"access_token\":\"" + zugang.toLatin1() +
                         "\",\"token_type\":\"bearer\",\"expires_in\":" + QByteArray::number(f.laufzeit) +
                         ",\"expires_at\":" + QByteArray::number(u.uhr.jetzt().toSecsSinceEpoch() + f.endeVersatz) +
                         ",\"refresh_token\":\"r\",\"user\":" + nutzerJSON() + "}");
        });
        warteAuf(u.client->auth().anmelden(QStringLiteral("makler@example.de"), QStringLiteral("x")));
        // Moves in single seconds so that each refresh is due at its own time and is finished
        // before the next step; one jump of 120 s would hide the spacing.
        for (int sekunde = 0; sekunde < 120; ++sekunde) {
            u.uhr.vorstellen(std::chrono::seconds(1));
            // Idle again: the plan waits on the clock, no refresh in flight.
            ASSERT_TRUE(QTest::qWaitFor([&] { return u.uhr.wartende() == 1; }, 2000)) << sekunde;
        }
        EXPECT_EQ(n - 1, f.erneuerungen);
        // On a clock that is off, the token as received is handed out without a refresh.
        if (f.laufzeit > 60) {
            EXPECT_EQ(warteAuf(u.client->auth().sitzung()).zugangsToken, QStringLiteral("z1"));
            EXPECT_EQ(n, 1);
        }
        u.keineAbweichungen();
    }
}

TEST(AuthClient, ZerstoertWaehrendDerErneuerungEndetDasWartenAbgebrochen) {
    ClientUmgebung u;
    u.sitzungHinterlegen(QStringLiteral("alt"), -10);
    TestAntwort spaet =
        TestAntwort::json(200, sitzungsJSON(QStringLiteral("neu"), QStringLiteral("r2"), u.uhr.jetzt().addSecs(3600)));
    spaet.verzoegerungMs = 300;
    u.server.erwarte({.pfad = QStringLiteral("/auth/v1/token"), .antwort = spaet});
    bool abgebrochen = false, danach = false;
    // Owns the waiting task, so that it outlives the client. Declared last, it is destroyed first,
    // while the flags and the environment that the task refers to still exist.
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch) -> QCoro::Task<void> {
        try {
            co_await u.client->auth().erneuern();
            // Reached only if the refresh returns normally, which must not happen once the client
            // is gone.
            danach = true;
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    });
    // The client is destroyed only once the request is in flight; earlier there would be no open
    // answer to interrupt.
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    u.client.reset();
    // Waits for either outcome, so a wrong one fails at once below instead of running into the
    // time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return abgebrochen || danach; }, 2000));
    EXPECT_TRUE(abgebrochen);
    EXPECT_FALSE(danach);
    // The answer is delayed by 300 ms. Staying in the test longer than that lets a late access to
    // the destroyed client happen here and not in some other test.
    QTest::qWait(400);  // the answer would have come by now
}
