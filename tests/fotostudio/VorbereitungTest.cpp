/*
 * Checks the way from a photo's raw bytes to what is uploaded: a JPEG limited in size, a smaller
 * preview and the storage path. The tests build their sources in memory, run them through
 * FotoVorbereitung and decode the results again, since only the decoded picture shows whether
 * size, rotation and background are right. Colours are compared with a margin because JPEG is
 * lossy.
 */
#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoVorbereitung.h"

#include <QImageReader>

namespace {

// Bytes that cannot be read leave the image null and its size 0 × 0, so the caller's comparison
// fails.
QSize groesse(const QByteArray& jpeg) {
    QImage b;
    b.loadFromData(jpeg, "JPEG");
    return b.size();
}

}  // namespace

TEST(FotoVorbereitung, GroessenNachArtUndKante) {
    struct Fall {
        int w, h;
        bool grundriss;
        QSize jpeg, vorschau;
    };
    // Encoded once, because the large source serves two cases.
    const QByteArray klein = verlaufJpeg(1200, 800), gross = verlaufJpeg(6000, 4000);
    for (const auto& f :
         {Fall{1200, 800, false, {1200, 800}, {640, 427}}, Fall{6000, 4000, false, {2560, 1707}, {640, 427}},
          Fall{6000, 4000, true, {4096, 2731}, {640, 427}}}) {
        // The longer side is limited to 2560, or to 4096 with the flag set: 4000 · 2560 / 6000 =
        // 1706.7 gives 1707. The smaller source keeps its size, and both previews are 640 wide.
        const auto v = FotoVorbereitung::vorbereiten(f.w == 1200 ? klein : gross, f.grundriss);
        EXPECT_EQ(groesse(v.jpeg), f.jpeg) << f.w << f.grundriss;
        EXPECT_EQ(groesse(v.vorschau), f.vorschau);
        // The reported size is that of the produced JPEG, not that of the source.
        EXPECT_EQ(QSize(v.breite, v.hoehe), f.jpeg);
    }
}

TEST(FotoVorbereitung, OrientierungWirdAngewendet) {
    // Stored landscape, tagged "turn 90° clockwise": the photo is a portrait.
    QImage quer(300, 200, QImage::Format_RGB32);
    quer.fill(Qt::black);
    // The red band is 50 pixels wide, so after the turn it fills the top 50 rows: y = 10 lies
    // inside it, y = 290 far outside.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 50; ++x) quer.setPixel(x, y, qRgb(255, 0, 0));  // red on the stored left
    const QByteArray jpeg = mitOrientierung(kodiert(quer, "jpeg", 95), 6);
    const auto v = FotoVorbereitung::vorbereiten(jpeg, false);
    EXPECT_EQ(v.breite, 200);
    EXPECT_EQ(v.hoehe, 300);
    QImage hoch;
    hoch.loadFromData(v.jpeg);
    EXPECT_EQ(hoch.size(), QSize(200, 300));
    // The stored left edge is now at the top.
    EXPECT_GT(qRed(hoch.pixel(100, 10)), 200);
    EXPECT_LT(qRed(hoch.pixel(100, 290)), 50);
    // The size query counts the orientation too, so it agrees with the prepared picture.
    EXPECT_EQ(FotoVorbereitung::groesse(jpeg), QSize(200, 300));
}

TEST(FotoVorbereitung, TransparenzWirdWeiss) {
    QImage png(40, 30, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0, so merely dropping alpha would give black and not
    // white.
    png.fill(Qt::transparent);
    for (int x = 0; x < 10; ++x) png.setPixel(x, 0, qRgba(0, 0, 255, 255));
    const auto v = FotoVorbereitung::vorbereiten(kodiert(png, "png"), false);
    QImage jpeg;
    jpeg.loadFromData(v.jpeg);
    EXPECT_GT(qRed(jpeg.pixel(30, 20)), 250);
    EXPECT_GT(qGreen(jpeg.pixel(30, 20)), 250);
    EXPECT_GT(qBlue(jpeg.pixel(30, 20)), 250);
}

TEST(FotoVorbereitung, KeinBild) {
    for (const QByteArray& daten :
         {QByteArray(), QByteArray("Nur ein Text, kein Bild."), QByteArray("\xff\xd8\xff\xe0 kaputt", 12)}) {
        // The third input begins like a JPEG, so a look at the first bytes would not be enough.
        // Preparing reports the failure by an exception, the two calls below by an empty result.
        EXPECT_THROW(FotoVorbereitung::vorbereiten(daten, false), FotoVorbereitung::Fehler);
        EXPECT_FALSE(FotoVorbereitung::verkleinern(daten));
        EXPECT_FALSE(FotoVorbereitung::miniatur(daten));
    }
    EXPECT_FALSE(FotoVorbereitung::jpegDaten(QImage(), 0.8));
    EXPECT_FALSE(FotoVorbereitung::herunterrechnen(verlaufJpeg(10, 10), 0));
}

TEST(FotoVorbereitung, VerkleinernMiniaturUndPfad) {
    const QByteArray jpeg = verlaufJpeg(2000, 1000);
    EXPECT_EQ(groesse(*FotoVorbereitung::verkleinern(jpeg)), QSize(1600, 800));
    const auto m = FotoVorbereitung::miniatur(jpeg);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size(), QSize(240, 120));
    EXPECT_EQ(groesse(*FotoVorbereitung::miniaturDaten(*m)), QSize(240, 120));
    // One identifier has braces and one has none, both in capitals; the path has to come out in
    // lower case without braces.
    const QUuid objekt = QUuid::fromString(QStringLiteral("{A1B2C3D4-0000-4000-8000-00000000ABCD}"));
    const QUuid bild = QUuid::fromString(QStringLiteral("F0E1D2C3-1111-4111-8111-0000000000EF"));
    EXPECT_EQ(FotoVorbereitung::speicherPfad(objekt, bild),
              QStringLiteral("listings/a1b2c3d4-0000-4000-8000-00000000abcd/f0e1d2c3-1111-4111-8111-0000000000ef.jpg"));
}

TEST(FotoVorbereitung, KeineMetadatenDerQuelle) {
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(Qt::gray);
    // Qt's JPEG writer puts an image's texts into the file as comments, so the text would travel
    // along if it were still attached.
    bild.setText(QStringLiteral("Description"), QStringLiteral("Standort 52.52,13.40"));
    const auto jpeg = FotoVorbereitung::jpegDaten(bild, 0.85);
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->contains("52.52"));
}

TEST(FotoVorbereitung, HundertMegapixelJpeg) {
    // 10,000 × 10,000: above Qt's own allocation limit when decoded at full size.
    const QByteArray jpeg = verlaufJpeg(10000, 10000);
    // Makes sure that the test picture itself could be encoded before anything is concluded from
    // it.
    ASSERT_GT(jpeg.size(), 0);
    const auto v = FotoVorbereitung::vorbereiten(jpeg, false);
    // At four bytes per pixel the full picture would need 400 MB.
    EXPECT_EQ(QSize(v.breite, v.hoehe), QSize(2560, 2560));
    EXPECT_EQ(groesse(v.vorschau), QSize(640, 640));
    // The limit is back where it was.
    EXPECT_EQ(QImageReader::allocationLimit(), 128);
}
