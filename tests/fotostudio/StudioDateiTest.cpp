/*
 * Checks how encoded picture bytes become pixels, how pixels become a QImage or a finished JPEG,
 * and how a recipe's crop follows ratio and keystone. Most tests build their pictures with the
 * helpers of Bilder.h, send them through FotoStudioDatei and compare sizes or single pixels. Crops
 * are fractions of the stage, so the tests turn them into pixels before judging a ratio.
 */
#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoStudioDatei.h"

#include <QImageReader>

namespace {
// ASSERT_TRUE leaves only this helper, not the calling test, but it keeps the lines below from
// reading an empty optional.
void zuschnittGleich(const std::optional<FotoRezept::Zuschnitt>& z, FotoRezept::Zuschnitt e) {
    ASSERT_TRUE(z);
    EXPECT_NEAR(z->x, e.x, 1e-9);
    EXPECT_NEAR(z->y, e.y, 1e-9);
    EXPECT_NEAR(z->w, e.w, 1e-9);
    EXPECT_NEAR(z->h, e.h, 1e-9);
}
}  // namespace

TEST(FotoStudioDatei, LadenGroessen) {
    const QByteArray gross = verlaufJpeg(4000, 3000);
    // The longer side is brought to 1600, a factor of 0.4, so 3000 becomes 1200. With true as the
    // last argument the same 1600 is ignored.
    EXPECT_EQ(FotoStudioDatei::laden(gross, 1600, false)->breite, 1600);
    EXPECT_EQ(FotoStudioDatei::laden(gross, 1600, false)->hoehe, 1200);
    const auto voll = FotoStudioDatei::laden(gross, 1600, true);
    EXPECT_EQ(voll->breite, 4000);
    EXPECT_EQ(voll->hoehe, 3000);
    // A picture already below the edge is not enlarged.
    const auto klein = FotoStudioDatei::laden(verlaufJpeg(1000, 800), 1600, false);
    EXPECT_EQ(klein->breite, 1000);
    EXPECT_EQ(klein->hoehe, 800);
    EXPECT_FALSE(FotoStudioDatei::laden("kein Bild", 1600, false));
    EXPECT_FALSE(FotoStudioDatei::laden({}, 1600, true));
}

TEST(FotoStudioDatei, VollesLadenUeberQtsGrenze) {
    // 9,000 × 6,000 as RGBA is 216 MB, above Qt's 128 MB: the full-size read raises the limit for itself.
    const QByteArray jpeg = verlaufJpeg(9000, 6000);
    const auto voll = FotoStudioDatei::laden(jpeg, 1600, true);
    ASSERT_TRUE(voll);
    EXPECT_EQ(voll->breite, 9000);
    // Qt's limit holds for the whole process, so a value left raised would also apply to every
    // later read.
    EXPECT_EQ(QImageReader::allocationLimit(), 128);
}

