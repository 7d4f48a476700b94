/*
 * Checks the tone tables, the automatic curves and the fast row steps beneath them against values
 * worked out by hand or by a plain scalar formula. Tone values go from a recipe into tables and
 * from there onto the pixels; the automatic curves are first measured on a picture and then
 * applied to it. The last test also switches the permitted instruction set, which is shared state
 * and has to be put back.
 */
#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Sets only the named values and does not limit them, so out-of-range and non-finite numbers reach
// tonTabellen as given.
FotoRezept mitTon(std::initializer_list<std::pair<const char*, double>> werte) {
    FotoRezept r;
    for (auto [k, v] : werte) r.tone[QString::fromLatin1(k)] = v;
    return r;
}

}  // namespace

TEST(FotoTon, NeutraleTabellen) {
    // A default recipe, one with nothing set and one with its tone map emptied: a missing key must
    // count as neutral.
    for (const FotoRezept& r : {FotoRezept(), mitTon({}), [] {
                                    FotoRezept r;
                                    r.tone.clear();
                                    return r;
                                }()}) {
        const auto t = FotoRechner::tonTabellen(r);
        EXPECT_TRUE(t.neutral);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(t.r[i], i);
            EXPECT_EQ(t.g[i], i);
            EXPECT_EQ(t.b[i], i);
            // 1024 is the neutral entry of this table; other entries read as a multiple of it,
            // such as 1843 / 1024 ≈ 1.8.
            EXPECT_EQ(t.schatten[i], 1024);
        }
    }
    Pixelbild bild = rauschbild(31, 17);
    const Pixelbild vorher = bild;
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(FotoRezept()), bild);
    // The whole picture is compared, alpha bytes included.
    EXPECT_EQ(bild, vorher);
}

TEST(FotoTon, TabellenAnDenBeispielwerten) {
    const auto belichtet = FotoRechner::tonTabellen(mitTon({{"exposure", 50}}));
    EXPECT_FALSE(belichtet.neutral);
    EXPECT_EQ(belichtet.r[255], 255);
    // The lift eases off towards white: 64 grows by a factor of about 1.41, 128 by 1.38, and 255
    // stays where it is.
    EXPECT_EQ(belichtet.r[128], 176);
    EXPECT_EQ(belichtet.g[64], 90);

    const auto warm = FotoRechner::tonTabellen(mitTon({{"warmth", 100}, {"tint", 100}}));
    EXPECT_EQ(warm.r, FotoRechner::kanalTabelle(1.3, 1, 0, 1));
    EXPECT_EQ(warm.b, FotoRechner::kanalTabelle(0.7, 1, 0, 1));
    EXPECT_EQ(warm.g, FotoRechner::kanalTabelle(0.7, 1, 0, 1));

    const auto flach = FotoRechner::tonTabellen(mitTon({{"contrast", -100}}));
    // The distance to the middle is halved: 127.5 − 63.75 = 63.75 rounds to 64, and 127.5 + 63.75
    // = 191.25 to 191.
    EXPECT_EQ(flach.r[0], 64);
    EXPECT_EQ(flach.r[255], 191);

    const auto schatten = FotoRechner::tonTabellen(mitTon({{"shadows", 100}}));
    EXPECT_EQ(schatten.schatten[0], 1843);
    // The effect fades with brightness: about 1.8 at black, 1.04 at 100 and nothing from 125 on.
    EXPECT_EQ(schatten.schatten[100], 1062);
    for (int i = 125; i < 256; ++i) EXPECT_EQ(schatten.schatten[i], 1024) << i;

    // Highlights go into the same table as shadows, here down to about a fifth at white.
    EXPECT_EQ(FotoRechner::tonTabellen(mitTon({{"highlights", -100}})).schatten[255], 205);
}

