/*
 * Pins the numbers and timing of the motion kit: duration and scale tokens, timing curves,
 * springs, stagger, appearance and shake. Pure values are compared directly, with the cubic curves
 * checked against an independent Bézier solver. Anything that runs over time gets a TestUhr that
 * moves only through vorstellen, so each check reads an exact instant without sleeping. Reduced
 * motion is switched on through the fixture's darstellung(), and haptic feedback is read back from
 * the fixture's haptik list. Steps on one clock add up, so the order of advances and checks within
 * a test matters.
 */
#include "DesignTest.h"

#include "design/Bewegung.h"

using namespace std::chrono_literals;

namespace {

class BewegungTest : public DesignTest {};

// Value of the cubic Bézier timing curve (0,0) (x1,y1) (x2,y2) (1,1) at time x.
double bezier(double x1, double y1, double x2, double y2, double x) {
    auto bx = [&](double t) { return 3 * (1 - t) * (1 - t) * t * x1 + 3 * (1 - t) * t * t * x2 + t * t * t; };
    auto by = [&](double t) { return 3 * (1 - t) * (1 - t) * t * y1 + 3 * (1 - t) * t * t * y2 + t * t * t; };
    // Bisection for the t whose x matches. It needs bx to rise with t, which holds while x1 and x2
    // lie in 0..1. For (0.22, 1, 0.36, 1) and x = 0.25, the first middle t = 0.5 gives bx =
    // 0.3425, too far, so hi becomes 0.5.
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double m = (lo + hi) / 2;
        (bx(m) < x ? lo : hi) = m;
    }
    return by((lo + hi) / 2);
}

TEST_F(BewegungTest, Tokens) {
    EXPECT_EQ(Bewegung::Dauer::druck, 0.12);
    EXPECT_EQ(Bewegung::Dauer::schnell, 0.125);
    EXPECT_EQ(Bewegung::Dauer::kurz, 0.18);
    EXPECT_EQ(Bewegung::Dauer::mittel, 0.24);
    EXPECT_EQ(Bewegung::Dauer::lang, 0.34);
    EXPECT_DOUBLE_EQ(Bewegung::Dauer::gekuerzt(Bewegung::Dauer::lang), 0.255);
    EXPECT_EQ(Bewegung::Skala::druck, 0.97);
    EXPECT_EQ(Bewegung::Skala::wechsel, 0.97);
    EXPECT_EQ(Bewegung::Skala::auftritt, 0.95);
    // Same parameters, two tokens.
    EXPECT_EQ(Bewegung::sanft(), Bewegung::folgen());
    // Equal by value yet distinct objects, while repeated calls to one token must return the same
    // object, so the address tells tokens apart.
    EXPECT_NE(&Bewegung::sanft(), &Bewegung::folgen());
    EXPECT_EQ(&Bewegung::sanft(), &Bewegung::sanft());
    EXPECT_EQ(*Bewegung::schwung().feder(), (Feder{0.4, 0.85}));
    EXPECT_EQ(*Bewegung::federnd().feder(), (Feder{0.3, 0.8}));
    EXPECT_EQ(*Bewegung::druck().feder(), (Feder{0.12, 1.0}));
    EXPECT_EQ(*Bewegung::einrasten().feder(), (Feder{0.35, 1.0}));
    EXPECT_NE(&Bewegung::einrasten(), &Bewegung::sanft());
}

TEST_F(BewegungTest, TimingCurvesFollowTheirControlPoints) {
    const Animation ab = Bewegung::abbremsen(0.24), gl = Bewegung::gleiten(0.34);
    // x is the share of the duration, not seconds: 0.25 of the 0.24 s curve is read at 0.06 s.
    for (double x : {0.1, 0.25, 0.5, 0.75, 0.9}) {
        EXPECT_NEAR(ab.fortschritt(x * 0.24), bezier(0.22, 1.0, 0.36, 1.0, x), 0.01) << x;
        EXPECT_NEAR(gl.fortschritt(x * 0.34), bezier(0.77, 0.0, 0.175, 1.0, x), 0.01) << x;
    }
    EXPECT_EQ(ab.dauer(), 0.24);
    EXPECT_GT(ab.fortschritt(0.06), 0.6);  // ease-out: far along early
    EXPECT_LT(gl.fortschritt(0.05), 0.1);  // ease-in-out: slow start
}

