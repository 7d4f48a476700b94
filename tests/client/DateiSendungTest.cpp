#include "support/Test.h"
#include "support/TestServer.h"
#include "support/Warten.h"

#include "backend/client/DateiSendung.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Ende = DateiSendung::Ende;

QString dateiMit(const QByteArray& inhalt) {
    const QString pfad =
        QDir(testOrdner()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

FremdeDatei::Offen offen(const QString& pfad) {
    FremdeDatei::Geoeffnet g = FremdeDatei::offen(pfad, 64 * FremdeDatei::mb, FremdeDatei::Verweis::nichtFolgen);
    EXPECT_TRUE(g.ok());
    return std::move(g.datei);
}

QNetworkRequest anfrage(const TestServer& server) {
    QNetworkRequest a(server.adresse().resolved(QUrl(QStringLiteral("/storage/v1/object/expose-uploads/a.jpg?x=1"))));
    a.setRawHeader("Content-Type", "image/jpeg");
    a.setRawHeader("x-upsert", "false");
    return a;
}

// Sends and waits for the end; the connection the sending leaves open comes back in `behalten`.
struct Lauf {
    std::optional<Ende> ende;
    std::unique_ptr<DateiSendung> sendung;
    std::unique_ptr<QTcpSocket> behalten;
    int stuecke = 0;

    Lauf(QNetworkRequest a, FremdeDatei::Offen datei, std::unique_ptr<QTcpSocket> verbindung = {}) {
        sendung = std::make_unique<DateiSendung>(std::move(a), std::move(datei), [this](Ende e) { ende = e; });
        sendung->starten(std::move(verbindung));
        EXPECT_TRUE(bis([this] { return ende.has_value(); }));
        behalten = sendung->verbindungAbgeben();
        stuecke = sendung->gelesenStuecke();
    }
};

}  // namespace

// The file is the body, read in large pieces; the request's headers go along, framing headers are
// the sending's own; the connection is kept for the next sending to the same server, and a kept
// connection the server closed meanwhile is replaced once.
TEST(DateiSendung, DateiInGrossenStueckenUndVerbindungBehalten) {
    TestServer server;
    QByteArray inhalt(int(3.5 * DateiSendung::stueck), 'j');
    for (qsizetype i = 0; i < inhalt.size(); i += 4096) inhalt[i] = char(i / 4096);
    server.erwarte({.methode = "POST",
                    .pfad = QStringLiteral("/storage/v1/object/expose-uploads/a.jpg"),
                    .query = QList<std::pair<QString, QString>>{{QStringLiteral("x"), QStringLiteral("1")}},
                    .kopf = {{"x-upsert", "false"},
                             {"content-type", "image/jpeg"},
                             {"content-length", QByteArray::number(inhalt.size())}},
                    .koerper = inhalt,
                    .antwort = TestAntwort::json(200, R"({"Key":"expose-uploads/a.jpg"})")});
    TestAntwort stueckweise = TestAntwort::json(409, {});
    stueckweise.stuecke = {{R"({"statusCode":)", 0}, {R"("409"})", 20}};
    server.erwarte({.koerper = "x", .antwort = stueckweise});
    server.erwarte({.antwort = TestAntwort::abbruch()});
    server.erwarte({.antwort = TestAntwort::json(200, "{}")});

    QNetworkRequest a = anfrage(server);
    a.setRawHeader("Content-Length", "1");  // never the request's own framing
    Lauf erster(a, offen(dateiMit(inhalt)));
    ASSERT_EQ(erster.ende->fehler, QNetworkReply::NoError) << erster.ende->fehlerText.toStdString();
    EXPECT_EQ(erster.ende->status, 200);
    EXPECT_EQ(erster.ende->koerper, QByteArray(R"({"Key":"expose-uploads/a.jpg"})"));
    EXPECT_EQ(erster.stuecke, 4) << "pieces of a megabyte, not of kilobytes";
    ASSERT_TRUE(erster.behalten);

    Lauf zweiter(anfrage(server), offen(dateiMit("x")), std::move(erster.behalten));
    EXPECT_EQ(zweiter.ende->status, 409);
    EXPECT_EQ(zweiter.ende->koerper, QByteArray(R"({"statusCode":"409"})"));
    ASSERT_TRUE(zweiter.behalten) << "a chunked answer keeps the connection";

    // The server drops the kept connection at the next request: sent again over a new one.
    Lauf dritter(anfrage(server), offen(dateiMit("y")), std::move(zweiter.behalten));
    EXPECT_EQ(dritter.ende->status, 200);
    EXPECT_EQ(server.anfragen().size(), 4);
    EXPECT_TRUE(server.abweichungen().isEmpty()) << server.abweichungen().join(u'\n').toStdString();
}

// A file that grows or shrinks after it was opened is never sent in part as if whole: the
// request stays incomplete and the sending fails. A header that would start another line is
// refused before anything goes out.
TEST(DateiSendung, GeaenderteDateiUndFremderKopf) {
    TestServer server;
    server.setzeStandard([](const TestAnfrage&) { return TestAntwort::json(200, "{}"); });
    for (const bool waechst : {true, false}) {
        SCOPED_TRACE(waechst ? "wächst" : "schrumpft");
        const QString pfad = dateiMit(QByteArray(int(1.5 * DateiSendung::stueck), 'a'));
        FremdeDatei::Offen datei = offen(pfad);
        QFile f(pfad);
        ASSERT_TRUE(f.open(waechst ? QIODevice::Append : QIODevice::ReadWrite));
        if (waechst)
            f.write("mehr");
        else
            f.resize(DateiSendung::stueck / 2);
        f.close();
        Lauf lauf(anfrage(server), std::move(datei));
        EXPECT_EQ(lauf.ende->fehler, QNetworkReply::UnknownContentError);
        EXPECT_FALSE(lauf.ende->status);
        EXPECT_FALSE(lauf.behalten);
    }
    for (const QByteArray& wert : {QByteArray("a\r\nX-Mehr: b"), QByteArray("a\nb"), QByteArray("a\0b", 3)}) {
        QNetworkRequest a = anfrage(server);
        a.setRawHeader("x-app-version", wert);
        Lauf lauf(a, offen(dateiMit("z")));
        EXPECT_EQ(lauf.ende->fehler, QNetworkReply::ProtocolInvalidOperationError);
    }
    // Give the server time to see what arrived: nothing complete did.
    EXPECT_FALSE(server.warteAufAnfragen(1, 200));
}

// A file written over while it is sent, with the same size (in place, or cut and written anew),
// or replaced by another file at its path, is refused with the reader's sentence before its last
// piece goes out: the server never receives a whole body that was not the file. The same file
// left alone goes out whole.
TEST(DateiSendung, WaehrendDesSendensUeberschriebeneDateiWirdAbgelehnt) {
    TestServer server;
    server.setzeStandard(
        [](const TestAnfrage&) { return TestAntwort::json(200, R"({"Key":"expose-uploads/a.jpg"})"); });
    const qsizetype groesse = 24 * DateiSendung::stueck;
    QByteArray inhalt(groesse, 'a');
    for (qsizetype i = 0; i < inhalt.size(); i += 4096) inhalt[i] = char(i / 4096);
    const QByteArray anders(groesse, 'b');
    struct Fall {
        const char* name;
        std::function<void(const QString&)> aendern;  // empty: the file stays as it is
    };
    const Fall faelle[] = {
        {"an Ort und Stelle überschrieben",
         [&](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(anders);
         }},
        {"gekürzt und neu geschrieben",
         [&](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(anders);
         }},
        {"durch eine andere Datei ersetzt",
         [&](const QString& p) {
             const QString neu = dateiMit(inhalt);
             ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(p).constData()), 0);
         }},
        {"unverändert", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = dateiMit(inhalt);
        // Its times of change well in the past, so that any write gives new ones.
        const timespec frueher[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), frueher, 0), 0);
        const int vorher = int(server.anfragen().size());
        server.lesenAnhalten();
        std::optional<Ende> ende;
        DateiSendung sendung(anfrage(server), offen(pfad), [&](Ende e) { ende = e; });
        sendung.starten();
        // The server takes nothing in: the sending stalls long before its last piece.
        ASSERT_TRUE(bis([&] { return sendung.gelesenStuecke() >= 2; }));
        EXPECT_LT(sendung.gelesenStuecke(), 20);
        if (f.aendern) f.aendern(pfad);
        server.weiterLesen();
        ASSERT_TRUE(bis([&] { return ende.has_value(); }));
        if (!f.aendern) {
            ASSERT_EQ(ende->fehler, QNetworkReply::NoError) << ende->fehlerText.toStdString();
            EXPECT_EQ(ende->status, 200);
            ASSERT_EQ(server.anfragen().size(), vorher + 1);
            EXPECT_TRUE(server.anfragen().back().koerper == inhalt);
            continue;
        }
        EXPECT_EQ(ende->fehler, QNetworkReply::UnknownContentError);
        EXPECT_TRUE(ende->anDerDatei);
        EXPECT_EQ(ende->fehlerText, FremdeDatei::satz(pfad, FremdeDatei::geaendertGrund));
        EXPECT_FALSE(ende->status);
        EXPECT_EQ(sendung.gelesenStuecke(), 24);
        // Give the server time to see what arrived: nothing complete did.
        EXPECT_FALSE(server.warteAufAnfragen(vorher + 1, 200));
    }
}

// What the server does wrong or not at all: an answer larger than the limit, no answer within
// the transfer time-out, nobody listening.
TEST(DateiSendung, AntwortFehler) {
    TestServer server;
    server.erwarte({.antwort = TestAntwort::json(200, QByteArray(int(DateiSendung::antwortGrenze) + 1, ' '))});
    server.erwarte({.antwort = TestAntwort::ohneAntwort()});
    Lauf gross(anfrage(server), offen(dateiMit("a")));
    EXPECT_EQ(gross.ende->fehler, QNetworkReply::ProtocolFailure);

    QNetworkRequest langsam = anfrage(server);
    langsam.setTransferTimeout(200);
    Lauf still(langsam, offen(dateiMit("b")));
    EXPECT_EQ(still.ende->fehler, QNetworkReply::TimeoutError);

    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
    const quint16 port = frei.serverPort();
    frei.close();  // nobody listens there now
    Lauf niemand(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port))), offen(dateiMit("c")));
    EXPECT_EQ(niemand.ende->fehler, QNetworkReply::ConnectionRefusedError);
}
