/*
 * Checks how the bytes of a source photo are obtained: an entry is resolved to an address, which
 * is then read from disk or fetched over the network. FotoQuelle::quellDatenLaden joins the two
 * steps, taking the address source and the fetch function as arguments, so tests can swap either
 * one. TestServer plays scripted answers and records the requests, which lets the tests assert
 * what was asked as well as what came back. The last tests drive FotoAbruf alone through error
 * statuses, broken connections, cancellation and refused addresses.
 */
#include "support/Test.h"

#include "support/TestServer.h"

#include "backend/BackendBilder.h"
#include "backend/BackendUmgebung.h"
#include "backend/FotoAbruf.h"
#include "daten/FotoQuelle.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QDir>
#include <QFile>

namespace {

// The image-address source of the tests: a fixed answer per path (its preview address a
// different one, never to be fetched), and a log of the paths asked.
struct Adressen final : BildDaten {
    // Entries left out of this map have no address, which is how a test plays a photo that cannot
    // be reached.
    QMap<QString, QUrl> eintraege;
    QStringList gefragt;
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (!eintraege.contains(eintrag)) return std::nullopt;
        QUrl vorschau = eintraege.value(eintrag);
        // The preview path differs from the original's, so a fetch of the wrong one would show up
        // in the server's record.
        vorschau.setPath(vorschau.path() + QStringLiteral("__thumb.jpg"));
        return BildAdressen{eintraege.value(eintrag), vorschau};
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        // Logged before the lookup, so that entries without an address appear in the list too.
        gefragt << eintrag;
        co_return adressen(eintrag);
    }
};

// Runs f and hands back the RivurFehler it throws; exceptions of other types pass through to the
// test. If nothing is thrown, ADD_FAILURE fails the test but lets it run on, and the returned
// value is only a filler. That matters where Art::unbekannt is expected, because the filler would
// match it.
RivurFehler rivurFehlerVon(std::function<void()> f) {
    try {
        f();
    } catch (const RivurFehler& e) {
        return e;
    }
    ADD_FAILURE() << "kein Fehler";
    return RivurFehler::unbekannt({});
}

}  // namespace

TEST(FotoQuellDaten, OhneAdresseKeinZugriffUndKeinNetz) {
    TestServer server;
    FotoAbruf abruf;
    Adressen adressen;
    const RivurFehler f = rivurFehlerVon([&] {
        warteAuf(FotoQuelle::quellDatenLaden(QStringLiteral("listings/a/b.jpg"), adressen,
                                             [&](QUrl u, Abbruch a) { return abruf.holen(u, a); }, {}));
    });
    EXPECT_EQ(f.art(), RivurFehler::Art::keinZugriff);
    // The list holds the entry once: it was looked up a single time, with no second try after the
    // empty answer.
    EXPECT_EQ(adressen.gefragt, QStringList{QStringLiteral("listings/a/b.jpg")});
    EXPECT_TRUE(server.anfragen().isEmpty());
}

