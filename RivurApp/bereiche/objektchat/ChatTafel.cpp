#include "bereiche/objektchat/ChatTafel.h"

#include <QPainter>
#include <QPainterPath>

ChatTafel::ChatTafel(const Farbe& farbe, qreal radius, bool umrandet, QWidget* eltern)
    : QWidget(eltern), m_farbe(farbe), m_radius(radius), m_umrandet(umrandet) {}

void ChatTafel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF aussen = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form;
    form.addRoundedRect(aussen, m_radius, m_radius);
    maler.fillPath(form, m_farbe.jetzt());
    if (!m_umrandet) return;
    // The 1 pixel outline over the fill, as the area between the shape and the shape 1 pixel
    // inside: filling it costs far less than stroking the outline of a tall bubble.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(QRectF(rect()), m_radius + 0.5, m_radius + 0.5);
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius - 0.5, m_radius - 0.5);
    maler.fillPath(ring, RivurFarbe::linie.jetzt());
}
