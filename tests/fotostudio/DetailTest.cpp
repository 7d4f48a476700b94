#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoRechner.h"

#include <cmath>

TEST(FotoDetail, NullUndEinfarbigAendernNichts) {
    const Pixelbild rausch = rauschbild(64, 40);
    Pixelbild b = rausch;
    FotoRechner::detailAnwenden(b, 0, 0);
    FotoRechner::detailAnwenden(b, 0, -30);  // a negative sharpen is not applied
    EXPECT_EQ(b, rausch);

    Pixelbild flach = einfarbig(50, 30, 120, 60, 200);
    const Pixelbild vorher = flach;
    FotoRechner::detailAnwenden(flach, 100, 100);
    FotoRechner::detailAnwenden(flach, -100, 0);
    EXPECT_EQ(flach, vorher);
}

TEST(FotoDetail, RadienWachsenMitDerBreite) {
    // detailAnwenden is the unsharp mask with the radius and amount of the picture's width.
    struct Fall {
        int breite;
        double klarheit, schaerfe;
        int radius;
        double menge;
    };
    for (auto f : {Fall{1000, 0, 50, 1, 0.6}, Fall{1000, 0, 100, 2, 1.2}, Fall{1000, 50, 0, 6, 0.3},
                   Fall{4000, 0, 50, 5, 0.6}, Fall{4000, -100, 0, 24, -0.6}}) {
        const Pixelbild quelle = rauschbild(f.breite, 3);
        Pixelbild a = quelle, b = quelle;
        FotoRechner::detailAnwenden(a, f.klarheit, f.schaerfe);
        FotoRechner::unscharfMaske(b, f.radius, f.menge);
        EXPECT_EQ(a, b) << f.breite << " " << f.radius;
        EXPECT_NE(a, quelle);
    }
}

TEST(FotoDetail, SchaerfeHebtKanten) {
    Pixelbild kante = einfarbig(20, 4, 100, 100, 100);
    for (int y = 0; y < 4; ++y)
        for (int x = 10; x < 20; ++x) std::fill_n(px(kante, x, y), 3, 160);
    Pixelbild scharf = kante, weich = kante;
    FotoRechner::unscharfMaske(scharf, 2, 1);
    FotoRechner::unscharfMaske(weich, 2, -0.6);
    EXPECT_LT(px(scharf, 9, 1)[0], 100);
    EXPECT_GT(px(scharf, 10, 1)[0], 160);
    EXPECT_GT(px(weich, 9, 1)[0], 100);
    EXPECT_LT(px(weich, 10, 1)[0], 160);
    // Far from the edge, flat stays flat; alpha stays.
    EXPECT_EQ(px(scharf, 0, 0)[0], 100);
    EXPECT_EQ(px(scharf, 0, 0)[3], 255);
    // The same shift on all three channels.
    Pixelbild bunt = rauschbild(30, 30);
    const Pixelbild vorher = bunt;
    FotoRechner::unscharfMaske(bunt, 3, 0.5);
    for (std::size_t i = 0; i < bunt.daten.size(); i += 4) {
        const int d0 = bunt.daten[i] - vorher.daten[i], d1 = bunt.daten[i + 1] - vorher.daten[i + 1];
        const bool begrenzt =
            bunt.daten[i] == 0 || bunt.daten[i] == 255 || bunt.daten[i + 1] == 0 || bunt.daten[i + 1] == 255;
        if (!begrenzt) {
            EXPECT_LE(std::abs(d0 - d1), 1);
        }
        EXPECT_EQ(bunt.daten[i + 3], vorher.daten[i + 3]);
    }
}

TEST(FotoDetail, Vignette) {
    Pixelbild bild = einfarbig(101, 61, 200, 100, 50);
    FotoRechner::vignette(bild, 100);
    EXPECT_EQ(px(bild, 0, 0)[0], 80);
    EXPECT_EQ(px(bild, 0, 0)[1], 40);
    EXPECT_EQ(px(bild, 0, 0)[2], 20);
    EXPECT_EQ(px(bild, 50, 30)[0], 200);
    EXPECT_EQ(px(bild, 0, 0)[3], 255);

    Pixelbild hell = einfarbig(101, 61, 200, 100, 50);
    FotoRechner::vignette(hell, -100);
    EXPECT_EQ(px(hell, 0, 0)[0], 255);
    EXPECT_EQ(px(hell, 0, 0)[1], 160);
    EXPECT_EQ(px(hell, 0, 0)[2], 80);

    Pixelbild eins = einfarbig(1, 1, 100, 100, 100);
    FotoRechner::vignette(eins, 100);
    EXPECT_EQ(eins.daten[0], 40);
}
