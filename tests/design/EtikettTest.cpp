/*
 * Builds state labels through StandEtikett::fuer and checks their text and colour, then paints
 * them over a plain backdrop and samples single pixels. The fixture's setters change scheme,
 * transparency and contrast before each such painting. The sampled columns follow the capsule's
 * layout: 15 lies in the dot, 21 in the gap behind it, and the text is searched from 26 on, so a
 * change of padding moves them all.
 */
#include "DesignTest.h"

#include "design/Etikett.h"

namespace {

class EtikettTest : public DesignTest {};

TEST_F(EtikettTest, TextAndDotColourPerState) {
    struct Fall {
        TestStand stand;
        const char* text;
        Farbe farbe;
    } faelle[] = {{TestStand::online, "Online", RivurFarbe::erfolg},
                  {TestStand::entwurf, "Entwurf", RivurFarbe::neutral},
                  {TestStand::offMarket, "Off-Market", RivurFarbe::gold},
                  {TestStand::archiviert, "Archiviert", RivurFarbe::neutral},
                  {TestStand::gesperrt, "Offline", RivurFarbe::warnung}};
    for (const auto& f : faelle) {
        std::unique_ptr<StandEtikett> e(StandEtikett::fuer(f.stand, false));
        EXPECT_EQ(e->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(e->farbe(), f.farbe);
        EXPECT_EQ(e->accessibleName(), QString::fromUtf8(f.text));
    }
}

TEST_F(EtikettTest, PaintsDotCapsuleAndLabel) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        std::unique_ptr<StandEtikett> e(StandEtikett::fuer(TestStand::gesperrt, false));
        const QSize s = e->sizeHint();
        const QImage bild = malenAuf(*e, s, QColor(0, 0, 255));
        EXPECT_EQ(pixel(bild, 15, s.height() / 2), RivurFarbe::warnung.fuer(d));  // the 6 pixel dot at 12..18
        EXPECT_EQ(pixel(bild, 21, s.height() / 2), RivurFarbe::flaeche.fuer(d));
        EXPECT_EQ(pixel(bild, 0, 0), QColor(0, 0, 255));
        // Antialiased glyphs hold few pixels of the exact text colour, so this counts those within
        // 30 per channel and asks for a handful.
        int leise = 0;
        for (int x = 26; x < s.width() - 12; ++x)
            for (int y = 0; y < s.height(); ++y)
                leise += abstand(pixel(bild, x, y), RivurFarbe::textLeise.fuer(d)) < 30;
        EXPECT_GT(leise, 5);
    }
}

TEST_F(EtikettTest, OnAPhotoWhiteTextOnBlackGlassOrOpaqueBlack) {
    std::unique_ptr<StandEtikett> e(StandEtikett::fuer(TestStand::online, true));
    const QSize s = e->sizeHint();
    const QColor foto(200, 180, 160);
    const QImage glas = malenAuf(*e, s, foto);
    // Alpha 128 over the photo leaves about half of it: 200, 180, 160 become 100, 90, 80.
    EXPECT_LE(abstand(pixel(glas, 21, s.height() / 2), ueber(QColor(0, 0, 0, 128), foto)), 2);
    darstellung().setzeWenigerTransparenz(true);
    const QImage opak = malenAuf(*e, s, foto);
    // Alpha 184 leaves about 28 percent, which gives 56, 50, 45.
    EXPECT_LE(abstand(pixel(opak, 21, s.height() / 2), ueber(QColor(0, 0, 0, 184), foto)), 1);
    int weiss = 0;
    for (int x = 26; x < s.width() - 12; ++x)
        for (int y = 0; y < s.height(); ++y) weiss += abstand(pixel(opak, x, y), QColor(Qt::white)) < 30;
    EXPECT_GT(weiss, 5);
    // Transparency goes back first, so that contrast alone has to produce the identical image.
    darstellung().setzeWenigerTransparenz(false);
    darstellung().setzeMehrKontrast(true);
    EXPECT_EQ(malenAuf(*e, s, foto), opak);
}

TEST_F(EtikettTest, LongLabelStaysOnOneLine) {
    StandEtikett e(QStringLiteral("Ein sehr langes Etikett das nicht umbricht"), RivurFarbe::neutral, false);
    const int hoehe = e.sizeHint().height();
    const QImage bild = malen(e, QSize(80, hoehe));
    EXPECT_EQ(bild.height(), hoehe);
    EXPECT_EQ(e.minimumSizeHint().height(), hoehe);
}

}  // namespace
