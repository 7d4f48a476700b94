// The price range scale: spans, zones and percents, placing and spreading markers, and the
// small price operations.

#include "support/Test.h"

#include "bewertung/Bewertungsskala.h"

#include <cmath>
#include <limits>

namespace {

constexpr double nanW = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

void zoneGleich(const Bewertungsskala::Zone& z, const char* key, double from, double to, double startPct,
                double widthPct) {
    // Prices must match to floating-point precision; percents only to 0.001, because the expected
    // values are written with three decimals.
    EXPECT_EQ(z.key, QString::fromLatin1(key));
    EXPECT_DOUBLE_EQ(z.from, from);
    EXPECT_DOUBLE_EQ(z.to, to);
    EXPECT_NEAR(z.startPct, startPct, 0.001);
    EXPECT_NEAR(z.widthPct, widthPct, 0.001);
}

}  // namespace

TEST(Bewertungsskala, OhneMarker) {
    const Bewertungsskala s(400, 450, 500);
    ASSERT_TRUE(s.valid);
    // The margin on each side is 12 percent of the band: 100 × 0.12 = 12, giving 388 to 512.
    // Percents refer to that span of 124, so the band starts at 12 / 124 = 9.677.
    EXPECT_DOUBLE_EQ(s.start, 388);
    EXPECT_DOUBLE_EQ(s.end, 512);
    EXPECT_NEAR(s.bandStartPct, 9.677, 0.001);
    EXPECT_NEAR(s.bandEndPct, 90.323, 0.001);
    ASSERT_EQ(s.zones.size(), 3);
    // The inner borders lie halfway between the recommendation and each band end: (400 + 450) / 2
    // = 425 and (450 + 500) / 2 = 475.
    zoneGleich(s.zones[0], "value", 400, 425, 9.677, 20.161);
    zoneGleich(s.zones[1], "market", 425, 475, 29.839, 40.323);
    zoneGleich(s.zones[2], "ambitious", 475, 500, 70.161, 20.161);
    EXPECT_DOUBLE_EQ(s.recommendedPct, 50);
    EXPECT_EQ(s.recommendedZone, QStringLiteral("market"));
    // A price exactly on an inner border belongs to the outer zone, not to the market.
    EXPECT_EQ(s.zone(425), QStringLiteral("value"));
    EXPECT_EQ(s.zone(475), QStringLiteral("ambitious"));
    EXPECT_EQ(s.zone(450), QStringLiteral("market"));
}

TEST(Bewertungsskala, MarkerSchrumpfenDieSpanne) {
    const Bewertungsskala s(400, 450, 500, QList<double>{300, 200});
    ASSERT_TRUE(s.valid);
    // The markers widen the span only until the band still fills 62 percent of it: 100 / 0.62 =
    // 161.29, the distance between start and end. Both markers therefore stay below the start.
    EXPECT_NEAR(s.start, 348.649, 0.001);
    EXPECT_NEAR(s.end, 509.939, 0.001);
    EXPECT_NEAR(s.recommendedPct, 62.838, 0.001);
    const auto p = s.position(300);
    // A price outside the span is pinned to the edge at 0 percent but keeps its real value and
    // names its side.
    EXPECT_EQ(p.outside, QStringLiteral("below"));
    EXPECT_EQ(p.pct, 0);
    EXPECT_EQ(p.value, 300);
    // Markers that are no prices never widen the span.
    EXPECT_EQ(Bewertungsskala(400, 450, 500, QList<double>{0, -5, inf, nanW}), Bewertungsskala(400, 450, 500));
}

TEST(Bewertungsskala, UnbrauchbareEingabe) {
    // An empty or reversed band, a recommendation that is not positive, and non-finite numbers
    // each make the scale invalid.
    const QList<std::array<double, 3>> faelle = {{400, 450, 400},  {500, 450, 400}, {400, 0, 500},   {400, -1, 500},
                                                 {nanW, 450, 500}, {400, inf, 500}, {400, 450, inf}, {400, nanW, 500}};
    for (const auto& [lo, x, hi] : faelle) {
        const Bewertungsskala s(lo, x, hi, QList<double>{420});
        EXPECT_FALSE(s.valid) << lo << " " << x << " " << hi;
        // Even a usable marker has no effect then: the result equals a default-constructed scale.
        EXPECT_EQ(s, Bewertungsskala());
        EXPECT_EQ(s.start, 0);
        EXPECT_EQ(s.end, 1);
        EXPECT_TRUE(s.zones.isEmpty());
        EXPECT_EQ(s.recommendedPct, 50);
        EXPECT_EQ(s.zone(0.5), QStringLiteral("market"));
        EXPECT_DOUBLE_EQ(s.position(0.5).pct, 50);  // against 0…1
    }
}

