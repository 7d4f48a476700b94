/*
 * Measures and paints a button of fixed size whose symbol is as high as a line of its title.
 * `sizeHint` and `paintEvent` each fetch the font anew and repeat the same row of distances, so
 * those numbers have to change together. The press effect is attached once in the constructor and
 * gets the `Uhr` passed in.
 */
#include "design/KleinerKnopf.h"

#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {

QFont schrift() { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }

}  // namespace

KleinerKnopfInhalt::KleinerKnopfInhalt(const QString& titel, const QString& symbol, Uhr& uhr, QWidget* eltern)
    : QAbstractButton(eltern), m_titel(titel), m_symbol(symbol) {
    setText(titel);
    setAccessibleName(titel);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by the Tab key and not by a click, so clicking does not bring up the ring in
    // `paintEvent`.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Druckeffekt::anbringen(this, uhr);
}

QSize KleinerKnopfInhalt::sizeHint() const {
    const QFontMetricsF fm(schrift());
    const qreal s = fm.height();
    // With a line height of 18 and a title 60 wide: 16 + 18 + 6 + 60 + 16 = 116 wide, and 18 + 16
    // = 34 is raised to 44 high.
    return {int(std::ceil(16 + s + 6 + fm.horizontalAdvance(m_titel) + 16)), std::max(44, int(std::ceil(s + 16)))};
}

void KleinerKnopfInhalt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(RivurFarbe::flaeche.jetzt());
    p.drawPath(abgerundet(r, r.height() / 2));
    const QFont f = schrift();
    const QFontMetricsF fm(f);
    const qreal s = fm.height();
    const QColor farbe = (isEnabled() ? RivurFarbe::text : RivurFarbe::textBlass).jetzt();
    Symbole::malen(p, QRectF(16, (height() - s) / 2, s, s), m_symbol, farbe);
    p.setFont(f);
    p.setPen(farbe);
    // The extra pixel is slack for fractional text widths, so the last letter is not clipped.
    p.drawText(QRectF(16 + s + 6, 0, width() - 16 - s - 6 - 16 + 1, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_titel);
    // A pen of 2 centred 1 inside the edge covers exactly the outer 2 pixels, so the widget's
    // border cuts nothing off.
    if (hasFocus())
        p.strokePath(abgerundet(r.adjusted(1, 1, -1, -1), r.height() / 2 - 1), QPen(RivurFarbe::gold.jetzt(), 2));
}

void KleinerKnopfInhalt::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) {
        updateGeometry();
        update();
    }
}
