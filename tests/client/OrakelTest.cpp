/*
 * Runs the same calls through our client and compares the resulting requests and realtime frames
 * with a recording in JSON. The first test drives BackendClient against a local test server, one
 * named case per request, and afterwards pairs the server's log with the recording by position.
 * That pairing makes the order of the cases part of the contract: a case added, dropped or moved
 * here needs the same change in the recording. The second test plays a short channel life against
 * a realtime test peer and compares the connection address and the frames it received. Differences
 * in a request are collected as text, so a failing case shows them together.
 */
#include "ClientHilfe.h"

#include "TestPfade.h"
#include "support/EchtzeitTestServer.h"

#include <QFile>

// Our requests against what the official JavaScript clients sent for the same calls
// (tests/daten/client/orakel.json, written by tests/client/orakel/orakel.mjs). Only the
// differences listed in the file's "abweichungen" are allowed, each by the rule named here.

namespace {

// An unreadable recording gives a null value instead of an error. Both tests therefore check
// istNull() first, as the lookups below would turn a null value into empty texts and lists.
JSONWert orakel() {
    QFile f(QStringLiteral(RIVUR_TESTDATEN "/client/orakel.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return JSONWert::lesen(f.readAll());
}

// A missing key and a value that isn't text both come back as an empty string, so a caller can't
// tell them from a recorded empty text.
QString textVon(const JSONWert& w, const char* schluessel) {
    return w.wert(QString::fromLatin1(schluessel)).value_or(JSONWert()).textWert().value_or(QString());
}

// The recorder's answers, as the script gives them.
TestAntwort antwortAuf(const TestAnfrage& a, const QByteArray& sitzung) {
    const QString p = a.pfad;
    // The suffix test catches the verify call below a factor, such as /auth/v1/factors/f1/verify,
    // which has to answer with a whole session. It must stay ahead of the prefix test for
    // /auth/v1/factors/, which would answer with a bare id.
    if (p.startsWith(u"/auth/v1/token") || p == u"/auth/v1/verify" || p.endsWith(u"/verify"))
        return TestAntwort::json(200, sitzung);
    if (p == u"/auth/v1/user") return TestAntwort::json(200, nutzerJSON());
    if (p == u"/auth/v1/logout") return TestAntwort::text(204, "");
    if (p == u"/auth/v1/factors")
        return TestAntwort::json(
            200,
            R"({"id":"f3","type":"totp","friendly_name":"Laptop","totp":{"qr_code":"<svg/>","secret":"ABC","uri":"otpauth://totp/x"}})");
    // Also ahead of the factor prefix: /auth/v1/factors/f1/challenge matches both, and the
    // challenge answer carries the id and expiry the general one lacks.
    if (p.endsWith(u"/challenge"))
        return TestAntwort::json(200, R"({"id":"ch1","type":"totp","expires_at":4102444800})");
    if (p.startsWith(u"/auth/v1/factors/")) return TestAntwort::json(200, R"({"id":"f2"})");
    // The shape follows the Accept header: a request for a single object gets {}, other table
    // requests get an empty list.
    if (p.startsWith(u"/rest/v1/"))
        return TestAntwort::json(200, a.kopfWert("accept").contains("object") ? "{}" : "[]");
    if (p.startsWith(u"/functions/v1/")) return TestAntwort::json(200, R"({"ok":true})");
    // The sign path also begins with /storage/v1/object/, so it is tested before the two general
    // object rules. Of those, DELETE comes first because its answer is a list.
    if (p.startsWith(u"/storage/v1/object/sign/"))
        return TestAntwort::json(200, R"({"signedURL":"/object/sign/objekt-privat/o/1.jpg?token=t"})");
    if (p.startsWith(u"/storage/v1/object/") && a.methode == "DELETE") return TestAntwort::json(200, "[]");
    if (p.startsWith(u"/storage/v1/object/"))
        return TestAntwort::json(200, R"({"Key":"expose-uploads/org/1.jpg","Id":"1"})");
    return TestAntwort::json(404, R"({"message":"unbekannt"})");
}

// Makes the comparison independent of parameter order but keeps repeated keys: (b,2), (a,1), (a,1)
// becomes a=1, a=1, b=2. A parameter sent twice therefore still differs from one sent once.
QStringList querySortiert(const QList<std::pair<QString, QString>>& q) {
    QStringList l;
    for (const auto& [k, w] : q) l << k + u'=' + w;
    l.sort();
    return l;
}

// Compares one of our requests with the recorded one; gives the differences.
QStringList vergleichen(const QString& fall, const TestAnfrage& unsere, const JSONWert& ihre) {
    QStringList fehler;
    if (unsere.methode != textVon(ihre, "methode").toLatin1())
        fehler << QStringLiteral("Methode %1").arg(QString::fromLatin1(unsere.methode));
    if (unsere.pfad != textVon(ihre, "pfad"))
        fehler << QStringLiteral("Pfad %1 statt %2").arg(unsere.pfad, textVon(ihre, "pfad"));
    QList<std::pair<QString, QString>> q;
    // The recorded query is a list of two-element lists, not an object, so a key may occur more
    // than once. at(0) and at(1) rely on both elements being there.
    for (const JSONWert& paar : ihre.wert(QStringLiteral("query")).value_or(JSONWert()).alsListe())
        q.append({paar.alsListe().at(0).textWert().value_or(QString()),
                  paar.alsListe().at(1).textWert().value_or(QString())});
    if (querySortiert(q) != querySortiert(unsere.query))
        fehler << QStringLiteral("Query %1 statt %2")
                      .arg(querySortiert(unsere.query).join(u'&'), querySortiert(q).join(u'&'));

    const bool ohneKoerper = unsere.koerper.isEmpty();
    const JSONWert::Objekt kopf = ihre.wert(QStringLiteral("kopf")).value_or(JSONWert()).alsObjekt();
    // Walks the recorded headers only. A header that we send and the recording lacks is not
    // reported.
    for (auto it = kopf.begin(); it != kopf.end(); ++it) {
        const QByteArray name = it.schluessel().toLatin1();
        QByteArray erwartet = it.wert().textWert().value_or(QString()).toUtf8();
        QByteArray wert = unsere.kopfWert(name);
        if (name == "accept" && erwartet == "*/*") continue;  // "alle"
        // With an empty body of ours there is no content to describe, so the recorded type is not
        // demanded.
        if (name == "content-type" && ohneKoerper) continue;  // "loeschen", "faktorEntfernen"
        // In these four cases return=minimal may be present on our side alone, so it is cut out
        // before comparing. The form with the comma goes first:
        // "resolution=merge-duplicates,return=minimal" becomes "resolution=merge-duplicates",
        // where the plain form alone would leave a trailing comma.
        if (name == "prefer" &&
            (fall == u"upsert" || fall == u"upsertIgnorieren" || fall == u"einfuegenStapel" || fall == u"aendern")) {
            wert.replace(",return=minimal", "").replace("return=minimal", "");
        }
        if (wert != erwartet)
            fehler << QStringLiteral("Kopf %1: %2 statt %3")
                          .arg(QString::fromLatin1(name), QString::fromUtf8(wert), QString::fromUtf8(erwartet));
    }
    // The cut above would hide a missing preference, so these two cases check the untouched header
    // for exactly this value.
    if (fall == u"einfuegenStapel" || fall == u"aendern")
        if (unsere.kopfWert("prefer") != "return=minimal") fehler << QStringLiteral("Prefer fehlt");

    // A recorded body is either parsed JSON or raw text; with neither, ours must be empty. JSON is
    // compared as values, so spacing in the text doesn't count.
    if (const auto json = ihre.wert(QStringLiteral("json"))) {
        JSONWert erwartet = *json;
        // The two challenge fields are taken out of the expectation, so our request must not
        // contain them: the rest is compared for equality.
        if (fall == u"nutzerAendern") {
            JSONWert::Objekt o = erwartet.alsObjekt();
            o.entfernen(QStringLiteral("code_challenge"));
            o.entfernen(QStringLiteral("code_challenge_method"));
            erwartet = o;
        }
        // Whatever was recorded, the expected body here is an empty object.
        if (fall == u"herausfordern") erwartet = JSONWert(JSONWert::Objekt{});
        // An unparsable body of ours becomes one more difference instead of ending the whole test
        // with an exception.
        try {
            if (unsere.json() != erwartet)
                fehler << QStringLiteral("JSON %1 statt %2")
                              .arg(QString::fromUtf8(unsere.koerper), QString::fromUtf8(erwartet.alsJSON()));
        } catch (const std::exception&) {
            fehler << QStringLiteral("kein JSON: ") + QString::fromUtf8(unsere.koerper);
        }
    } else if (const auto roh = ihre.wert(QStringLiteral("roh"))) {
        // Raw bodies are stored with one character per byte: U+00FF stands for the byte FF.
        // toLatin1() restores those bytes, where UTF-8 would turn that character into two.
        if (unsere.koerper != roh->textWert().value_or(QString()).toLatin1())
            fehler << QStringLiteral("Körper weicht ab");
    } else if (!ohneKoerper) {
        fehler << QStringLiteral("unerwarteter Körper ") + QString::fromUtf8(unsere.koerper);
    }
    return fehler;
}

}  // namespace

TEST(Orakel, AnfragenWieDieOffiziellenClients) {
    const JSONWert gold = orakel();
    ASSERT_FALSE(gold.istNull()) << "tests/daten/client/orakel.json fehlt";
    const QString schluessel = textVon(gold, "schluessel");
    const QString token = textVon(gold, "zugangsToken");

    TestServer server;
    TestUhr uhr;
    // The session carries the recorded access token, so headers built from it after sign-in can
    // match the recorded ones.
    const QByteArray sitzung = "{\"access_token\":\"" + token.toLatin1() +
                               "\",\"token_type\":\"bearer\",\"expires_in\":3600,\"expires_at\":4102444800,\"refresh_"
                               "token\":\"erneuerung-1\",\"user\":" +
                               nutzerJSON() + "}";
    // The handler holds sitzung by reference, so that text has to stay alive for as long as
    // requests can arrive.
    server.setzeStandard([&](const TestAnfrage& a) { return antwortAuf(a, sitzung); });
    ClientOptionen o;
    o.adresse = server.adresse();
    o.schluessel = schluessel;
    o.kopf = {{"x-app-version", "1.4.0"}, {"x-client-platform", "macos"}};
    o.speicherSchluessel = QStringLiteral("de.rivur.test.auth");
    auto speicherBesitz = std::make_unique<SpeicherImArbeitsspeicher>();
    // The plain pointer is taken before ownership moves into the client. It is needed to plant a
    // value later and must not be used once the client is destroyed.
    SpeicherImArbeitsspeicher* speicher = speicherBesitz.get();
    auto clientBesitz = std::make_unique<BackendClient>(o, std::move(speicherBesitz), uhr);
    BackendClient& client = *clientBesitz;
    auto& auth = client.auth();
    auto& daten = client.daten();
    const JSONWert zeile = JSONWert::lesen(R"({"title":"Altbau","price":420000})");
    auto t = [](const char* s) { return QString::fromUtf8(s); };

    QStringList faelle;
    // Runs one call and insists on exactly one new request; a hidden extra one, such as a refresh,
    // would shift the index of the cases after it. The ASSERT leaves just this lambda, so the test
    // itself goes on with the next case.
    auto fall = [&](const char* name, auto&& f) {
        faelle << t(name);
        const int vorher = static_cast<int>(server.anfragen().size());
        f();
        ASSERT_EQ(server.anfragen().size(), vorher + 1) << name;
    };
    // Signing in comes first because the later calls run with the session it yields.
    fall("anmelden", [&] { warteAuf(auth.anmelden(t("makler@example.de"), t("geheim & sicher"))); });
    // Puts the comparison filters and three forms of ordnen into one request: default, descending
    // with the second flag set, ascending with it cleared. In the JavaScript client a range
    // includes both ends, so 20 to 39 means offset 20 and limit 20.
    fall("auswahl", [&] {
        warteAuf(daten.auswaehlen(t("appointments"), t("id, title, listing:listings(title)"))
                     .gleich(t("organization_id"), t("ABC"))
                     .ungleich(t("status"), t("cancelled"))
                     .groesser(t("a"), t("1"))
                     .groesserGleich(t("starts_at"), t("2026-03-02T00:00:00Z"))
                     .kleiner(t("b"), t("2"))
                     .kleinerGleich(t("ends_at"), t("2026-03-09T00:00:00Z"))
                     .ist(t("deleted_at"), IstWert::null)
                     .in(t("kind"), {t("viewing"), t("call")})
                     .ordnen(t("starts_at"))
                     .ordnen(t("title"), false, true)
                     .ordnen(t("id"), true, false)
                     .bereich(20, 39)
                     .ausfuehren());
    });
    fall("einzeln",
         [&] { warteAuf(daten.auswaehlen(t("listings")).gleich(t("id"), t("X")).grenze(1).einzeln().ausfuehren()); });
    fall("einfuegenDarstellung", [&] {
        warteAuf(daten.einfuegen(t("listings"), zeile, Rueckgabe::darstellung).auswahl(t("id")).einzeln().ausfuehren());
    });
    // The rows differ in their keys, a and b against b and c, and c is an explicit null. This
    // covers a batch whose columns can't be read from the first row alone.
    fall("einfuegenStapel", [&] {
        warteAuf(daten.einfuegen(t("tags"), JSONWert::lesen(R"([{"a":1,"b":2},{"b":3,"c":null}])")).ausfuehren());
    });
    fall("aendern", [&] {
        warteAuf(daten.aktualisieren(t("notifications"), JSONWert::lesen(R"({"read":true})"))
                     .gleich(t("id"), t("N1"))
                     .ausfuehren());
    });
    fall("loeschen", [&] {
        warteAuf(daten.loeschen(t("appointments"), Rueckgabe::darstellung)
                     .gleich(t("id"), t("A1"))
                     .auswahl(t("id"))
                     .ausfuehren());
    });
    fall("upsert", [&] { warteAuf(daten.upsert(t("user_settings"), zeile, t("user_id,key")).ausfuehren()); });
    fall("rpc",
         [&] { warteAuf(daten.rpc(t("geraet_melden"), JSONWert::lesen(R"({"_token":"t","_plattform":"linux"})"))); });
    // The percent sign is both the wildcard and the escape character of URLs, and ü is not ASCII,
    // so a pattern left unescaped or escaped twice would show up as a different query.
    fall("muster", [&] {
        warteAuf(daten.auswaehlen(t("contacts"), t("id"))
                     .muster(t("name"), t("%Müller%"))
                     .musterOhneFall(t("email"), t("%@example.de"))
                     .ausfuehren());
    });
    fall("oderNicht", [&] {
        warteAuf(daten.auswaehlen(t("listings"), t("id"))
                     .oder({{t("status"), t("eq"), t("aktiv")}, {t("title"), t("ilike"), t("*villa*")}})
                     .nichtIst(t("deleted_at"), IstWert::null)
                     .nicht(t("kind"), "eq", t("miete"))
                     .ausfuehren());
    });
    // Covers both argument kinds of enthaelt: a list of texts and a JSON object.
    fall("enthaelt", [&] {
        warteAuf(daten.auswaehlen(t("listings"), t("id"))
                     .enthaelt(t("tags"), QStringList{t("garten"), t("see")})
                     .enthaelt(t("meta"), JSONWert::lesen(R"({"etage":2})"))
                     .ausfuehren());
    });
    fall("anzahl", [&] {
        warteAuf(daten.auswaehlen(t("contacts"), t("id")).zaehlen().gleich(t("archived"), t("false")).ausfuehren());
    });
    fall("hoechstensEinzeln",
         [&] { warteAuf(daten.auswaehlen(t("listings")).gleich(t("id"), t("X")).hoechstensEinzeln().ausfuehren()); });
    fall("upsertIgnorieren",
         [&] { warteAuf(daten.upsert(t("tags"), zeile, t("name"), Rueckgabe::minimal, true).ausfuehren()); });
    // The value a&b=c contains the query's own separators. Unescaped it would arrive as two
    // parameters, q=a and b=c, and the comparison would fail.
    fall("funktionGet", [&] {
        FunktionsAnfrage a;
        a.methode = "GET";
        a.query = {{t("page"), t("2")}, {t("q"), t("a&b=c")}};
        a.kopf = {{"x-organization-id", "org-1"}};
        warteAuf(client.funktionen().aufrufen(t("listings"), a));
    });
    fall("funktionPatch", [&] {
        warteAuf(client.funktionen().aufrufen(
            t("listings"), FunktionsAnfrage::mitJSON(JSONWert::lesen(R"({"title":"Neu"})"), "PATCH")));
    });
    fall("funktionMehrteilig", [&] {
        FunktionsAnfrage a;
        a.roh = mehrteiligerKoerper();
        a.inhaltsTyp = "multipart/form-data; boundary=grenze";
        warteAuf(client.funktionen().aufrufen(t("photo-studio"), a));
    });
    // The length is given explicitly, and the bytes are not valid UTF-8, so a detour through text
    // on the way to the server would change the body.
    fall("hochladen", [&] {
        warteAuf(client.speicher().hochladen(t("expose-uploads"), t("org/1.jpg"), QByteArray("\xff\xd8\xff", 3),
                                             "image/jpeg", 3600, true));
    });
    fall("entfernen", [&] {
        warteAuf(client.speicher().entfernen(t("expose-uploads"), {t("a/1.jpg"), t("a/2.jpg")}));
    });
    fall("signieren", [&] { warteAuf(client.speicher().signierteAdresse(t("objekt-privat"), t("o/1.jpg"), 21600)); });
    fall("nutzer", [&] { warteAuf(auth.nutzer()); });
    fall("nutzerAendern", [&] {
        warteAuf(auth.nutzerAendern(
            {.passwort = t("neu-geheim"), .daten = JSONWert(JSONWert::Objekt{{t("name"), u"Anna"}})}));
    });
    fall("totpEinrichten", [&] { warteAuf(auth.totpEinrichten(t("Laptop"), t("Rivur"))); });
    fall("herausfordern", [&] { warteAuf(auth.herausfordern(t("f1"))); });
    fall("bestaetigen", [&] { warteAuf(auth.bestaetigen(t("f1"), t("ch1"), t("123456"))); });
    fall("faktorEntfernen", [&] { warteAuf(auth.faktorEntfernen(t("f2"))); });
    // The server answers with the same session text as at sign-in, so the access token stays the
    // recorded one for the cases that follow.
    fall("erneuern", [&] { warteAuf(auth.erneuern()); });
    // Exchanging a code needs the verifier from the start of the flow, which never ran here. It is
    // planted under the client's storage key plus "-code-verifier", outside fall() because it
    // sends no request.
    warteAuf(speicher->schreiben(t("de.rivur.test.auth-code-verifier"), "pruefwert-1"));
    fall("codeEinloesen", [&] { warteAuf(auth.codeEinloesen(t("c0de"))); });
    // The hash is percent-encoded in the address: h%2Bsh%2F1 stands for h+sh/1, and the decoded
    // form belongs in the request.
    fall("tokenHash",
         [&] { warteAuf(auth.sitzungAusAdresse(QUrl(t("rivur://auth?token_hash=h%2Bsh%2F1&type=recovery")))); });
    // Signing out stays last, as it ends the session the other cases use.
    fall("abmelden", [&] { warteAuf(auth.abmelden()); });

    // The client goes first, while the server and the clock it refers to still exist; then the
    // pending events are worked off before the log is read.
    clientBesitz.reset();
    ereignisseAbarbeiten();

    const JSONWert::Liste ihre = gold.wert(QStringLiteral("anfragen")).value_or(JSONWert()).alsListe();
    // Checked before the loop, which uses one index for the recording, the case names and the
    // server's log.
    ASSERT_EQ(ihre.size(), faelle.size());
    const JSONWert::Objekt abweichungen = gold.wert(QStringLiteral("abweichungen")).value_or(JSONWert()).alsObjekt();
    for (qsizetype i = 0; i < ihre.size(); ++i) {
        const QString name = textVon(ihre[i], "fall");
        ASSERT_EQ(name, faelle[i]);
        const QStringList fehler = vergleichen(name, server.anfragen()[i], ihre[i]);
        // An entry in "abweichungen" only adds its explanation to the failure message. It excuses
        // nothing; the tolerated differences are those coded in vergleichen().
        EXPECT_EQ(fehler, QStringList())
            << name.toStdString()
            << (abweichungen.enthaelt(name)
                    ? " (bekannt: " + textVon(JSONWert(abweichungen), name.toLatin1().constData()).toStdString() + ")"
                    : "");
    }
}

TEST(Orakel, EchtzeitRahmenWieDerOffizielleClient) {
    const JSONWert gold = orakel();
    ASSERT_FALSE(gold.istNull());
    const QString token = textVon(gold, "zugangsToken");
    EchtzeitTestServer peer;
    TestUhr uhr;
    ClientTransport transport(peer.adresse(), textVon(gold, "schluessel"), {}, std::chrono::milliseconds(5000));
    EchtzeitClient client(
        transport, [token](Abbruch) -> QCoro::Task<QString> { co_return token; }, {}, uhr);
    auto kanal = client.kanal(QStringLiteral("appointments-abc-12345678"));
    // The change filter is registered before subscribing because the join frame carries it to the
    // server.
    auto strom = kanal->aenderungen(
        {.tabelle = QStringLiteral("appointments"), .filter = QStringLiteral("organization_id=eq.abc")});
    warteAuf(client.abonnieren(kanal));
    // Moving the test clock by 25 seconds makes the heartbeat due without real waiting. Exactly
    // one is expected before the test goes on.
    uhr.vorstellen(std::chrono::seconds(25));
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return peer.rahmenMit(QStringLiteral("heartbeat")).size() == 1; }));
    // Subscribing, the new token and the removal give the three channel frames compared below, in
    // this order. With the heartbeat that makes the four frames waited for.
    client.tokenSetzen(QStringLiteral("token-2"));
    client.entfernen(kanal);
    ASSERT_TRUE(EchtzeitTestServer::warteAuf([&] { return peer.rahmen().size() >= 4; }));

