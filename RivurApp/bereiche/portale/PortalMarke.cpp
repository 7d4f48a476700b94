/*
 * Paints a portal's badge and sizes it to the user's text size. The widget's own painting and any
 * caller holding a painter share `malen`, so a badge looks the same in both cases. Colours and the
 * text size are read at each use, so a display change needs only a new layout and a repaint.
 */
#include "bereiche/portale/PortalMarke.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

PortalMarke::PortalMarke(QString kuerzel, qreal groesse, std::optional<qreal> faktor, QWidget* eltern)
    : QWidget(eltern), m_kuerzel(std::move(kuerzel)), m_groesse(groesse), m_faktor(faktor) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Only the upper side is capped: 32 at factor 2.0 gives 48, at 0.8 it gives 25.6.
qreal PortalMarke::kante(qreal groesse, qreal faktor) { return groesse * std::min<qreal>(faktor, 1.5); }

qreal PortalMarke::kante() const {
    return kante(m_groesse, m_faktor.value_or(Darstellung::faktor(Darstellung::aktuell().textgroesse())));
}

// Rounded up so that a fractional edge is not cut: 25.6 asks for 26 pixels.
QSize PortalMarke::sizeHint() const {
    const int e = int(std::ceil(kante()));
    return {e, e};
}

void PortalMarke::malen(QPainter& maler, const QRectF& feld, const QString& kuerzel, qreal kante) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    const QRectF quadrat(feld.center().x() - kante / 2, feld.center().y() - kante / 2, kante, kante);
    QPainterPath form;
    // The 1 wide pen straddles the path, so the half pixel inset keeps the outline inside the
    // square.
    form.addRoundedRect(quadrat.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    maler.fillPath(form, RivurFarbe::flaeche.jetzt());
    maler.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
    maler.drawPath(form);
    QFont schrift;
    // At least 1, because Qt rejects a pixel size of 0; an edge of 32 gives 10.88, so 11.
    schrift.setPixelSize(std::max(1, int(std::lround(zeichenGroesse(kante)))));
    schrift.setWeight(RivurSchrift::gewicht(QFont::DemiBold));
    maler.setFont(schrift);
    maler.setPen(RivurFarbe::textLeise.jetzt());
    maler.drawText(quadrat, Qt::AlignCenter | Qt::TextSingleLine, kuerzel);
    maler.restore();
}

void PortalMarke::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malen(p, rect(), m_kuerzel, kante());
}

void PortalMarke::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
