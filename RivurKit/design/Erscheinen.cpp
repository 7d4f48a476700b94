#include "design/Erscheinen.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QPainter>

Erscheineffekt* Erscheineffekt::anbringen(QWidget* ziel, int index, Uhr* uhr) {
    auto* effekt = new Erscheineffekt(ziel, index, uhr);
    ziel->setGraphicsEffect(effekt);
    return effekt;
}

Erscheineffekt::Erscheineffekt(QWidget* ziel, int index, Uhr* uhr)
    : QGraphicsEffect(ziel), m_uhr(uhr ? uhr : &Uhr::system()), m_erscheinen(index) {
    m_takt = new Takt(ziel, [this] { return m_erscheinen.laeuft(*m_uhr); });
}

// The repaint timer lives on the widget; it must not outlive the effect it asks.
Erscheineffekt::~Erscheineffekt() { delete m_takt; }

void Erscheineffekt::setzeSichtbar(bool sichtbar) {
    if (sichtbar == m_erscheinen.sichtbar()) return;
    m_erscheinen.setzeSichtbar(sichtbar, *m_uhr);
    update();
    m_takt->anstossen();
}

QRectF Erscheineffekt::boundingRectFor(const QRectF& rechteck) const {
    // The item starts up to 8 below its place.
    return rechteck.adjusted(0, 0, 0, 8);
}

void Erscheineffekt::draw(QPainter* maler) {
    const Erscheinen::Bild b = bild();
    if (b.deckkraft >= 1 && b.skala == 1 && b.versatzY == 0) {
        drawSource(maler);
        return;
    }
    if (b.deckkraft <= 0) return;
    QPoint ort;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &ort, QGraphicsEffect::NoPad);
    const QRectF r(ort, pixmap.deviceIndependentSize());
    maler->save();
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    maler->setOpacity(maler->opacity() * b.deckkraft);
    maler->translate(0, b.versatzY);
    maler->translate(r.center());
    maler->scale(b.skala, b.skala);
    maler->translate(-r.center());
    maler->drawPixmap(ort, pixmap);
    maler->restore();
}
