/*
 * Drives the shake, appear and press effects with a clock moved by hand and checks where the
 * affected widgets really end up in the picture. Each test attaches effects to child widgets,
 * shows the window, sets the effects' state, moves uhr forward and scans a row or column of pixels
 * for the first one in the widget's colour. That edge is compared with the resting place or with
 * the offset and scale the effect itself reports. State has to be set before the clock moves, and
 * a window must be exposed before the screen is grabbed.
 */
#include "DesignTest.h"

#include "design/Grund.h"
#include "design/Ruetteln.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

class RuettelnTest : public DesignTest {
protected:
    // Handed to the effects in place of real time, so an animation stands still between two calls
    // of vorstellen and can be measured in mid-movement.
    TestUhr uhr;
};

TEST_F(RuettelnTest, ShakesAnyWidgetSidewaysOrUnderReduceMotionOnlyPlaysFeedback) {
    RivurGrund hinten;
    hinten.resize(300, 120);
    // The edge search compares pixels for equality with the card colour, which needs an opaque
    // fill.
    darstellung().setzeWenigerTransparenz(true);
    auto* feld = new Karte(8, 0, &hinten);
    feld->setGeometry(40, 30, 200, 60);
    auto* effekt = Ruetteleffekt::anbringen(feld, uhr);
    hinten.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
    // Left edge of the field's colour, painted through the window as on screen.
    auto links = [&] {
        // Paints at once instead of queueing an update, so the grab that follows shows the
        // effect's present state and not the previous step.
        hinten.repaint();
        const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
        for (int x = 0; x < b.width(); ++x)
            if (pixel(b, x, 60) == RivurFarbe::karte.fuer(false)) return x;
        return -1;
    };
    const int ruhe = links();
    ASSERT_GT(ruhe, 0);

    effekt->setzeAusloeser(1);
    // The steps add up, so the edge is read at 60, 120, 180, 240 and 300 ms: swings to alternating
    // sides that shrink from 6 to 2 px and end at 0. One pixel of tolerance allows for rounding.
    for (auto [schritt, erwartet] : {std::pair{60ms, 6}, {60ms, -5}, {60ms, 3}, {60ms, -2}, {60ms, 0}}) {
        uhr.vorstellen(schritt);
        EXPECT_NEAR(links() - ruhe, erwartet, 1);
    }
    effekt->setzeAusloeser(1);  // no change, no shake
    uhr.vorstellen(60ms);
    EXPECT_EQ(links(), ruhe);
    EXPECT_EQ(haptik, std::vector<Haptik>{Haptik::fehler});

    darstellung().setzeWenigerBewegung(true);
    // A value different from the last one, 2 after 1, so this does trigger: the feedback list
    // grows to two entries while the edge stays at rest.
    effekt->setzeAusloeser(2);
    uhr.vorstellen(60ms);
    EXPECT_EQ(links(), ruhe);
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler, Haptik::fehler}));
}

}  // namespace

#include "design/Erscheinen.h"

namespace {

TEST_F(RuettelnTest, ListItemsAppearInTurnFadingAndRising) {
    for (bool reduziert : {false, true}) {
        SCOPED_TRACE(reduziert ? "reduziert" : "normal");
        darstellung().setzeWenigerBewegung(reduziert);
        RivurGrund hinten;
        hinten.resize(300, 200);
        darstellung().setzeWenigerTransparenz(true);
        auto* erste = new Karte(8, 0, &hinten);
        auto* dritte = new Karte(8, 0, &hinten);
        erste->setGeometry(20, 20, 200, 50);
        dritte->setGeometry(20, 100, 200, 50);
        auto* e0 = Erscheineffekt::anbringen(erste, 0, uhr);
        // Place 2 in the list, with no card at place 1: the delay follows from the number passed
        // here, not from how many effects exist.
        auto* e2 = Erscheineffekt::anbringen(dritte, 2, uhr);
        hinten.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
        // Top edge of the card colour in a column, -1 when the card is not drawn at all.
        auto oben = [&](int von, int bis) {
            hinten.repaint();
            const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
            for (int y = von; y < bis; ++y)
                if (pixel(b, 120, y) == RivurFarbe::karte.fuer(false)) return y;
            return -1;
        };
        // Column 120 crosses both cards. The first covers rows 20 to 69 and the second 100 to 149,
        // so splitting the search at row 90 keeps them apart.
        EXPECT_EQ(oben(0, 90), -1);  // invisible before its data arrive
        e0->setzeSichtbar(true);
        e2->setzeSichtbar(true);
        uhr.vorstellen(50ms);
        EXPECT_GT(e0->bild().deckkraft, 0);
        EXPECT_EQ(e2->bild().deckkraft, 0);  // waits 0.1 s
        // Comparing two truth values covers both rounds: normally the card is still below its
        // place and smaller than full size, under reduce motion neither, and just the opacity
        // changes.
        EXPECT_EQ(e0->bild().versatzY > 0, !reduziert);
        EXPECT_EQ(e0->bild().skala < 1, !reduziert);
        uhr.vorstellen(1000ms);
        // At rest in place: the fill starts below the one-pixel outline.
        EXPECT_EQ(oben(0, 90), 21);
        EXPECT_EQ(oben(90, 200), 101);
        darstellung().setzeWenigerTransparenz(false);
    }
}

}  // namespace

