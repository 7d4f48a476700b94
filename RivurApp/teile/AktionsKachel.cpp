/*
 * Paints a button as a rounded card with a symbol above a one-line title. The size hint and the
 * painting use the same measures, a symbol of 22 and a gap of 8, so a change to one belongs in the
 * other too. Colours are read at each painting, which is why a style or palette change needs no
 * more than a repaint.
 */
#include "teile/AktionsKachel.h"

#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

AktionsKachel::AktionsKachel(const QString& symbol, const QString& titel, bool aktiv, Uhr& uhr, QWidget* eltern)
    : QAbstractButton(eltern), m_symbol(symbol) {
    setText(titel);
    setEnabled(aktiv);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(titel);
    Druckeffekt::anbringen(this, uhr);
}

QSize AktionsKachel::sizeHint() const {
    // Text height, gap, symbol and 24 of padding: a text height of 16 gives 70, while one of 12
    // gives 66 and is raised to 68.
    const int hoch = QFontMetrics(RivurSchrift::fussnote()).height() + 8 + 22 + 24;
    return {96, std::max(68, hoch)};
}

// Narrow enough for three side by side in a column beside the guide; the title elides there.
QSize AktionsKachel::minimumSizeHint() const { return {44, sizeHint().height()}; }

void AktionsKachel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    umrandetFuellen(maler, form, RivurFarbe::karte.jetzt());
    const bool aktiv = isEnabled();
    const QFont schrift = RivurSchrift::stil(Textstil::fussnote, QFont::Medium);
    const qreal textHoehe = QFontMetricsF(schrift).height();
    // Centres symbol, gap and title as one block: a height of 70 with a text height of 16 leaves
    // 12 above.
    const qreal oben = (height() - (22 + 8 + textHoehe)) / 2;
    Symbole::malen(maler, QRectF(width() / 2.0 - 11, oben, 22, 22), m_symbol,
                   (aktiv ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt());
    maler.setFont(schrift);
    maler.setPen((aktiv ? RivurFarbe::text : RivurFarbe::textBlass).jetzt());
    // Starts 30 below the symbol's top: its 22 and the gap of 8.
    maler.drawText(QRectF(4, oben + 30, width() - 8, textHoehe), Qt::AlignCenter,
                   QFontMetricsF(schrift).elidedText(text(), Qt::ElideRight, width() - 8));
    // Only the outline: the card's fill is still the painter's brush and would cover symbol and title.
    if (hasFocus()) maler.strokePath(form, QPen(RivurFarbe::gold.jetzt(), 2));
}

void AktionsKachel::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) update();
}
