/*
 * Checks the pixel work of FotoRechner: erasing brush strokes by filling from the surroundings,
 * and hiding areas by pixelating or blurring. Strokes and masks are given in fractions of the
 * source, so the tests work out the pixels they should cover and compare them with an untouched
 * copy. Noise pictures make changes visible, and uniform ones make the expected fill colour known.
 * For masks, a FotoGeometrie carries the source area over to the turned or cropped output.
 */
#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoRechner.h"

#include <cmath>
#include <limits>

namespace {

// The radius is a fraction of the photo's width, whatever its height: 0.01 at 1000 pixels is 10.
FotoRezept::Strich strich(double r, std::initializer_list<FotoRezept::Punkt> punkte) {
    FotoRezept::Strich s;
    s.r = r;
    s.pts = punkte;
    return s;
}

int markiert(const std::vector<std::uint8_t>& maske) { return int(std::count(maske.begin(), maske.end(), 255)); }

}  // namespace

TEST(FotoRadieren, PinselScheiben) {
    // Radius 10 around the integer position (500, 400): the lattice points of that disc.
    EXPECT_EQ(markiert(FotoRechner::radierMaske({strich(0.01, {{0.5, 0.5}})}, 1000, 800)), 317);
    // 0.6 pixels become 1: the centre and its four neighbours.
    EXPECT_EQ(markiert(FotoRechner::radierMaske({strich(0.002, {{0.5, 0.5}})}, 300, 200)), 5);
    // Outside the photo: nothing.
    EXPECT_EQ(markiert(FotoRechner::radierMaske({strich(0.01, {{1.5, 0.5}, {1.8, -0.5}})}, 300, 200)), 0);
    EXPECT_EQ(markiert(FotoRechner::radierMaske({strich(0.01, {})}, 300, 200)), 0);
    // A line of discs covers the whole way between its points.
    const auto linie = FotoRechner::radierMaske({strich(0.01, {{0.1, 0.5}, {0.9, 0.5}})}, 1000, 100);
    // The row is y = 0.5 * 100 = 50, and the stroke's centre runs along it from x = 100 to x =
    // 900.
    for (int x = 100; x <= 900; ++x) EXPECT_EQ(linie[50 * 1000 + x], 255) << x;
    // The first disc reaches back to x = 90, so 80 must stay clear.
    EXPECT_EQ(linie[50 * 1000 + 80], 0);
}

TEST(FotoRadieren, FuelltAusDerUmgebung) {
    Pixelbild bild = einfarbig(200, 200, 40, 120, 220);
    // A spot of another colour inside the uniform area, and far away a marker that must stay.
    for (int y = 95; y <= 105; ++y)
        for (int x = 95; x <= 105; ++x) {
            std::uint8_t* p = px(bild, x, y);
            p[0] = 255;
            p[1] = p[2] = 0;
            // The low alpha is there for the opacity check: a fill that only wrote colours would
            // leave 10 behind.
            p[3] = 10;
        }
    px(bild, 0, 0)[0] = 1;
    px(bild, 199, 199)[3] = 7;
    const Pixelbild vorher = bild;
    // The radius is 0.04 * 200 = 8 pixels around (100, 100). The spot's corners are about 7.07
    // away, so the stroke covers it entirely and no red is left outside to fill from.
    FotoRechner::radieren(bild, {strich(0.04, {{0.5, 0.5}})});
    // The mask is rebuilt from the same stroke, so the loop knows for each pixel whether it had to
    // be filled or left alone.
    const auto maske = FotoRechner::radierMaske({strich(0.04, {{0.5, 0.5}})}, 200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint8_t* p = px(bild, x, y);
            if (maske[y * 200 + x]) {
                // Filled with the area's colour, opaque.
                EXPECT_EQ(p[0], 40);
                EXPECT_EQ(p[1], 120);
                EXPECT_EQ(p[2], 220);
                EXPECT_EQ(p[3], 255);
            } else {
                EXPECT_TRUE(std::equal(p, p + 4, px(vorher, x, y))) << x << "," << y;
            }
        }
    // A stroke that marks nothing changes nothing.
    Pixelbild ruhig = vorher;
    // The point (2, 2) is pixel (400, 400), well outside the 200 by 200 picture.
    FotoRechner::radieren(ruhig, {strich(0.01, {{2, 2}})});
    EXPECT_EQ(ruhig, vorher);
}

