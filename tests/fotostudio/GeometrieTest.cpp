/*
 * Checks the mapping between a source photo and its edited output under turns, mirroring,
 * straightening, keystone, crop and scaling. Tests build a recipe geometry, hand it with the
 * source size to FotoGeometrie::aus, and send known corners through vorwaerts (source to output)
 * or rueckwaerts (output to source). Others call the static helpers for homographies, largest
 * crops and point-in-polygon checks directly. Points are in pixels with y running down, while
 * crops and source rectangles are fractions of width and height.
 */
#include "support/Test.h"

#include "fotostudio/FotoGeometrie.h"

#include <cmath>
#include <limits>

namespace {

// Dereferences the optional without a check, so p must be a point the forward matrix can map.
FotoPunkt bild(const FotoGeometrie& g, FotoPunkt p) { return *g.vorwaerts.abbilden(p); }

void nahe(FotoPunkt a, FotoPunkt b, double toleranz = 1e-6) {
    EXPECT_NEAR(a.x, b.x, toleranz);
    EXPECT_NEAR(a.y, b.y, toleranz);
}

FotoRezept::Geometrie geo() { return {}; }

}  // namespace

TEST(FotoGeometrie, OhneAenderungIstDieEinheit) {
    auto g = FotoGeometrie::aus(geo(), 4000, 3000);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->vorwaerts, Mat3::einheit());
    EXPECT_EQ(g->rueckwaerts, Mat3::einheit());
    EXPECT_EQ(g->breite, 4000);
    EXPECT_EQ(g->hoehe, 3000);
    EXPECT_TRUE(g->affin);
    EXPECT_FALSE(FotoGeometrie::aus(geo(), 0, 3000));
    EXPECT_FALSE(FotoGeometrie::aus(geo(), 10, -1));
}

TEST(FotoGeometrie, ViertelDrehungenUndSpiegeln) {
    auto g = geo();
    g.rotate90 = 1;
    auto r = FotoGeometrie::aus(g, 4000, 3000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->breite, 3000);
    EXPECT_EQ(r->hoehe, 4000);
    // The turn is clockwise: (x, y) goes to (3000 - y, x), which takes the top left corner to the
    // top right.
    nahe(bild(*r, {0, 0}), {3000, 0});

    struct Fall {
        int drehung;
        int wieAuch;
    };
    // Turns count modulo 4 in both directions: 5 is 1, and -6 + 8 is 2. In C++ -6 % 4 is -2, so a
    // plain remainder would not do for negative counts.
    for (auto [drehung, wie] : {Fall{-1, 3}, Fall{4, 0}, Fall{5, 1}, Fall{-6, 2}}) {
        auto a = geo(), b = geo();
        a.rotate90 = drehung;
        b.rotate90 = wie;
        EXPECT_EQ(FotoGeometrie::aus(a, 40, 30)->vorwaerts, FotoGeometrie::aus(b, 40, 30)->vorwaerts) << drehung;
    }

    // Mirrored first, turned afterwards: the source's top right lands at the output's top right.
    g.flipH = true;
    auto f = FotoGeometrie::aus(g, 4000, 3000);
    nahe(bild(*f, {4000, 0}), {3000, 0});
    // (0, 0) is mirrored to (4000, 0) and then turned to (3000, 4000); in the other order it would
    // end at (0, 0).
    nahe(bild(*f, {0, 0}), {3000, 4000});
}

TEST(FotoGeometrie, BegradigenVergroessertDieBuehne) {
    auto g = geo();
    g.straighten = 10;
    auto r = FotoGeometrie::aus(g, 400, 300);
    const double t = 10 * M_PI / 180;
    // The stage is the bounding box of the turned photo, here about 446.02 by 364.90 pixels.
    EXPECT_NEAR(r->buehneBreite, 400 * std::cos(t) + 300 * std::sin(t), 1e-9);
    EXPECT_NEAR(r->buehneHoehe, 400 * std::sin(t) + 300 * std::cos(t), 1e-9);
    EXPECT_TRUE(r->affin);
    // The centre stays the centre of the grown stage.
    nahe(bild(*r, {200, 150}), {r->buehneBreite / 2, r->buehneHoehe / 2});
}

