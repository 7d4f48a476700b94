#include "design/Scheibenknopf.h"

#include "design/Farbe.h"
#include "design/Symbole.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

Scheibenknopf::Scheibenknopf(const QString& symbol, qreal seite, Uhr& uhr, QWidget* eltern)
    : RivurKnopf(Stil::druck, QString(), uhr, eltern), m_seite(seite) {
    setzeSymbol(symbol);
    setFixedSize(44, 44);
}

void Scheibenknopf::setzeBlass(bool blass) {
    if (blass == m_blass) return;
    m_blass = blass;
    update();
}

bool Scheibenknopf::hitButton(const QPoint& ort) const {
    const QPointF d = QPointF(ort) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= (kreis / 2) * (kreis / 2);
}

void Scheibenknopf::paintEvent(QPaintEvent* e) {
    if (!m_blass) {
        RivurKnopf::paintEvent(e);
        return;
    }
    // Circle and symbol faded together, as an opacity effect would, without drawing the widget
    // a second time.
    const qreal dpr = devicePixelRatioF();
    QImage ebene(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    ebene.setDevicePixelRatio(dpr);
    ebene.fill(Qt::transparent);
    {
        QPainter p(&ebene);
        malen(p);
    }
    QPainter p(this);
    p.setOpacity(blasseDeckkraft);
    p.drawImage(QPointF(0, 0), ebene);
}

void Scheibenknopf::beschriftungMalen(QPainter& p, const QRectF&) {
    const QPointF mitte = QRectF(rect()).center();
    QPainterPath scheibe;
    scheibe.addEllipse(mitte, kreis / 2, kreis / 2);
    p.fillPath(scheibe, RivurFarbe::text.jetzt());
    Symbole::malen(p, QRectF(mitte.x() - m_seite / 2, mitte.y() - m_seite / 2, m_seite, m_seite), symbol(),
                   RivurFarbe::grund.jetzt());
}
