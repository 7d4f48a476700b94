// The portal account records and their rules.

#include "support/Test.h"

#include "katalog/Katalog.h"
#include "kern/json/Dekodierfehler.h"
#include "portale/Portale.h"

namespace {

// Checks how portal account records are read from JSON, edited as forms and written back, and how
// the rules judge them. The helpers j and zugang turn literals into values and credentials, which
// the tests feed to constructors, lesen or PortalRegeln. Optional details of a wrong type fall
// back to a default or to nothing, while a missing required field throws Dekodierfehler. Several
// types are also written with json and read again, so both directions must change together.
JSONWert j(const char* text) { return JSONWert::lesen(text); }
// Copies entry by entry, since credentials are a separate map type. The object is held in a local
// so that the iterators stay valid during the loop.
PortalZugang zugang(const char* json) {
    PortalZugang z;
    const JSONWert::Objekt o = j(json).alsObjekt();
    for (auto it = o.begin(); it != o.end(); ++it) z.insert(it.schluessel(), it.wert());
    return z;
}

TEST(SftpFormular, ausGespeichertemZugang) {
    struct Fall {
        const char* portal;
        const char* zugang;
        QString host, port, username;
    };
    // Taken from the defaults instead of being written out, so a new default host doesn't break
    // the table.
    const QString iwHost = SftpFormular::vorgaben().value("immowelt").first;
    // A numeric port becomes text; 0 or an empty port becomes "22". An empty host falls back to
    // the portal's default, which "anderes" doesn't have. The user name 7 is not a string and is
    // dropped.
    const Fall faelle[] = {
        {"immowelt", R"({"host":"h.example.com","port":2222,"username":"u","password":"geheim"})", "h.example.com",
         "2222", "u"},
        {"immowelt", R"({"host":"","port":0,"username":7})", iwHost, "22", ""},
        {"immowelt", R"({"port":""})", iwHost, "22", ""},
        {"anderes", "{}", "", "22", ""},
    };
    for (const Fall& f : faelle) {
        const SftpFormular s(QString::fromLatin1(f.portal), zugang(f.zugang));
        EXPECT_EQ(s.host, f.host) << f.zugang;
        EXPECT_EQ(s.port, f.port) << f.zugang;
        EXPECT_EQ(s.username, f.username) << f.zugang;
        // Holds for the first row too, where a password is stored: it is not carried into the
        // form.
        EXPECT_EQ(s.password, QString());
    }
    EXPECT_EQ(SftpFormular("immowelt", std::nullopt).host, iwHost);
}

TEST(SftpFormular, koerperUndPflichtfelder) {
    // Host, user and anbieterId are trimmed, but the password " " stays as typed because spaces
    // may belong to it.
    SftpFormular f(" h.example.com ", "", " u ", " ", "", "  ");
    SftpFormular::Koerper k = f.koerper();
    EXPECT_EQ(k.host, "h.example.com");
    EXPECT_EQ(k.port, 22);
    EXPECT_EQ(k.password, " ");
    EXPECT_EQ(k.json(),
              j(R"({"host":"h.example.com","port":22,"username":"u","password":" ","remoteDir":"","anbieterId":""})"));
    // Text that is no number, 0, and 70000, which lies above the highest port 65535, end up at 22.
    // A leading plus sign is accepted.
    for (const auto& [text, port] : std::initializer_list<std::pair<const char*, qint64>>{
             {"2222", 2222}, {"+2222", 2222}, {"abc", 22}, {" 22", 22}, {"0", 22}, {"70000", 22}}) {
        f.port = QString::fromLatin1(text);
        EXPECT_EQ(f.koerper().port, port) << text;
    }
    f.password.clear();
    // An empty password leaves its key out altogether, which differs from sending an empty string;
    // the other empty fields are still written.
    EXPECT_FALSE(f.koerper().json().alsObjekt().enthaelt(QStringLiteral("password")));
    // With true, the password is not required; with false it is. The order of the names is checked
    // as well.
    EXPECT_EQ(SftpFormular().fehlend(true), (QStringList{"host", "username", "anbieterId"}));
    EXPECT_EQ(SftpFormular().fehlend(false), (QStringList{"host", "username", "password", "anbieterId"}));
    EXPECT_EQ(SftpFormular::lesen(f.json()), f);
}

TEST(Is24Karte, flaggen) {
    const auto status = [](const char* json) { return std::optional<Is24Status>(Is24Status::lesen(j(json))); };
    // A connection by the user's own key works without rivurApp: connected, and able to lead to
    // connecting, but not bereit.
    const Is24Karte eigen(status(R"({"weg":"eigen","letztePruefung":{"ok":true}})"));
    EXPECT_TRUE(eigen.verbunden && eigen.verbindenFuehrt);
    EXPECT_FALSE(eigen.bereit || eigen.unterbrochen || eigen.abgelaufen || eigen.neuVerbinden);
    // A failed check on an existing connection marks it as interrupted, and this code also marks
    // it as expired and in need of reconnecting.
    const Is24Karte abgelaufen(status(
        R"({"rivurApp":{"sandbox":false},"weg":"rivur","letztePruefung":{"ok":false,"code":"VERBINDUNG_ABGELAUFEN"}})"));
    EXPECT_TRUE(abgelaufen.verbunden && abgelaufen.bereit && abgelaufen.unterbrochen && abgelaufen.abgelaufen &&
                abgelaufen.verbindenFuehrt && abgelaufen.neuVerbinden);
    // Without weg there is nothing to interrupt, so a failed check alone doesn't raise the flag.
    const Is24Karte ohneWeg(status(R"({"letztePruefung":{"ok":false}})"));
    EXPECT_FALSE(ohneWeg.unterbrochen);
    EXPECT_TRUE(ohneWeg.verbindenFuehrt);
    // rivurApp may be absent, but if it is there it must state its sandbox value.
    EXPECT_THROW(Is24Status::lesen(j(R"({"rivurApp":{}})")), Dekodierfehler);
    const Is24Status s =
        *status(R"({"rivurApp":{"sandbox":true},"weg":"rivur","letztePruefung":{"ok":true,"anzahlObjekte":3}})");
    EXPECT_EQ(Is24Status::lesen(s.json()), s);
}

TEST(Is24Formular, tokenpaarJeUmgebung) {
    Is24Formular f;
    f.consumerKey = " key ";
    f.accessToken = "tok";
    f.tokenSecret = "sec";
    EXPECT_EQ(f.koerper().json(),
              j(R"({"consumerKey":"key","accessToken":"tok","tokenSecret":"sec","sandbox":false})"));
    // The switch changes the key names, not the values: the same pair is now sent under the
    // Sandbox names, and the normal names are absent.
    f.sandbox = true;
    EXPECT_EQ(f.koerper().json(),
              j(R"({"consumerKey":"key","accessTokenSandbox":"tok","tokenSecretSandbox":"sec","sandbox":true})"));
    EXPECT_EQ(Is24Formular::Koerper::lesen(f.koerper().json()), f.koerper());
}

TEST(Is24Ruecksprung, stand) {
    const auto& k = Katalog::standard().portale->is24.ruecksprung;
    using S = Is24Ruecksprung::Stand;
    struct Fall {
        const char* json;
        S stand;
        QString text;
    };
    // The rows show the precedence: a non-empty error beats schonVerbunden, and an empty one
    // counts as no error. A check result sets ok or warn and brings its own message, even an empty
    // one.
    const Fall faelle[] = {
        {R"({"error":""})", S::ok, k.jetztVerbunden},
        {R"({"error":"abgelehnt","schonVerbunden":true})", S::error, "abgelehnt"},
        {R"({"schonVerbunden":true})", S::ok, k.schonVerbunden},
        {R"({"geprueft":{"ok":false,"message":""}})", S::warn, ""},
        {R"({"geprueft":{"ok":true,"message":"3 Objekte"}})", S::ok, "3 Objekte"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Is24Ruecksprung::lesen(j(f.json)).stand(k), std::make_pair(f.stand, f.text)) << f.json;
    EXPECT_EQ(is24RuecksprungStandAus(rohText(S::warn)), S::warn);
}

TEST(PortalRegeln, verbundenUndZugang) {
    Is24Status mitApp;
    mitApp.rivurApp = Is24Status::RivurApp{false};
    const PortalZugang tokens = zugang(R"({"accessTokenEnc":"x","tokenSecretEnc":true})");
    // When a status is known, it decides alone: it has no weg, so the stored tokens don't count.
    // Without a status, the next line falls back to the tokens.
    EXPECT_FALSE(PortalRegeln::verbunden("immoscout24", tokens, mitApp));
    EXPECT_TRUE(PortalRegeln::verbunden("immoscout24", tokens, std::nullopt));
    // Both tokens are needed, and 0 counts as not set, whereas true above counts as set.
    EXPECT_FALSE(
        PortalRegeln::verbunden("immoscout24", zugang(R"({"accessTokenEnc":0,"tokenSecretEnc":"y"})"), std::nullopt));
    // With sandbox on, the pair under the Sandbox names is the one looked at.
    EXPECT_TRUE(PortalRegeln::verbunden(
        "immoscout24", zugang(R"({"sandbox":true,"accessTokenSandboxEnc":"x","tokenSecretSandboxEnc":"y"})"),
        std::nullopt));
    mitApp.weg = "rivur";
    EXPECT_TRUE(PortalRegeln::verbunden("immoscout24", std::nullopt, mitApp));
    EXPECT_TRUE(PortalRegeln::verbunden("immowelt", zugang(R"({"host":"h"})"), std::nullopt));
    EXPECT_FALSE(PortalRegeln::verbunden("immowelt", zugang(R"({"host":""})"), std::nullopt));

    // The id is missed only once a host is set. A blank text counts as missing and the number 12
    // as present; without a host, or for immoscout24, nothing is reported.
    EXPECT_TRUE(PortalRegeln::anbieterFehlt("immowelt", zugang(R"({"host":"h","anbieterId":" "})")));
    EXPECT_FALSE(PortalRegeln::anbieterFehlt("immowelt", zugang(R"({"host":"h","anbieterId":12})")));
    EXPECT_FALSE(PortalRegeln::anbieterFehlt("immowelt", zugang(R"({"anbieterId":""})")));
    EXPECT_FALSE(PortalRegeln::anbieterFehlt("immoscout24", zugang(R"({"host":"h"})")));
    // Whole numbers are shown without decimals, and a list has no text form here.
    EXPECT_EQ(PortalRegeln::wertText(JSONWert(22.0)), "22");
    EXPECT_EQ(PortalRegeln::wertText(JSONWert(2.5)), "2.5");
    EXPECT_EQ(PortalRegeln::wertText(j("[1]")), QString());
}

TEST(PortalRegeln, laufendeObjekteUndWarnung) {
    const auto zeile = [](const char* objekt, const char* status, std::optional<QString> ext = {},
                          std::optional<QString> sync = {}) {
        return PortalRegeln::Zeile{QString::fromLatin1(objekt), std::nullopt, QString::fromLatin1(status), ext, sync};
    };
    // Listings are counted, not rows: "a" appears twice but counts once. "b" failed but has an
    // external number, which counts as running for immoscout24 and not for immowelt, so the
    // results are 2 and 1. The removed "c" doesn't count.
    const QList<PortalRegeln::Zeile> zeilen{zeile("a", "published"), zeile("a", "published"), zeile("b", "error", "77"),
                                            zeile("c", "removed")};
    EXPECT_EQ(PortalRegeln::laufend("immoscout24", zeilen), 2);
    EXPECT_EQ(PortalRegeln::laufend("immowelt", zeilen), 1);
    // For immowelt a sync time takes the role of the external number: the failed row was delivered
    // once and still counts.
    EXPECT_EQ(PortalRegeln::laufend("immowelt", {zeile("d", "error", {}, "2026-12-01")}), 1);
    EXPECT_EQ(PortalRegeln::laufend("immowelt", {}), 0);
    EXPECT_TRUE(PortalRegeln::abschaltText("immowelt", 1)
                    .startsWith("Bei immowelt läuft noch 1 Anzeige aus Rivur. Ausschalten"));
    EXPECT_TRUE(
        PortalRegeln::abschaltText("immowelt", 3).startsWith("Bei immowelt laufen noch 3 Anzeigen aus Rivur. "));
    // Zero takes the plural form, as German requires; the singular is for exactly 1.
    EXPECT_TRUE(PortalRegeln::abschaltText("immowelt", 0).contains("laufen noch 0 Anzeigen"));
    EXPECT_TRUE(
        PortalRegeln::abschaltText("x", 2).endsWith("erst am Objekt unter »Portale« abwählen, dann ausschalten."));
}

TEST(PortalKonfiguration, lesenUndLetzterTest) {
    // The message 5 is not a string and is dropped, while the test result itself survives. If ok
    // is no boolean, as further down, the whole result is discarded.
    const PortalKonfiguration k = PortalKonfiguration::lesen(j(
        R"({"portal_id":"immowelt","is_active":true,"credentials":{"host":"h"},"settings":{"lastTest":{"ok":true,"message":5}}})"));
    EXPECT_EQ(letzterTest(k), (PortalPruefung{true, std::nullopt}));
    EXPECT_EQ(PortalKonfiguration::lesen(k.json()), k);
    EXPECT_EQ(letzterTest(PortalKonfiguration::lesen(
                  j(R"({"portal_id":"p","is_active":false,"settings":{"lastTest":{"ok":"ja"}}})"))),
              std::nullopt);
    // is_active has no default, so a record without it is rejected.
    EXPECT_THROW(PortalKonfiguration::lesen(j(R"({"portal_id":"p"})")), Dekodierfehler);

    // A boolean success takes precedence over ok; of another type it is ignored and ok decides. If
    // both are missing, the check counts as failed.
    EXPECT_EQ(PortalPruefung::lesen(j(R"({"success":false,"ok":true})")).ok, false);
    EXPECT_EQ(PortalPruefung::lesen(j(R"({"success":"ja","ok":true})")).ok, true);
    EXPECT_EQ(PortalPruefung::lesen(j("{}")), (PortalPruefung{false, std::nullopt}));
    EXPECT_THROW(PortalPruefung::lesen(j("[]")), Dekodierfehler);
}

}  // namespace
