/*
 * Shows a widget shrunk while it is held and enlarged while it is raised, as a graphics effect
 * that is switched on only while there is something to show. Button signals or an event filter
 * report presses to `setzeGedrueckt`, which enables the effect, starts its animation and then the
 * timer. The timer's callback watches both animated values and switches the effect off again,
 * while `draw` reads scale and opacity from the same values at paint time.
 */
#include "design/Druckeffekt.h"

#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Druckeffekt* Druckeffekt::anbringen(QWidget* ziel, Uhr& uhr) {
    auto* effekt = new Druckeffekt(ziel, uhr);
    ziel->setGraphicsEffect(effekt);
    return effekt;
}

Druckeffekt::Druckeffekt(QWidget* ziel, Uhr& uhr) : QGraphicsEffect(ziel), m_ziel(ziel), m_uhr(&uhr) {
    // At rest the effect is off and the widget draws as if it had none.
    setEnabled(false);
    m_takt = new Takt(ziel, [this] {
        const bool laeuft = m_druck.laeuft(*m_uhr) || m_anheben.laeuft(*m_uhr);
        // A held or raised widget keeps its effect after the animation has ended, since it rests
        // at a changed scale.
        if (!laeuft && !m_gedrueckt && !m_angehoben) setEnabled(false);
        return laeuft;
    });
    // A button's own signals also cover presses by keyboard, which a filter for mouse events would
    // miss.
    if (auto* knopf = qobject_cast<QAbstractButton*>(ziel)) {
        connect(knopf, &QAbstractButton::pressed, this, [this] { setzeGedrueckt(true); });
        connect(knopf, &QAbstractButton::released, this, [this] { setzeGedrueckt(false); });
    } else {
        ziel->installEventFilter(this);
    }
}

// The repaint timer lives on the widget; it must not outlive the effect it asks.
Druckeffekt::~Druckeffekt() { delete m_takt; }

void Druckeffekt::setzeGedrueckt(bool gedrueckt) {
    if (gedrueckt == m_gedrueckt) return;
    m_gedrueckt = gedrueckt;
    setEnabled(true);
    // The animation starts before the timer: on release, a callback that found nothing running and
    // nothing held would switch the effect off at once.
    m_druck.animieren(gedrueckt ? 1 : 0, Bewegung::druck(), *m_uhr);
    m_takt->anstossen();
    update();
}

void Druckeffekt::setzeAngehobenSkala(double skala) {
    m_angehobenSkala = std::max(1.0, skala);
    updateBoundingRect();
}

void Druckeffekt::setzeAngehoben(bool angehoben) {
    if (angehoben == m_angehoben) return;
    m_angehoben = angehoben;
    setEnabled(true);
    if (Bewegung::reduziert())
        m_anheben.setzen(angehoben ? 1 : 0);
    else
        m_anheben.animieren(angehoben ? 1 : 0, Bewegung::sanft(), *m_uhr);
    m_takt->anstossen();
    update();
}

double Druckeffekt::skala() const {
    if (Bewegung::reduziert()) return 1.0;
    // Both states multiply: fully pressed (0.97) and fully raised at 1.02 gives 0.97 * 1.02 =
    // 0.9894.
    const double gedrueckt = 1.0 - (1.0 - Bewegung::Skala::druck) * m_druck.wert(*m_uhr);
    return gedrueckt * (1.0 + (m_angehobenSkala - 1.0) * m_anheben.wert(*m_uhr));
}

QRectF Druckeffekt::boundingRectFor(const QRectF& rechteck) const {
    if (m_angehobenSkala <= 1.0) return rechteck;
    // Half the growth of the longer side, rounded up, plus one pixel, on all four edges: 100 x 40
    // at 1.03 gives 1.5, so 2 + 1 = 3.
    const double rand = std::ceil(std::max(rechteck.width(), rechteck.height()) * (m_angehobenSkala - 1.0) / 2) + 1;
    return rechteck.adjusted(-rand, -rand, rand, rand);
}

double Druckeffekt::deckkraft() const { return Bewegung::reduziert() ? 1.0 - 0.3 * m_druck.wert(*m_uhr) : 1.0; }

bool Druckeffekt::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_ziel) {
        if (ereignis->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
            setzeGedrueckt(true);
        else if (ereignis->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
            setzeGedrueckt(false);
        else if (ereignis->type() == QEvent::Hide)
            setzeGedrueckt(false);
    }
    return QGraphicsEffect::eventFilter(objekt, ereignis);
}

void Druckeffekt::draw(QPainter* maler) {
    const double s = skala(), d = deckkraft();
    if (s == 1.0 && d == 1.0) {
        drawSource(maler);
        return;
    }
    // Pressed: drawn in device coordinates, so the place is right on screen and when a parent
    // is rendered into an image (where `drawSource` puts a child twice its offset away).
    QPoint versatz;
    const QPixmap bild = sourcePixmap(Qt::DeviceCoordinates, &versatz, QGraphicsEffect::NoPad);
    const QRectF r(versatz, bild.deviceIndependentSize());
    maler->save();
    // `versatz` and `bild` are in device coordinates already, so the painter's own transform must
    // not apply a second time.
    maler->setWorldTransform(QTransform());
    maler->setRenderHint(QPainter::SmoothPixmapTransform);
    maler->setOpacity(maler->opacity() * d);
    maler->translate(r.center());
    maler->scale(s, s);
    maler->translate(-r.center());
    maler->drawPixmap(versatz, bild);
    maler->restore();
}