TEST(FotoGeometrie, TrapezZiehtZweiEckenEin) {
    auto g = geo();
    g.keystoneV = -100;
    auto r = FotoGeometrie::aus(g, 1000, 800);
    ASSERT_TRUE(r);
    // At -100 both top corners move in by 35 % of the width, 350 of 1000 pixels, and the bottom
    // edge stays put.
    nahe(bild(*r, {0, 0}), {350, 0});
    nahe(bild(*r, {1000, 0}), {650, 0});
    nahe(bild(*r, {1000, 800}), {1000, 800});
    nahe(bild(*r, {0, 800}), {0, 800});
    EXPECT_EQ(r->breite, 1000);
    EXPECT_EQ(r->hoehe, 800);
    EXPECT_FALSE(r->affin);
    // The inverse takes the output back to the source.
    nahe(*r->rueckwaerts.abbilden({500, 0}), {500, 0});
    nahe(*r->rueckwaerts.abbilden({350, 0}), {0, 0});

    g = geo();
    g.keystoneH = 100;  // the right edge gets shorter
    auto h = FotoGeometrie::aus(g, 1000, 800);
    nahe(bild(*h, {1000, 0}), {1000, 280});
    nahe(bild(*h, {1000, 800}), {1000, 520});
}

TEST(FotoGeometrie, HomographieEinesBekanntenVierecks) {
    const std::array<FotoPunkt, 4> von{FotoPunkt{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::array<FotoPunkt, 4> nach{FotoPunkt{10, 20}, {110, 30}, {90, 140}, {5, 100}};
    auto h = FotoGeometrie::homographie(von, nach);
    ASSERT_TRUE(h);
    for (int i = 0; i < 4; ++i) nahe(*h->abbilden(von[i]), nach[i], 1e-9);
    // An affine map keeps parallelograms, and the target is none: its opposite corners sum to
    // (100, 160) and (115, 130).
    EXPECT_FALSE(h->istAffin());
    // Collinear targets leave the system without a solution.
    const std::array<FotoPunkt, 4> linie{FotoPunkt{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    EXPECT_FALSE(FotoGeometrie::homographie(linie, linie));
}

TEST(FotoGeometrie, ZuschnittUndRunden) {
    auto g = geo();
    g.crop = FotoRezept::Zuschnitt{0.25, 0.25, 0.5, 0.5};
    auto r = FotoGeometrie::aus(g, 1000, 1000);
    EXPECT_EQ(r->breite, 500);
    EXPECT_EQ(r->hoehe, 500);
    // The output's origin is the crop's top left corner, 0.25 of 1000 pixels into the source on
    // both axes.
    nahe(*r->rueckwaerts.abbilden({0, 0}), {250, 250});

    // Sizes become whole pixels with halves rounded up, but stay at least 1, as 0.4 would
    // otherwise round to 0.
    EXPECT_EQ(FotoGeometrie::aus(geo(), 0.4, 10.5)->breite, 1);
    EXPECT_EQ(FotoGeometrie::aus(geo(), 0.4, 10.5)->hoehe, 11);

    auto k = FotoGeometrie::aus(geo(), 1001, 600)->skaliert(0.5);
    EXPECT_EQ(k.breite, 501);
    EXPECT_EQ(k.hoehe, 300);
    // The matrix follows the factor 0.5 and not the rounded size: 250 / 0.5 is 500, while a ratio
    // of 501 / 1001 would give about 499.5.
    nahe(*k.rueckwaerts.abbilden({250, 150}), {500, 300});
}

TEST(FotoGeometrie, WerteAusserhalbDerGrenzenWerdenGeklemmt) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto g = geo();
    g.straighten = nan;
    g.keystoneV = inf;
    g.keystoneH = -inf;
    // Each crop value is handled on its own: -3 is raised to 0, the NaN falls back to 0, 7 is
    // lowered to 1, and 0.5 stays.
    g.crop = FotoRezept::Zuschnitt{-3, nan, 7, 0.5};
    auto r = FotoGeometrie::aus(g, 400, 300);
    ASSERT_TRUE(r);
    // As the recipe reader does: a value that is not finite counts as missing.
    auto erwartet = geo();
    erwartet.crop = FotoRezept::Zuschnitt{0, 0, 1, 0.5};
    EXPECT_EQ(*r, *FotoGeometrie::aus(erwartet, 400, 300));
    // Two infinities compare equal, so the comparison above could not rule them out of the
    // inverse.
    for (double e : r->rueckwaerts.m) EXPECT_TRUE(std::isfinite(e));
}

TEST(FotoGeometrie, AusgabeRechteck) {
    auto g = geo();
    g.rotate90 = 1;
    // The rectangle below covers 100 by 150 source pixels. Under the turn x becomes 300 - y and y
    // becomes x, which gives 150 to 300 across and 0 to 100 down.
    auto r = FotoGeometrie::aus(g, 400, 300);
    // The source's top left corner ends up at the output's top right.
    EXPECT_EQ(r->ausgabeRechteck({0, 0, 0.25, 0.5}, 400, 300), (FotoPixelRechteck{150, 0, 150, 100}));
    auto c = geo();
    c.crop = FotoRezept::Zuschnitt{0.5, 0.5, 0.5, 0.5};
    auto z = FotoGeometrie::aus(c, 400, 300);
    // The source rectangle ends at (80, 60) and the crop begins at (200, 150), so nothing is left
    // to return.
    EXPECT_FALSE(z->ausgabeRechteck({0, 0, 0.2, 0.2}, 400, 300));
    // Far beyond the output it is held to the output's edge.
    EXPECT_EQ(z->ausgabeRechteck({0.4, 0.4, 1e12, 1e12}, 400, 300), (FotoPixelRechteck{0, 0, 200, 150}));
}

TEST(FotoGeometrie, GroessterZuschnitt) {
    const std::vector<FotoPunkt> rahmen{{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    const auto frei = FotoGeometrie::groessterZuschnitt(rahmen, std::nullopt, 400, 300);
    EXPECT_NEAR(frei.x, 0, 1e-4);
    EXPECT_NEAR(frei.y, 0, 1e-4);
    EXPECT_NEAR(frei.w, 1, 1e-4);
    EXPECT_NEAR(frei.h, 1, 1e-4);
    // The ratio is meant in pixels, not in fractions: 300 by 300 pixels are 0.75 of the width and
    // the full height, centred at (1 - 0.75) / 2 = 0.125.
    const auto quadrat = FotoGeometrie::groessterZuschnitt(rahmen, 1.0, 400, 300);
    EXPECT_NEAR(quadrat.h, 1, 1e-4);
    EXPECT_NEAR(quadrat.w, 0.75, 1e-4);
    EXPECT_NEAR(quadrat.x, 0.125, 1e-4);

    const FotoRezept::Zuschnitt ganz{0, 0, 1, 1};
    EXPECT_EQ(FotoGeometrie::groessterZuschnitt({{0, 0}, {400, 0}, {400, 300}}, 1.0, 400, 300), ganz);
    // A chevron whose mean lies in its notch, outside it.
    const std::vector<FotoPunkt> pfeil{{0, 0}, {10, 5}, {0, 10}, {9, 5}};
    // The corners' mean is (4.75, 5), but at y = 5 the shape only spans x from 9 to 10. This
    // assertion makes sure the next call really gets that case.
    ASSERT_FALSE(FotoGeometrie::enthaelt(pfeil, {4.75, 5}));
    EXPECT_EQ(FotoGeometrie::groessterZuschnitt(pfeil, 1.0, 10, 10), ganz);
    EXPECT_EQ(FotoGeometrie::groessterZuschnitt(rahmen, 1.0, 0, 300), ganz);

    // The source's corners on a keystoned stage and the largest crop inside them.
    auto g = geo();
    g.keystoneV = -100;
    // The recipe's own crop must not move the stage corners: the first one below is still (350,
    // 0).
    g.crop = FotoRezept::Zuschnitt{0.1, 0.1, 0.2, 0.2};
    auto v = FotoGeometrie::buehnenViereck(g, 1000, 800);
    ASSERT_TRUE(v);
    nahe(v->ecken[0], {350, 0});
    const auto z = FotoGeometrie::groessterZuschnitt(v->ecken, std::nullopt, v->buehneBreite, v->buehneHoehe);
    EXPECT_LT(z.w, 1);
    // The crop comes back as fractions, so its corners are scaled to the 1000 by 800 stage before
    // the check.
    for (FotoPunkt e :
         {FotoPunkt{z.x, z.y}, FotoPunkt{z.x + z.w, z.y}, FotoPunkt{z.x + z.w, z.y + z.h}, FotoPunkt{z.x, z.y + z.h}})
        EXPECT_TRUE(FotoGeometrie::enthaelt(v->ecken, {e.x * 1000, e.y * 800}));
}

TEST(FotoGeometrie, PunktImViereck) {
    const std::vector<FotoPunkt> q{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<FotoPunkt> gegen{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    // The same square in both winding directions: the result must not depend on the order of the
    // corners.
    for (const auto& v : {q, gegen}) {
        EXPECT_TRUE(FotoGeometrie::enthaelt(v, {5, 5}));
        EXPECT_TRUE(FotoGeometrie::enthaelt(v, {10, 5}));  // on an edge
        EXPECT_FALSE(FotoGeometrie::enthaelt(v, {10.001, 5}));
    }
    EXPECT_EQ(FotoGeometrie::umrandung({}), FotoBox{});
}
