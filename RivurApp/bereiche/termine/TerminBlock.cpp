#include "bereiche/termine/TerminBlock.h"

#include "design/Schrift.h"
#include "kern/DatumText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

QString TerminBlock::zeitText() const {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime beginn = vorschau ? vorschau->first : termin.beginn;
    const std::optional<QDateTime> ende = vorschau ? std::optional(vorschau->second) : termin.ende;
    const QString start = DatumText::uhrzeit(beginn, zone);
    if (!ende) return start;
    return start + QChar(0x2013) + DatumText::uhrzeit(*ende, zone);
}

Farbe TerminBlock::standFarbe(Termin::Stand stand) {
    switch (stand) {
    case Termin::Stand::offen:
    case Termin::Stand::bestaetigt: return RivurFarbe::gold;
    case Termin::Stand::abgesagt: return RivurFarbe::fehler;
    case Termin::Stand::wahrgenommen: return RivurFarbe::neutral;
    }
    return RivurFarbe::gold;
}

TerminBlock::Farben TerminBlock::farben() const {
    switch (termin.stand) {
    case Termin::Stand::offen:
    case Termin::Stand::bestaetigt:
        return {RivurFarbe::gold, RivurFarbe::karte, RivurFarbe::text, RivurFarbe::textLeise, false};
    case Termin::Stand::abgesagt:
        return {RivurFarbe::fehler, RivurFarbe::flaeche, RivurFarbe::textLeise, RivurFarbe::textBlass, true};
    case Termin::Stand::wahrgenommen:
        return {RivurFarbe::neutral, RivurFarbe::flaeche, RivurFarbe::textLeise, RivurFarbe::textBlass, false};
    }
    return {};
}

Farbe TerminBlock::rahmen() const {
    if (!aktiv) return RivurFarbe::linie;
    Farbe f = RivurFarbe::gold;
    f.alphaHell *= 0.6;
    f.alphaDunkel *= 0.6;
    return f;
}

QString TerminBlock::barrierefreiText() const {
    return termin.titel + QStringLiteral(", ") + zeitText() + QStringLiteral(", ") + Termin::standTitel(termin.stand);
}

namespace {

// The title in at most `zeilen` lines of `breite`, the last one elided.
QStringList titelUmbrechen(const QString& text, const QFont& schrift, double breite, int zeilen) {
    const QFontMetricsF fm(schrift);
    if (zeilen <= 1 || fm.horizontalAdvance(text) <= breite) return {fm.elidedText(text, Qt::ElideRight, breite)};
    QTextLayout layout(text, schrift);
    layout.beginLayout();
    QTextLine erste = layout.createLine();
    erste.setLineWidth(breite);
    layout.endLayout();
    const int n = erste.textLength();
    if (n <= 0 || n >= text.size()) return {fm.elidedText(text, Qt::ElideRight, breite)};
    return {text.left(n).trimmed(), fm.elidedText(text.mid(n).trimmed(), Qt::ElideRight, breite)};
}

}  // namespace

void TerminBlock::malen(QPainter& maler, const QRectF& rechteck) const {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    if (aktiv) {
        const QPointF mitte = rechteck.center();
        maler.translate(mitte);
        maler.scale(skala(), skala());
        maler.translate(-mitte);
    }
    const Farben f = farben();
    const QRectF karte = rechteck.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath form = abgerundet(karte, 6);
    maler.fillPath(form, f.fuellung.jetzt());
    maler.setPen(QPen(rahmen().jetzt(), 1));
    maler.setBrush(Qt::NoBrush);
    maler.drawPath(form);

    const double oben = rechteck.top() + polsterVertikal();
    const double unten = rechteck.bottom() - polsterVertikal();
    const QRectF balken(rechteck.left() + 3, oben, 3, std::max(0.0, unten - oben));
    maler.setPen(Qt::NoPen);
    maler.setBrush(f.balken.jetzt());
    maler.drawRoundedRect(balken, 1.5, 1.5);

    const double x = balken.right() + 8;
    const double breite = std::max(0.0, rechteck.right() - 4 - x);
    maler.setClipRect(QRectF(x, oben, breite, std::max(0.0, unten - oben)));
    QFont titelSchrift = RivurSchrift::stil(Textstil::beschriftung, QFont::Medium);
    titelSchrift.setStrikeOut(f.durchgestrichen);
    const QFontMetricsF tm(titelSchrift);
    maler.setFont(titelSchrift);
    maler.setPen(f.titel.jetzt());
    double y = oben;
    for (const QString& zeile : titelUmbrechen(termin.titel, titelSchrift, breite, titelZeilen())) {
        maler.drawText(QPointF(x, y + tm.ascent()), zeile);
        y += tm.height();
    }
    if (zeitZeile()) {
        const QFont zeitSchrift = RivurSchrift::stil(Textstil::beschriftung2);
        const QFontMetricsF zm(zeitSchrift);
        maler.setFont(zeitSchrift);
        maler.setPen(f.zeit.jetzt());
        maler.drawText(QPointF(x, y + 1 + zm.ascent()), zm.elidedText(zeitText(), Qt::ElideRight, breite));
    }
    maler.restore();
}
