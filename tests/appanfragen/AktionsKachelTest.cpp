#include "teile/AktionsKachel.h"
#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "support/TestUhr.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The pixels that differ between two pictures of the same size, left out a border of `rand` px.
int unterschiede(const QImage& a, const QImage& b, int rand) {
    int n = 0;
    for (int y = rand; y < a.height() - rand; ++y)
        for (int x = rand; x < a.width() - rand; ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Pixels of `farbe` (give or take a little antialiasing) in the picture, left out a border of `rand` px.
int inFarbe(const QImage& bild, const QColor& farbe, int rand = 0) {
    int n = 0;
    for (int y = rand; y < bild.height() - rand; ++y)
        for (int x = rand; x < bild.width() - rand; ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) +
                             std::abs(c.blue() - farbe.blue()) <
                         24
                     ? 1
                     : 0;
        }
    return n;
}

}  // namespace

// A focused tile keeps its symbol and title: only the gold ring at its edge is added.
TEST(AktionsKachel, FokusLaesstSymbolUndTitelStehen) {
    TestUhr uhr;
    QWidget fenster;
    fenster.resize(240, 120);
    auto* kachel = new AktionsKachel(QStringLiteral("phone"), QStringLiteral("Anrufen"), true, uhr, &fenster);
    auto* andere = new AktionsKachel(QStringLiteral("envelope"), QStringLiteral("E-Mail"), true, uhr, &fenster);
    kachel->setGeometry(10, 10, 100, kachel->sizeHint().height());
    andere->setGeometry(120, 10, 100, andere->sizeHint().height());
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));

    andere->setFocus();
    ASSERT_FALSE(kachel->hasFocus());
    const QImage ohne = kachel->grab().toImage();
    kachel->setFocus(Qt::MouseFocusReason);  // as a click leaves it
    ASSERT_TRUE(kachel->hasFocus());
    const QImage mit = kachel->grab().toImage();

    ASSERT_EQ(ohne.size(), mit.size());
    // The symbol is drawn in gold, the title on the card's fill; both are there with the focus.
    const QColor karte = RivurFarbe::karte.jetzt();
    const int flaeche = (mit.width() - 16) * (mit.height() - 16);
    EXPECT_GT(inFarbe(ohne, RivurFarbe::gold.jetzt(), 8), 20);
    EXPECT_GT(inFarbe(mit, RivurFarbe::gold.jetzt(), 8), 20);
    EXPECT_LT(inFarbe(mit, karte, 8), flaeche - 60);  // the title's and the symbol's ink
    EXPECT_GT(inFarbe(mit, RivurFarbe::gold.jetzt()), inFarbe(ohne, RivurFarbe::gold.jetzt()));  // the ring
    // Inside the ring (its corners reach about 6 px in) the picture is the same as without the focus.
    EXPECT_EQ(unterschiede(ohne, mit, 8), 0);
}

// The press spring runs on the clock the tile was built with: held, it holds the pressed look
// however much time passes on the machine, and only its own steps move it on.
TEST(AktionsKachel, DruckFolgtDerUhrDerKachel) {
    using namespace std::chrono_literals;
    TestUhr uhr;
    QWidget fenster;
    fenster.resize(240, 120);
    auto* kachel = new AktionsKachel(QStringLiteral("phone"), QStringLiteral("Anrufen"), true, uhr, &fenster);
    kachel->setGeometry(10, 10, 100, kachel->sizeHint().height());
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* effekt = qobject_cast<Druckeffekt*>(kachel->graphicsEffect());
    ASSERT_NE(effekt, nullptr);

    QTest::mousePress(kachel, Qt::LeftButton, {}, kachel->rect().center());
    uhr.vorstellen(500ms);
    EXPECT_DOUBLE_EQ(effekt->skala(), 0.97);
    QTest::mouseRelease(kachel, Qt::LeftButton, {}, kachel->rect().center());
    QTest::qWait(50);  // the machine's time moves on, the tile's does not
    EXPECT_DOUBLE_EQ(effekt->skala(), 0.97);
    uhr.vorstellen(1000ms);
    EXPECT_DOUBLE_EQ(effekt->skala(), 1.0);
}
