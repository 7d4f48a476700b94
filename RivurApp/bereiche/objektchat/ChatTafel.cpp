#include "bereiche/objektchat/ChatTafel.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace {

// The rounded fill and its outline, drawn as paths: what the surface looks like at any size.
void formMalen(QPainter& maler, const QRectF& r, qreal radius, const QColor& farbe, const QColor* linie) {
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    maler.fillPath(form, farbe);
    if (!linie) return;
    // The 1 pixel outline over the fill, as the area between the shape and the shape 1 pixel
    // inside: filling it costs far less than stroking the outline of a tall bubble.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(r, radius + 0.5, radius + 0.5);
    ring.addRoundedRect(r.adjusted(1, 1, -1, -1), radius - 0.5, radius - 0.5);
    maler.fillPath(ring, *linie);
}

struct Vorlage {
    QImage bild;
    int ecke = 0;  // device pixels of a corner
    // The straight column and row of `bild` repeated: the top edge over the bottom one, and
    // the left edge beside the right one, in pieces of `streifen` device pixels. An edge is then
    // copied from them instead of stretched, which costs several times as much per pixel.
    QImage quer, hoch;
};

constexpr int streifen = 256;

// The surface drawn once at its smallest size with straight middle lines, per look and pixel
// ratio: a corner, one straight column and row, and the middle.
const Vorlage& vorlage(qreal radius, const QColor& farbe, const QColor* linie, int skala) {
    struct Schluessel {
        qreal radius;
        QRgb farbe, linie;
        bool umrandet;
        int skala;
        bool operator==(const Schluessel&) const = default;
    };
    static QList<std::pair<Schluessel, Vorlage>> cache;
    const Schluessel s{radius, farbe.rgba(), linie ? linie->rgba() : 0, linie != nullptr, skala};
    for (const auto& [k, v] : cache)
        if (k == s) return v;
    const int ecke = int(std::ceil(radius)) + 2;
    const int seite = 2 * ecke + 1;
    Vorlage v;
    v.ecke = ecke * skala;
    v.bild = QImage(seite * skala, seite * skala, QImage::Format_ARGB32_Premultiplied);
    v.bild.fill(Qt::transparent);
    {
        QPainter maler(&v.bild);
        maler.scale(skala, skala);
        formMalen(maler, QRectF(0, 0, seite, seite), radius, farbe, linie);
    }
    const int e = v.ecke, fern = v.bild.width() - e;
    v.quer = QImage(streifen, 2 * e, QImage::Format_ARGB32_Premultiplied);
    v.hoch = QImage(2 * e, streifen, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter maler(&v.quer);
        maler.setCompositionMode(QPainter::CompositionMode_Source);
        maler.drawImage(QRect(0, 0, streifen, e), v.bild, QRect(e, 0, 1, e));
        maler.drawImage(QRect(0, e, streifen, e), v.bild, QRect(e, fern, 1, e));
    }
    {
        QPainter maler(&v.hoch);
        maler.setCompositionMode(QPainter::CompositionMode_Source);
        maler.drawImage(QRect(0, 0, e, streifen), v.bild, QRect(0, e, e, 1));
        maler.drawImage(QRect(e, 0, e, streifen), v.bild, QRect(fern, e, e, 1));
    }
    // Few looks exist (a few colours in two appearances): the oldest goes past a dozen.
    if (cache.size() >= 12) cache.removeFirst();
    cache.append({s, std::move(v)});
    return cache.last().second;
}

}  // namespace

ChatTafel::ChatTafel(const Farbe& farbe, qreal radius, bool umrandet, QWidget* eltern)
    : QWidget(eltern), m_farbe(farbe), m_radius(radius), m_umrandet(umrandet) {}

QRect ChatTafel::deckend() const { return deckendIn(rect(), m_farbe, m_radius); }

QRect ChatTafel::deckendIn(const QRect& flaeche, const Farbe& farbe, qreal radius) {
    const int ecke = int(std::ceil(radius)) + 2;
    if (farbe.jetzt().alpha() != 255 || flaeche.width() < 2 * ecke + 1 || flaeche.height() < 2 * ecke + 1) return {};
    return flaeche.adjusted(ecke, ecke, -ecke, -ecke);
}

