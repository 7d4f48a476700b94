#include "DesignTest.h"

#include <QVBoxLayout>

#include "design/Grund.h"
#include "design/Schrift.h"

#include <QPainter>

namespace {

class GrundTest : public DesignTest {};

TEST_F(GrundTest, MeshTakesItsCornerColoursAndIsSmoothInside) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        RivurGrund grund;
        const QImage bild = malen(grund, QSize(400, 300));
        EXPECT_LE(abstand(pixel(bild, 0, 0), RivurFarbe::grundNetz[0].fuer(d)), 2);
        EXPECT_LE(abstand(pixel(bild, 399, 0), RivurFarbe::grundNetz[2].fuer(d)), 2);
        EXPECT_LE(abstand(pixel(bild, 0, 299), RivurFarbe::grundNetz[6].fuer(d)), 2);
        EXPECT_LE(abstand(pixel(bild, 399, 299), RivurFarbe::grundNetz[8].fuer(d)), 2);
        // The middle control point sits at (0.62, 0.38) with colour 5.
        EXPECT_LE(abstand(pixel(bild, 248, 114), RivurFarbe::grundNetz[4].fuer(d)), 3);
        for (int y = 0; y < 300; y += 7)
            for (int x = 0; x < 400; x += 7) EXPECT_TRUE(pixel(bild, x, y).alpha() == 255);
        // Smooth everywhere: neighbouring cells of the rasterised mesh differ by a step or two,
        // no cell falls out of its surroundings.
        const QImage netz = RivurGrund::netz(d);
        int sprung = 0;
        for (int y = 0; y < netz.height(); ++y)
            for (int x = 0; x < netz.width(); ++x) {
                const QColor c = netz.pixelColor(x, y);
                if (x > 0) sprung = std::max(sprung, abstand(c, netz.pixelColor(x - 1, y)));
                if (y > 0) sprung = std::max(sprung, abstand(c, netz.pixelColor(x, y - 1)));
            }
        EXPECT_LE(sprung, 2);
    }
}

TEST_F(GrundTest, KeptMeshIsTheDitheredMeshAndAPartialRepaintMatchesTheWhole) {
    // Sizes taking turns, more of them than are kept; whole and partial repaints.
    const QList<QSize> groessen{{560, 720}, {960, 640}, {300, 200}, {1280, 820}, {41, 37}, {560, 720}};
    for (bool d : {false, true}) {
        dunkel(d);
        for (int runde = 0; runde < 2; ++runde)
            for (const QSize g : groessen) {
                SCOPED_TRACE(QStringLiteral("%1 %2×%3").arg(d).arg(g.width()).arg(g.height()).toStdString());
                const QImage ganz =
                    RivurGrund::netzGeglaettet(d, g).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QRect teil(g.width() / 3, g.height() / 4, g.width() / 2, g.height() / 3);
                QImage bild(g, QImage::Format_ARGB32_Premultiplied);
                bild.fill(Qt::transparent);
                QPainter p(&bild);
                p.setClipRect(teil);
                RivurGrund::malen(p, QRectF(QPointF(), QSizeF(g)), false);
                p.end();
                EXPECT_EQ(bild.copy(teil), ganz.copy(teil));
            }
    }
}

