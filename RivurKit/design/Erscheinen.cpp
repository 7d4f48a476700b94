#include "design/Erscheinen.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QPainter>

Erscheineffekt* Erscheineffekt::anbringen(QWidget* ziel, int index, Uhr& uhr) {
    auto* effekt = new Erscheineffekt(ziel, index, uhr);
    ziel->setGraphicsEffect(effekt);
    return effekt;
}

Erscheineffekt::Erscheineffekt(QWidget* ziel, int index, Uhr& uhr)
    : QGraphicsEffect(ziel), m_uhr(&uhr), m_erscheinen(index) {
    // Once shown and at rest the effect is off and the widget draws as if it had none.
    m_takt = new Takt(ziel, [this] {
        const bool laeuft = m_erscheinen.laeuft(*m_uhr);
        if (!laeuft && m_erscheinen.sichtbar()) setEnabled(false);
        return laeuft;
    });
}

// The repaint timer lives on the widget; it must not outlive the effect it asks.
Erscheineffekt::~Erscheineffekt() { delete m_takt; }

void Erscheineffekt::setzeSichtbar(bool sichtbar) {
    if (sichtbar == m_erscheinen.sichtbar()) return;
    m_erscheinen.setzeSichtbar(sichtbar, *m_uhr);
    setEnabled(true);
    update();
    m_takt->anstossen();
}

QRectF Erscheineffekt::boundingRectFor(const QRectF& rechteck) const {
    // The item starts up to 8 below its place.
    return rechteck.adjusted(0, 0, 0, 8);
}

void Erscheineffekt::draw(QPainter* maler) {
    const Erscheinen::Bild b = bild();
    if (b.deckkraft <= 0) return;
    if (b.deckkraft >= 1 && b.skala == 1 && b.versatzY == 0) {
        drawSource(maler);
        return;
    }
    // Moving: drawn in device coordinates, so the place is right on screen and when a parent
    // is rendered into an image (where `drawSource` puts a child twice its offset away).
    QPoint ort;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &ort, QGraphicsEffect::NoPad);
    const QTransform welt = maler->worldTransform();
    const QPointF schub = welt.map(QPointF(0, b.versatzY)) - welt.map(QPointF(0, 0));
    const QRectF r(ort, pixmap.deviceIndependentSize());
    maler->save();
    maler->setWorldTransform(QTransform());
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    maler->setOpacity(maler->opacity() * b.deckkraft);
    maler->translate(schub);
    maler->translate(r.center());
    maler->scale(b.skala, b.skala);
    maler->translate(-r.center());
    maler->drawPixmap(ort, pixmap);
    maler->restore();
}