TEST_F(BewegungTest, SpringsSettleAndOnlyUnderdampedOnesOvershoot) {
    const Feder kritisch{0.35, 1.0}, weich{0.3, 0.8};
    EXPECT_NEAR(kritisch.wert(kritisch.dauer()), 1.0, 0.001);
    double maxKritisch = 0, maxWeich = 0;
    // Samples every 2 ms, since an overshoot is a brief peak that a look at the end value alone
    // would miss.
    for (double t = 0; t < 1.5; t += 0.002) {
        maxKritisch = std::max(maxKritisch, kritisch.wert(t));
        maxWeich = std::max(maxWeich, weich.wert(t));
    }
    EXPECT_LE(maxKritisch, 1.0);
    EXPECT_GT(maxWeich, 1.005);
    // A quicker response arrives sooner.
    EXPECT_GT(Feder({0.26, 0.9}).wert(0.2), Feder({0.42, 0.9}).wert(0.2));
}

TEST_F(BewegungTest, ReduceMotionReplacesEveryAnimationWithTheShortEaseOut) {
    const Animation ersatz = Bewegung::abbremsen(0.18);
    for (const Animation& a : {Bewegung::sanft(), Bewegung::schwung(), Bewegung::gleiten(0.34)}) {
        EXPECT_EQ(Bewegung::angepasst(a, true), ersatz);
        EXPECT_EQ(Bewegung::angepasst(a, false), a);
    }
    // Without the flag the current setting decides; this line relies on reduced motion being off
    // when the test starts.
    EXPECT_EQ(Bewegung::angepasst(Bewegung::sanft()), Bewegung::sanft());
    darstellung().setzeWenigerBewegung(true);
    EXPECT_EQ(Bewegung::angepasst(Bewegung::sanft()), ersatz);
}

TEST_F(BewegungTest, StaggerDelay) {
    // 0.05 s per position, held at 0.25 from position 5 on and at 0 for negative ones: 7 would
    // otherwise give 0.35.
    const std::pair<int, double> tabelle[] = {{-3, 0},   {0, 0},    {1, 0.05},   {2, 0.10},
                                              {5, 0.25}, {7, 0.25}, {1000, 0.25}};
    for (auto [index, verzoegerung] : tabelle) EXPECT_DOUBLE_EQ(Bewegung::verzoegerung(index), verzoegerung) << index;
}

TEST_F(BewegungTest, ReducedAnimationStillAnimatesOverTheShortCurve) {
    TestUhr uhr;
    darstellung().setzeWenigerBewegung(true);
    AnimWert w(0);
    w.reduziertAnimieren(100, Bewegung::sanft(), uhr);
    EXPECT_FALSE(w.animation().istFeder());
    uhr.vorstellen(90ms);
    // Half of the 0.18 s has passed, and an ease-out is beyond halfway by then.
    EXPECT_GT(w.wert(uhr), 50);
    EXPECT_LT(w.wert(uhr), 100);
    uhr.vorstellen(90ms);
    // Exactly at 180 ms the end value is reached and the animation no longer counts as running.
    EXPECT_EQ(w.wert(uhr), 100);
    EXPECT_FALSE(w.laeuft(uhr));
}