TEST_F(GrundTest, MeshShowsNoBandsAndNoStripAtTheEdge) {
    for (bool d : {false, true}) {
        const auto& werte = RivurGrund::netzWerte(d);
        for (const QSize g : {QSize(960, 640), QSize(1280, 820)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(d).arg(g.width()).toStdString());
            const QImage b = RivurGrund::netzGeglaettet(d, g);
            // Averaged over the 8×8 dither cell, every place is within a fraction of a step of
            // the exact mesh: the quantisation leaves no band edges.
            double groessterFehler = 0;
            for (int y = 8; y + 8 <= g.height() - 8; y += 56)
                for (int x = 8; x + 8 <= g.width() - 8; x += 56) {
                    double summe = 0;
                    for (int j = 0; j < 8; ++j)
                        for (int i = 0; i < 8; ++i) summe += qGreen(b.pixel(x + i, y + j));
                    // The exact value at the cell's middle, bilinear from the mesh values.
                    const double u = std::clamp((x + 4.0) / g.width() * 64 - 0.5, 0.0, 63.0);
                    const double v = std::clamp((y + 4.0) / g.height() * 64 - 0.5, 0.0, 63.0);
                    const int a = std::min(int(u), 62), c = std::min(int(v), 62);
                    const double fu = u - a, fv = v - c;
                    auto w = [&](int xx, int yy) { return double(werte[std::size_t(yy) * 64 + xx][1]); };
                    const double genau = (w(a, c) * (1 - fu) + w(a + 1, c) * fu) * (1 - fv) +
                                         (w(a, c + 1) * (1 - fu) + w(a + 1, c + 1) * fu) * fv;
                    groessterFehler = std::max(groessterFehler, std::abs(summe / 64 - genau));
                }
            EXPECT_LT(groessterFehler, 0.35);
            // The last columns carry on from the ones before them: no lighter strip.
            for (int y = 0; y < g.height(); y += 40) {
                int rand = 0, innen = 0;
                for (int x = g.width() - 8; x < g.width(); ++x) rand += qGreen(b.pixel(x, y));
                for (int x = g.width() - 16; x < g.width() - 8; ++x) innen += qGreen(b.pixel(x, y));
                EXPECT_LE(std::abs(rand - innen), 8) << y;
            }
        }
    }
}

TEST_F(GrundTest, MeshOnPartPixelsIsStillScaledWhilePainting) {
    // A rectangle off the pixel grid is not taken from the kept images.
    const QRectF r(0.5, 0.25, 200.5, 100);
    QImage a(QSize(202, 101), QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::transparent);
    QPainter p(&a);
    RivurGrund::malen(p, r, false);
    p.end();
    QImage b(QSize(202, 101), QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter q(&b);
    q.setRenderHint(QPainter::SmoothPixmapTransform);
    q.drawImage(r, RivurGrund::netz(false));
    q.end();
    EXPECT_EQ(a, b);
}

TEST_F(GrundTest, ReduceTransparencyGivesThePlainBackgroundButKeepsTheGoldGlow) {
    darstellung().setzeWenigerTransparenz(true);
    RivurGrund schlicht;
    const QImage a = malen(schlicht, QSize(300, 200));
    for (QPoint p : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199), QPoint(186, 76)})
        EXPECT_EQ(pixel(a, p.x(), p.y()), RivurFarbe::grund.fuer(false));
    RivurGrund gold(true);
    const QImage b = malen(gold, QSize(300, 200));
    // Near the glow's centre (0.78, 0.05) the light background is darkened (multiply).
    const QColor mitte = pixel(b, 234, 10);
    EXPECT_NE(mitte, RivurFarbe::grund.fuer(false));
    EXPECT_LT(mitte.blue(), RivurFarbe::grund.fuer(false).blue());
}

TEST_F(GrundTest, GoldGlowDarkensInLightAndLightensInDark) {
    for (bool d : {false, true}) {
        dunkel(d);
        darstellung().setzeWenigerTransparenz(true);
        RivurGrund gold(true);
        const QImage bild = malen(gold, QSize(600, 400));
        const QColor basis = RivurFarbe::grund.fuer(d);
        const QColor nah = pixel(bild, 468, 20);
        if (d) {
            EXPECT_GT(nah.red(), basis.red() + 20);  // plus-lighter at 0.16: +~39 in red
            EXPECT_GT(nah.green(), basis.green());
        } else {
            EXPECT_LT(nah.blue(), basis.blue() - 10);  // multiply with gold takes blue away
            EXPECT_LE(nah.red(), basis.red());
        }
        // Beyond 420 pixels from the centre nothing changes.
        EXPECT_EQ(pixel(bild, 0, 399), basis);
    }
}

