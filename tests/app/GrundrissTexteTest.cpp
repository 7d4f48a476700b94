/*
 * Draws the sample floor plan and counts dark pixels where text is expected, then checks that
 * removing the room names changes the picture.
 */
#include "support/Test.h"

#include "expose/Grundriss.h"

namespace {

int dunklePunkte(const QImage& bild, QRect feld) {
    int n = 0;
    // bottom() and right() still lie inside a QRect, hence <=.
    for (int y = feld.top(); y <= feld.bottom(); ++y)
        for (int x = feld.left(); x <= feld.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 160) ++n;
    return n;
}

// With a GUI application the room labels, the bar's "1 m" and the footer are drawn.
TEST(GrundrissTexte, beschriftungUndFusszeile) {
    const Grundriss g = Grundriss::beispiel();
    const QImage bild = *g.zeichnen(2400);
    const int s = 120;
    const QPoint mitte((1.9 + 1.2) * s, (2.05 + 1.2) * s);
    EXPECT_GT(dunklePunkte(bild, QRect(mitte - QPoint(1 * s, s / 2), QSize(2 * s, s))), 50);
    // 0.55 * 120 gives 66, so the 24 rows checked begin 78 above the image's lower end.
    const int y0 = bild.height() - static_cast<int>(0.55 * s);
    EXPECT_GT(dunklePunkte(bild, QRect(static_cast<int>(2.6 * s), y0 - 12, 4 * s, 24)), 50);

    Grundriss ohneNamen = g;
    for (auto& r : ohneNamen.raeume) r.name.reset();
    EXPECT_NE(ohneNamen.zeichnen(2400), bild);
}

}  // namespace
