/*
 * Paints a price scale from data fixed at construction and works out the height it needs. The
 * scale turns amounts into percentages, and painting turns those into pixels of the current width.
 * Markers split into comparables, drawn as ticks on the track, and all others, drawn as glyphs in
 * a row below it. The first show starts the animated values, which painting reads from the clock.
 * Height calculation and painting repeat the same offsets and wrapping rule, so they have to
 * change together.
 */
#include "bereiche/bewertung/BewertungSpannenbalken.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The compact form's marks reach 4 points above its track: the widget starts that far above.
constexpr int kompaktOben = 4;
// Height added for the row of glyphs under the track, and left out when there are no named
// markers.
constexpr int benannteHoehe = 14;

QFont etikett() { return RivurSchrift::etikett(); }

QColor mitDeckkraft(const Farbe& farbe, double deckkraft) {
    QColor c = farbe.jetzt();
    c.setAlphaF(float(c.alphaF() * deckkraft));
    return c;
}

// Leaves its pen and brush set on the painter, so a caller that draws on must save the state or
// set them again.
void ankerKreis(QPainter& p, const QPointF& mitte) {
    p.setPen(QPen(RivurFarbe::textLeise.jetzt(), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mitte, 4, 4);
}

// The 7 unit square turned by 45 degrees measures about 9.9 from tip to tip, so it fits the 10
// unit box the other glyphs use.
void raute(QPainter& p, const QPointF& mitte) {
    p.save();
    p.translate(mitte);
    p.rotate(45);
    p.fillRect(QRectF(-3.5, -3.5, 7, 7), RivurFarbe::textLeise.jetzt());
    p.restore();
}

}  // namespace

BewertungSpannenbalken::BewertungSpannenbalken(Bewertungsskala skala, QList<Marker> marker, BewertungFormat format,
                                               bool primaer, double preis, Uhr& uhr, BewertungTexte x, QWidget* eltern)
    : QWidget(eltern),
      m_skala(std::move(skala)),
      m_marker(std::move(marker)),
      m_format(std::move(format)),
      m_primaer(primaer),
      m_preis(preis),
      m_uhr(&uhr),
      m_x(std::move(x)) {
    setObjectName(QStringLiteral("spannenbalken"));
    // One animated value per named marker, in the order of benannteMarker. The marker list does
    // not change after construction, so the indexes stay matched.
    for (qsizetype i = 0; i < benannteMarker().size(); ++i) m_benannt.append(AnimWert(0));
    // The callback reports whether anything still moves. An animated value added to the widget has
    // to be asked here too.
    m_takt = new Takt(this, [this] {
        bool laeuft = m_marke.laeuft(*m_uhr) || m_text.laeuft(*m_uhr);
        for (const AnimWert& z : m_zonen) laeuft = laeuft || z.laeuft(*m_uhr);
        for (const AnimWert& b : m_benannt) laeuft = laeuft || b.laeuft(*m_uhr);
        return laeuft;
    });
    // The legend wraps on narrow bars, so the height depends on the width and the layout has to
    // ask for it.
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Fixed);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    setAccessibleName(zusammenfassung());
}

// Every kind except comparable counts as named, so an unknown kind also gets a place in the row.
QList<BewertungSpannenbalken::Marker> BewertungSpannenbalken::benannteMarker() const {
    QList<Marker> liste;
    for (const Marker& m : m_marker)
        if (m.art != QStringLiteral("comparable")) liste.append(m);
    return liste;
}

// Comparables beyond either end of the scale are dropped, so the ticks, the legend entry and the
// spoken count all speak of the same set.
QList<Bewertungsskala::Rivur> BewertungSpannenbalken::vergleicheImBereich() const {
    QList<Bewertungsskala::Rivur> liste;
    for (const Marker& m : m_marker) {
        if (m.art != QStringLiteral("comparable")) continue;
        const auto p = m_skala.position(m.wert);
        if (!p.outside) liste.append(p);
    }
    return liste;
}

// Spreads the positions so that neighbouring glyphs keep their distance. The result is for placing
// them; whether a price lies off the scale is asked separately from its real value.
QList<double> BewertungSpannenbalken::benanntePositionen() const {
    QList<double> pct;
    for (const Marker& m : benannteMarker()) pct.append(m_skala.position(m.wert).pct);
    return Bewertungsskala::markerVerteilen(pct, Bewertungsskala::markerAbstand);
}

QString BewertungSpannenbalken::beschriftung() const {
    return m_x.text(u"rangeBar.recommendationLabel") + QStringLiteral(" · ") +
           m_x.text(QStringLiteral("rangeBar.zoneLabels.") + m_skala.recommendedZone);
}