TEST_F(GrundTest, GlassOpaqueFormIsExactAndIgnoresTint) {
    for (bool kontrast : {false, true}) {
        SCOPED_TRACE(kontrast ? "Kontrast" : "weniger Transparenz");
        darstellung().setzeWenigerTransparenz(!kontrast);
        darstellung().setzeMehrKontrast(kontrast);
        for (bool d : {false, true}) {
            dunkel(d);
            GlasFlaeche glas(GlasFlaeche::Form::rechteck, 16);
            glas.setzeTint(QColor(255, 0, 0, 200));
            glas.setzeInteraktiv(true);
            const QColor hinten(0, 128, 0);
            const QImage bild = malenAuf(glas, QSize(120, 60), hinten);
            const Erscheinung e = darstellung().erscheinung();
            EXPECT_EQ(pixel(bild, 60, 30), RivurFarbe::flaeche.fuer(e));  // no tint
            // The 1 pixel outline: linie over flaeche.
            EXPECT_LE(abstand(pixel(bild, 60, 0), ueber(RivurFarbe::linie.fuer(e), RivurFarbe::flaeche.fuer(e))), 3);
            EXPECT_EQ(pixel(bild, 0, 0), hinten);  // outside the rounded corner
        }
    }
}

TEST_F(GrundTest, TranslucentGlassShowsTheBackdropAndTheTint) {
    GlasFlaeche glas;
    const QImage gruen = malenAuf(glas, QSize(120, 44), QColor(0, 160, 0));
    const QImage blau = malenAuf(glas, QSize(120, 44), QColor(0, 0, 160));
    EXPECT_NE(pixel(gruen, 60, 22), pixel(blau, 60, 22));  // translucent
    glas.setzeTint(RivurFarbe::goldSchimmer.mit(0.18));
    const QImage getoent = malenAuf(glas, QSize(120, 44), QColor(0, 160, 0));
    EXPECT_GT(pixel(getoent, 60, 22).red(), pixel(gruen, 60, 22).red());
    // Increased contrast alone switches glass to the opaque form.
    darstellung().setzeMehrKontrast(true);
    const QImage undurch = malenAuf(glas, QSize(120, 44), QColor(0, 160, 0));
    EXPECT_EQ(pixel(undurch, 60, 22), RivurFarbe::flaeche.fuer(Erscheinung::kontrastHell));
}

TEST_F(GrundTest, IncreasedContrastLeavesTheBackgroundMesh) {
    RivurGrund grund;
    const QImage vorher = malen(grund, QSize(200, 200));
    darstellung().setzeMehrKontrast(true);
    const QImage nachher = malen(grund, QSize(200, 200));
    EXPECT_EQ(vorher, nachher);
}

TEST_F(GrundTest, CardIsFilledOutlinedAndPaddedWithoutShadow) {
    for (bool d : {false, true}) {
        dunkel(d);
        Karte karte(16, 0);
        EXPECT_EQ(karte.contentsMargins(), QMargins(0, 0, 0, 0));
        const QColor hinten(40, 90, 200);
        const QImage bild = malenAuf(karte, QSize(200, 100), hinten);
        EXPECT_EQ(pixel(bild, 100, 50), RivurFarbe::karte.fuer(d));
        EXPECT_LE(abstand(pixel(bild, 100, 0), ueber(RivurFarbe::linie.fuer(d), RivurFarbe::karte.fuer(d))), 3);
        EXPECT_EQ(pixel(bild, 1, 1), hinten);  // rounded corner
        EXPECT_LE(abstand(pixel(bild, 100, 99), ueber(RivurFarbe::linie.fuer(d), RivurFarbe::karte.fuer(d))), 3);
    }
    Karte gepolstert(16, 20);
    EXPECT_EQ(gepolstert.contentsMargins(), QMargins(20, 20, 20, 20));
}

