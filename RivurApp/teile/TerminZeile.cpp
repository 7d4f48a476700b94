/*
 * Shows one appointment as two single-line labels beside a painted bar. The labels stay in the
 * layout even when redacted, because painting takes the position and width of the neutral shapes
 * from them. The texts are set once on construction, so a later change of day needs a new row.
 */
#include "teile/TerminZeile.h"

#include "design/Beschriftung.h"
#include "design/Schrift.h"
#include "kern/Format.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

TerminZeile::TerminZeile(const Termin& termin, const QDateTime& jetzt, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("terminZeile"));
    auto* reihe = new QHBoxLayout(this);
    // Room for the 4 wide accent bar painted at the left edge.
    reihe->setContentsMargins(4 + 12, 8, 0, 8);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    auto einzeilig = [](Beschriftung* b) {
        b->setWordWrap(false);
        b->setTextFormat(Qt::PlainText);
        // Ignored lets the layout make a label narrower than its text, so a long title cannot
        // widen the row.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return b;
    };
    const QString zweite = zeitUndOrt(termin, jetzt);
    spalte->addWidget(einzeilig(new Beschriftung(termin.titel, &RivurSchrift::textBetont, RivurFarbe::text, this))
                          ->benannt(QStringLiteral("terminZeileTitel")));
    spalte->addWidget(einzeilig(new Beschriftung(zweite, &RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                          ->benannt(QStringLiteral("terminZeileZeit")));
    reihe->addLayout(spalte, 1);
    setAccessibleName(termin.titel + QStringLiteral(", ") + zweite);
    // The bar runs from 12 to 48, so a row of 56 leaves 8 below it.
    setMinimumHeight(36 + 4 + 16);
}

QString TerminZeile::zeitUndOrt(const Termin& termin, const QDateTime& jetzt) {
    QString text = Format::tagUndDatum(termin.beginn, jetzt);
    // A missing place and an empty one both leave the separator out.
    if (termin.ort && !termin.ort->isEmpty()) text += QStringLiteral(" · ") + *termin.ort;
    return text;
}

void TerminZeile::setzePlatzhalter(bool platzhalter) {
    if (platzhalter == m_platzhalter) return;
    m_platzhalter = platzhalter;
    for (auto* text : findChildren<Beschriftung*>()) {
        QSizePolicy halten = text->sizePolicy();
        // Hidden labels keep their space; otherwise the row would collapse and paintEvent() would
        // have no usable geometry.
        halten.setRetainSizeWhenHidden(true);
        text->setSizePolicy(halten);
        text->setVisible(!platzhalter);
    }
    update();
}

void TerminZeile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(RivurFarbe::gold.mit(0.8));
    p.drawRoundedRect(QRectF(0, 8 + 4, 4, 36), 2, 2);
    if (!m_platzhalter) return;
    p.setBrush(RivurFarbe::textBlass.mit(0.3));
    for (auto* text : findChildren<Beschriftung*>()) {
        const QRect g = text->geometry();
        // A text of 80 in a label of 200 gives a shape 80 wide, a text of 300 one of 200. A label
        // 20 high gives a shape 14 high, centred on the line.
        const qreal breite = std::min<qreal>(g.width(), text->fontMetrics().horizontalAdvance(text->text()));
        const qreal hoch = g.height() * 0.7;
        p.drawRoundedRect(QRectF(g.left(), g.center().y() - hoch / 2, breite, hoch), 4, 4);
    }
}

void TerminZeile::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The colours are looked up while painting, so a change of appearance needs only a repaint.
    if (Darstellung::istWechsel(e)) update();
}
