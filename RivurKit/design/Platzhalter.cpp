#include "design/Platzhalter.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
void balken(QPainter& maler, const QRectF& r) { maler.drawRoundedRect(r, r.height() / 2, r.height() / 2); }
}  // namespace

QColor LadePlatzhalter::farbe() {
    const bool dunkel = istDunkel(Darstellung::aktuell().erscheinung());
    return RivurFarbe::textBlass.mit(dunkel ? 0.22 : 0.16);
}

void LadePlatzhalter::zeileMalen(QPainter& maler, const QRectF& r, Bild bild) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe());
    qreal x = r.left();
    if (bild != Bild::keins) {
        const qreal s = std::min<qreal>(r.height() - 12, Ziel::l);
        const QRectF spot(x, r.center().y() - s / 2, s, s);
        if (bild == Bild::rund)
            maler.drawEllipse(spot);
        else
            maler.drawRoundedRect(spot, Radius::s, Radius::s);
        x += s + Abstand::s;
    }
    const qreal breite = std::max<qreal>(0, r.right() - x);
    balken(maler, QRectF(x, r.center().y() - 11, breite * 0.60, 10));
    balken(maler, QRectF(x, r.center().y() + 4, breite * 0.38, 8));
    maler.restore();
}

void LadePlatzhalter::karteMalen(QPainter& maler, const QRectF& r, int zeilen) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe());
    qreal y = r.top();
    balken(maler, QRectF(r.left(), y, r.width() * 0.45, 14));
    y += 14 + Abstand::s;
    for (int i = 0; i < zeilen; ++i) {
        const qreal anteil = i == zeilen - 1 ? 0.55 : 1.0;
        balken(maler, QRectF(r.left(), y, r.width() * anteil, 9));
        y += 9 + Abstand::xs;
    }
    maler.restore();
}

PlatzhalterAnsicht::PlatzhalterAnsicht(Art art, int anzahl, LadePlatzhalter::Bild bild, QWidget* eltern)
    : QWidget(eltern), m_art(art), m_anzahl(std::max(1, anzahl)), m_bild(bild) {
    setObjectName(QStringLiteral("platzhalter"));
    setAccessibleName(QStringLiteral("Lädt"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
}

QSize PlatzhalterAnsicht::sizeHint() const {
    if (m_art == Art::karte) return {240, int(14 + Abstand::s + m_anzahl * (9 + Abstand::xs))};
    return {240, m_anzahl * zeilenHoehe};
}

void PlatzhalterAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_art == Art::karte) {
        LadePlatzhalter::karteMalen(p, QRectF(rect()), m_anzahl);
        return;
    }
    for (int i = 0; i < m_anzahl; ++i)
        LadePlatzhalter::zeileMalen(p, QRectF(0, i * zeilenHoehe, width(), zeilenHoehe), m_bild);
}

void PlatzhalterAnsicht::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

PlatzhalterBalken::PlatzhalterBalken(const QFont& schrift, const QString& muster, QWidget* eltern) : QWidget(eltern) {
    const QFontMetrics fm(schrift);
    m_groesse = QSize(std::max(8, fm.horizontalAdvance(muster)), fm.height());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
}

void PlatzhalterBalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(LadePlatzhalter::farbe());
    // The bar covers the letters' body, about 0.6 of the line.
    const qreal h = std::max<qreal>(6, std::round(height() * 0.6));
    balken(p, QRectF(0, (height() - h) / 2, width(), h));
}

void PlatzhalterBalken::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