// The inset is the card's: content whose layout brings margins of its own still sits the inset
// in, not twice as far; a card without an inset leaves its layout's margins be.
TEST_F(GrundTest, ContentSitsTheCardsInsetInOnce) {
    for (const int abstand : {0, 20}) {
        SCOPED_TRACE(abstand);
        Karte karte(16, abstand);
        auto* l = new QVBoxLayout(&karte);
        l->setContentsMargins(20, 20, 20, 20);
        auto* inhalt = new QWidget(&karte);
        l->addWidget(inhalt);
        karte.resize(300, 200);
        karte.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(inhalt->geometry().topLeft(), QPoint(20, 20));
        // Margins set again later are taken back as well.
        l->setContentsMargins(16, 16, 16, 16);
        QCoreApplication::processEvents();
        EXPECT_EQ(inhalt->geometry().topLeft(), abstand ? QPoint(20, 20) : QPoint(16, 16));
    }
}

TEST_F(GrundTest, GlowingCardKeepsItsCornersClear) {
    Karte karte(16, 0);
    karte.setzeGoldGluehen(true);
    const QColor hinten(40, 90, 200);
    const QImage bild = malenAuf(karte, QSize(800, 120), hinten);
    EXPECT_EQ(pixel(bild, 0, 119), hinten);                         // outside the rounded corner
    EXPECT_LT(pixel(bild, 400, 115).blue(), 250);                   // gold over white near the bottom centre
    EXPECT_EQ(pixel(bild, 20, 20), RivurFarbe::karte.fuer(false));  // beyond the 260 pixel radius
}

TEST_F(GrundTest, GlowOverACardIsStrongerInDark) {
    auto anstieg = [&](bool d) {
        dunkel(d);
        QImage bild(300, 150, QImage::Format_ARGB32_Premultiplied);
        bild.fill(RivurFarbe::karte.fuer(d));
        QPainter p(&bild);
        GoldGluehen::malen(p, QRectF(0, 0, 300, 150));
        p.end();
        return pixel(bild, 150, 149);
    };
    const QColor hell = anstieg(false), dunkelPixel = anstieg(true);
    EXPECT_LT(hell.blue(), 255);  // gold over white takes blue away
    EXPECT_GT(dunkelPixel.red(), RivurFarbe::karte.fuer(true).red() + 30);
    EXPECT_EQ(pixel(
                  [&] {
                      dunkel(false);
                      QImage b(600, 600, QImage::Format_ARGB32_Premultiplied);
                      b.fill(Qt::white);
                      QPainter p(&b);
                      GoldGluehen::malen(p, QRectF(0, 0, 600, 600));
                      return b;
                  }(),
                  0, 0),
              QColor(Qt::white));  // outside the 260 pixel radius
}

}  // namespace

#include <QListWidget>

namespace {

TEST_F(GrundTest, ListsShowTheBackgroundThrough) {
    darstellung().setzeWenigerTransparenz(true);
    RivurGrund grund;
    auto* liste = new QListWidget(&grund);
    RivurGrund::durchscheinen(liste);
    liste->setGeometry(20, 20, 160, 100);
    grund.resize(200, 140);
    grund.show();
    QImage bild(200, 140, QImage::Format_ARGB32_Premultiplied);
    grund.render(&bild);
    EXPECT_EQ(pixel(bild, 100, 70), RivurFarbe::grund.fuer(false));
}

TEST_F(GrundTest, GoldGlowShowsNoBands) {
    // Over a plain card colour, averaged over the dither cell, the glow is within a fraction of
    // a step of the exact gradient everywhere (the painter's gradient steps its few dozen alpha
    // values in bands several pixels wide).
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        const QSize g(640, 320);
        const QColor basis = RivurFarbe::karte.fuer(d);
        QImage bild(g, QImage::Format_ARGB32_Premultiplied);
        bild.fill(basis);
        QPainter p(&bild);
        GoldGluehen::malen(p, QRectF(QPointF(), QSizeF(g)), basis);
        p.end();
        const QRgb farbe = RivurFarbe::goldSchimmer.mit(d ? 0.26 : 0.16).rgba();
        const QPointF mitte(0.5 * g.width(), 1.15 * g.height());
        double groessterFehler = 0;
        for (int y = 0; y + 8 <= g.height(); y += 24)
            for (int x = 0; x + 8 <= g.width(); x += 24) {
                double summe = 0, genau = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        summe += qGreen(bild.pixel(x + i, y + j));
                        const double t =
                            std::min(1.0, std::hypot(x + i + 0.5 - mitte.x(), y + j + 0.5 - mitte.y()) / 260.0);
                        const double a = qAlpha(farbe) / 255.0 * (1 - t);
                        genau += qGreen(farbe) * a + basis.green() * (1 - a);
                    }
                groessterFehler = std::max(groessterFehler, std::abs(summe - genau) / 64);
            }
        EXPECT_LT(groessterFehler, 0.25);
    }
}