TEST(FotoTon, SaettigungUndAlpha) {
    Pixelbild bild(2, 1, 0);
    // Two RGBA pixels with different alpha values, so that a changed or swapped alpha shows.
    const std::uint8_t farben[8] = {200, 100, 50, 17, 10, 240, 128, 99};
    std::copy(farben, farben + 8, bild.daten.begin());

    Pixelbild grau = bild;
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(mitTon({{"saturation", -100}})), grau);
    for (int x = 0; x < 2; ++x) {
        const std::uint8_t* p = px(grau, x, 0);
        // For the first pixel 42.52 + 71.52 + 3.61 = 117.65, so all three channels become 118.
        const double Y = 0.2126 * farben[4 * x] + 0.7152 * farben[4 * x + 1] + 0.0722 * farben[4 * x + 2];
        EXPECT_EQ(p[0], std::nearbyint(Y));
        EXPECT_EQ(p[1], p[0]);
        EXPECT_EQ(p[2], p[0]);
        EXPECT_EQ(p[3], farben[4 * x + 3]);
    }

    Pixelbild bunt = bild;
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(mitTon({{"saturation", 100}})), bunt);
    const double Y = 0.2126 * 200 + 0.7152 * 100 + 0.0722 * 50;
    EXPECT_EQ(px(bunt, 0, 0)[0], 255);  // 2 · (200 − Y) + Y, limited
    // 117.65 − 35.3 = 82.35 gives 82. Blue would reach −17.65 and is held at 0.
    EXPECT_EQ(px(bunt, 0, 0)[1], std::nearbyint(Y + 2 * (100 - Y)));
    EXPECT_EQ(px(bunt, 0, 0)[2], 0);
    EXPECT_EQ(px(bunt, 1, 0)[3], 99);
}

TEST(FotoTon, NichtEndlicheWerteSindNeutral) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity counts as no value at all and not as a very large one, unlike the finite 1e9 below.
    const auto t =
        FotoRechner::tonTabellen(mitTon({{"exposure", nan}, {"contrast", std::numeric_limits<double>::infinity()}}));
    EXPECT_EQ(t, FotoRechner::tonTabellen(FotoRezept()));
    // Beyond the limits: as at the limit.
    EXPECT_EQ(FotoRechner::tonTabellen(mitTon({{"exposure", 1e9}})),
              FotoRechner::tonTabellen(mitTon({{"exposure", 100}})));
}

TEST(FotoAutoKurven, DehnungUndFarbstich) {
    // Values 10…245 in all channels, evenly: the darkest and brightest 0.5 % go to the ends.
    Pixelbild bild(236, 10, 255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 236; ++x) {
            std::uint8_t* p = px(bild, x, y);
            p[0] = p[1] = p[2] = std::uint8_t(10 + x);
        }
    const auto k = FotoRechner::autoKurven(bild);
    EXPECT_EQ(k.staerke, 0.7);
    for (int c = 0; c < 3; ++c) {
        // Of 2,360 pixels 0.5 % are 11.8, and each value occurs ten times. Value 10 alone stays
        // below that and 11 passes it, so both end at 0; 244 goes to 255 in the same way from
        // above.
        EXPECT_EQ(k.luts[c][10], 0);
        EXPECT_EQ(k.luts[c][11], 0);
        EXPECT_EQ(k.luts[c][244], 255);
        EXPECT_GT(k.luts[c][128], 0);
        EXPECT_LT(k.luts[c][128], 255);
    }

    struct Fall {
        std::uint8_t r, g, b;
        double staerke;
    };
    // Channel means far apart, as in 200/100/60, give strength 0 and one curve shared by all
    // channels. Means close together, as in 120/110/100, are taken for a cast and give each
    // channel its own curve.
    for (auto [r, g, b, staerke] : {Fall{200, 100, 60, 0}, Fall{120, 110, 100, 0.7}}) {
        // The noise only supplies size and alpha; every colour byte is overwritten below.
        Pixelbild stich = rauschbild(40, 40);
        // Exact channel means r, g, b: half the pixels 10 above, half 10 below.
        for (int i = 0; i < 1600; ++i) {
            const int d = i % 2 ? 10 : -10;
            stich.daten[i * 4] = std::uint8_t(r + d);
            stich.daten[i * 4 + 1] = std::uint8_t(g + d);
            stich.daten[i * 4 + 2] = std::uint8_t(b + d);
        }
        const auto s = FotoRechner::autoKurven(stich);
        EXPECT_DOUBLE_EQ(s.staerke, staerke) << int(r);
        if (staerke == 0) {
            EXPECT_EQ(s.luts[0], s.luts[1]);
            EXPECT_EQ(s.luts[1], s.luts[2]);
        } else {
            EXPECT_NE(s.luts[0], s.luts[2]);
        }
    }
}