// Centres the caption on its marker except near the ends, where it sits flush with the bar. On a
// bar of 320 with a text of 100, position 50 gives 110, position 90 gives 220 and position 5 gives
// 0.
double BewertungSpannenbalken::beschriftungLinks(double pct, double breite, double textBreite) {
    if (pct > 88) return breite - textBreite;
    if (pct < 12) return 0;
    return breite * pct / 100 - textBreite / 2;
}

QString BewertungSpannenbalken::zusammenfassung() const {
    const double min = m_skala.zones.isEmpty() ? 0 : m_skala.zones.first().from;
    const double max = m_skala.zones.isEmpty() ? 0 : m_skala.zones.last().to;
    QStringList teile;
    teile << m_x.text(
        u"rangeBar.srSummary",
        {{QStringLiteral("min"), m_format.betrag(min)},
         {QStringLiteral("max"), m_format.betrag(max)},
         {QStringLiteral("value"), m_format.betrag(m_preis)},
         {QStringLiteral("zone"), m_x.text(QStringLiteral("rangeBar.zoneLabels.") + m_skala.recommendedZone)}});
    // Returns a pointer into m_marker, or null when the kind is absent; with several of one kind
    // the first is spoken.
    auto erster = [&](const QString& art) -> const Marker* {
        for (const Marker& m : m_marker)
            if (m.art == art) return &m;
        return nullptr;
    };
    if (const Marker* a = erster(QStringLiteral("anchor")))
        teile << m_x.text(u"rangeBar.srAnchor", {{QStringLiteral("value"), m_format.betrag(a->wert)}});
    if (const Marker* l = erster(QStringLiteral("listed"))) {
        // Deviation of the listed price from the recommended one: 420000 against 400000 gives 5
        // percent. A price that is zero, negative or not finite would spoil the division, so the
        // result is then 0.
        const double d =
            std::isfinite(m_preis) && m_preis > 0 && std::isfinite(l->wert) ? (l->wert - m_preis) / m_preis * 100 : 0;
        teile << m_x.text(u"rangeBar.srListed", {{QStringLiteral("delta"), m_format.prozent(d)}});
    }
    const auto vergleiche = vergleicheImBereich();
    if (!vergleiche.isEmpty())
        teile << m_x.text(u"rangeBar.srComparables", {{QStringLiteral("count"), QString::number(vergleiche.size())}});
    return teile.join(u' ');
}

QList<BewertungSpannenbalken::Eintrag> BewertungSpannenbalken::legende() const {
    QList<Eintrag> e;
    auto hat = [&](const QString& art) {
        return std::any_of(m_marker.cbegin(), m_marker.cend(), [&](const Marker& m) { return m.art == art; });
    };
    if (hat(QStringLiteral("anchor"))) e.append({0, m_x.text(u"rangeBar.anchorMarkerLabel")});
    if (hat(QStringLiteral("listed"))) e.append({1, m_x.text(u"rangeBar.listedMarkerLabel")});
    if (!vergleicheImBereich().isEmpty()) e.append({2, m_x.text(u"rangeBar.comparableMarkerLabel")});
    return e;
}

// The large form needs 40 and the compact one 16, each plus 14 for named markers. In the large
// form the glyph row is centred at 46 and ends at 51, inside the 54.
int BewertungSpannenbalken::balkenHoehe() const {
    const int benannt = benannteMarker().isEmpty() ? 0 : benannteHoehe;
    return (m_primaer ? 40 : 12 + kompaktOben) + benannt;
}

// Plays through the wrapping without drawing. At width 200, entries of 100 and 80 share a row,
// since 112 + 80 is 192, and a third of 60 starts a second row. An entry wider than the bar stays
// alone on its row, because a break needs x above 0.
int BewertungSpannenbalken::legendenHoehe(int breite) const {
    const auto e = legende();
    if (e.isEmpty()) return 0;
    const QFontMetrics fm(etikett());
    int zeilen = 1;
    double x = 0;
    for (const Eintrag& eintrag : e) {
        const double w = 16 + fm.horizontalAdvance(eintrag.text);
        if (x > 0 && x + w > breite) {
            ++zeilen;
            x = 0;
        }
        x += w + 12;
    }
    const int zeile = std::max(10, fm.height());
    return zeilen * zeile + (zeilen - 1) * 12;
}

int BewertungSpannenbalken::heightForWidth(int breite) const {
    int h = balkenHoehe();
    if (m_primaer) {
        h += 8 + QFontMetrics(etikett()).height();
        const int l = legendenHoehe(breite);
        if (l > 0) h += 4 + l;
    }
    return h;
}

