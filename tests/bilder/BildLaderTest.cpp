#include "support/Test.h"
#include "support/TestServer.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace {
QByteArray png(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

QByteArray kodiert(const QImage& bild, const char* format) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return bytes;
}

QString neuerOrdner() {
    static int n = 0;
    return testOrdner() + QStringLiteral("/ablage-%1").arg(++n);
}

struct Umgebung {
    TestServer server;
    TestUhr uhr{QDateTime::currentDateTimeUtc()};
    BildAblage ablage{neuerOrdner(), 300, uhr};
    bool offline = false;
    BildLader lader{{&ablage, [this] { return offline; }, nullptr}};
    QUrl adresse(const QString& pfad) const { return server.adresse().resolved(QUrl(pfad)); }
};
}  // namespace

TEST(BildLader, SchluesselRundetAufStufenVon64) {
    const QUrl url(QStringLiteral("https://bilder.example/a.jpg"));
    struct Fall {
        double b, h;
        const char* erwartet;
    };
    for (const Fall& f :
         {Fall{10, 10, "#64x64"}, Fall{64, 65, "#64x128"}, Fall{300, 200, "#320x256"}, Fall{0, -5, "#64x64"}})
        EXPECT_EQ(BildLader::schluessel(url, f.b, f.h), url.toString() + QString::fromLatin1(f.erwartet))
            << f.b << "x" << f.h;
}

TEST(BildLader, ZielseiteDecktDieBoxOhneZuVergroessern) {
    // 4000×3000 turned a quarter: shown 3000×4000, covering 320×256 needs a longest side of 427.
    EXPECT_EQ(BildLader::zielSeite(QSize(4000, 3000), true, 300, 200), 427);
    EXPECT_EQ(BildLader::zielSeite(QSize(4000, 3000), false, 300, 200), 342);
    EXPECT_EQ(BildLader::zielSeite(QSize(100, 80), false, 1000, 1000), 100);
    EXPECT_EQ(BildLader::zielSeite(QSize(), false, 10, 10), 64);
}

TEST(BildLader, DekodiertHoechstensInDerNoetigenGroesse) {
    const QImage klein = BildLader::dekodieren(png(1000, 500), 10, 10);
    ASSERT_FALSE(klein.isNull());
    EXPECT_EQ(klein.width(), 128);  // the 64×64 box is covered by 128×64
    EXPECT_EQ(klein.height(), 64);
    EXPECT_EQ(BildLader::dekodieren(png(100, 80), 1000, 1000).size(), QSize(100, 80));
    EXPECT_TRUE(BildLader::dekodieren("kein bild", 64, 64).isNull());
}