TEST_F(BewegungTest, AppearanceFadesRisesAndGrowsWithStagger) {
    TestUhr uhr;
    Erscheinen e(3);
    auto b = e.bild(uhr);
    EXPECT_EQ(b.deckkraft, 0);
    EXPECT_DOUBLE_EQ(b.skala, 0.98);
    EXPECT_DOUBLE_EQ(b.versatzY, 8);
    e.setzeSichtbar(true, uhr);
    uhr.vorstellen(140ms);  // still inside the 0.15 s delay of position 3
    EXPECT_EQ(e.bild(uhr).deckkraft, 0);
    // Now at 290 ms, which is 140 ms past the delay.
    uhr.vorstellen(150ms);
    b = e.bild(uhr);
    EXPECT_GT(b.deckkraft, 0.2);
    EXPECT_GT(b.skala, 0.98);
    EXPECT_LT(b.versatzY, 8);
    uhr.vorstellen(2000ms);
    b = e.bild(uhr);
    EXPECT_EQ(b.deckkraft, 1);
    EXPECT_EQ(b.skala, 1);
    EXPECT_EQ(b.versatzY, 0);
}

TEST_F(BewegungTest, AppearanceUnderReduceMotionOnlyFadesStillStaggered) {
    TestUhr uhr;
    darstellung().setzeWenigerBewegung(true);
    Erscheinen e(2);
    // No scale or offset even while still hidden.
    EXPECT_EQ(e.bild(uhr).skala, 1);
    EXPECT_EQ(e.bild(uhr).versatzY, 0);
    e.setzeSichtbar(true, uhr);
    // Position 2 waits 100 ms, so 99 ms is the last millisecond before the fade; the next step
    // lands 90 ms into it.
    uhr.vorstellen(99ms);
    EXPECT_EQ(e.bild(uhr).deckkraft, 0);
    uhr.vorstellen(91ms);
    const auto b = e.bild(uhr);
    EXPECT_GT(b.deckkraft, 0);
    EXPECT_LT(b.deckkraft, 1);
    EXPECT_EQ(b.skala, 1);
    EXPECT_EQ(b.versatzY, 0);
    uhr.vorstellen(100ms);
    EXPECT_EQ(e.bild(uhr).deckkraft, 1);
}

TEST_F(BewegungTest, ShakeTrack) {
    const std::pair<double, double> tabelle[] = {{0, 0},     {0.06, 6}, {0.12, -5}, {0.18, 3},
                                                 {0.24, -2}, {0.30, 0}, {0.5, 0}};
    // Keyframes lie 0.06 s apart, and after the last one the offset stays 0.
    for (auto [t, x] : tabelle) EXPECT_NEAR(Ruetteln::spur(t), x, 1e-9) << t;
    EXPECT_GT(Ruetteln::spur(0.03), 0);
    EXPECT_LT(Ruetteln::spur(0.09), 6);
}

TEST_F(BewegungTest, ShakeRestartsOnEveryChangeAndPlaysErrorFeedback) {
    TestUhr uhr;
    Ruetteln r;
    r.setzeAusloeser(1, uhr);
    uhr.vorstellen(60ms);
    EXPECT_NEAR(r.versatz(uhr), 6, 1e-9);
    r.setzeAusloeser(0, uhr);  // down counts as a change too
    // The restart puts the track back at time 0, so the offset drops from 6 to 0 at once.
    EXPECT_EQ(r.versatz(uhr), 0);
    uhr.vorstellen(60ms);
    EXPECT_NEAR(r.versatz(uhr), 6, 1e-9);  // from the first keyframe again
    r.setzeAusloeser(0, uhr);              // no change
    uhr.vorstellen(300ms);
    EXPECT_EQ(r.versatz(uhr), 0);
    EXPECT_FALSE(r.laeuft(uhr));
    // Two entries for three calls: the repeated 0 triggered nothing.
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler, Haptik::fehler}));
}

TEST_F(BewegungTest, ShakeUnderReduceMotionOnlyPlaysFeedback) {
    TestUhr uhr;
    darstellung().setzeWenigerBewegung(true);
    Ruetteln r;
    r.setzeAusloeser(5, uhr);
    uhr.vorstellen(60ms);
    // At 60 ms the full shake would stand at 6.
    EXPECT_EQ(r.versatz(uhr), 0);
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler}));
}

}  // namespace
