/*
 * Sends real HTTP requests through QNetworkAccessManager to a TestServer and checks its answers as
 * well as what it records. The helper turns the asynchronous reply into a plain result, so each
 * step finishes before the next one looks at the server. One test queues expectations and compares
 * requests against them, the other installs a handler that picks the answer by path.
 */
#include "support/Test.h"
#include "support/TestServer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
struct Ergebnis {
    int status = 0;
    QByteArray koerper;
    QNetworkReply::NetworkError fehler = QNetworkReply::NoError;
};

Ergebnis senden(QNetworkAccessManager& nam, const QUrl& url, const QByteArray& methode,
                const QByteArray& koerper = {}) {
    QNetworkRequest anfrage(url);
    anfrage.setRawHeader("apikey", "k");
    anfrage.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* antwort = nam.sendCustomRequest(anfrage, methode, koerper);
    // A local event loop blocks until the reply is finished. Qt emits finished after an error too,
    // so a dropped connection also ends the wait.
    QEventLoop schleife;
    QObject::connect(antwort, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    schleife.exec();
    Ergebnis e{antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), antwort->readAll(),
               antwort->error()};
    // The caller owns the reply, and its status, body and error have already been copied into the
    // result.
    antwort->deleteLater();
    return e;
}
}  // namespace

TEST(TestServer, PrueftErwartungenUndAntwortet) {
    TestServer server;
    QNetworkAccessManager nam;
    TestErwartung e;
    e.methode = "POST";
    e.pfad = QStringLiteral("/rest/v1/listings");
    // The pairs stand in another order than in the URL below, and "2 3" is sent as "2%203":
    // neither order nor encoding may count as a deviation.
    e.query = QList<std::pair<QString, QString>>{{QStringLiteral("b"), QStringLiteral("2 3")},
                                                 {QStringLiteral("a"), QStringLiteral("1")}};
    e.kopf = {{"apikey", "k"}};
    e.json = JSONWert::lesen(R"({"x":[1,2]})");
    e.antwort = TestAntwort::json(201, R"({"ok":true})");
    server.erwarte(e);
    QUrl url = server.adresse();
    url.setPath(QStringLiteral("/rest/v1/listings"));
    url.setQuery(QStringLiteral("a=1&b=2%203"));
    // Extra spaces and 2.0 instead of 2 still match, because the bodies are compared as JSON
    // values and not as bytes.
    const Ergebnis r = senden(nam, url, "POST", R"({ "x" : [1, 2.0] })");
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.koerper, QByteArray(R"({"ok":true})"));
    EXPECT_TRUE(server.abweichungen().isEmpty()) << server.abweichungen().join(u'\n').toStdString();
    ASSERT_EQ(server.anfragen().size(), 1);
    EXPECT_EQ(server.anfragen()[0].queryWert(QStringLiteral("b")), QStringLiteral("2 3"));

    // Another body is a recorded deviation; an unexpected request is answered with 599.
    e.antwort = TestAntwort::json(200, "{}");
    server.erwarte(e);
    // The order within an array does count: [2,1] is not [1,2].
    senden(nam, url, "POST", R"({"x":[2,1]})");
    EXPECT_EQ(server.abweichungen().size(), 1);
    EXPECT_EQ(senden(nam, url, "GET").status, 599);
    EXPECT_EQ(server.abweichungen().size(), 2);
}

TEST(TestServer, StueckweiseUndAbbruch) {
    TestServer server;
    QNetworkAccessManager nam;
    TestAntwort gestueckelt;
    gestueckelt.stuecke = {{"data: eins\n", 0}, {"data: zw", 5}, {"ei\n", 5}};
    // The handler holds the chunked answer by reference, so that answer has to outlive the
    // requests below.
    server.setzeStandard(
        [&](const TestAnfrage& a) { return a.pfad == u"/abbruch" ? TestAntwort::abbruch() : gestueckelt; });
    QUrl url = server.adresse();
    url.setPath(QStringLiteral("/strom"));
    EXPECT_EQ(senden(nam, url, "GET").koerper, QByteArray("data: eins\ndata: zwei\n"));
    url.setPath(QStringLiteral("/abbruch"));
    EXPECT_NE(senden(nam, url, "GET").fehler, QNetworkReply::NoError);
}
