/*
 * Paints capsule badges with a coloured dot and a label, either as a widget or straight into a
 * rectangle given by the caller. The size functions and `malen` share one horizontal layout: 12
 * margin, 6 dot, 8 gap, the text, 12 margin. A change to one of these numbers has to be made in
 * all of them, or labels get cut or sit off balance.
 */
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
    // Half a pixel inwards keeps a 1 pixel outline inside the rectangle: a width from 0 to 80 puts
    // the path at 0.5 to 79.5, and its stroke covers 0 to 80.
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

StandEtikett::StandEtikett(const QString& text, const Farbe& farbe, bool aufBild, QWidget* eltern)
    : QWidget(eltern), m_text(text), m_farbe(farbe), m_aufBild(aufBild) {
    // The label is painted, so assistive technology learns it only from this name.
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize StandEtikett::sizeHint() const {
    const QFontMetricsF fm(RivurSchrift::etikett());
    // Rounding up keeps the label from being elided at its natural size: a text 40.3 wide gives
    // 78.3, so 79.
    return {int(std::ceil(12 + 6 + 8 + fm.horizontalAdvance(m_text) + 12)), int(std::ceil(fm.height() + 8))};
}

QSize StandEtikett::minimumSizeHint() const {
    const QFontMetricsF fm(RivurSchrift::etikett());
    // Without room for text 38 pixels remain, enough for dot and margins.
    return {12 + 6 + 8 + 12, int(std::ceil(fm.height() + 8))};
}

QSizeF StandEtikett::groesse(const QString& text) {
    const QFontMetricsF fm(RivurSchrift::etikett());
    return {std::ceil(12 + 6 + 8 + fm.horizontalAdvance(text) + 12), std::ceil(fm.height() + 8)};
}

void StandEtikett::malen(QPainter& p, const QRectF& feld, const QString& text, const QColor& farbe, bool aufBild) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    EtikettGrund::malen(p, feld, aufBild);
    const qreal mitte = feld.center().y();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawEllipse(QRectF(feld.left() + 12, mitte - 3, 6, 6));
    const QFont f = RivurSchrift::etikett();
    p.setFont(f);
    p.setPen(aufBild ? RivurFarbe::weiss.jetzt() : RivurFarbe::textLeise.jetzt());
    const qreal x = feld.left() + 12 + 6 + 8;
    // In a field from 0 to 100 the text starts at 26 and gets 100 - 26 - 12 = 62. Fields that are
    // too narrow give 0 and not a negative width.
    const qreal platz = std::max<qreal>(0, feld.right() - x - 12);
    const QString t = QFontMetricsF(f).elidedText(text, Qt::ElideRight, platz);
    p.drawText(QRectF(x, feld.top(), platz, feld.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
    p.restore();
}

void StandEtikett::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malen(p, rect(), m_text, m_farbe.jetzt(), m_aufBild);
}

void StandEtikett::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // The size hint is measured from the current font, so the layout has to ask again before
        // the repaint.
        updateGeometry();
        update();
    }
}
