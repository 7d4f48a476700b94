#include "DesignTest.h"
#include "support/PoolFaeden.h"

#include "design/AuswahlPille.h"
#include "design/Grund.h"
#include "kern/Baender.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

class BaenderTest : public DesignTest {};

// A picture with soft alpha, so that a blend that ran twice or not at all shows.
QImage verlauf(QSize groesse) {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256, 60 + (x * y) % 190));
    return bild;
}

int groessterUnterschied(const QImage& a, const QImage& b) {
    int groesster = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            groesster = std::max({groesster, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return groesster;
}

struct Lage {
    const char* name;
    QTransform welt;
    bool beschnitten;  // a clip path of the painter's own
};

// Paints `malen` into a fresh picture, once as it is and once in bands of `hoehe`.
QImage gemalt(const Lage& lage, const std::function<void(QPainter&)>& malen, int hoehe) {
    QImage bild(QSize(700, 900), QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(30, 90, 160));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(lage.welt);
    if (lage.beschnitten) {
        QPainterPath kreis;
        kreis.addEllipse(QRectF(40.3, 30.7, 420, 500));
        p.setClipPath(kreis);
    }
    if (hoehe == 0)
        malen(p);
    else
        Baender::inBaendern(
            p, QRectF(0, 0, 700, 900), [&] { malen(p); }, hoehe);
    return bild;
}

TEST_F(BaenderTest, GleicheBildpunkteWieInEinemZug) {
    const QImage quelle = verlauf(QSize(360, 500));
    QPainterPath form;
    form.addRoundedRect(QRectF(10.5, 12.25, 331, 423), 10, 10);
    const QList<std::pair<const char*, std::function<void(QPainter&)>>> schritte{
        {"grosse Fuellung", [](QPainter& p) { p.fillRect(QRectF(3, 5, 640, 820), QColor(250, 240, 200)); }},
        {"Fuellung durchscheinend", [](QPainter& p) { p.fillRect(QRectF(3, 5, 640, 820), QColor(0, 0, 0, 90)); }},
        {"abgerundet, geglaettet", [&](QPainter& p) { p.fillPath(form, QColor(255, 255, 255, 170)); }},
        {"Umriss", [&](QPainter& p) { p.strokePath(form, QPen(QColor(27, 26, 24, 20), 1)); }},
        {"Verlauf",
         [&](QPainter& p) {
             QLinearGradient g(0, 0, 0, 430);
             g.setColorAt(0, QColor(255, 255, 255, 180));
             g.setColorAt(1, QColor(20, 30, 40, 120));
             p.fillPath(form, g);
         }},
        {"Bild unskaliert", [&](QPainter& p) { p.drawImage(QPointF(17, 9), quelle); }},
        {"Bild skaliert", [&](QPainter& p) { p.drawImage(QRectF(11, 7, 160, 222), quelle); }},
        {"Bild vergroessert", [&](QPainter& p) { p.drawImage(QRectF(5, 3, 610, 847), quelle); }},
        {"Bild in Form",
         [&](QPainter& p) {
             p.setOpacity(0.45);
             p.setClipPath(form, Qt::IntersectClip);
             p.drawImage(QRectF(0, 0, 350, 440), quelle);
         }},
    };
    const QList<Lage> lagen{{"Pixel", QTransform(), false},
                            {"verschoben", QTransform::fromTranslate(0.5, 3.25), false},
                            {"Faktor 1,5", QTransform::fromScale(1.5, 1.5), false},
                            {"Faktor 2, beschnitten", QTransform::fromScale(2, 2), true}};
    for (const Lage& lage : lagen)
        for (const auto& [name, malen] : schritte) {
            SCOPED_TRACE(std::string(lage.name) + " / " + name);
            const QImage vorlage = gemalt(lage, malen, 0);
            for (int hoehe : {Baender::zeilen, 16, 7}) {
                const QImage b = gemalt(lage, malen, hoehe);
                // A picture scaled while painting under a scaled transform and a clip of its own
                // may round a few pixels one step apart; everything else is the same.
                if (lage.welt.m11() != 1 && QByteArray(name).startsWith("Bild") &&
                    QByteArray(name) != "Bild unskaliert")
                    EXPECT_LE(groessterUnterschied(b, vorlage), 1) << hoehe;
                else
                    EXPECT_TRUE(b == vorlage) << hoehe;
            }
        }
}

TEST_F(BaenderTest, NurDieBaenderInDerFlaeche) {
    QImage bild(QSize(200, 300), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::black);
    QPainter p(&bild);
    p.setClipRect(QRect(0, 100, 200, 70));
    QList<QRect> baender;
    Baender::inBaendern(
        p, QRectF(10, 0, 50, 300),
        [&] {
            baender << p.clipBoundingRect().toAlignedRect();
            p.fillRect(QRect(0, 0, 200, 300), Qt::white);
        },
        32);
    p.end();
    // The painter's own clip stays: bands start at its top and stop at its end.
    EXPECT_EQ(baender, (QList<QRect>{{10, 100, 50, 32}, {10, 132, 50, 32}, {10, 164, 50, 6}}));
    EXPECT_EQ(bild.pixelColor(5, 120), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(30, 169), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(30, 170), QColor(Qt::black));
}

// The raster engine spreads large blends over its thread pool; the kit's surfaces paint in
// bands, so no pooled thread wakes while they paint.
TEST_F(BaenderTest, FlaechenWeckenKeinenPoolfaden) {
    const QImage quelle = verlauf(QSize(600, 800));
    QImage ziel(QSize(1000, 900), QImage::Format_ARGB32_Premultiplied);
    ziel.fill(Qt::white);
    auto blit = [&](bool gebaendert) {
        QPainter p(&ziel);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r(0, 0, 300, 400);
        if (gebaendert)
            Baender::inBaendern(p, r, [&] { p.drawImage(r, quelle); });
        else
            p.drawImage(r, quelle);
    };
    // Without bands the pool takes part: what the count sees.
    ASSERT_GT(poolFaedenGeweckt([&] { blit(false); }), 0);
    EXPECT_EQ(poolFaedenGeweckt([&] { blit(true); }), 0);

    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        AuswahlPille pille({{1, QStringLiteral("Grundrisse")}, {2, QStringLiteral("Objektfotos")}}, 1, Uhr::system());
        pille.resize(680, 44);
        GlasFlaeche glas(GlasFlaeche::Form::rechteck, 16);
        glas.resize(700, 400);
        glas.setzeTint(QColor(200, 160, 60, 40));
        for (bool gold : {false, true}) {
            RivurGrund grund(gold);
            grund.resize(960, 820);
            Karte karte;
            karte.setzeGoldGluehen(gold);
            karte.resize(840, 400);
            // A repaint of scattered parts: eight columns side by side, each row a span per column.
            QRegion teile;
            for (int i = 0; i < 8; ++i) teile += QRect(i * 120, 0, 100, 820);
            QImage teilBild(grund.size(), QImage::Format_ARGB32_Premultiplied);
            // Once to build what the surfaces keep, then counted.
            for (int runde = 0; runde < 2; ++runde) {
                const int geweckt = poolFaedenGeweckt([&] {
                    grund.grab();
                    glas.grab();
                    pille.grab();
                    karte.grab();
                });
                const int gewecktInTeilen = poolFaedenGeweckt([&] { grund.render(&teilBild, QPoint(), teile); });
                if (runde == 1) {
                    EXPECT_EQ(geweckt, 0) << gold;
                    EXPECT_EQ(gewecktInTeilen, 0) << gold;
                }
            }
        }
    }
}

// A repaint of scattered parts painted part by part, the painter clipped to one part each (as a
// surface over the background paints what it leaves free): no pooled thread wakes, and each part
// has the pixels of the whole.
TEST_F(BaenderTest, HintergrundInEinzelnenTeilenWieImGanzen) {
    for (bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "gold" : "ohne");
        const QRect flaeche(0, 0, 960, 820);
        QImage ganz(flaeche.size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&ganz);
            RivurGrund::malen(p, flaeche, gold);
        }
        QRegion teile;
        for (int i = 0; i < 8; ++i) teile += QRect(i * 120, 0, 100, 820);
        QImage bild(flaeche.size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::black);
        for (int runde = 0; runde < 2; ++runde) {
            const int geweckt = poolFaedenGeweckt([&] {
                bild.paintEngine()->setSystemClip(teile);
                QPainter p(&bild);
                for (const QRect& teil : teile) {
                    p.setClipRect(teil);
                    RivurGrund::malen(p, flaeche, gold);
                }
                p.end();
                bild.paintEngine()->setSystemClip(QRegion());
            });
            if (runde == 1) {
                EXPECT_EQ(geweckt, 0);
            }
        }
        for (const QRect& teil : teile) EXPECT_EQ(bild.copy(teil), ganz.copy(teil));
        // Nothing outside the parts.
        EXPECT_EQ(bild.pixelColor(110, 400), QColor(Qt::black));
    }
}

}  // namespace
