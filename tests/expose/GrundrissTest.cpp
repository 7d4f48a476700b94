/*
 * Checks floor plans from geometry to picture: areas and point tests on rooms, the hinge side of a
 * door, then the size and single pixels of the drawn image. The built-in plans supply realistic
 * numbers, and small hand-made rooms and walls supply the edge cases. Lengths are in metres and
 * become pixels only in zeichnen() and jpeg().
 */
#include "support/Test.h"

#include "expose/Grundriss.h"

namespace {

using S = Grundriss::Strecke;
using R = Grundriss::Raum;

TEST(Grundriss, flaechenUndInnenProbe) {
    const Grundriss& dg = Grundriss::demoPlaene()[QStringLiteral("demo-plan-dg")];
    QList<double> flaechen;
    // Rounded to two places so that floating-point residue cannot break the exact comparison. The
    // five areas add up to 93.48, shown as 93,5.
    for (const R& r : dg.raeume) flaechen.append(std::round(r.flaeche() * 100) / 100);
    EXPECT_EQ(flaechen, (QList<double>{35.84, 22, 19, 8.84, 7.8}));
    EXPECT_EQ(Grundriss::flaechenText(dg.gesamtflaeche()), "ca. 93,5 m²");
    EXPECT_EQ(Grundriss::flaechenText(1234.56), "ca. 1.234,6 m²");
    EXPECT_EQ((R{{{0, 0}, {1, 0}}, std::nullopt}).flaeche(), 0);
    // An L with its notch at the upper x and y values, where (3, 3) lies. mitte() is not the
    // centre of gravity, which would be about (1.67, 1.67).
    const R l{{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}, std::nullopt};
    EXPECT_TRUE(l.enthaelt({1, 3}));
    EXPECT_FALSE(l.enthaelt({3, 3}));
    EXPECT_EQ(l.mitte(), QPointF(2, 2));
    EXPECT_EQ(dg.umriss(), QRectF(0, 0, 11.4, 8.2));
}

TEST(Grundriss, tuerOeffnetInDenRaum) {
    const QList<R> raeume{{{{0, -3}, {3, -3}, {3, 0}, {0, 0}}, std::nullopt}};
    // The probe (0.5, 0.3) lies in no room: hinge and side are mirrored.
    const auto [angel, frei] = Grundriss::tuerAnschlag(raeume, {0, 0}, {1, 0});
    EXPECT_EQ(angel, QPointF(1, 0));
    EXPECT_EQ(frei, QPointF(0, 0));
    EXPECT_EQ(Grundriss::tuerAnschlag(raeume, {1, 0}, {0, 0}).first, QPointF(1, 0));
    // With no rooms the probe misses too, yet the hinge stays at the start point.
    EXPECT_EQ(Grundriss::tuerAnschlag({}, {0, 0}, {1, 0}).first, QPointF(0, 0));
}

TEST(Grundriss, bildgroessenUndGrenzen) {
    const auto& plaene = Grundriss::demoPlaene();
    ASSERT_EQ(plaene.size(), 3);
    EXPECT_EQ(plaene[QStringLiteral("demo-plan-keller")].zeichnen(2400)->size(), QSize(864, 1032));
    // The argument is an upper limit, not a target: (11.4 + 2 × 1.2) × 120 = 1656.
    EXPECT_EQ(plaene[QStringLiteral("demo-plan-dg")].zeichnen(2400)->size(), QSize(1656, 1392));
    Grundriss breit;
    breit.waende = {S{{0, 0}, {20, 0}}, S{{20, 0}, {20, 3}}};
    // (20 + 2.4) × 120 would be 2688, so the picture is scaled down to the limit.
    EXPECT_EQ(breit.zeichnen(2400)->width(), 2400);
    EXPECT_FALSE(breit.zeichnen(0.01));
    Grundriss ohneWaende;
    // Rooms alone give no picture; walls are required.
    ohneWaende.raeume = {R{{{0, 0}, {2, 0}, {2, 2}}, QStringLiteral("Raum")}};
    EXPECT_FALSE(ohneWaende.zeichnen(2400));
    EXPECT_FALSE(ohneWaende.jpeg(2400));

    // Walls dark, rooms tinted, margins white, window openings cut out of the wall.
    const QImage bild = *Grundriss::beispiel().zeichnen(2400);
    // Metres to pixels with the 1.2 m margin. It holds only while the plan is drawn unscaled, as
    // here: 8.6 × 120 = 1032 stays below 2400.
    const auto m = [](double x, double y) {
        return QPoint(static_cast<int>((x + 1.2) * 120), static_cast<int>((y + 1.2) * 120));
    };
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(m(1.9, 2)), QColor(244, 242, 238));
    EXPECT_EQ(bild.pixelColor(m(0.5, 0)), QColor(27, 26, 24));
    EXPECT_NE(bild.pixelColor(m(1.3, 0) + QPoint(0, 5)), QColor(27, 26, 24));
    const auto jpeg = Grundriss::beispiel().jpeg(800);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(QImage::fromData(*jpeg, "JPEG").width(), static_cast<int>(std::round(8.6 * 800 / 8.6)));
}

}  // namespace