TEST(FotoStudioDatei, OrientierungUndTransparenz) {
    QImage quer(300, 200, QImage::Format_RGB32);
    quer.fill(Qt::darkGreen);
    // Orientation 6 is a quarter turn, so the sides swap. Both are far below 1600, which rules out
    // scaling as the cause.
    const auto hoch = FotoStudioDatei::laden(mitOrientierung(kodiert(quer, "jpeg"), 6), 1600, false);
    EXPECT_EQ(hoch->breite, 200);
    EXPECT_EQ(hoch->hoehe, 300);

    QImage png(20, 10, QImage::Format_ARGB32);
    // Red with alpha 0: were alpha merely dropped, the hidden red would show instead of white.
    png.fill(QColor(255, 0, 0, 0));
    png.setPixel(0, 0, qRgba(0, 0, 255, 255));
    const auto p = FotoStudioDatei::laden(kodiert(png, "png"), 1600, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(std::vector<std::uint8_t>(px(*p, 5, 5), px(*p, 5, 5) + 4),
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(px(*p, 0, 0), px(*p, 0, 0) + 4), (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST(FotoStudioDatei, QImageHinUndZurueck) {
    Pixelbild p = rauschbild(33, 21);
    // The expected pixel below is built with alpha 255, so the noise is made opaque first.
    for (std::size_t i = 3; i < p.daten.size(); i += 4) p.daten[i] = 255;
    const auto q = FotoStudioDatei::bild(p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->format(), QImage::Format_RGBA8888);
    EXPECT_EQ(q->pixel(3, 2), qRgba(px(p, 3, 2)[0], px(p, 3, 2)[1], px(p, 3, 2)[2], 255));
    EXPECT_EQ(*FotoStudioDatei::pixelbild(*q), p);
    // The image holds its own copy.
    p.daten[0] ^= 0xff;
    // Inverting all bits always gives a different value, so equality here could only mean shared
    // memory.
    EXPECT_NE(qRed(q->pixel(0, 0)), p.daten[0]);
    EXPECT_FALSE(FotoStudioDatei::bild(Pixelbild()));
}

TEST(FotoStudioDatei, RendernGibtJpegUndVorschau) {
    const auto original = FotoStudioDatei::laden(verlaufJpeg(1200, 900), 0, true);
    const auto e = FotoStudioDatei::rendern(*original, FotoRezept(), std::nullopt);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->breite, 1200);
    EXPECT_EQ(e->hoehe, 900);
    QImage jpeg, vorschau;
    ASSERT_TRUE(jpeg.loadFromData(e->jpeg, "JPEG"));
    ASSERT_TRUE(vorschau.loadFromData(e->vorschau, "JPEG"));
    EXPECT_EQ(jpeg.size(), QSize(1200, 900));
    // 1200 to 640 is a factor of 0.533, which takes 900 to 480.
    EXPECT_EQ(vorschau.size(), QSize(640, 480));
}

TEST(FotoStudioDatei, ZuschnittFuerEinVerhaeltnis) {
    // A square on a 4:3 stage takes the full height and 3/4 of the width, leaving (1 − 0.75) / 2 =
    // 0.125 on each side. With true the result fits a stage of 3:4, and a height of 0 gives the
    // same crop as 4:3.
    zuschnittGleich(FotoStudioDatei::zuschnitt(1.0, false, 4, 3), {0.125, 0, 0.75, 1});
    zuschnittGleich(FotoStudioDatei::zuschnitt(1.0, true, 4, 3), {0, 0.125, 1, 0.75});
    zuschnittGleich(FotoStudioDatei::zuschnitt(4.0 / 3, false, 4, 3), {0, 0, 1, 1});
    zuschnittGleich(FotoStudioDatei::zuschnitt(1.0, false, 4, 0), {0.125, 0, 0.75, 1});
    EXPECT_FALSE(FotoStudioDatei::zuschnitt(std::nullopt, false, 4, 3));
}

TEST(FotoStudioDatei, MitTrapez) {
    FotoRezept r;
    r.redactions = {FotoRezept::Maske{}};  // unreadable (no size): dropped by the normalising
    const FotoRezept null = FotoStudioDatei::mitTrapez(r, 0, 0, 400, 300);
    EXPECT_EQ(null, FotoRezept());

    const FotoRezept schraeg = FotoStudioDatei::mitTrapez(FotoRezept(), -40, 0, 400, 300);
    EXPECT_EQ(schraeg.geometry.keystoneV, -40);
    ASSERT_TRUE(schraeg.geometry.crop);
    // Of the stage's own aspect 4:3, inside the narrowed top.
    EXPECT_NEAR(schraeg.geometry.crop->w * 400 / (schraeg.geometry.crop->h * 300), 4.0 / 3, 1e-4);
    // The whole stage would pass the ratio check too; only this line shows that the crop really
    // shrank.
    EXPECT_LT(schraeg.geometry.crop->w, 1);

    FotoRezept orig;
    orig.geometry.aspectId = QStringLiteral("orig");
    // The half-width crop does not survive: under "orig" the result equals the one for a recipe
    // without a crop.
    orig.geometry.crop = FotoRezept::Zuschnitt{0, 0, 0.5, 1};
    EXPECT_EQ(FotoStudioDatei::mitTrapez(orig, -40, 0, 400, 300).geometry.crop, schraeg.geometry.crop);

    FotoRezept quadrat;
    quadrat.geometry.aspectId = QStringLiteral("1:1");
    // In pixels this is 0.75 · 400 by 1 · 300, a square; the new crop must keep that ratio.
    quadrat.geometry.crop = FotoRezept::Zuschnitt{0.125, 0, 0.75, 1};
    const auto q = FotoStudioDatei::mitTrapez(quadrat, -40, 0, 400, 300).geometry.crop;
    ASSERT_TRUE(q);
    EXPECT_NEAR(q->w * 400 / (q->h * 300), 1.0, 1e-4);
}

TEST(FotoStudioDatei, AnzeigeBildBehaeltDieFarben) {
    const Pixelbild p = einfarbig(7, 5, 200, 40, 10);
    const std::optional<QImage> b = FotoStudioDatei::anzeigeBild(p);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(b->size(), QSize(7, 5));
    // The last pixel of the last row, where a wrong row length would show. Opaque colours are
    // unchanged by premultiplying.
    EXPECT_EQ(b->pixel(6, 4), qRgb(200, 40, 10));
    EXPECT_FALSE(FotoStudioDatei::anzeigeBild(Pixelbild()));
}
