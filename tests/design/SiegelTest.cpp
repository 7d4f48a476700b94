#include "DesignTest.h"

#include "design/Symbole.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The coverage at a point between pixel centres, blended from the four pixels around it.
double deckung(const QImage& bild, QPointF p) {
    p -= QPointF(0.5, 0.5);
    const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
    const double fx = p.x() - x, fy = p.y() - y;
    const auto a = [&bild](int i, int j) {
        return bild.rect().contains(i, j) ? qAlpha(bild.pixel(i, j)) / 255.0 : 0.0;
    };
    return (a(x, y) * (1 - fx) + a(x + 1, y) * fx) * (1 - fy) + (a(x, y + 1) * (1 - fx) + a(x + 1, y + 1) * fx) * fy;
}

// The outline of a filled symbol drawn in a square: per degree around the centre the distance
// from the centre that its coverage reaches, the coverage along the ray summed.
QList<double> umriss(const QImage& bild) {
    QList<double> r;
    const QPointF mitte(bild.width() / 2.0, bild.height() / 2.0);
    constexpr double schritt = 0.05;
    for (int grad = 0; grad < 360; ++grad) {
        const double w = qDegreesToRadians(double(grad));
        double weit = 0;
        for (double d = 0; d < bild.width() / 2.0; d += schritt)
            weit += deckung(bild, mitte + QPointF(std::cos(w), std::sin(w)) * d) * schritt;
        r.append(weit);
    }
    return r;
}

}  // namespace

class SiegelTest : public DesignTest {};

// The filled seal stands on a stamped photo's tile at 18 pixels in a dark circle of 24: its
// scallops must read there, or it shows as a plain white dot. Its edge goes in and out by more
// than a pixel, in eight scallops or more.
TEST_F(SiegelTest, ZackenLesenSichAufDerKachel) {
    const QList<double> r = umriss(Symbole::bild(QStringLiteral("seal.fill"), QSize(18, 18), Qt::white));
    const auto [innen, aussen] = std::minmax_element(r.cbegin(), r.cend());
    EXPECT_GE(*aussen - *innen, 1.1);
    // Scallops: runs beyond the middle between the deepest notch and the highest tip.
    const double schwelle = (*aussen + *innen) / 2;
    int zacken = 0;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r.at(i) >= schwelle && r.at((i + r.size() - 1) % r.size()) < schwelle) ++zacken;
    EXPECT_GE(zacken, 8);
}
