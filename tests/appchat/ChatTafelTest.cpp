// The rounded surface of bubbles and cards, pieced from one small drawing: the same pixels as
// its shape drawn as paths, at any size, outline and pixel ratio.

#include "support/Test.h"

#include "bereiche/objektchat/ChatTafel.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The surface as paths, as it looked before it was pieced.
QImage alsPfade(QSize groesse, qreal dpr, qreal radius, bool umrandet, QColor grund) {
    QImage bild(groesse * dpr, QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(dpr);
    bild.fill(grund);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(groesse));
    QPainterPath form;
    form.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    maler.fillPath(form, RivurFarbe::karte.jetzt());
    if (umrandet) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(r, radius + 0.5, radius + 0.5);
        ring.addRoundedRect(r.adjusted(1, 1, -1, -1), radius - 0.5, radius - 0.5);
        maler.fillPath(ring, RivurFarbe::linie.jetzt());
    }
    return bild;
}

int groessterUnterschied(const QImage& a, const QImage& b) {
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return d;
}

}  // namespace

TEST(ChatTafel, GestueckeltWieAlsPfade) {
    struct Fall {
        QSize groesse;
        qreal radius;
        bool umrandet;
        qreal dpr;
        QColor grund;
    };
    const QList<Fall> faelle{
        {{320, 480}, 16, true, 1, Qt::white},
        {{520, 90}, 10, false, 1, QColor(30, 30, 30)},
        {{301, 77}, 16, true, 2, QColor(200, 180, 120)},
        {{37, 37}, 16, true, 1, Qt::white},
        // No straight middle: a one-line bubble, and as narrow as its corners.
        {{240, 36}, 16, true, 1, Qt::white},
        {{36, 36}, 16, false, 1, QColor(30, 30, 30)},
        {{36, 90}, 16, true, 2, Qt::white},
        {{20, 200}, 10, false, 1, Qt::black},
    };
    for (const Fall& f : faelle) {
        ChatTafel tafel(RivurFarbe::karte, f.radius, f.umrandet);
        tafel.resize(f.groesse);
        QImage bild(f.groesse * f.dpr, QImage::Format_ARGB32_Premultiplied);
        bild.setDevicePixelRatio(f.dpr);
        bild.fill(f.grund);
        tafel.render(&bild, {}, {}, QWidget::DrawChildren);
        const QImage soll = alsPfade(f.groesse, f.dpr, f.radius, f.umrandet, f.grund);
        EXPECT_LE(groessterUnterschied(bild, soll), 2)
            << f.groesse.width() << "x" << f.groesse.height() << " dpr " << f.dpr << " umrandet " << f.umrandet;
    }
}
