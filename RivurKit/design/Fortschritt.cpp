/*
 * Paints a progress bar from one shared geometry. textBreite() reserves room for the text, spur()
 * gives the track what is left, and gefuellt() takes the share of the track that matches the
 * value. A text width of 0 means that no text is drawn.
 */
#include "design/Fortschritt.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QEvent>
#include <QPainter>

Fortschrittsbalken::Fortschrittsbalken(QWidget* eltern) : QProgressBar(eltern) {
    setTextVisible(false);
    setFont(RivurSchrift::fussnote());
}

int Fortschrittsbalken::textBreite() const {
    // An empty range has no share to show, so the track gets the full width.
    if (!isTextVisible() || maximum() <= minimum()) return 0;
    // As wide as the longest text the bar can show, so that the track does not jump.
    const QFontMetrics fm(font());
    QString laengster = format();
    // With a maximum of 250, "%v/%m" is measured as "250/250", whatever the value is now.
    laengster.replace(QStringLiteral("%p"), QStringLiteral("100"))
        .replace(QStringLiteral("%v"), QString::number(maximum()))
        .replace(QStringLiteral("%m"), QString::number(maximum()));
    return fm.horizontalAdvance(laengster) + int(Abstand::xs);
}

QSize Fortschrittsbalken::sizeHint() const {
    return {160, std::max(int(staerke), isTextVisible() ? QFontMetrics(font()).height() : 0)};
}

QSize Fortschrittsbalken::minimumSizeHint() const { return {40 + textBreite(), int(staerke)}; }

QRectF Fortschrittsbalken::spur() const {
    // Centred when the widget is taller: at height 20 the track starts at 7. The width stops at 0
    // if the text needs more than there is.
    const qreal h = std::min<qreal>(staerke, height());
    return {0, (height() - h) / 2, std::max<qreal>(0, width() - textBreite()), h};
}

QRectF Fortschrittsbalken::gefuellt() const {
    const QRectF s = spur();
    if (maximum() <= minimum()) return {s.topLeft(), QSizeF(0, s.height())};
    // The clamp matters after a reset, when QProgressBar's value lies below its minimum.
    const double anteil = std::clamp(double(value() - minimum()) / double(maximum() - minimum()), 0.0, 1.0);
    return {s.left(), s.top(), s.width() * anteil, s.height()};
}

void Fortschrittsbalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF s = spur();
    p.setBrush(RivurFarbe::feld.jetzt());
    p.drawPath(kapsel(s));
    const QRectF g = gefuellt();
    if (g.width() > 0) {
        // A small share is drawn at least as wide as it is high, so 1.6 pixels become 6; the clip
        // keeps that inside a very narrow track.
        p.setClipPath(kapsel(s));
        p.setBrush(RivurFarbe::gold.jetzt());
        p.drawPath(kapsel(QRectF(g.left(), g.top(), std::max(g.width(), g.height()), g.height())));
        p.setClipping(false);
    }
    if (const int t = textBreite(); t > 0) {
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.setFont(font());
        p.drawText(QRectF(width() - t, 0, t, height()), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

void Fortschrittsbalken::changeEvent(QEvent* e) {
    QProgressBar::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // Colours are resolved while painting, but the font is stored in the widget and has to be
        // set again.
        setFont(RivurSchrift::fussnote());
        update();
    }
}
