#include "bereiche/objektchat/ChatTafel.h"

#include "design/Grund.h"

#include <QPainter>
#include <QPainterPath>

ChatTafel::ChatTafel(const Farbe& farbe, qreal radius, bool umrandet, QWidget* eltern)
    : QWidget(eltern), m_farbe(farbe), m_radius(radius), m_umrandet(umrandet) {}

void ChatTafel::paintEvent(QPaintEvent*) {
    const QColor farbe = m_farbe.jetzt();
    const QColor linie = RivurFarbe::linie.jetzt();
    const qreal dpr = devicePixelRatioF();
    const QSize pixel = (QSizeF(size()) * dpr).toSize();
    if (m_bild.size() != pixel || m_bild.devicePixelRatio() != dpr || m_bildFarbe != farbe.rgba() ||
        (m_umrandet && m_bildLinie != linie.rgba())) {
        m_bild = QPixmap(pixel);
        m_bild.setDevicePixelRatio(dpr);
        m_bild.fill(Qt::transparent);
        m_bildFarbe = farbe.rgba();
        m_bildLinie = linie.rgba();
        QPainter maler(&m_bild);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        if (m_umrandet)
            umrandetFuellen(maler, form, farbe);
        else
            maler.fillPath(form, farbe);
    }
    QPainter maler(this);
    maler.drawPixmap(0, 0, m_bild);
}
