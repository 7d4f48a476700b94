/*
 * Draws a capsule button in one of two forms, chosen by whether the valuation carries a summary:
 * two lines of text, or a single label. The size hints, gezeigt and paintEvent measure with the
 * same fonts, paddings and gaps, so a change to one of these has to be carried through all of
 * them. gezeigt decides what fits at the current width, and paintEvent draws its result for the
 * summary form. The valuation is set at construction and stays as it is.
 */
#include "bereiche/bewertung/BewertungPille.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Kurzinfo.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The text starts at 12 + 14 + 8 = 34 with a summary and at 12 + 14 + 6 = 32 without one.
constexpr int innenX = 12, innenY = 8, symbol = 14, luecke = 8, knopfLuecke = 6;
const QString trenner = QStringLiteral("·");

// The three fonts are fetched on each call, so none is held here that a change of appearance could
// leave stale.
QFont zeilenSchrift() { return RivurSchrift::etikett(); }
QFont zweiteSchrift() { return RivurSchrift::stil(Textstil::beschriftung, QFont::Normal); }
QFont knopfSchrift() { return RivurSchrift::stil(Textstil::fussnote, QFont::Medium); }

// Where the text starts: after the symbol and the gap of the pill's form (with or without a
// summary).
int textAb(bool zusammenfassung) { return innenX + symbol + (zusammenfassung ? luecke : knopfLuecke); }

// The room from `ab` to the right padding of a pill `breite` wide.
int raum(int breite, qreal ab) { return std::max(0, int(breite - ab - innenX)); }

}  // namespace

// The body reads m_bewertung and m_x because the parameters have been moved from.
BewertungPille::BewertungPille(BewertungAmObjekt bewertung, BewertungTexte x, QWidget* eltern)
    : QAbstractButton(eltern), m_bewertung(std::move(bewertung)), m_x(std::move(x)) {
    setObjectName(QStringLiteral("bewertungPille"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Maximum lets a layout make the pill narrower than its hint, down to minimumSizeHint, but not
    // wider; the height is fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (m_bewertung.pille) {
        // Carries the full texts, so assistive technology still gets what gezeigt cuts or leaves
        // out in a narrow column.
        QString name = ersteZeile() + QStringLiteral(", ") + m_bewertung.pille->datum;
        if (m_bewertung.pille->abweichung) name += QStringLiteral(", ") + abweichungText();
        setAccessibleName(name);
    } else {
        setText(m_x.text(u"priceButtonLabel"));
        setAccessibleName(text());
    }
    setAccessibleDescription(QStringLiteral("Öffnet die Schnellbewertung"));
    Kurzinfo::setzen(*this, QStringLiteral("Öffnet die Schnellbewertung"));
}

QString BewertungPille::ersteZeile() const {
    if (!m_bewertung.pille) return {};
    return m_x.text(u"valuationPillLabel") + QStringLiteral(": ") + m_bewertung.pille->spanne;
}

QString BewertungPille::abweichungText() const {
    if (!m_bewertung.pille || !m_bewertung.pille->abweichung) return {};
    const auto& a = *m_bewertung.pille->abweichung;
    // The direction lies in the choice of text; the number is filled in as its percent.
    return m_x.text(a.istUeber() ? u"valuationDeviationAbove" : u"valuationDeviationBelow",
                    {{QStringLiteral("percent"), QString::number(a.prozent)}});
}

// Wide enough that neither line is cut. If the first line measures 150 and the second 120, the
// width is 34 + 12 + 150 + 2 = 198. With line heights of 17 and 15 the height is 17 + 1 + 15 + 16
// = 49; shorter content is raised to 44.
QSize BewertungPille::sizeHint() const {
    if (m_bewertung.pille) {
        const QFontMetrics eins(zeilenSchrift()), zwei(zweiteSchrift());
        int zweite = zwei.horizontalAdvance(m_bewertung.pille->datum);
        // The 8 is the gap of 4 on either side of the separator, as gezeigt and paintEvent place
        // it.
        if (m_bewertung.pille->abweichung)
            zweite += 8 + zwei.horizontalAdvance(trenner) + zwei.horizontalAdvance(abweichungText());
        const int breite = std::max(eins.horizontalAdvance(ersteZeile()), zweite);
        const int hoehe = eins.height() + 1 + zwei.height() + 2 * innenY;
        return {textAb(true) + innenX + breite + 2, std::max(44, hoehe)};
    }
    const QFontMetrics fm(knopfSchrift());
    return {textAb(false) + innenX + fm.horizontalAdvance(text()) + 2, std::max(44, fm.height() + 2 * innenY)};
}

// Only the width gives way; the height is that of sizeHint. The smaller of the two widths is taken
// so that the minimum never exceeds the hint, as it would for a label narrower than the ellipsis.
QSize BewertungPille::minimumSizeHint() const {
    const bool zusammenfassung = m_bewertung.pille.has_value();
    const QFontMetrics fm(zusammenfassung ? zeilenSchrift() : knopfSchrift());
    const int text = fm.horizontalAdvance(QStringLiteral("…"));
    return {std::min(textAb(zusammenfassung) + innenX + text + 2, sizeHint().width()), sizeHint().height()};
}

void BewertungPille::changeEvent(QEvent* e) {
    // The fonts may have new measures, so the layout has to ask for the size hints again.
    if (Darstellung::istWechsel(e)) updateGeometry();
    QAbstractButton::changeEvent(e);
}

void BewertungPille::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown()) p.setOpacity(0.7);
    // The inset of half a point keeps the one-point outline inside the widget instead of clipping
    // its outer half.
    const QRectF kapsel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pfad;
    pfad.addRoundedRect(kapsel, kapsel.height() / 2, kapsel.height() / 2);
    const auto& pille = m_bewertung.pille;
    const bool abweichung = pille && pille->abweichung;
    if (pille) p.fillPath(pfad, RivurFarbe::flaeche.jetzt());
    QColor rand = RivurFarbe::linie.jetzt();
    // A deviation in either direction tints the outline; the summary form without one keeps the
    // plain line colour.
    if (abweichung) {
        rand = RivurFarbe::warnung.jetzt();
        rand.setAlphaF(0.45f);
    }
    p.strokePath(pfad, QPen(rand, 1));
    // Drawn over the normal outline, so the focus stays visible with a deviation too.
    if (hasFocus()) p.strokePath(pfad, QPen(RivurFarbe::gold.jetzt(), 1.5));

    const QColor leise = RivurFarbe::textLeise.jetzt();
    const QRectF symbolRechteck(innenX, (height() - symbol) / 2.0, symbol, symbol);
    const qreal x = textAb(pille.has_value());
    if (!pille) {
        Symbole::malen(p, symbolRechteck, QStringLiteral("chart.line.uptrend.xyaxis"), RivurFarbe::text.jetzt());
        p.setFont(knopfSchrift());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRectF(x, 0, raum(width(), x), height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(knopfSchrift()).elidedText(text(), Qt::ElideRight, raum(width(), x)));
        return;
    }
    Symbole::malen(p, symbolRechteck, QStringLiteral("chart.line.uptrend.xyaxis"), leise);
    const QFontMetrics eins(zeilenSchrift()), zwei(zweiteSchrift());
    const qreal gesamt = eins.height() + 1 + zwei.height();
    // Centres the two lines as one block: at height 49 with a block of 33 they start at 8.
    qreal y = (height() - gesamt) / 2.0;
    const Zeilen z = gezeigt();
    p.setFont(zeilenSchrift());
    p.setPen(RivurFarbe::text.jetzt());
    p.drawText(QRectF(x, y, raum(width(), x), eins.height()), Qt::AlignLeft | Qt::AlignVCenter, z.erste);
    y += eins.height() + 1;
    p.setFont(zweiteSchrift());
    p.setPen(leise);
    p.drawText(QRectF(x, y, raum(width(), x), zwei.height()), Qt::AlignLeft | Qt::AlignVCenter, z.datum);
    if (z.mitAbweichung) {
        // The full date's width is right here because gezeigt allows a deviation only after an
        // uncut date. The gaps must match those in its `ab`, or the text would be cut for a
        // different room than it is drawn in.
        qreal x2 = x + zwei.horizontalAdvance(pille->datum) + 4;
        p.drawText(QRectF(x2, y, zwei.horizontalAdvance(trenner), zwei.height()), Qt::AlignVCenter, trenner);
        x2 += zwei.horizontalAdvance(trenner) + 4;
        p.setPen(RivurFarbe::warnung.jetzt());
        p.drawText(QRectF(x2, y, raum(width(), x2), zwei.height()), Qt::AlignLeft | Qt::AlignVCenter, z.abweichung);
    }
}