    // Frames of the channel in their order; heartbeats apart (their number depends on time).
    JSONWert::Liste ihreRahmen;
    JSONWert ihrHerzschlag;
    JSONWert verbindung;
    for (const JSONWert& r : gold.wert(QStringLiteral("rahmen")).value_or(JSONWert()).alsListe()) {
        if (const auto v = r.wert(QStringLiteral("verbindung"))) verbindung = *v;
        if (const auto f = r.wert(QStringLiteral("rahmen"))) {
            // A recorded frame is a list of join ref, ref, topic, event and payload. The topic
            // phoenix marks the heartbeat, of which the first is kept.
            if (f->alsListe().at(2).textWert() == u"phoenix") {
                if (ihrHerzschlag.istNull()) ihrHerzschlag = *f;
            } else {
                ihreRahmen.append(*f);
            }
        }
    }
    QList<EchtzeitRahmen> unsereRahmen;
    for (const EchtzeitRahmen& r : peer.rahmen())
        if (r.thema != u"phoenix") unsereRahmen << r;
    const EchtzeitRahmen unserHerzschlag = peer.rahmenMit(QStringLiteral("heartbeat")).value(0);
    const JSONWert::Liste herz = ihrHerzschlag.alsListe();
    ASSERT_EQ(herz.size(), 5);
    // The heartbeat's own ref, at(1), is left out of the comparison, since it is a running number.
    EXPECT_EQ(unserHerzschlag.joinRef, herz.at(0));
    EXPECT_EQ(unserHerzschlag.thema, herz.at(2).textWert());
    EXPECT_EQ(unserHerzschlag.ereignis, herz.at(3).textWert());
    EXPECT_EQ(unserHerzschlag.nutzlast, herz.at(4));
    QList<std::pair<QString, QString>> ihreQuery;
    for (const JSONWert& paar : verbindung.wert(QStringLiteral("query")).value_or(JSONWert()).alsListe())
        ihreQuery.append({paar.alsListe().at(0).textWert().value_or(QString()),
                          paar.alsListe().at(1).textWert().value_or(QString())});
    const QUrl unsere = peer.verbindungsAdressen().value(0);
    EXPECT_EQ(unsere.path(), textVon(verbindung, "pfad"));
    QList<std::pair<QString, QString>> unsereQuery;
    // Values are decoded before comparing, so only their content counts and not how each side
    // escaped it.
    for (const auto& [k, w] : QUrlQuery(unsere).queryItems(QUrl::FullyDecoded)) unsereQuery.append({k, w});
    EXPECT_EQ(querySortiert(unsereQuery), querySortiert(ihreQuery));

    ASSERT_EQ(ihreRahmen.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        const JSONWert::Liste ihr = ihreRahmen[i].alsListe();
        const EchtzeitRahmen& unser = unsereRahmen[i];
        SCOPED_TRACE(unser.ereignis.toStdString());
        EXPECT_EQ(unser.thema, ihr.at(2).textWert());
        EXPECT_EQ(unser.ereignis, ihr.at(3).textWert());
        EXPECT_EQ(unser.nutzlast, ihr.at(4));
        // The join ref of every frame of the channel is the ref of its join.
        EXPECT_EQ(unser.joinRef, unsereRahmen[0].ref);
        // The same rule is checked on the recorded side. Refs are compared within each side and
        // not across them, so the two clients may number their frames differently.
        EXPECT_EQ(ihr.at(0), ihreRahmen[0].alsListe().at(1));
    }
    client.trennen();
    // The condition never holds, so this runs to its limit of 20 and gives the disconnect time to
    // be processed before the objects go away.
    EchtzeitTestServer::warteAuf([] { return false; }, 20);
}