TEST(FotoRadieren, NichtEndlicheStricheSindHarmlos) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    Pixelbild bild = rauschbild(50, 40);
    const Pixelbild vorher = bild;
    // Converting NaN or a value such as 1e300 to an integer is undefined in C++, so these strokes
    // must be dealt with before they turn into pixel positions.
    FotoRechner::radieren(bild, {strich(nan, {{nan, 0.5}, {inf, -inf}}), strich(inf, {{1e300, -1e300}})});
    // The huge radius is held at a quarter of the width; the far points mark nothing.
    EXPECT_EQ(bild, vorher);
}

TEST(FotoSchwaerzen, VerpixelnInZellen) {
    const Pixelbild quelle = rauschbild(400, 200);
    Pixelbild bild = quelle;
    // An empty geometry maps source to output unchanged, so the mask's pixels can be read off
    // directly: it starts at (40, 40).
    auto geo = FotoGeometrie::aus({}, 400, 200);
    // 160 × 80 at strength 0.5: 8 × 4 cells of 20 × 20.
    FotoRechner::maskenAnwenden(bild, {FotoRezept::Maske{0.1, 0.2, 0.4, 0.4, FotoRezept::Maske::Art::pixelate, 0.5}},
                                *geo, 400, 200);
    for (int zy = 0; zy < 4; ++zy)
        for (int zx = 0; zx < 8; ++zx) {
            double summe = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) summe += px(quelle, 40 + zx * 20 + x, 40 + zy * 20 + y)[0];
            // In the default rounding mode nearbyint takes halves to the even number, so a mean of
            // 102.5 becomes 102. Rounding halves up would differ by one there.
            const int mittel = int(std::nearbyint(summe / 400));
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) {
                    const std::uint8_t* p = px(bild, 40 + zx * 20 + x, 40 + zy * 20 + y);
                    ASSERT_EQ(p[0], mittel) << zx << "," << zy;
                    // Alpha is not averaged: each pixel keeps its own.
                    ASSERT_EQ(p[3], px(quelle, 40 + zx * 20 + x, 40 + zy * 20 + y)[3]);
                }
        }
    // The mask covers x 40 to 199 and y 40 to 119. These two pixels lie just left of it and
    // diagonally past its bottom right corner.
    EXPECT_TRUE(std::equal(px(bild, 39, 40), px(bild, 39, 40) + 4, px(quelle, 39, 40)));
    EXPECT_TRUE(std::equal(px(bild, 200, 120), px(bild, 200, 120) + 4, px(quelle, 200, 120)));
}

TEST(FotoSchwaerzen, WeichzeichnenMitHalbemRadius) {
    const Pixelbild quelle = rauschbild(300, 100);
    Pixelbild bild = quelle, vergleich = quelle;
    auto geo = FotoGeometrie::aus({}, 300, 100);
    // 100 × 50 at strength 0.5: radius 10, box radius 5.
    FotoRechner::maskenAnwenden(bild, {FotoRezept::Maske{0.1, 0.2, 1.0 / 3, 0.5, FotoRezept::Maske::Art::blur, 0.5}},
                                *geo, 300, 100);
    // The mask's fractions come to exactly this area: 30 and 20 for the corner, 100 by 50 for the
    // size.
    FotoRechner::weichzeichnen(vergleich, 30, 20, 100, 50, 10);
    EXPECT_EQ(bild, vergleich);
    // Without this check the comparison above would also hold if neither call did anything.
    EXPECT_NE(bild, quelle);
    Pixelbild anders = quelle;
    // A different radius must give a different picture, or the match with radius 10 would prove
    // little.
    FotoRechner::weichzeichnen(anders, 30, 20, 100, 50, 12);
    EXPECT_NE(anders, vergleich);
}