TEST_F(GrundTest, GoldBreathIsDitheredWithTheMesh) {
    // The breath over the mesh as multiply (light) or plus (dark) computes it, averaged over the
    // dither cell: within a fraction of a step of the painted background.
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        const QSize g(1280, 820);
        RivurGrund gold(true);
        const QImage bild = malen(gold, g);
        const QImage netz = RivurGrund::netzGeglaettet(d, g);
        const QRgb h = RivurGrund::hauchFarbe(d).rgba();
        const QPointF mitte(0.78 * g.width(), 0.05 * g.height());
        double groessterFehler = 0;
        for (int y = 0; y + 8 <= 480; y += 24)
            for (int x = 480; x + 8 <= g.width(); x += 24) {
                double summe = 0, genau = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        summe += qGreen(bild.pixel(x + i, y + j));
                        const double t = std::min(1.0, std::hypot(x + i + 0.5 - mitte.x(), y + j + 0.5 - mitte.y()) /
                                                           RivurGrund::hauchRadius);
                        const double a = qAlpha(h) / 255.0 * (1 - t);
                        const double v = qGreen(netz.pixel(x + i, y + j));
                        genau += d ? v + qGreen(h) * a : v * (qGreen(h) / 255.0 * a + 1 - a);
                    }
                groessterFehler = std::max(groessterFehler, std::abs(summe - genau) / 64);
            }
        EXPECT_LT(groessterFehler, 0.15);
    }
}

}  // namespace

