/*
 * Paints a caption in the largest of its fonts that fits the width. For several lines the text is
 * cut into pieces, measured in three fonts, broken greedily into lines and joined again; a single
 * line is only measured whole. Both paths end in `satz`, which height calculation and painting
 * share, so the space reserved matches what is drawn. Nothing is cached: each call works from the
 * text, the fonts and the width.
 */
#include "design/Knopftext.h"

#include "design/Knopf.h"
#include "design/Schrift.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace {
// Slack in pixels, so that rounding in summed text widths does not force a break.
constexpr qreal kToleranz = 0.5;
}

// A line count below 1 becomes 1, which `satz` treats as the single-line case.
Knopftext::Knopftext(const QString& text, const QFont& schrift, const QFont& kleiner, int zeilen, QWidget* eltern)
    : QWidget(eltern), m_text(text), m_schrift(schrift), m_kleiner(kleiner), m_zeilen(std::max(1, zeilen)) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QFont Knopftext::schrift(int variante) const {
    if (variante == 0) return m_schrift;
    if (variante == 1) return m_kleiner;
    return RivurSchrift::etikett();
}

// Cuts the text where a line may break. "Ein-/Ausgang links" gives "Ein-/", "Ausgang" (space after
// it) and "links". The space is kept as a flag, not as text, so it can vanish at a line end.
QList<Knopftext::Stueck> Knopftext::zerlegen(const QString& text) {
    // Grapheme clusters of the text.
    QStringList zeichen;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype ende = finder.position();
        zeichen << text.mid(start, ende - start);
        start = ende;
    }
    QList<Stueck> stuecke;
    QString aktuell;
    auto abschliessen = [&](bool leer) {
        stuecke.append({aktuell, leer});
        aktuell.clear();
    };
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
        const QString& z = zeichen[i];
        if (z == QLatin1String(" ")) {
            // After a slash or hyphen the piece is already closed, so the space is noted on that
            // last piece. Leading spaces are dropped and repeated ones collapse into one.
            if (!aktuell.isEmpty())
                abschliessen(true);
            else if (!stuecke.isEmpty())
                stuecke.last().leerDanach = true;
            continue;
        }
        aktuell += z;
        if (z == QLatin1String("/")) {
            abschliessen(false);
        } else if (z == QLatin1String("-")) {
            // A hyphen directly before a slash does not close the piece, which keeps "-/" together
            // on one line.
            const bool letztes = i + 1 == zeichen.size();
            if (letztes || zeichen[i + 1] != QLatin1String("/")) abschliessen(false);
        }
    }
    if (!aktuell.isEmpty()) abschliessen(false);
    return stuecke;
}

// Fills each line as far as it goes. Pieces 40, 30 and 50 with spaces of 5 at width 80: 40 + 5 +
// 30 = 75 fits, 75 + 5 + 50 = 130 does not, giving {0,2} and {2,3}. A piece wider than the line
// still gets a line of its own.
QList<Knopftext::Bereich> Knopftext::umbrechen(const Mass& mass, qreal breite) {
    const int anzahl = int(mass.stuecke.size());
    if (anzahl == 0) return {};
    if (anzahl == 1) return {{0, 1}};
    QList<Bereich> zeilen;
    int start = 0;
    qreal w = mass.stuecke[0];
    for (int k = 1; k < anzahl; ++k) {
        const qreal kandidat = w + (mass.leerDanach[k - 1] ? mass.leer : 0) + mass.stuecke[k];
        if (kandidat <= breite + kToleranz) {
            w = kandidat;
        } else {
            zeilen.append({start, k});
            start = k;
            w = mass.stuecke[k];
        }
    }
    zeilen.append({start, anzahl});
    return zeilen;
}

Knopftext::Wahl Knopftext::waehlen(const QList<Mass>& masse, int zeilen, qreal breite) {
    for (int v = 0; v < masse.size(); ++v) {
        const Mass& m = masse[v];
        const bool zuBreit =
            std::any_of(m.stuecke.begin(), m.stuecke.end(), [&](qreal s) { return s > breite + kToleranz; });
        // `umbrechen` never splits a piece, so one that is too wide rules out the font whatever
        // the line count.
        if (zuBreit) continue;
        auto z = umbrechen(m, breite);
        if (z.size() <= zeilen) return {v, z};
    }
    // If no font fits, the last one is used anyway; its lines may then be too wide or more than
    // `zeilen`.
    const int letzte = int(masse.size()) - 1;
    if (letzte < 0) return {0, {}};
    return {letzte, umbrechen(masse[letzte], breite)};
}