TEST(Bewertungsskala, EmpfehlungAusserhalbUndAmRand) {
    const Bewertungsskala unten(400, 380, 500);
    ASSERT_TRUE(unten.valid);
    // The border is (400 + 380) / 2 = 390, below the band's start, so the zone runs backwards and
    // its width is held at 0 instead of going negative.
    zoneGleich(unten.zones[0], "value", 400, 390, unten.zones[0].startPct, 0);
    EXPECT_LT(unten.zones[1].startPct, unten.bandStartPct);
    EXPECT_EQ(unten.recommendedZone, QStringLiteral("value"));

    const Bewertungsskala oben(400, 520, 500);
    // The mirrored case: the border at 510 lies above the band's end of 500.
    EXPECT_EQ(oben.zones[2].widthPct, 0);
    EXPECT_EQ(oben.recommendedZone, QStringLiteral("ambitious"));

    const Bewertungsskala amRand(400, 400, 500);
    // The border falls on 400 itself. The value zone has no width, yet the recommendation still
    // counts as value because borders belong to the outer zone.
    EXPECT_EQ(amRand.zones[0].widthPct, 0);
    EXPECT_EQ(amRand.recommendedZone, QStringLiteral("value"));

    const Bewertungsskala nullnah(10, 20, 100);
    // The margin of 10.8 would put the start at -0.8; it stops at 0.
    EXPECT_EQ(nullnah.start, 0);

    const Bewertungsskala s(400, 450, 500);
    // Both ends of the span count as inside, so no side is named.
    EXPECT_EQ(s.position(s.start), (Bewertungsskala::Rivur{s.start, 0, std::nullopt}));
    EXPECT_EQ(s.position(s.end), (Bewertungsskala::Rivur{s.end, 100, std::nullopt}));
    EXPECT_EQ(s.position(600).outside, QStringLiteral("above"));
    EXPECT_EQ(s.position(600).pct, 100);
}

TEST(Bewertungsskala, MarkerVerteilen) {
    EXPECT_EQ(Bewertungsskala::markerVerteilen({50, 50}, 4), (QList<double>{50, 54}));
    // Pushing upwards would give 98, 102 and 106; the row is moved back from 100 while keeping the
    // gap of 4.
    EXPECT_EQ(Bewertungsskala::markerVerteilen({98, 99, 100}, 4), (QList<double>{92, 96, 100}));
    // Results keep the input order. NaN gives 0 in its own place and pushes no neighbour: 12 moves
    // to 14 only because of the 10.
    EXPECT_EQ(Bewertungsskala::markerVerteilen({10, nanW, 12, 97}, 4), (QList<double>{10, 0, 14, 97}));
    EXPECT_TRUE(Bewertungsskala::markerVerteilen({}, 4).isEmpty());
    QList<double> dreissig(30, 0.0), erwartet(5, 0.0);
    // Thirty markers at gap 4 would need 116 percent. Counted back from 100, the last 25 take 4 to
    // 100, and the first five share 0.
    for (int i = 1; i <= 25; ++i) erwartet.append(4.0 * i);
    EXPECT_EQ(Bewertungsskala::markerVerteilen(dreissig, 4), erwartet);
}

TEST(Bewertungsskala, KleinePreisrechnungen) {
    // The limit is half a percent, 2 at a price of 400, and is itself excluded. Zero or NaN counts
    // as near.
    EXPECT_TRUE(Bewertungsskala::nahe(400, 401.999));
    EXPECT_FALSE(Bewertungsskala::nahe(400, 402));
    EXPECT_TRUE(Bewertungsskala::nahe(0, 400));
    EXPECT_TRUE(Bewertungsskala::nahe(400, nanW));
    EXPECT_DOUBLE_EQ(Bewertungsskala::abweichung(110, 100), 10);
    // A zero reference or a non-finite price gives a deviation of 0 instead of an infinite one.
    EXPECT_EQ(Bewertungsskala::abweichung(110, 0), 0);
    EXPECT_EQ(Bewertungsskala::abweichung(inf, 100), 0);
    // Each limit already belongs to the larger step: 99999 gives 1000, 100000 gives 5000. Negative
    // amounts go by their size, and NaN gets the largest step.
    const QList<std::pair<double, double>> schritte = {{99999, 1000},   {100000, 5000},   {499999, 5000},
                                                       {500000, 10000}, {1999999, 10000}, {2000000, 25000},
                                                       {-150000, 5000}, {nanW, 25000}};
    for (const auto& [preis, schritt] : schritte) EXPECT_EQ(Bewertungsskala::schritt(preis), schritt) << preis;

    const QList<BewertungsErgebnis::Vergleich> v = {
        {QStringLiteral("a"), 4000, {}}, {QStringLiteral("b"), 0, {}}, {QStringLiteral("c"), 5000, {}}};
    EXPECT_TRUE(BewertungsErgebnis::vergleichsPreise(v, 0).isEmpty());
    EXPECT_TRUE(BewertungsErgebnis::vergleichsPreise(v, nanW).isEmpty());
    // Each price per area is multiplied by 80, so 4000 becomes 320000; the entry with price 0 is
    // dropped. An area of 0 or NaN gives an empty list.
    EXPECT_EQ(BewertungsErgebnis::vergleichsPreise(v, 80), (QList<double>{320000, 400000}));
}