void ChatTafel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    malen(maler, *this, rect(), m_farbe, m_radius, m_umrandet);
}

void ChatTafel::malen(QPainter& maler, const QWidget& w, const QRect& flaeche, const Farbe& farbe_, qreal radius,
                      bool umrandet) {
    const QColor farbe = farbe_.jetzt();
    const QColor linie = RivurFarbe::linie.jetzt();
    const QColor* umriss = umrandet ? &linie : nullptr;
    // Whole device pixels: the corners and edges come from the surface drawn once at its
    // smallest size, the middle is one plain fill (the same pixels as the paths, far cheaper for
    // a tall bubble). Otherwise the paths are drawn.
    const QTransform& t = maler.deviceTransform();
    const qreal dpr = t.m11();
    const int skala = int(std::lround(dpr));
    const int ecke = int(std::ceil(radius)) + 2;
    const bool ganz = t.type() <= QTransform::TxScale && dpr == t.m22() && skala >= 1 && dpr == skala &&
                      t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
    // Down to two corners wide and high: an edge left without a straight middle is the drawing's
    // far side moved in by whole pixels (a one-line bubble of 36 pixels).
    if (!ganz || flaeche.width() < 2 * ecke || flaeche.height() < 2 * ecke) {
        formMalen(maler, QRectF(flaeche), radius, farbe, umriss);
        return;
    }
    const Vorlage& v = vorlage(radius, farbe, umriss, skala);
    const int e = ecke, mb = flaeche.width() - 2 * e, mh = flaeche.height() - 2 * e;
    // The middle is left out where a surface inside covers it with its own plain fill in the same
    // pass (a bubble's proposal card): not one under an effect.
    QRegion mitte(QRect(flaeche.x() + e, flaeche.y() + e, mb, mh));
    for (const ChatTafel* innen : w.findChildren<ChatTafel*>()) {
        if (!innen->isVisible()) continue;
        bool wirkung = false;
        for (const QWidget* p = innen; p && p != &w && !wirkung; p = p->parentWidget())
            wirkung = p->graphicsEffect() != nullptr;
        const QRect deckt = innen->deckend();
        if (wirkung || deckt.isEmpty()) continue;
        mitte -= QRect(innen->mapTo(&w, deckt.topLeft()), deckt.size());
    }
    for (const QRect& r : mitte) maler.fillRect(r, farbe);

    // The corners and edges in device pixels, each piece copied as it is.
    maler.save();
    maler.setWorldTransform(QTransform::fromScale(1.0 / skala, 1.0 / skala), true);
    const int pe = v.ecke, ox = flaeche.x() * skala, oy = flaeche.y() * skala, b = flaeche.width() * skala,
              h = flaeche.height() * skala;
    const int pr = v.bild.width() - pe;  // start of the far corner in the drawing
    auto teil = [&](int x, int y, const QImage& quelle, int qx, int qy, int breite, int hoehe) {
        maler.drawImage(QPoint(ox + x, oy + y), quelle, QRect(qx, qy, breite, hoehe));
    };
    teil(0, 0, v.bild, 0, 0, pe, pe);
    teil(b - pe, 0, v.bild, pr, 0, pe, pe);
    teil(0, h - pe, v.bild, 0, pr, pe, pe);
    teil(b - pe, h - pe, v.bild, pr, pr, pe, pe);
    for (int x = pe; x < b - pe; x += streifen) {
        const int l = std::min(streifen, b - pe - x);
        teil(x, 0, v.quer, 0, 0, l, pe);
        teil(x, h - pe, v.quer, 0, pe, l, pe);
    }
    for (int y = pe; y < h - pe; y += streifen) {
        const int l = std::min(streifen, h - pe - y);
        teil(0, y, v.hoch, 0, 0, pe, l);
        teil(b - pe, y, v.hoch, pe, 0, pe, l);
    }
    maler.restore();
}