TEST(FotoSchwaerzen, FolgtDerGeometrieUndBleibtImBild) {
    const Pixelbild quelle = einfarbig(400, 300, 0, 0, 0);
    // Applies one mask to the transformed picture and returns the bounding box of the pixels whose
    // red value changed, or an empty rectangle if none did.
    auto eins = [&](FotoRezept::Geometrie g, FotoRezept::Maske m) {
        auto geo = FotoGeometrie::aus(g, 400, 300);
        Pixelbild bild = FotoRechner::umbilden(quelle, *geo, false);
        // Averaging a uniform picture would change nothing, so red gets a ramp from 0 to 250 that
        // starts over as it runs through the rows.
        for (std::size_t i = 0; i < bild.daten.size(); i += 4) bild.daten[i] = std::uint8_t((i / 4) % 251);
        const Pixelbild vorher = bild;
        FotoRechner::maskenAnwenden(bild, {m}, *geo, 400, 300);
        // Starts with the corner past the far edge, so the first changed pixel sets it through
        // min.
        FotoPixelRechteck geaendert{bild.breite, bild.hoehe, 0, 0};
        int rechts = -1, unten = -1;
        for (int y = 0; y < bild.hoehe; ++y)
            for (int x = 0; x < bild.breite; ++x)
                if (px(bild, x, y)[0] != px(vorher, x, y)[0]) {
                    geaendert.x = std::min(geaendert.x, x);
                    geaendert.y = std::min(geaendert.y, y);
                    rechts = std::max(rechts, x);
                    unten = std::max(unten, y);
                }
        if (rechts < 0) return FotoPixelRechteck{};
        // Both ends are inclusive, hence the + 1: columns 150 to 299 are 150 wide.
        return FotoPixelRechteck{geaendert.x, geaendert.y, rechts - geaendert.x + 1, unten - geaendert.y + 1};
    };
    FotoRezept::Geometrie gedreht;
    gedreht.rotate90 = 1;
    // The source's top left corner: after a quarter turn the output's top right.
    EXPECT_EQ(eins(gedreht, FotoRezept::Maske{0, 0, 0.25, 0.5, FotoRezept::Maske::Art::pixelate, 1}),
              (FotoPixelRechteck{150, 0, 150, 100}));
    FotoRezept::Geometrie beschnitten;
    beschnitten.crop = FotoRezept::Zuschnitt{0.5, 0.5, 0.5, 0.5};
    // The mask ends at source pixel (80, 60), but the crop begins at (200, 150), so no output
    // pixel may change.
    EXPECT_EQ(eins(beschnitten, FotoRezept::Maske{0, 0, 0.2, 0.2, FotoRezept::Maske::Art::blur, 1}),
              FotoPixelRechteck{});
    // Hostile values are held inside the source and the picture.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The corner falls back to (0, 0) and the size is held to the full source, so the blur reaches
    // all four edges even with a NaN strength.
    EXPECT_EQ(eins({}, FotoRezept::Maske{-5, nan, 100, 100, FotoRezept::Maske::Art::blur, nan}),
              (FotoPixelRechteck{0, 0, 400, 300}));
    Pixelbild klein = rauschbild(10, 10);
    const Pixelbild vorher = klein;
    // The area is cut to the picture, which leaves rows 8 and 9 over the full width. The first 8
    // rows, 8 * 10 * 4 = 320 bytes, must stay as they were.
    FotoRechner::weichzeichnen(klein, -50, 8, 1000000, 1000000, 6);
    EXPECT_TRUE(std::equal(klein.daten.begin(), klein.daten.begin() + 8 * 10 * 4, vorher.daten.begin()));
    EXPECT_NE(klein, vorher);
}
