#include "bereiche/objektchat/ChatTafel.h"

#include "design/Grund.h"

#include <QPainter>
#include <QPainterPath>

ChatTafel::ChatTafel(const Farbe& farbe, qreal radius, bool umrandet, QWidget* eltern)
    : QWidget(eltern), m_farbe(farbe), m_radius(radius), m_umrandet(umrandet) {}

void ChatTafel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    if (m_umrandet) {
        umrandetFuellen(maler, form, m_farbe.jetzt());
        return;
    }
    maler.fillPath(form, m_farbe.jetzt());
}