QSize BewertungSpannenbalken::sizeHint() const { return {320, heightForWidth(320)}; }
QSize BewertungSpannenbalken::minimumSizeHint() const { return {120, heightForWidth(120)}; }

// The heights come from font metrics, so the layout is told to ask for them again.
void BewertungSpannenbalken::changeEvent(QEvent* e) {
    if (Darstellung::istWechsel(e)) updateGeometry();
    QWidget::changeEvent(e);
}

void BewertungSpannenbalken::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    erscheinen();
}

// Showing the widget again must not replay the entrance, so m_da lets one call through. Under
// reduced motion all values jump to their end and m_takt is not started.
void BewertungSpannenbalken::erscheinen() {
    if (m_da) return;
    m_da = true;
    if (Bewegung::reduziert()) {
        for (AnimWert& z : m_zonen) z.setzen(1);
        m_marke.setzen(1);
        m_text.setzen(1);
        for (AnimWert& b : m_benannt) b.setzen(1);
        update();
        return;
    }
    // The last argument staggers the parts: 0, 0.06 and 0.12 for the zones, 0.15 for the gold
    // marker, 0.5 for the caption, then 0.55, 0.6 and so on for the glyphs.
    for (int i = 0; i < 3; ++i) m_zonen[i].animieren(1, Feder{0.55, 1.0}, *m_uhr, 0.06 * i);
    m_marke.animieren(1, Feder{0.6, 1.0}, *m_uhr, 0.15);
    m_text.animieren(1, Feder{0.4, 1.0}, *m_uhr, 0.5);
    for (qsizetype i = 0; i < m_benannt.size(); ++i)
        m_benannt[i].animieren(1, Feder{0.3, 0.7}, *m_uhr, 0.55 + 0.05 * double(i));
    m_takt->anstossen();
}

void BewertungSpannenbalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width();
    auto x = [W](double pct) { return W * pct / 100; };
    const double g = m_primaer ? 24 : kompaktOben;
    const double h = m_primaer ? 10 : 6;
    const Uhr& uhr = *m_uhr;

    // Caption.
    if (m_primaer) {
        // Clamped because the value also serves as opacity. The caption fades in while rising from
        // 6 units below its place.
        const double v = std::clamp(m_text.wert(uhr), 0.0, 1.0);
        const QString t = beschriftung();
        const QFontMetricsF fm(etikett());
        const double links = beschriftungLinks(m_skala.recommendedPct, W, fm.horizontalAdvance(t));
        p.save();
        p.setOpacity(v);
        p.setFont(etikett());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRectF(links, (1 - v) * 6, fm.horizontalAdvance(t) + 1, 18), Qt::AlignVCenter | Qt::AlignLeft, t);
        p.restore();
    }

    // Track with its zones.
    QPainterPath kapsel;
    kapsel.addRoundedRect(QRectF(0, g, W, h), h / 2, h / 2);
    p.fillPath(kapsel, RivurFarbe::flaeche.jetzt());
    p.save();
    // The zones are plain rectangles; the clip gives the outer ones the capsule's round ends.
    p.setClipPath(kapsel);
    // Stops at three because m_zonen holds three animated values.
    for (int i = 0; i < m_skala.zones.size() && i < 3; ++i) {
        const auto& z = m_skala.zones[i];
        QColor farbe = z.key == QStringLiteral("value")       ? mitDeckkraft(RivurFarbe::erfolg, 0.28)
                       : z.key == QStringLiteral("ambitious") ? mitDeckkraft(RivurFarbe::warnung, 0.32)
                                                              : mitDeckkraft(RivurFarbe::text, 0.14);
        // Each zone grows rightwards from its own start: 40 percent of a 320 bar is 64 wide at 0.5
        // and 128 at 1. The lower bound keeps the width from turning negative.
        const double breite = std::max(0.0, x(z.widthPct) * std::clamp(m_zonen[i].wert(uhr), 0.0, 1.5));
        p.fillRect(QRectF(x(z.startPct), g, breite, h), farbe);
    }
    p.restore();

    // Band ticks.
    for (const double pct : {m_skala.bandStartPct, m_skala.bandEndPct})
        p.fillRect(QRectF(x(pct) - 0.5, g - 2, 1, h + 4), RivurFarbe::textBlass.jetzt());

    // Recommended marker.
    {
        const double v = m_marke.wert(uhr);
        // The marker slides from the middle of the band to its place. With a band from 40 to 60
        // and a recommendation at 70 it starts at 50, passes 60 halfway and ends at 70.
        const double mitte = (m_skala.bandStartPct + m_skala.bandEndPct) / 2;
        const double pct = mitte + (m_skala.recommendedPct - mitte) * v;
        const double hoehe = m_primaer ? 22 : 14;
        // Keeps the 3 unit wide marker whole at both ends. The inner max matters on a very narrow
        // widget, since std::clamp needs an upper bound that is not below the lower one.
        const QRectF r(std::clamp(x(pct), 1.5, std::max(1.5, W - 1.5)) - 1.5, g - (m_primaer ? 6 : 4), 3, hoehe);
        p.save();
        p.setOpacity(std::clamp(v, 0.0, 1.0));
        QPainterPath form;
        form.addRoundedRect(r, 1.5, 1.5);
        p.fillPath(form, RivurFarbe::gold.jetzt());
        p.strokePath(form, QPen(RivurFarbe::karte.jetzt(), 1));
        p.restore();
    }

    // Comparable ticks.
    for (const auto& v : vergleicheImBereich())
        p.fillRect(QRectF(x(v.pct) - 0.75, m_primaer ? 21 : g - 3, 1.5, m_primaer ? 16 : 12),
                   mitDeckkraft(RivurFarbe::textBlass, 0.8));

    // Named markers.
    const auto benannt = benannteMarker();
    const auto positionen = benanntePositionen();
    const double reihe = g + h + 6;
    for (qsizetype i = 0; i < benannt.size(); ++i) {
        const double v = i < m_benannt.size() ? m_benannt[i].wert(uhr) : 1;
        // Kept whole inside the bar: a glyph at either end would otherwise lose its outer half.
        const QPointF mitte(std::clamp(x(positionen.value(i)), 6.0, std::max(6.0, W - 6)), reihe + 6);
        p.save();
        p.setOpacity(std::clamp(v, 0.0, 1.0));
        // Moving to the centre, scaling and moving back makes the glyph grow in place, from 0.6 to
        // full size; scaling alone would shift it towards the painter's origin.
        p.translate(mitte);
        p.scale(0.6 + 0.4 * v, 0.6 + 0.4 * v);
        p.translate(-mitte);
        // Asks the real price again, not the spread position: a price off the scale gets a chevron
        // pointing to its side instead of its own glyph.
        const auto ort = m_skala.position(benannt[i].wert);
        if (ort.outside) {
            Symbole::malen(p, QRectF(mitte.x() - 5, mitte.y() - 5, 10, 10),
                           *ort.outside == QStringLiteral("below") ? QStringLiteral("chevron.left")
                                                                   : QStringLiteral("chevron.right"),
                           RivurFarbe::textLeise.jetzt());
        } else if (benannt[i].art == QStringLiteral("anchor")) {
            ankerKreis(p, mitte);
        } else {
            raute(p, mitte);
        }
        p.restore();
    }

    if (!m_primaer) return;
    // Amounts and legend.
    const QFontMetrics fm(etikett());
    // From here on the steps of 8 and 4 and the row heights mirror heightForWidth; a change in one
    // place would cut off the legend or leave a gap.
    double y = balkenHoehe() + 8;
    p.setFont(etikett());
    p.setPen(RivurFarbe::textBlass.jetzt());
    const double min = m_skala.zones.isEmpty() ? 0 : m_skala.zones.first().from;
    const double max = m_skala.zones.isEmpty() ? 0 : m_skala.zones.last().to;
    p.drawText(QRectF(0, y, W, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, m_format.betrag(min));
    p.drawText(QRectF(0, y, W, fm.height()), Qt::AlignRight | Qt::AlignVCenter, m_format.betrag(max));
    y += fm.height() + 4;
    const int zeile = std::max(10, fm.height());
    double lx = 0;
    for (const Eintrag& e : legende()) {
        const double w = 16 + fm.horizontalAdvance(e.text);
        // The same break rule as in legendenHoehe, so that the rows drawn match the rows counted.
        if (lx > 0 && lx + w > W) {
            lx = 0;
            y += zeile + 12;
        }
        const QPointF mitte(lx + 5, y + zeile / 2.0);
        if (e.art == 0)
            ankerKreis(p, mitte);
        else if (e.art == 1)
            raute(p, mitte);
        else
            p.fillRect(QRectF(mitte.x() - 0.75, mitte.y() - 5, 1.5, 10), RivurFarbe::textBlass.jetzt());
        // Set after the glyph, because ankerKreis changes the painter's pen.
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(QRectF(lx + 16, y, w, zeile), Qt::AlignLeft | Qt::AlignVCenter, e.text);
        lx += w + 12;
    }
}