// At width 200 the lines have 200 - 34 - 12 = 154 points. With a date of 70 and a separator of 4,
// the deviation starts at 34 + 70 + 4 + 4 + 4 = 116 and has 200 - 116 - 12 = 72 left, so a text of
// 90 is cut. At width 130 just 2 points are left, and separator and deviation are dropped
// together.
BewertungPille::Zeilen BewertungPille::gezeigt() const {
    if (!m_bewertung.pille) return {};
    const QFontMetrics eins(zeilenSchrift()), zwei(zweiteSchrift());
    // Each text within the room left to the right padding.
    const qreal x = textAb(true);
    Zeilen z;
    z.erste = eins.elidedText(ersteZeile(), Qt::ElideRight, raum(width(), x));
    z.datum = zwei.elidedText(m_bewertung.pille->datum, Qt::ElideRight, raum(width(), x));
    // A cut date already fills the line, so nothing may follow it.
    if (!m_bewertung.pille->abweichung || z.datum != m_bewertung.pille->datum) return z;
    const qreal ab = x + zwei.horizontalAdvance(z.datum) + 4 + zwei.horizontalAdvance(trenner) + 4;
    const QString ganz = abweichungText();
    const QString rest = zwei.elidedText(ganz, Qt::ElideRight, raum(width(), ab));
    // An empty deviation text (no catalog) still shows its separator.
    z.mitAbweichung = ganz.isEmpty() || (!rest.isEmpty() && rest != QStringLiteral("…"));
    if (z.mitAbweichung) z.abweichung = rest;
    return z;
}
