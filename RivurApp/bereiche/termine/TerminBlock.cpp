#include "bereiche/termine/TerminBlock.h"

#include "kern/Zeigbar.h"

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
    if (ende->toTimeZone(zone).date() == beginn.toTimeZone(zone).date())
        return start + QChar(0x2013) + DatumText::uhrzeit(*ende, zone);
    // Over midnight the two times alone would read as if the block ended before it began.
    const auto tag = [&zone](const QDateTime& t) {
        return DatumText::deutsch(t, zone, u"dMMM") + QStringLiteral(", ") + DatumText::uhrzeit(t, zone);
    };
    return tag(beginn) + QStringLiteral(" – ") + tag(*ende);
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

// The title in at most `zeilen` lines of `breite`, the last one elided, wrapped between words
// only: a word wider than the line stays whole on it and ends with "…" at the block's edge, as a
// wrapped label's does, also in a narrow block beside others.
QStringList titelUmbrechen(const QString& text, const QFont& schrift, double breite, int zeilen) {
    const QFontMetricsF fm(schrift);
    if (zeilen <= 1 || fm.horizontalAdvance(text) <= breite) return {fm.elidedText(text, Qt::ElideRight, breite)};
    QTextLayout layout(text, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList ergebnis;
    layout.beginLayout();
    int anfang = 0;
    while (ergebnis.size() < zeilen - 1) {
        QTextLine zeile = layout.createLine();
        if (!zeile.isValid()) break;
        zeile.setLineWidth(breite);
        const int n = zeile.textLength();
        if (n <= 0 || anfang + n >= text.size()) break;
        ergebnis.append(fm.elidedText(text.mid(anfang, n).trimmed(), Qt::ElideRight, breite));
        anfang += n;
    }
    layout.endLayout();
    ergebnis.append(fm.elidedText(text.mid(anfang).trimmed(), Qt::ElideRight, breite));
    return ergebnis;
}

}  // namespace

TerminBlock::Malstil TerminBlock::Malstil::jetzt() {
    Malstil m;
    m.titel = RivurSchrift::stil(Textstil::beschriftung, QFont::Medium);
    m.zeit = RivurSchrift::stil(Textstil::beschriftung2);
    const QFontMetricsF tm(m.titel), zm(m.zeit);
    m.titelHoehe = tm.height();
    m.titelOben = tm.ascent();
    m.durchHoehe = tm.strikeOutPos();
    m.durchDicke = std::max(1.0, tm.lineWidth());
    m.zeitOben = zm.ascent();
    return m;
}

TerminBlock::Texte TerminBlock::texte(double breite, const Malstil& stil) const {
    Texte t;
    t.breite = breite;
    // Narrower than its time (blocks side by side), the block gives the time's lines to the title:
    // the title first, the time where it fits whole.
    const QFontMetricsF fm(stil.zeit);
    const QString ganz = zeitText();
    const bool zeitPasst = fm.horizontalAdvance(ganz.section(QStringLiteral(" – "), 0, 0)) <= breite;
    const int hoehenZeilen = int((hoehe - 2 * polsterVertikal()) / std::max(1.0, stil.titelHoehe));
    t.titel = titelUmbrechen(Text::zeigbar(termin.titel), stil.titel, breite,
                             zeitPasst ? titelZeilen() : std::max(titelZeilen(), hoehenZeilen));
    if (zeitZeile() && zeitPasst) {
        const QString strich = QStringLiteral(" – ");
        const qsizetype teil = ganz.indexOf(strich);
        if (teil > 0 && fm.horizontalAdvance(ganz) > breite) {
            // "5. März, 16:00 –" over "7. März, 12:00": both days stay readable in a narrow column.
            t.zeit = fm.elidedText(ganz.left(teil) + QStringLiteral(" –"), Qt::ElideRight, breite);
            t.zeitEnde = fm.elidedText(ganz.mid(teil + strich.size()), Qt::ElideRight, breite);
        } else {
            t.zeit = fm.elidedText(ganz, Qt::ElideRight, breite);
        }
    }
    auto gesetzt = [](const QString& text, const QFont& schrift) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.prepare(QTransform(), schrift);
        return st;
    };
    // Prepared without the strike-out: a prepared text draws it in the wrong place (off the block,
    // beside it). `malen` draws it.
    for (const QString& zeile : t.titel) t.titelGesetzt.append(gesetzt(zeile, stil.titel));
    if (!t.zeit.isEmpty()) t.zeitGesetzt = gesetzt(t.zeit, stil.zeit);
    if (!t.zeitEnde.isEmpty()) t.zeitEndeGesetzt = gesetzt(t.zeitEnde, stil.zeit);
    return t;
}

void TerminBlock::malen(QPainter& maler, const QRectF& rechteck) const {
    const Malstil stil = Malstil::jetzt();
    malen(maler, rechteck, stil, texte(textBreite(rechteck.width()), stil));
}

void TerminBlock::malen(QPainter& maler, const QRectF& rechteck, const Malstil& stil, const Texte& texte) const {
    const QTransform vorher = maler.transform();
    if (aktiv) {
        const QPointF mitte = rechteck.center();
        maler.translate(mitte);
        maler.scale(skala(), skala());
        maler.translate(-mitte);
    }
    const Farben f = farben();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(rahmen().jetzt(), 1));
    maler.setBrush(f.fuellung.jetzt());
    maler.drawRoundedRect(rechteck.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    const double oben = rechteck.top() + polsterVertikal();
    const double unten = rechteck.bottom() - polsterVertikal();
    maler.fillRect(QRectF(rechteck.left() + 3, oben, 3, std::max(0.0, unten - oben)), f.balken.jetzt());

    // The lines are elided to the width and only drawn while they fit the height.
    const double x = rechteck.left() + 14;
    maler.setFont(stil.titel);
    maler.setPen(f.titel.jetzt());
    double y = oben;
    // A cancelled appointment's title struck through, in the title's colour.
    for (const QStaticText& zeile : texte.titelGesetzt) {
        if (y > oben && y + stil.titelHoehe > unten + 1) break;
        maler.drawStaticText(QPointF(x, y), zeile);
        if (f.durchgestrichen) {
            const double hoehe = y + stil.titelOben - stil.durchHoehe;
            maler.fillRect(QRectF(x, hoehe - stil.durchDicke / 2, zeile.size().width(), stil.durchDicke),
                           f.titel.jetzt());
        }
        y += stil.titelHoehe;
    }
    if (!texte.zeit.isEmpty() && y + 1 + stil.zeitOben <= unten + 1) {
        maler.setFont(stil.zeit);
        maler.setPen(f.zeit.jetzt());
        maler.drawStaticText(QPointF(x, y + 1), texte.zeitGesetzt);
        const double zeile = QFontMetricsF(stil.zeit).height();
        if (!texte.zeitEnde.isEmpty() && y + 1 + zeile + stil.zeitOben <= unten + 1)
            maler.drawStaticText(QPointF(x, y + 1 + zeile), texte.zeitEndeGesetzt);
    }
    maler.setTransform(vorher);
}
