#include "design/Ruetteln.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QPainter>

Ruetteleffekt* Ruetteleffekt::anbringen(QWidget* ziel, Uhr& uhr) {
    auto* effekt = new Ruetteleffekt(ziel, uhr);
    ziel->setGraphicsEffect(effekt);
    return effekt;
}

Ruetteleffekt::Ruetteleffekt(QWidget* ziel, Uhr& uhr) : QGraphicsEffect(ziel), m_uhr(&uhr) {
    // At rest the effect is off and the widget draws as if it had none, also when it is rendered
    // into an image (Qt 6.4: render() places the children of a widget with an effect wrongly).
    setEnabled(false);
    m_takt = new Takt(ziel, [this] {
        const bool laeuft = m_ruetteln.laeuft(*m_uhr);
        if (!laeuft) setEnabled(false);
        return laeuft;
    });
}

// The repaint timer lives on the widget; it must not outlive the effect it asks.
Ruetteleffekt::~Ruetteleffekt() { delete m_takt; }

void Ruetteleffekt::setzeAusloeser(int ausloeser) {
    if (ausloeser == m_ruetteln.ausloeser()) return;
    m_ruetteln.setzeAusloeser(ausloeser, *m_uhr);
    setEnabled(m_ruetteln.laeuft(*m_uhr));
    update();
    m_takt->anstossen();
}

double Ruetteleffekt::versatz() const { return m_ruetteln.versatz(*m_uhr); }

QRectF Ruetteleffekt::boundingRectFor(const QRectF& rechteck) const {
    // The track swings at most 6 to either side.
    return rechteck.adjusted(-6, 0, 6, 0);
}

void Ruetteleffekt::draw(QPainter* maler) {
    const double x = versatz();
    if (!m_ruetteln.laeuft(*m_uhr)) {
        drawSource(maler);
        return;
    }
    // Moving: drawn in device coordinates, so the place is right on screen and when a parent
    // is rendered into an image (where `drawSource` puts a child twice its offset away).
    QPoint ort;
    const QPixmap bild = sourcePixmap(Qt::DeviceCoordinates, &ort, QGraphicsEffect::NoPad);
    const QTransform welt = maler->worldTransform();
    const QPointF schub = welt.map(QPointF(x, 0)) - welt.map(QPointF(0, 0));
    maler->save();
    maler->setWorldTransform(QTransform());
    maler->drawPixmap(QPointF(ort) + schub, bild);
    maler->restore();
}