#include "design/Druckeffekt.h"

namespace {

// Widgets inside a layout, with each effect in its moving state, rendered into an image (as
// the gallery and screenshots do) stand where they stand on screen.
TEST_F(RuettelnTest, EffectsKeepTheirPlaceWhenRenderedIntoAnImage) {
    darstellung().setzeWenigerTransparenz(true);
    RivurGrund hinten;
    hinten.resize(300, 240);
    auto* spalte = new QVBoxLayout(&hinten);
    spalte->setContentsMargins(24, 24, 24, 24);
    QWidget* karten[3];
    // Filled with plain red so that the edge can be told from the background by colour; without
    // the automatic fill a bare QWidget would paint nothing to find.
    for (auto*& k : karten) {
        spalte->addWidget(k = new QWidget);
        k->setAutoFillBackground(true);
        QPalette rot;
        rot.setColor(QPalette::Window, Qt::red);
        k->setPalette(rot);
    }
    auto* ruetteln = Ruetteleffekt::anbringen(karten[0], uhr);
    auto* erscheinen = Erscheineffekt::anbringen(karten[1], 0, uhr);
    auto* druck = Druckeffekt::anbringen(karten[2], uhr);
    hinten.show();
    // Lets the show and layout events run, so the cards have their final geometry before the
    // effects start. No exposed window is needed, as the picture comes from render and not from
    // the screen.
    QCoreApplication::processEvents();
    ruetteln->setzeAusloeser(1);
    erscheinen->setzeSichtbar(true);
    druck->setzeGedrueckt(true);
    uhr.vorstellen(60ms);
    QImage bild(hinten.size(), QImage::Format_ARGB32_Premultiplied);
    hinten.render(&bild);
    // Looks for red clearly stronger than green rather than for pure red, because the appearing
    // card is still partly see-through after 60 ms and blends with the background.
    auto linkerRand = [&](const QWidget* w) {
        const int y = w->geometry().center().y();
        for (int x = 0; x < bild.width(); ++x)
            if (pixel(bild, x, y).red() - pixel(bild, x, y).green() > 40) return x;
        return -1;
    };
    EXPECT_NEAR(linkerRand(karten[0]), 24 + ruetteln->versatz(), 1);
    // Scaling about the centre moves each side in by half the lost width. The card is 300 - 48 =
    // 252 px wide, so a scale of 0.98, for example, would put the edge at 24 + 2.52.
    EXPECT_NEAR(linkerRand(karten[1]), 24 + karten[1]->width() * (1 - erscheinen->bild().skala) / 2, 1);
    EXPECT_NEAR(linkerRand(karten[2]), 24 + karten[2]->width() * (1 - druck->skala()) / 2, 1);
}

// A raised widget grows past its own edges on screen, as far as its raised scale, and not at
// all under reduce motion; lowered again it stands at its place.
TEST_F(RuettelnTest, RaisedWidgetGrowsPastItsEdgesUnlessMotionIsReduced) {
    darstellung().setzeWenigerTransparenz(true);
    for (bool reduziert : {false, true}) {
        SCOPED_TRACE(reduziert ? "reduziert" : "normal");
        darstellung().setzeWenigerBewegung(reduziert);
        RivurGrund hinten;
        hinten.resize(440, 200);
        auto* zone = new QWidget(&hinten);
        zone->setGeometry(20, 20, 400, 160);
        zone->setAutoFillBackground(true);
        QPalette rot;
        rot.setColor(QPalette::Window, Qt::red);
        zone->setPalette(rot);
        auto* effekt = Druckeffekt::anbringen(zone, uhr);
        effekt->setzeAngehobenSkala(1.01);
        hinten.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
        // Row 100 runs through the middle of the zone, which covers rows 20 to 179, so growth in
        // height cannot affect the result.
        auto linkerRand = [&] {
            hinten.repaint();
            const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
            for (int x = 0; x < b.width(); ++x)
                if (pixel(b, x, 100).red() - pixel(b, x, 100).green() > 40) return x;
            return -1;
        };
        EXPECT_EQ(linkerRand(), 20);
        effekt->setzeAngehoben(true);
        uhr.vorstellen(1000ms);
        EXPECT_DOUBLE_EQ(effekt->skala(), reduziert ? 1.0 : 1.01);
        EXPECT_EQ(linkerRand(), reduziert ? 20 : 18) << "drawn 2 px past its leading edge (400 * 0.005)";
        effekt->setzeAngehoben(false);
        uhr.vorstellen(1000ms);
        EXPECT_EQ(linkerRand(), 20);
    }
}

}  // namespace