QStringList Knopftext::zeilenTexte(const QList<Stueck>& stuecke, const QList<Bereich>& bereiche) {
    QStringList ergebnis;
    for (const auto& [a, b] : bereiche) {
        QString zeile;
        for (int i = a; i < b; ++i) {
            zeile += stuecke[i].text;
            // No space at the line end, just as `umbrechen` counts a space only between two pieces
            // of the same line.
            if (stuecke[i].leerDanach && i != b - 1) zeile += QLatin1Char(' ');
        }
        ergebnis << zeile;
    }
    return ergebnis;
}

Knopftext::Mass Knopftext::messen(const QList<Stueck>& stuecke, const QFont& schrift) {
    const QFontMetricsF fm(schrift);
    Mass m;
    for (const auto& s : stuecke) {
        m.stuecke << fm.horizontalAdvance(s.text);
        m.leerDanach << s.leerDanach;
    }
    // The space is measured between two letters, as it stands in the text, and never taken as
    // negative.
    m.leer =
        std::max<qreal>(0, fm.horizontalAdvance(QStringLiteral("x x")) - fm.horizontalAdvance(QStringLiteral("xx")));
    return m;
}

std::optional<QList<Knopftext::Mass>> Knopftext::masse(qreal breite) const {
    if (breite <= 0) return std::nullopt;
    const auto stuecke = zerlegen(m_text);
    // The position in this list is the variant number: `waehlen` returns it and `schrift` turns it
    // back into a font, so the order must stay the same.
    return QList<Mass>{messen(stuecke, schrift(0)), messen(stuecke, schrift(1)), messen(stuecke, schrift(2))};
}

int Knopftext::einzeiligeVariante(qreal breite) const {
    if (QFontMetricsF(m_schrift).horizontalAdvance(m_text) <= breite) return 0;
    if (QFontMetricsF(m_kleiner).horizontalAdvance(m_text) <= breite) return 1;
    return 2;
}

Knopftext::Satz Knopftext::satz(qreal breite) const {
    if (m_zeilen == 1) {
        const int v = einzeiligeVariante(breite);
        // Variants 1 and 2 share the smaller font; only variant 2 may shrink further, down to 0.7.
        return {v == 0 ? m_schrift : m_kleiner, {m_text}, v == 2 ? 0.7 : 1.0};
    }
    const auto m = masse(breite);
    if (!m) return {m_schrift, {m_text}, 1.0, true};
    const Wahl w = waehlen(*m, m_zeilen, breite);
    // The ranges index the pieces, so they must be applied to the same decomposition that was
    // measured.
    return {schrift(w.variante), zeilenTexte(zerlegen(m_text), w.zeilen), 0.85};
}

int Knopftext::heightForWidth(int breite) const {
    const Satz s = satz(breite);
    const qreal zeile = QFontMetricsF(s.schrift).height();
    const int n = s.umbrechen ? m_zeilen : int(std::max<qsizetype>(1, s.zeilen.size()));
    return int(std::ceil(zeile * n));
}

QSize Knopftext::sizeHint() const {
    // Rounded up plus one pixel: 83.2 becomes 85, so a single line keeps its normal font at this
    // width.
    const int w = int(std::ceil(QFontMetricsF(m_schrift).horizontalAdvance(m_text))) + 1;
    return {w, heightForWidth(w)};
}

// The minimum width of 0 lets a layout squeeze the caption, which is when the smaller fonts come
// in.
QSize Knopftext::minimumSizeHint() const { return {0, int(std::ceil(QFontMetricsF(m_schrift).height()))}; }

void Knopftext::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(QPalette::ButtonText));
    const Satz s = satz(width());
    if (s.umbrechen) {
        p.setFont(s.schrift);
        const qreal zeile = QFontMetricsF(s.schrift).height();
        p.drawText(QRectF(0, 0, width(), zeile * m_zeilen), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
        return;
    }
    qreal y = 0;
    for (const QString& z : s.zeilen) {
        const QFont f = s.minSkala < 1 ? einpassen(s.schrift, z, width(), s.minSkala, true) : s.schrift;
        const QFontMetricsF fm(f);
        p.setFont(f);
        // Last resort: a line still too wide at the smallest scale ends in an ellipsis.
        const QString t = fm.elidedText(z, Qt::ElideRight, width());
        // The line height comes from the unshrunk font, as in `heightForWidth`, so a shrunk line
        // does not shift the ones below.
        const qreal h = QFontMetricsF(s.schrift).height();
        p.drawText(QRectF(0, y, width(), h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
        y += h;
    }
}

void Knopftext::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