TEST(FotoAutoKurven, EinfarbigWirdSchwarz) {
    Pixelbild bild = einfarbig(9, 7, 90, 90, 90);
    const auto k = FotoRechner::autoKurven(bild);
    EXPECT_EQ(k.gamma, 1);
    // With a single value the dark and the bright end coincide, leaving no range to stretch:
    // everything up to 90 goes to 0 and everything above to 255.
    EXPECT_EQ(k.luts[0][90], 0);
    EXPECT_EQ(k.luts[0][91], 255);
    FotoRechner::kurvenAnwenden(k, bild, 1.1);
    // Bytes cannot be negative, so a sum of 0 means that all three channels are 0.
    for (std::size_t i = 0; i < bild.daten.size(); i += 4)
        EXPECT_EQ(bild.daten[i] + bild.daten[i + 1] + bild.daten[i + 2], 0);
    // Without pixels the gamma is still finite, and it is the one that fits a median of half the
    // range: 0.5 to the power of 1.1203 is 0.46.
    EXPECT_NEAR(FotoRechner::autoKurven(Pixelbild()).gamma, 1.1203, 1e-4);
}

TEST(FotoAutoKurven, GammaAusDemMedian) {
    // 1 % black, 1 % white, the rest grey m: the curves are the identity and the median is m.
    struct Fall {
        int median;
        double gamma;
    };
    // The gamma brings the median to about 0.46 of the range: (117/255)^0.9967 and (64/255)^0.5617
    // both give 0.46. The very dark median 3 is left alone with gamma 1.
    for (auto [m, gamma] : {Fall{117, 0.9967}, Fall{64, 0.5617}, Fall{3, 1.0}}) {
        Pixelbild bild = einfarbig(100, 100, std::uint8_t(m), std::uint8_t(m), std::uint8_t(m));
        // The first and the last row, 100 pixels each of 10,000. That is more than the 0.5 % cut
        // at either end, so the ends stay at 0 and 255.
        for (int i = 0; i < 100; ++i) {
            std::fill_n(bild.daten.begin() + i * 4, 3, 0);
            std::fill_n(bild.daten.begin() + (9999 - i) * 4, 3, 255);
        }
        const auto k = FotoRechner::autoKurven(bild);
        EXPECT_NEAR(k.gamma, gamma, 1e-3) << m;
    }
}

TEST(FotoAutoKurven, GrauBleibtGrau) {
    // Curves filled by hand that invert each channel, 255 − 77 = 178; the other fields keep their
    // defaults.
    FotoRechner::AutoKurven k;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i) k.luts[c][i] = std::uint8_t(255 - i);
    Pixelbild bild = einfarbig(3, 3, 77, 77, 77);
    // The alpha of the first pixel, which no curve may touch.
    bild.daten[3] = 5;
    FotoRechner::kurvenAnwenden(k, bild, 1.1);
    EXPECT_EQ(px(bild, 0, 0)[0], 178);
    EXPECT_EQ(px(bild, 0, 0)[1], 178);
    EXPECT_EQ(px(bild, 0, 0)[2], 178);
    EXPECT_EQ(px(bild, 0, 0)[3], 5);
}

TEST(FotoZeilen, RundungWieNearbyint) {
    // The pixel steps round without the maths library: halves go to the even neighbour, the
    // ends are held, NaN is 0.
    const double faelle[] = {0.5,
                             1.5,
                             2.5,
                             254.5,
                             253.5,
                             127.49999999999999,
                             127.5000000000001,
                             -0.5,
                             -0.4999,
                             255.4,
                             255.5,
                             1e300,
                             -1e300,
                             0.0,
                             -0.0,
                             3.0,
                             1e-300,
                             42.5,
                             43.5};
    for (double v : faelle) EXPECT_EQ(int(FotoZeilen::byte(v)), int(std::clamp(std::nearbyint(v), 0.0, 255.0))) << v;
    // From −2 to 258 in thousandths, which meets every half between them exactly. ASSERT stops at
    // the first miss instead of reporting thousands.
    for (int i = -2000; i <= 258000; ++i) {
        const double v = i / 1000.0;
        ASSERT_EQ(int(FotoZeilen::byte(v)), int(std::clamp(std::nearbyint(v), 0.0, 255.0))) << v;
    }
    // NaN stays out of the loops above: clamp would hand it through, and converting it to int is
    // undefined.
    EXPECT_EQ(FotoZeilen::byte(std::nan("")), 0);
    EXPECT_EQ(FotoZeilen::byte(std::numeric_limits<double>::infinity()), 255);
    EXPECT_EQ(FotoZeilen::wurzel(2.25), 1.5);
}

