#include "design/Etikett.h"

#include "design/Grund.h"
#include "design/Schrift.h"

#include <QPainter>

void FotoEtikett::malen(QPainter& maler, const QPainterPath& form) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    if (RivurGlas::undurchsichtig()) {
        maler.fillPath(form, RivurFarbe::schwarz.mit(0.72));
    } else {
        maler.fillPath(form, RivurFarbe::schwarz.mit(0.5));
        maler.strokePath(form, QPen(QColor(255, 255, 255, 28), 1));
    }
    maler.restore();
}

void EtikettGrund::malen(QPainter& maler, const QRectF& rechteck, bool aufBild) {
    const QPainterPath form = kapsel(rechteck.adjusted(0.5, 0.5, -0.5, -0.5));
    if (aufBild) {
        FotoEtikett::malen(maler, form);
        return;
    }
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    umrandetFuellen(maler, form, RivurFarbe::flaeche.jetzt());
    maler.restore();
}

StandEtikett::StandEtikett(const QString& text, const Farbe& farbe, bool aufBild, QWidget* parent)
    : QWidget(parent), m_text(text), m_farbe(farbe), m_aufBild(aufBild) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize StandEtikett::sizeHint() const {
    const QFontMetricsF fm(RivurSchrift::etikett());
    return {int(std::ceil(12 + 6 + 8 + fm.horizontalAdvance(m_text) + 12)), int(std::ceil(fm.height() + 8))};
}

QSize StandEtikett::minimumSizeHint() const {
    const QFontMetricsF fm(RivurSchrift::etikett());
    return {12 + 6 + 8 + 12, int(std::ceil(fm.height() + 8))};
}

void StandEtikett::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    EtikettGrund::malen(p, rect(), m_aufBild);
    const qreal mitte = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(m_farbe.jetzt());
    p.drawEllipse(QRectF(12, mitte - 3, 6, 6));
    const QFont f = RivurSchrift::etikett();
    p.setFont(f);
    p.setPen(m_aufBild ? RivurFarbe::weiss.jetzt() : RivurFarbe::textLeise.jetzt());
    const qreal x = 12 + 6 + 8;
    const qreal platz = std::max<qreal>(0, width() - x - 12);
    const QString t = QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, platz);
    p.drawText(QRectF(x, 0, platz, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
}

void StandEtikett::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
