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
};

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
    // Few looks exist (a few colours in two appearances): the oldest goes past a dozen.
    if (cache.size() >= 12) cache.removeFirst();
    cache.append({s, std::move(v)});
    return cache.last().second;
}

}  // namespace

ChatTafel::ChatTafel(const Farbe& farbe, qreal radius, bool umrandet, QWidget* eltern)
    : QWidget(eltern), m_farbe(farbe), m_radius(radius), m_umrandet(umrandet) {}

QRect ChatTafel::deckend() const {
    const int ecke = int(std::ceil(m_radius)) + 2;
    if (m_farbe.jetzt().alpha() != 255 || width() < 2 * ecke + 1 || height() < 2 * ecke + 1) return {};
    return rect().adjusted(ecke, ecke, -ecke, -ecke);
}

void ChatTafel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const QColor farbe = m_farbe.jetzt();
    const QColor linie = RivurFarbe::linie.jetzt();
    const QColor* umriss = m_umrandet ? &linie : nullptr;
    // Whole device pixels: the corners and edges come from the surface drawn once at its
    // smallest size, the middle is one plain fill (the same pixels as the paths, far cheaper for
    // a tall bubble). Otherwise the paths are drawn.
    const QTransform& t = maler.deviceTransform();
    const qreal dpr = t.m11();
    const int skala = int(std::lround(dpr));
    const int ecke = int(std::ceil(m_radius)) + 2;
    const bool ganz = t.type() <= QTransform::TxScale && dpr == t.m22() && skala >= 1 && dpr == skala &&
                      t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
    if (!ganz || width() < 2 * ecke + 1 || height() < 2 * ecke + 1) {
        formMalen(maler, QRectF(rect()), m_radius, farbe, umriss);
        return;
    }
    const Vorlage& v = vorlage(m_radius, farbe, umriss, skala);
    const int e = ecke, w = width(), h = height();
    const int pe = v.ecke, pm = v.ecke;  // device pixels: corner size, start of the straight middle
    const int p1 = skala;                // one logical pixel in device pixels
    const int pr = v.bild.width() - pe;  // start of the far corner
    auto teil = [&](int x, int y, int breite, int hoehe, int qx, int qy, int qb, int qh) {
        maler.drawImage(QRect(x, y, breite, hoehe), v.bild, QRect(qx, qy, qb, qh));
    };
    const int mb = w - 2 * e, mh = h - 2 * e;
    teil(0, 0, e, e, 0, 0, pe, pe);
    teil(w - e, 0, e, e, pr, 0, pe, pe);
    teil(0, h - e, e, e, 0, pr, pe, pe);
    teil(w - e, h - e, e, e, pr, pr, pe, pe);
    teil(e, 0, mb, e, pm, 0, p1, pe);
    teil(e, h - e, mb, e, pm, pr, p1, pe);
    teil(0, e, e, mh, 0, pm, pe, p1);
    teil(w - e, e, e, mh, pr, pm, pe, p1);
    // The middle is left out where a surface inside covers it with its own plain fill in the same
    // pass (a bubble's proposal card): not one under an effect.
    QRegion mitte(QRect(e, e, mb, mh));
    for (const ChatTafel* innen : findChildren<ChatTafel*>()) {
        if (!innen->isVisible()) continue;
        bool wirkung = false;
        for (const QWidget* w = innen; w && w != this && !wirkung; w = w->parentWidget())
            wirkung = w->graphicsEffect() != nullptr;
        const QRect deckt = innen->deckend();
        if (wirkung || deckt.isEmpty()) continue;
        mitte -= QRect(innen->mapTo(this, deckt.topLeft()), deckt.size());
    }
    for (const QRect& r : mitte) maler.fillRect(r, farbe);
}
