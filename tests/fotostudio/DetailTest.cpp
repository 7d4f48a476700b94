#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <cmath>
#include <vector>

namespace {

using FotoZeilen::Befehle;

// Every test here that narrows the kernels leaves them as it found them.
struct BefehleZurueck {
    ~BefehleZurueck() {
        FotoZeilen::befehleBegrenzen(Befehle::avx512);
        FotoRechner::setzeFadenzahl(0);
    }
};

std::vector<float> rauschebene(int w, int h, std::uint32_t s) {
    std::vector<float> e(std::size_t(w) * h);
    for (float& v : e) {
        s = s * 1664525u + 1013904223u;
        v = float(s >> 8) / float(1 << 24) * 255.0f;
    }
    return e;
}

// Three rounds of a box mean across and then down, the window held inside the plane, in
// double without any running sum.
std::vector<double> kastenVonHand(const std::vector<float>& e, int w, int h, int r) {
    std::vector<double> a(e.begin(), e.end()), b(a.size());
    auto wert = [&](const std::vector<double>& v, int x, int y) {
        return v[std::size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    for (int runde = 0; runde < 3; ++runde) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double s = 0;
                for (int i = -r; i <= r; ++i) s += wert(a, x + i, y);
                b[std::size_t(y) * w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double s = 0;
                for (int i = -r; i <= r; ++i) s += wert(b, x, y + i);
                a[std::size_t(y) * w + x] = s / (2 * r + 1);
            }
    }
    return a;
}

}  // namespace

TEST(FotoDetail, KastenWieVonHandInJederFormUndFadenzahl) {
    // Sides of one pixel, widths and heights that are no multiple of 4 or 8 (rows left over
    // after the blocks of eight, columns at both ends outside the wide middle), several strips
    // of columns, radii larger than the plane: every form and thread count gives the same
    // floats, and they are the mean worked out by hand up to float rounding.
    BefehleZurueck zurueck;
    struct Fall {
        int w, h, r;
    };
    for (const Fall f : {Fall{1, 1, 1}, Fall{1, 13, 2}, Fall{13, 1, 3}, Fall{8, 8, 1}, Fall{31, 9, 3}, Fall{37, 21, 1},
                         Fall{203, 61, 5}, Fall{203, 61, 20}, Fall{19, 11, 40}, Fall{403, 27, 7}}) {
        const std::vector<float> quelle = rauschebene(f.w, f.h, std::uint32_t(f.w * 31 + f.r));
        const std::vector<double> vonHand = kastenVonHand(quelle, f.w, f.h, f.r);
        std::vector<float> skalar = quelle, hilfe;
        FotoZeilen::befehleBegrenzen(Befehle::skalar);
        FotoRechner::setzeFadenzahl(1);
        FotoRechner::boxWeich(skalar, hilfe, f.w, f.h, f.r);
        double abstand = 0;
        for (std::size_t i = 0; i < skalar.size(); ++i) abstand = std::max(abstand, std::abs(skalar[i] - vonHand[i]));
        EXPECT_LT(abstand, 1e-3) << f.w << "×" << f.h << " r " << f.r;
        for (const int faeden : {1, 0}) {
            FotoZeilen::befehleBegrenzen(Befehle::avx512);
            FotoRechner::setzeFadenzahl(faeden);
            std::vector<float> breit = quelle;
            FotoRechner::boxWeich(breit, hilfe, f.w, f.h, f.r);
            EXPECT_EQ(breit, skalar) << f.w << "×" << f.h << " r " << f.r << " Fäden " << faeden;
        }
    }
    // Radius 0 blurs nothing.
    std::vector<float> e = rauschebene(9, 5, 3), hilfe;
    const std::vector<float> vorher = e;
    FotoRechner::boxWeich(e, hilfe, 9, 5, 0);
    EXPECT_EQ(e, vorher);
}

TEST(FotoDetail, UnscharfeMaskeUndVignetteInJederForm) {
    // Both filters with the vignette on the rows the last one finishes: the bytes of the
    // filters followed by the vignette on its own, the same in every form, on a width of
    // several strips that is no multiple of 4, and within one of the mask worked out by hand.
    BefehleZurueck zurueck;
    const Pixelbild quelle = rauschbild(403, 23, 5);
    FotoZeilen::befehleBegrenzen(Befehle::skalar);
    Pixelbild einzeln = quelle;
    FotoRechner::detailAnwenden(einzeln, 40, 70);
    FotoRechner::vignette(einzeln, -35);
    for (const Befehle b : {Befehle::skalar, Befehle::avx512}) {
        FotoZeilen::befehleBegrenzen(b);
        Pixelbild zusammen = quelle;
        FotoRechner::detailAnwenden(zusammen, 40, 70, -35);
        EXPECT_EQ(zusammen, einzeln) << int(b);
    }
    Pixelbild nurSchaerfe = quelle;
    FotoRechner::detailAnwenden(nurSchaerfe, 0, 70, 60);
    Pixelbild erwartet = quelle;
    FotoRechner::detailAnwenden(erwartet, 0, 70);
    FotoRechner::vignette(erwartet, 60);
    EXPECT_EQ(nurSchaerfe, erwartet);

    const int w = quelle.breite, h = quelle.hoehe, r = 3;
    const double menge = 0.8;
    std::vector<float> hell(quelle.pixelAnzahl());
    for (std::size_t i = 0; i < hell.size(); ++i) {
        const std::uint8_t* p = quelle.daten.data() + i * 4;
        hell[i] = float(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]);
    }
    const std::vector<double> weich = kastenVonHand(hell, w, h, r);
    Pixelbild scharf = quelle;
    FotoRechner::unscharfMaske(scharf, r, menge);
    int groessteAbweichung = 0;
    for (std::size_t i = 0; i < hell.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            const double soll = std::clamp(quelle.daten[i * 4 + c] + menge * (hell[i] - weich[i]), 0.0, 255.0);
            groessteAbweichung =
                std::max(groessteAbweichung, int(std::ceil(std::abs(scharf.daten[i * 4 + c] - soll) - 0.5)));
        }
    EXPECT_LE(groessteAbweichung, 1);
}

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
