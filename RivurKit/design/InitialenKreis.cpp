/*
 * Paints a short text centred in an outlined circle that grows with the text size. The size hint
 * and the paint event take the diameter from the same calculation, so layout and drawing agree. An
 * appearance change renews both, while new initials only repaint, since the size does not depend
 * on them.
 */
#include "design/InitialenKreis.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

InitialenKreis::InitialenKreis(QString initialen, qreal groesse, std::optional<qreal> faktor, QWidget* eltern)
    : QWidget(eltern), m_initialen(std::move(initialen)), m_groesse(groesse), m_faktor(faktor) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

qreal InitialenKreis::textFaktor() { return Darstellung::faktor(Darstellung::aktuell().textgroesse()); }

// Growth stops at 1.5: a size of 40 at factor 2 gives 60, not 80.
qreal InitialenKreis::durchmesser(qreal groesse, qreal faktor) { return groesse * std::min<qreal>(faktor, 1.5); }

// A factor given at construction wins; otherwise the current one is read on each call, so nothing
// stale is kept.
qreal InitialenKreis::durchmesser() const { return durchmesser(m_groesse, m_faktor.value_or(textFaktor())); }

void InitialenKreis::setzeInitialen(QString initialen) {
    if (initialen == m_initialen) return;
    m_initialen = std::move(initialen);
    update();
}

QSize InitialenKreis::sizeHint() const {
    // Rounded up so that a fractional diameter still fits: 41.25 asks for 42 pixels.
    const int d = int(std::ceil(durchmesser()));
    return {d, d};
}

void InitialenKreis::malen(QPainter& maler, const QRectF& feld, const QString& initialen, qreal durchmesser) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    const QRectF kreis(feld.center().x() - durchmesser / 2, feld.center().y() - durchmesser / 2, durchmesser,
                       durchmesser);
    maler.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    maler.setBrush(RivurFarbe::flaeche.jetzt());
    // Half the pen's width inwards, so the outline stays within the diameter.
    maler.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont schrift;
    // A diameter of 40 gives 14 pixels; the minimum of 1 is there because Qt rejects a pixel size
    // of 0.
    schrift.setPixelSize(std::max(1, int(std::lround(durchmesser * 0.36))));
    schrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    maler.setFont(schrift);
    maler.setPen(RivurFarbe::textLeise.jetzt());
    maler.drawText(kreis, Qt::AlignCenter | Qt::TextSingleLine, initialen);
    maler.restore();
}

void InitialenKreis::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malen(p, rect(), m_initialen, durchmesser());
}

void InitialenKreis::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // The fixed size policy follows the hint, so the layout must ask for it again.
        updateGeometry();
        update();
    }
}