// Photos known by their first bytes are read without the reader guessing the format; every format
// still decodes as Qt's guessing reader decodes it, at the same reduced size.
TEST(BildLader, DekodiertJedesFormatWieDerRatendeLeser) {
    QImage bild(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) bild.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    for (const char* format : {"PNG", "JPEG", "BMP"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = kodiert(bild, format);
        ASSERT_FALSE(bytes.isEmpty());
        const QImage ist = BildLader::dekodieren(bytes, 10, 10);
        EXPECT_EQ(ist.size(), QSize(96, 64));
        QBuffer puffer;
        puffer.setData(bytes);
        puffer.open(QIODevice::ReadOnly);
        QImageReader ratend(&puffer);
        ratend.setAutoTransform(true);
        ratend.setScaledSize(QSize(96, 64));
        EXPECT_EQ(ist, ratend.read());
    }
    // Cut off after the first bytes of a JPEG: no image, as before.
    EXPECT_TRUE(BildLader::dekodieren(kodiert(bild, "JPEG").left(64), 64, 64).isNull());
}

TEST(BildLader, DateiadresseOhneAblageUndNetz) {
    Umgebung u;
    const QString pfad = testOrdner() + QStringLiteral("/foto.png");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(png(200, 200));
    datei.close();
    const QUrl url = QUrl::fromLocalFile(pfad);
    EXPECT_FALSE(u.lader.ausSpeicher(url, 88, 88));
    const QImage bild = warteAuf(u.lader.laden(url, 88, 88, {}));
    EXPECT_EQ(bild.size(), QSize(128, 128));
    EXPECT_TRUE(u.lader.ausSpeicher(url, 100, 100));  // same 64-pixel step
    EXPECT_FALSE(u.ablage.vorhanden(url));
    EXPECT_TRUE(u.server.anfragen().isEmpty());
    EXPECT_THROW(warteAuf(u.lader.laden(QUrl::fromLocalFile(pfad + QStringLiteral("-fehlt")), 88, 88, {})),
                 RivurFehler);
}

TEST(BildLader, LaedtHerunterUndLegtAb) {
    Umgebung u;
    const QUrl url = u.adresse(QStringLiteral("/bild.png"));
    u.server.erwarte({.methode = "GET",
                      .pfad = QStringLiteral("/bild.png"),
                      .antwort = TestAntwort::text(200, png(300, 300), "image/png")});
    EXPECT_EQ(warteAuf(u.lader.laden(url, 64, 64, {})).size(), QSize(64, 64));
    EXPECT_TRUE(u.ablage.vorhanden(url));
    // A fresh copy answers without a request; vorladen asks nothing for a stored address.
    EXPECT_EQ(warteAuf(u.lader.daten(url, {})), png(300, 300));
    warteAuf(u.lader.vorladen(url, {}));
    EXPECT_EQ(u.server.anfragen().size(), 1);
}

TEST(BildLader, Status404ScheitertAuchMitAbgelegterKopie) {
    Umgebung u;
    const QUrl url = u.adresse(QStringLiteral("/alt.png"));
    u.ablage.schreiben(png(10, 10), url);
    // Online, only a copy younger than an hour counts: this one is fresh, so the 404 is not asked.
    EXPECT_EQ(warteAuf(u.lader.daten(url, {})), png(10, 10));
    const QUrl fehlt = u.adresse(QStringLiteral("/fehlt.png"));
    u.server.erwarte({.antwort = TestAntwort::text(404, "nicht da")});
    try {
        warteAuf(u.lader.daten(fehlt, {}));
        FAIL() << "404 must fail";
    } catch (const RivurFehler& f) {
        EXPECT_EQ(f.art(), RivurFehler::Art::server);
    }
}

TEST(BildLader, OfflineNurAusDerAblage) {
    Umgebung u;
    u.offline = true;
    const QUrl da = u.adresse(QStringLiteral("/da.png")), fehlt = u.adresse(QStringLiteral("/fehlt.png"));
    u.ablage.schreiben(png(20, 20), da);
    EXPECT_EQ(warteAuf(u.lader.daten(da, {})), png(20, 20));
    try {
        warteAuf(u.lader.daten(fehlt, {}));
        FAIL() << "offline without a copy must fail";
    } catch (const RivurFehler& f) {
        EXPECT_EQ(f.art(), RivurFehler::Art::keinNetz);
    }
    EXPECT_TRUE(u.server.anfragen().isEmpty());
}

TEST(BildLader, VerloreneVerbindungGibtDieAlteKopie) {
    Umgebung u;
    const QUrl url = u.adresse(QStringLiteral("/weg.png"));
    u.server.setzeStandard([](const TestAnfrage&) { return TestAntwort::abbruch(); });
    EXPECT_THROW(warteAuf(u.lader.daten(url, {})), RivurFehler);
    const auto vorher = u.server.anfragen().size();
    // A copy two hours old is not used online; the download is tried, and when the connection
    // is lost the old copy is answered.
    u.ablage.schreiben(png(30, 30), url);
    u.uhr.vorstellen(std::chrono::hours(2));
    EXPECT_EQ(warteAuf(u.lader.daten(url, {})), png(30, 30));
    EXPECT_GT(u.server.anfragen().size(), vorher);
}

// A download that ends after a sign-out emptied the cache keeps nothing of the old account:
// no folder, no stored copy, nothing in memory.
TEST(BildLader, DownloadNachDemLeerenWirdNichtAbgelegt) {
    Umgebung u;
    const QUrl url = u.adresse(QStringLiteral("/alt.png"));
    TestAntwort antwort = TestAntwort::text(200, png(100, 100), "image/png");
    antwort.verzoegerungMs = 200;
    u.server.erwarte({.methode = "GET", .pfad = QStringLiteral("/alt.png"), .antwort = antwort});
    auto laden = u.lader.laden(url, 64, 64, {});
    ASSERT_TRUE(u.server.warteAufAnfragen(1));
    u.ablage.leeren();
    EXPECT_FALSE(warteAuf(std::move(laden)).isNull());  // the view that asked still gets it
    EXPECT_FALSE(QFileInfo::exists(u.ablage.ordner()));
    EXPECT_FALSE(u.ablage.vorhanden(url));
    EXPECT_FALSE(u.lader.ausSpeicher(url, 64, 64));
}
