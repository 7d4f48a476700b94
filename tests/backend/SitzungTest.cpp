#include "BackendUmgebung.h"

#include "backend/BackendBilder.h"
#include "backend/client/ClientFehler.h"
#include "backend/client/DatenClient.h"
#include "backend/client/FunktionenClient.h"
#include "backend/client/SpeicherClient.h"
#include "model/Anfrage.h"
#include "support/EchtzeitTestServer.h"

using namespace std::chrono_literals;

namespace {
QString token(const QByteArray& mitte) {
    return QStringLiteral("kopf.") + QString::fromLatin1(mitte) + QStringLiteral(".signatur");
}
QByteArray b64(const QByteArray& json) {
    return json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
}  // namespace

TEST(Sitzung, AalAusToken) {
    const QByteArray zwoelf = R"({"aal":"ab"})";  // 12 bytes: 16 characters, no padding
    ASSERT_EQ(b64(zwoelf).size(), 16);
    EXPECT_EQ(Backend::aalAusToken(token(b64(zwoelf))), QStringLiteral("ab"));
    const QByteArray sechzehn = R"({"aal":"aal2"} )";  // 15 bytes: 20 characters
    ASSERT_EQ(b64(sechzehn).size(), 20);
    EXPECT_EQ(Backend::aalAusToken(token(b64(sechzehn))), QStringLiteral("aal2"));
    const QByteArray mitPolster = R"({"aal":"aal1"})";  // 14 bytes: 19 characters, one "=" appended
    EXPECT_EQ(Backend::aalAusToken(token(b64(mitPolster))), QStringLiteral("aal1"));
    // 22 characters (16 bytes) get two "=", 24 characters (18 bytes) none.
    const QByteArray b16 = R"({"aal":"aal12"} )";
    const QByteArray b18 = R"({"aal":"aal1234"} )";
    ASSERT_EQ(b64(b16).size(), 22);
    ASSERT_EQ(b64(b18).size(), 24);
    EXPECT_EQ(Backend::aalAusToken(token(b64(b16))), QStringLiteral("aal12"));
    EXPECT_EQ(Backend::aalAusToken(token(b64(b18))), QStringLiteral("aal1234"));
    // "-" and "_" of the URL alphabet: bytes that encode to them.
    const QByteArray url = R"({"aal":"x","p":"???>>>"})";
    ASSERT_TRUE(b64(url).contains('_') || b64(url).contains('-'));
    EXPECT_EQ(Backend::aalAusToken(token(b64(url))), QStringLiteral("x"));

    for (const QString& kaputt :
         {QStringLiteral("kopf..signatur"), QStringLiteral("a.b"), QStringLiteral("a.b.c.d"),
          token(b64(R"({"aal":2})")), token(b64("[1]")), token("@@@@"), token(b64("kein json"))})
        EXPECT_FALSE(Backend::aalAusToken(kaputt)) << kaputt.toStdString();
}

TEST(Sitzung, UrteilNachCodeStatusUndKoerper) {
    struct Fall {
        std::exception_ptr fehler;
        bool vorbei;
        const char* name;
    };
    const auto auth = [](std::optional<QString> code, int status, QByteArray koerper = {}) {
        return std::make_exception_ptr(
            AuthAntwortFehler(std::move(code), status, std::move(koerper), QStringLiteral("x")));
    };
    QList<Fall> faelle = {
        {auth(QStringLiteral("session_expired"), 403), true, "403 session_expired"},
        {auth(QStringLiteral("over_request_rate_limit"), 403), false, "403 rate limit"},
        {auth(std::nullopt, 401), true, "401"},
        {auth(std::nullopt, 400, R"({"error":"invalid_grant"})"), true, "400 invalid_grant"},
        {auth(std::nullopt, 400, R"({"error":"weak_password"})"), false, "400 other"},
        {auth(std::nullopt, 400, QByteArray("invalid_grant\xff", 14)), false, "400 not UTF-8"},
        {std::make_exception_ptr(KeineSitzungFehler()), true, "no session"},
        {std::make_exception_ptr(AuthFehler(QStringLiteral("verworfen"))), false, "other auth error"},
        {std::make_exception_ptr(TransportFehler(QNetworkReply::RemoteHostClosedError, QStringLiteral("weg"))), false,
         "lost connection"},
        {std::make_exception_ptr(FunktionsHTTPFehler(401, {})), false, "a function's 401"},
    };
    for (const QString& code : Backend::sitzungsEndeCodes()) faelle.append({auth(code, 422), true, "end code"});
    EXPECT_EQ(Backend::sitzungsEndeCodes().size(), 8);
    for (const Fall& f : faelle) EXPECT_EQ(Backend::sitzungVorbei(f.fehler), f.vorbei) << f.name;
}

TEST(Sitzung, KoepfeJederAnfrageArt) {
    BackendUmgebung u;
    u.server.setzeStandard([](const TestAnfrage& a) {
        if (a.pfad.startsWith(u"/storage/v1/object/sign/"))
            return TestAntwort::json(200, R"({"signedURL":"/object/sign/objekt-privat/a.jpg?token=t"})");
        if (a.pfad.startsWith(u"/auth/v1/")) return TestAntwort::json(200, nutzerJSON());
        return TestAntwort::json(200, "[]");
    });
    auto& c = u.backend->client();
    warteAuf(c.daten().auswaehlen(QStringLiteral("listings")).ausfuehren());
    warteAuf(c.daten().rpc(QStringLiteral("geraet_melden"), JSONWert(JSONWert::Objekt())));
    warteAuf(c.funktionen().aufrufen(QStringLiteral("listings-crud"), FunktionsAnfrage()));
    warteAuf(c.speicher().signierteAdresse(QStringLiteral("objekt-privat"), QStringLiteral("a.jpg"), 60));
    warteAuf(c.auth().nutzer());
    ASSERT_EQ(u.server.anfragen().size(), 5);
    for (const TestAnfrage& a : u.server.anfragen()) {
        EXPECT_EQ(a.kopfWert("x-app-version"), "1.4.0 (7)") << a.pfad.toStdString();
        EXPECT_EQ(a.kopfWert("x-client-platform"), "macos") << a.pfad.toStdString();
        EXPECT_EQ(a.kopfWert("apikey"), "pk-test") << a.pfad.toStdString();
    }
    // The realtime connection's opening request as well.
    EchtzeitTestServer peer;
    BackendUmgebung echtzeit(true, peer.adresse());
    EchtzeitClient& e = echtzeit.backend->client().echtzeit();
    warteAuf(e.abonnieren(e.kanal(QStringLiteral("user-notifications-1"))));
    ASSERT_EQ(peer.verbindungsAnfragen().size(), 1);
    EXPECT_EQ(peer.verbindungsAnfragen()[0].rawHeader("x-app-version"), "1.4.0 (7)");
    EXPECT_EQ(peer.verbindungsAnfragen()[0].rawHeader("x-client-platform"), "macos");
    e.trennen();

    // The direct upload request is built by us: the version, but not the platform.
    const QNetworkRequest hoch =
        warteAuf(u.backend->hochladen(QStringLiteral("org/1.jpg"), QStringLiteral("image/jpeg"), false, Abbruch()));
    EXPECT_EQ(hoch.rawHeader("x-app-version"), "1.4.0 (7)");
    EXPECT_FALSE(hoch.hasRawHeader("x-client-platform"));
}

TEST(Sitzung, NutzerIDOhneNetz) {
    BackendUmgebung u;
    EXPECT_EQ(warteAuf(u.backend->nutzerID(Abbruch())), u.nutzer());
    EXPECT_TRUE(u.server.anfragen().isEmpty());
    BackendUmgebung ohne(false);
    EXPECT_EQ(warteAuf(ohne.backend->nutzerID(Abbruch())), std::nullopt);
}

TEST(Makler, SortierungWieImDateimanager) {
    QList<Makler> m = {{QUuid::createUuid(), QStringLiteral("makler 10")},
                       {QUuid::createUuid(), QStringLiteral("Makler 2")},
                       {QUuid::createUuid(), QStringLiteral("anna")}};
    Backend::maklerSortieren(m);
    EXPECT_EQ(m[0].name, QStringLiteral("anna"));
    EXPECT_EQ(m[1].name, QStringLiteral("Makler 2"));
    EXPECT_EQ(m[2].name, QStringLiteral("makler 10"));
}
