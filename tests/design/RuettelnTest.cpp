#include "DesignTest.h"

#include "design/Grund.h"
#include "design/Ruetteln.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class RuettelnTest : public DesignTest {
protected:
    TestUhr uhr;
};

TEST_F(RuettelnTest, ShakesAnyWidgetSidewaysOrUnderReduceMotionOnlyPlaysFeedback) {
    RivurGrund hinten;
    hinten.resize(300, 120);
    darstellung().setzeWenigerTransparenz(true);
    auto* feld = new Karte(8, 0, &hinten);
    feld->setGeometry(40, 30, 200, 60);
    auto* effekt = Ruetteleffekt::anbringen(feld, &uhr);
    hinten.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
    // Left edge of the field's colour, painted through the window as on screen.
    auto links = [&] {
        hinten.repaint();
        const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
        for (int x = 0; x < b.width(); ++x)
            if (pixel(b, x, 60) == RivurFarbe::karte.fuer(false)) return x;
        return -1;
    };
    const int ruhe = links();
    ASSERT_GT(ruhe, 0);

    effekt->setzeAusloeser(1);
    for (auto [schritt, erwartet] : {std::pair{60ms, 6}, {60ms, -5}, {60ms, 3}, {60ms, -2}, {60ms, 0}}) {
        uhr.vorstellen(schritt);
        EXPECT_NEAR(links() - ruhe, erwartet, 1);
    }
    effekt->setzeAusloeser(1);  // no change, no shake
    uhr.vorstellen(60ms);
    EXPECT_EQ(links(), ruhe);
    EXPECT_EQ(haptik, std::vector<Haptik>{Haptik::fehler});

    darstellung().setzeWenigerBewegung(true);
    effekt->setzeAusloeser(2);
    uhr.vorstellen(60ms);
    EXPECT_EQ(links(), ruhe);
    EXPECT_EQ(haptik, (std::vector<Haptik>{Haptik::fehler, Haptik::fehler}));
}

} // namespace