TEST(FotoAutoKurven, HelligkeitsklassenInJederForm) {
    if (!FotoZeilen::avx2()) GTEST_SKIP() << "kein AVX2";
    // Tables with fractions, so that a sum in another order or a rounding instead of the floor
    // lands in another class somewhere.
    std::array<double, 256> kr{}, kg{}, kb{};
    std::uint32_t s = 7;
    auto zufall = [&s] {
        // A generator with a fixed start gives the same tables on every run. The upper 24 bits
        // divided by 2^24 lie in 0 up to, but not including, 1.
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 256; ++i) {
        // The weights 77, 151 and 28 add up to 256, so 255 times a sum, shifted by 8, stays within
        // 255.
        kr[i] = 77 * (i / 255.0) * (0.9 + 0.1 * zufall());
        kg[i] = 151 * std::sqrt(i / 255.0);
        kb[i] = 28 * zufall();
    }
    const Pixelbild bild = rauschbild(1003, 3, 11);
    // No class is −1, so an entry that was never written fails the comparison.
    std::vector<std::int32_t> klassen(1003, -1);
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t* zeile = bild.daten.data() + std::size_t(y) * 1003 * 4;
        const int n = FotoZeilen::avx2Helligkeitsklassen(kr.data(), kg.data(), kb.data(), zeile, 1003, klassen.data());
        // The wide step leaves the last three pixels of the row to its caller and says so by its
        // return value.
        EXPECT_EQ(n, 1000);
        for (int x = 0; x < n; ++x) {
            const std::uint8_t* p = zeile + std::size_t(x) * 4;
            // A sum of 100.5 gives 25,627.5, floored to 25,627 and shifted to class 100. The
            // additions must run red, green, blue, because floating-point sums depend on their
            // order.
            const int erwartet = std::clamp(int(std::floor(255 * (kr[p[0]] + kg[p[1]] + kb[p[2]]))) >> 8, 0, 255);
            ASSERT_EQ(klassen[std::size_t(x)], erwartet) << x << " " << y;
        }
    }

    // The curves themselves: the same in every form, on widths with a rest.
    struct BefehleZurueck {
        // The limit outlives this test, so the destructor lifts it again on every way out of the
        // scope.
        ~BefehleZurueck() { FotoZeilen::befehleBegrenzen(FotoZeilen::Befehle::avx512); }
    } zurueck;
    // An odd width with a rest, a power of two without one, and a single column that is nothing
    // but rest.
    for (const auto& [w, h, saat] : {std::tuple{37, 23, 3u}, std::tuple{256, 64, 5u}, std::tuple{1, 9, 9u}}) {
        Pixelbild b = rauschbild(w, h, saat);
        // A cast and a slope, so that the median and the stretch are not those of plain noise.
        for (int i = 0; i < w * h; ++i) {
            b.daten[std::size_t(i) * 4] = std::uint8_t(std::min(255, b.daten[std::size_t(i) * 4] / 2 + 90));
            // Blue rises from left to right, at width 37 from 1/38 to 37/38 of its value.
            b.daten[std::size_t(i) * 4 + 2] = std::uint8_t(b.daten[std::size_t(i) * 4 + 2] * (i % w + 1) / (w + 1));
        }
        // The scalar run comes first and is the reference for the wide one.
        FotoZeilen::befehleBegrenzen(FotoZeilen::Befehle::skalar);
        const auto skalar = FotoRechner::autoKurven(b);
        FotoZeilen::befehleBegrenzen(FotoZeilen::Befehle::avx2);
        EXPECT_EQ(FotoRechner::autoKurven(b), skalar) << w << " × " << h;
    }
}