TEST(FotoQuellDaten, LokaleDatei) {
    const QString pfad = QDir(testOrdner()).filePath(QStringLiteral("foto.jpg"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("JPEG-Bytes");
    // Closing flushes the buffered bytes, so the read through the file's path finds them.
    datei.close();
    Adressen adressen;
    adressen.eintraege.insert(QStringLiteral("da"), QUrl::fromLocalFile(pfad));
    adressen.eintraege.insert(QStringLiteral("weg"), QUrl::fromLocalFile(pfad + QStringLiteral(".fehlt")));
    bool geholt = false;
    auto holen = [&](QUrl, Abbruch) -> QCoro::Task<QByteArray> {
        geholt = true;
        co_return QByteArray();
    };
    EXPECT_EQ(warteAuf(FotoQuelle::quellDatenLaden(QStringLiteral("da"), adressen, holen, {})),
              QByteArray("JPEG-Bytes"));
    const RivurFehler f =
        rivurFehlerVon([&] { warteAuf(FotoQuelle::quellDatenLaden(QStringLiteral("weg"), adressen, holen, {})); });
    EXPECT_EQ(f.art(), RivurFehler::Art::unbekannt);
    EXPECT_TRUE(f.nachricht().contains(QStringLiteral("foto.jpg.fehlt")));
    EXPECT_FALSE(geholt);
}

TEST(FotoQuellDaten, NetzNurDasOriginal) {
    TestServer server;
    TestErwartung e;
    e.methode = "GET";
    e.pfad = QStringLiteral("/storage/v1/object/sign/expose-uploads/listings/a/b.jpg");
    // The length is passed explicitly: 3 marker bytes and 5 for the rest. The blank also ends the
    // hex escape, which would otherwise swallow the B as another digit.
    e.antwort = TestAntwort::text(200, QByteArray("\xff\xd8\xff Bild", 8), "image/jpeg");
    server.erwarte(e);
    FotoAbruf abruf;
    Adressen adressen;
    QUrl original = server.adresse();
    original.setPath(*e.pfad);
    // The token stands in the query, and the check on the recorded request shows that it survives
    // the fetch unchanged.
    original.setQuery(QStringLiteral("token=abc"));
    adressen.eintraege.insert(QStringLiteral("listings/a/b.jpg"), original);
    const QByteArray daten = warteAuf(FotoQuelle::quellDatenLaden(
        QStringLiteral("listings/a/b.jpg"), adressen, [&](QUrl u, Abbruch a) { return abruf.holen(u, a); }, {}));
    EXPECT_EQ(daten, QByteArray("\xff\xd8\xff Bild", 8));
    ASSERT_EQ(server.anfragen().size(), 1);
    EXPECT_EQ(server.anfragen()[0].queryWert(QStringLiteral("token")), QStringLiteral("abc"));
    EXPECT_TRUE(server.abweichungen().isEmpty()) << server.abweichungen().join("; ").toStdString();
}

TEST(FotoQuellDaten, LiveAdressenSigniertUndOeffentlich) {
    // The live image addresses over the scripted server: a private reference is signed first,
    // then its signed original fetched; a public path is fetched at once, and its error
    // page (a placeholder picture) is a failure, never the photo.
    BackendUmgebung u;
    BackendBilder bilder(*u.backend);
    FotoAbruf abruf;
    FotoQuelle::Holen holen = [&](QUrl a, Abbruch ab) { return abruf.holen(a, ab); };

    TestErwartung signieren;
    signieren.methode = "POST";
    signieren.pfad = QStringLiteral("/storage/v1/object/sign/objekt-privat/o/1.jpg");
    // The signed address comes back relative to the storage root: /storage/v1 has to be put in
    // front of it to reach the path expected by the GET below.
    signieren.antwort = TestAntwort::json(200, R"({"signedURL":"/object/sign/objekt-privat/o/1.jpg?token=t"})");
    u.server.erwarte(signieren);
    TestErwartung bild;
    bild.methode = "GET";
    bild.pfad = QStringLiteral("/storage/v1/object/sign/objekt-privat/o/1.jpg");
    bild.antwort = TestAntwort::text(200, QByteArray("\xff\xd8\xff privat", 11), "image/jpeg");
    u.server.erwarte(bild);
    // The part before the colon names the bucket and the rest the object, so this reference
    // becomes objekt-privat/o/1.jpg in the signing path.
    auto privat = u.laufen(FotoQuelle::quellDatenLaden(QStringLiteral("objekt-privat:o/1.jpg"), bilder, holen, {}));
    ASSERT_TRUE(privat.fertig());
    ASSERT_TRUE(privat.stand->wert.has_value());
    EXPECT_EQ(*privat.stand->wert, QByteArray("\xff\xd8\xff privat", 11));
    ASSERT_EQ(u.server.anfragen().size(), 2);
    EXPECT_EQ(u.server.anfragen()[1].queryWert(QStringLiteral("token")), QStringLiteral("t"));
    u.keineAbweichungen();

    TestErwartung fehlt;
    fehlt.methode = "GET";
    // A reference without a colon is looked up under the public expose-uploads path.
    fehlt.pfad = QStringLiteral("/storage/v1/object/public/expose-uploads/listings/a/b.jpg");
    fehlt.antwort = TestAntwort::text(404, QByteArray("\xff\xd8\xff Platzhalter", 15), "image/jpeg");
    u.server.erwarte(fehlt);
    auto oeffentlich = u.laufen(FotoQuelle::quellDatenLaden(QStringLiteral("listings/a/b.jpg"), bilder, holen, {}));
    ASSERT_TRUE(oeffentlich.fertig());
    ASSERT_TRUE(oeffentlich.stand->fehler);
    // The run stores the failure as an exception_ptr; throwing it again lets the same helper
    // unpack it.
    const RivurFehler f = rivurFehlerVon([&] { std::rethrow_exception(oeffentlich.stand->fehler); });
    EXPECT_EQ(f.art(), RivurFehler::Art::server);
    EXPECT_EQ(f.code(), QStringLiteral("404"));
    // Two requests came from the private photo, so the public one caused a single request and no
    // signing.
    EXPECT_EQ(u.server.anfragen().size(), 3);
    u.keineAbweichungen();
}

TEST(FotoQuellDaten, FehlerstatusIstEinFehler) {
    // An image server that answers errors with a placeholder picture: never taken as the photo.
    TestServer server;
    // The expectations are queued in the order in which the second loop fetches, so each status
    // meets its own check. 304 is in the list because it is no success either: it must not pass as
    // a photo.
    for (int status : {404, 403, 500, 304}) {
        TestErwartung e;
        e.antwort = TestAntwort::text(status, QByteArray("\xff\xd8\xff Platzhalter", 15), "image/jpeg");
        server.erwarte(e);
    }
    FotoAbruf abruf;
    for (int status : {404, 403, 500, 304}) {
        const RivurFehler f =
            rivurFehlerVon([&] { warteAuf(abruf.holen(server.adresse().resolved(QUrl("/bild.jpg")), {})); });
        EXPECT_EQ(f.art(), RivurFehler::Art::server);
        EXPECT_EQ(f.code(), QString::number(status));
        EXPECT_EQ(f.nachricht(), QStringLiteral("Der Server hat abgelehnt (%1).").arg(status));
    }
}

TEST(FotoQuellDaten, TransportfehlerUndAbbruch) {
    TestServer server;
    // Qt sends a GET once more after a closed connection: every attempt is cut off.
    server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    FotoAbruf abruf;
    const QUrl adresse = server.adresse().resolved(QUrl("/bild.jpg"));
    EXPECT_EQ(rivurFehlerVon([&] { warteAuf(abruf.holen(adresse, {})); }).art(), RivurFehler::Art::keinNetz);
    // Clears the standing answer again, so that the silent expectation below is what the next
    // request meets.
    server.setzeStandard({});

    TestErwartung still;
    still.antwort = TestAntwort::ohneAntwort();
    server.erwarte(still);
    // A short time limit keeps the test quick: the server takes the request and never answers, and
    // the timeout must be reported as keinNetz, like a cut connection.
    FotoAbruf kurz(std::chrono::milliseconds(200));
    EXPECT_EQ(rivurFehlerVon([&] { warteAuf(kurz.holen(adresse, {})); }).art(), RivurFehler::Art::keinNetz);

    AbbruchQuelle quelle;
    // Cancelled before the fetch starts, which must surface as Abgebrochen and not as a
    // RivurFehler.
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(abruf.holen(adresse, quelle.abbruch())), Abgebrochen);
    // Only https, and http to this machine.
    EXPECT_EQ(rivurFehlerVon([&] { warteAuf(abruf.holen(QUrl("http://example.org/a.jpg"), {})); }).art(),
              RivurFehler::Art::unbekannt);
    // The host is this machine, so it is the scheme alone that gets this address refused.
    EXPECT_EQ(rivurFehlerVon([&] { warteAuf(abruf.holen(QUrl("ftp://127.0.0.1/a.jpg"), {})); }).art(),
              RivurFehler::Art::unbekannt);
}
