#include "design/Ruetteln.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QPainter>

Ruetteleffekt* Ruetteleffekt::anbringen(QWidget* ziel, Uhr* uhr) {
    auto* effekt = new Ruetteleffekt(ziel, uhr);
    ziel->setGraphicsEffect(effekt);
    return effekt;
}

Ruetteleffekt::Ruetteleffekt(QWidget* ziel, Uhr* uhr) : QGraphicsEffect(ziel), m_uhr(uhr ? uhr : &Uhr::system()) {
    m_takt = new Takt(ziel, [this] { return m_ruetteln.laeuft(*m_uhr); });
}

// The repaint timer lives on the widget; it must not outlive the effect it asks.
Ruetteleffekt::~Ruetteleffekt() { delete m_takt; }

void Ruetteleffekt::setzeAusloeser(int ausloeser) {
    if (ausloeser == m_ruetteln.ausloeser()) return;
    m_ruetteln.setzeAusloeser(ausloeser, *m_uhr);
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
    if (x == 0) {
        drawSource(maler);
        return;
    }
    QPoint ort;
    const QPixmap bild = sourcePixmap(Qt::LogicalCoordinates, &ort, QGraphicsEffect::NoPad);
    maler->save();
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    maler->drawPixmap(QPointF(ort) + QPointF(x, 0), bild);
    maler->restore();
}