TEST_F(GrundTest, GoldGlowHasTheBytesOfItsPixelByPixelFormula) {
    // The glow is computed several pixels at a time; every width (also one that does not fill the
    // last group), centre and mode must give the bytes of the formula taken one pixel at a time.
    constexpr int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                 {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                 {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                 {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    for (bool d : {false, true})
        for (const QSize g : {QSize(845, 236), QSize(7, 3), QSize(130, 61)})
            for (bool ueber : {true, false}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 %2×%3 %4").arg(d).arg(g.width()).arg(g.height()).arg(ueber).toStdString());
                dunkel(d);
                const QColor basis = RivurFarbe::karte.fuer(d);
                QImage bild(g, QImage::Format_ARGB32_Premultiplied);
                bild.fill(Qt::transparent);
                QPainter p(&bild);
                GoldGluehen::malen(p, QRectF(QPointF(), QSizeF(g)), ueber ? std::optional(basis) : std::nullopt);
                p.end();
                const QRgb f = RivurFarbe::goldSchimmer.mit(d ? 0.26 : 0.16).rgba();
                const float k[3] = {qRed(f) / 255.0f, qGreen(f) / 255.0f, qBlue(f) / 255.0f};
                const float u[3] = {float(basis.red()), float(basis.green()), float(basis.blue())};
                QImage genau(g, QImage::Format_ARGB32_Premultiplied);
                for (int y = 0; y < g.height(); ++y)
                    for (int x = 0; x < g.width(); ++x) {
                        const float dx = float(x + 0.5 - 0.5 * g.width()), dy = float(y + 0.5 - 1.15 * g.height());
                        const float a = float(qAlpha(f)) * (1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 260.0f));
                        const float r = (bayer[y & 7][x & 7] + 0.5f) / 64.0f - 0.5f;
                        auto q = [&](float v) { return std::min(int(std::floor(v + r + 0.5f)), 255); };
                        auto c = [&](int i) { return ueber ? q(a * k[i] + u[i] * (1 - a / 255)) : q(a * k[i]); };
                        genau.setPixel(x, y, qRgba(c(0), c(1), c(2), ueber ? 255 : q(a)));
                    }
                EXPECT_EQ(bild, genau);
            }
}

TEST_F(GrundTest, CardPaintedInBandsHasTheBytesOfOnePass) {
    // The card is painted band by band; its antialiased edges, outline and glow must come out as
    // one pass over the whole shape gives them, at any size, radius and pixel ratio. The glowing
    // card fills its shape with the glow's picture: that looks as the card's colour with the glow
    // clipped to the shape does (the same pixels inside, the edges within a few levels).
    for (bool d : {false, true})
        for (qreal dpr : {1.0, 2.0})
            for (const auto& [g, radius, gluehen] :
                 {std::tuple(QSize(845, 236), 28.0, true), std::tuple(QSize(300, 97), 16.0, false),
                  std::tuple(QSize(41, 203), 8.0, true)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3×%4 %5")
                                 .arg(d)
                                 .arg(dpr)
                                 .arg(g.width())
                                 .arg(g.height())
                                 .arg(gluehen)
                                 .toStdString());
                dunkel(d);
                const QSize groesse = g;  // a structured binding cannot be captured before clang 16
                auto leer = [&] {
                    QImage b(groesse * dpr, QImage::Format_ARGB32_Premultiplied);
                    b.setDevicePixelRatio(dpr);
                    b.fill(QColor(40, 90, 200));
                    return b;
                };
                const QRectF r(QPointF(0, 0), QSizeF(g));
                QImage baender = leer();
                QPainter p(&baender);
                Karte::malen(p, r, radius, gluehen);
                p.end();
                QImage ganz = leer();
                QPainter q(&ganz);
                q.setRenderHint(QPainter::Antialiasing);
                const QPainterPath form = abgerundet(r.adjusted(0.5, 0.5, -0.5, -0.5), radius);
                if (gluehen) {
                    const auto pinsel = GoldGluehen::pinsel(q, r, RivurFarbe::karte.jetzt());
                    ASSERT_TRUE(pinsel);
                    q.fillPath(form, *pinsel);
                    q.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
                } else {
                    umrandetFuellen(q, form, RivurFarbe::karte.jetzt());
                }
                q.end();
                EXPECT_EQ(baender, ganz);
                if (!gluehen) continue;
                // Over the page, as the card stands in the application.
                auto aufSeite = [&] {
                    QImage b = leer();
                    b.fill(RivurFarbe::grund.jetzt());
                    return b;
                };
                ganz = aufSeite();
                QPainter e(&ganz);
                e.setRenderHint(QPainter::Antialiasing);
                e.fillPath(form, *GoldGluehen::pinsel(e, r, RivurFarbe::karte.jetzt()));
                e.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
                e.end();
                QImage geklippt = aufSeite();
                QPainter k(&geklippt);
                k.setRenderHint(QPainter::Antialiasing);
                k.fillPath(form, RivurFarbe::karte.jetzt());
                k.setClipPath(form);
                GoldGluehen::malen(k, r, RivurFarbe::karte.jetzt());
                k.setClipping(false);
                k.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
                k.end();
                int groesster = 0, gleich = 0;
                for (int y = 0; y < ganz.height(); ++y)
                    for (int x = 0; x < ganz.width(); ++x) {
                        const QRgb a = ganz.pixel(x, y), b = geklippt.pixel(x, y);
                        groesster = std::max({groesster, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                        gleich += a == b;
                    }
                EXPECT_LE(groesster, 3);
                // Only the antialiased edge differs.
                EXPECT_GT(gleich, ganz.width() * ganz.height() * 9 / 10);
            }
}
