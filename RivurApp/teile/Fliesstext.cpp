/*
 * Turns a paragraph's raw text into placed lines, words and link rectangles, and paints them. The
 * constructor splits the text once and decides for each line whether it is set word by word or as
 * one text layout. `setzen` then measures and stacks the lines for one width and font and keeps
 * the result in `m_satz`. Painting, height, line places and links are read from that result alone,
 * so `setzen` has to run first; before that the height is 0 and the lists are empty.
 */
#include "teile/Fliesstext.h"

#include "teile/Rechtstexte.h"
#include "teile/Wortfluss.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// Decides per UTF-16 unit whether adding up plain advances is enough. Half of a surrogate pair
// cannot be judged alone, so such text goes to shaping.
bool einfacheSchrift(QChar c) {
    if (c.isSurrogate()) return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return false;
    default: break;
    }
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Common:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic: return true;
    default: return false;
    }
}

// The words' advances from the font's table; empty when the line needs shaping (other scripts,
// combining marks, a character the font lacks).
QList<QSizeF> einfachMessen(const Fliesstext::Zeile& z, const QRawFont& schrift, qreal hoehe) {
    // An empty list tells `setzen` to measure the line with `geformtMessen` instead.
    if (!schrift.isValid()) return {};
    for (const QChar c : z.text)
        if (!einfacheSchrift(c)) return {};
    const QList<quint32> glyphen = schrift.glyphIndexesForString(z.text);
    // The sums below index the advances by text position, which holds only with exactly one glyph
    // per QChar.
    if (glyphen.size() != z.text.size()) return {};
    // Glyph 0 stands for a character the font lacks. A space may lack one, since no word contains
    // a space and its advance is never added.
    for (qsizetype i = 0; i < glyphen.size(); ++i)
        if (glyphen[i] == 0 && z.text.at(i) != u' ') return {};
    const QList<QPointF> vorschub = schrift.advancesForGlyphIndexes(glyphen);
    QList<QSizeF> ideal;
    ideal.reserve(z.woerter.size());
    for (int w = 0; w < z.woerter.size(); ++w) {
        qreal breite = 0;
        // A word of 3 characters starting at 6 adds up the advances 6, 7 and 8.
        const qsizetype anfang = z.anfaenge[w];
        for (qsizetype i = anfang; i < anfang + z.woerter[w].size(); ++i) breite += vorschub[i].x();
        ideal.append({breite, hoehe});
    }
    return ideal;
}

// The words' widths from one shaped, unwrapped line.
QList<QSizeF> geformtMessen(const Fliesstext::Zeile& z, const QFont& schrift, qreal hoehe) {
    // The whole line is shaped once, and a word's width is the distance between the cursor
    // positions at its two ends.
    QTextLayout mass(z.text, schrift);
    QTextOption ohneUmbruch;
    ohneUmbruch.setWrapMode(QTextOption::NoWrap);
    mass.setTextOption(ohneUmbruch);
    mass.beginLayout();
    QTextLine zeile = mass.createLine();
    zeile.setLineWidth(1e7);
    mass.endLayout();
    QList<QSizeF> ideal;
    ideal.reserve(z.woerter.size());
    for (int w = 0; w < z.woerter.size(); ++w) {
        const qsizetype anfang = z.anfaenge[w];
        const qreal links = zeile.cursorToX(int(anfang));
        const qreal rechts = zeile.cursorToX(int(anfang + z.woerter[w].size()));
        // In right-to-left text a word's end lies left of its start, so the difference can be
        // negative.
        ideal.append({std::abs(rechts - links), hoehe});
    }
    return ideal;
}

// `setzen` finds the link's start as the keyword's length plus 2, so the separator has to stay two
// characters long.
QString anzeige(const QString& schluessel, const QString& seitenHost) {
    return schluessel + QStringLiteral(": ") + Rechtstexte::rueckrufLabel(seitenHost);
}
}  // namespace

QList<Fliesstext::Lauf> Fliesstext::attributiert(const QString& roh, const QString& seitenHost) {
    QList<Lauf> laeufe;
    // Text joins the last run unless that run is a link. "a", a callback line and "b" thus give
    // three runs: "a", a line feed, the keyword and ": "; then the link; then a line feed and "b".
    auto anhaengen = [&](const QString& text) {
        if (text.isEmpty()) return;
        if (!laeufe.isEmpty() && !laeufe.last().link)
            laeufe.last().text += text;
        else
            laeufe.append({text, std::nullopt});
    };
    const QStringList stuecke = roh.split(u'\n');
    for (qsizetype i = 0; i < stuecke.size(); ++i) {
        if (i > 0) anhaengen(QStringLiteral("\n"));
        if (const auto schluessel = Rechtstexte::rueckruf(stuecke[i])) {
            anhaengen(*schluessel + QStringLiteral(": "));
            laeufe.append({Rechtstexte::rueckrufLabel(seitenHost), Rechtstexte::rueckrufAdresse(seitenHost)});
        } else {
            anhaengen(stuecke[i]);
        }
    }
    return laeufe;
}

struct Fliesstext::Satz {
    // No real width equals -1, so the first `setzen` does not hit the cache.
    qreal breite = -1;
    QFont schrift;
    QFont wortSchrift;
    qreal hoehe = 0;
    struct Wort {
        QRectF rechteck;
        QString text;
        // Set when the flow gave the word less width than it needs; `malen` then breaks it inside
        // its rectangle.
        bool umbrechen = false;
    };
    QList<Wort> woerter;
    struct Block {
        QPointF ort;
        // QTextLayout cannot be copied, so the list's elements share it by pointer.
        std::shared_ptr<QTextLayout> layout;
    };
    QList<Block> bloecke;
    QList<Platz> plaetze;
    QList<Verweis> verweise;
};

Fliesstext::Fliesstext(QString roh, QString seitenHost)
    : m_roh(std::move(roh)), m_seitenHost(std::move(seitenHost)), m_satz(std::make_unique<Satz>()) {
    for (const QString& zeile : m_roh.split(u'\n')) {
        Zeile z{zeile, false, {}};
        // The plain length is tested first, so a line of up to 39 QChars is settled without a call
        // to `Rechtstexte`.
        if (zeile.size() > laengsteZeile && !Rechtstexte::rueckruf(zeile) &&
            Rechtstexte::zeichen(zeile, laengsteZeile + 1) > laengsteZeile) {
            z.wortweise = true;
            for (qsizetype a = 0; a < zeile.size();) {
                // Splits at single spaces and drops the empty pieces between them: "ab  cd" with
                // two spaces gives words starting at 0 and 4.
                const qsizetype e = zeile.indexOf(u' ', a);
                const qsizetype ende = e < 0 ? zeile.size() : e;
                if (ende > a) {
                    z.woerter << zeile.mid(a, ende - a);
                    z.anfaenge << a;
                }
                a = ende + 1;
            }
        }
        m_zeilen.append(std::move(z));
    }
}

// The destructor and the moves are defined here because `Satz` is complete only in this file. A
// moved-from object has no `m_satz`, so it may only be destroyed or assigned to.
Fliesstext::~Fliesstext() = default;
Fliesstext::Fliesstext(Fliesstext&&) noexcept = default;
Fliesstext& Fliesstext::operator=(Fliesstext&&) noexcept = default;

qreal Fliesstext::hoehe() const { return m_satz->hoehe; }
const QList<Fliesstext::Platz>& Fliesstext::plaetze() const { return m_satz->plaetze; }
const QList<Fliesstext::Verweis>& Fliesstext::verweise() const { return m_satz->verweise; }

qreal Fliesstext::setzen(qreal breite, const QFont& schrift) {
    Satz& s = *m_satz;
    // A new width or font discards the whole layout, including the rectangles handed out by
    // `plaetze` and `verweise`.
    if (s.breite == breite && s.schrift == schrift) return s.hoehe;
    s = Satz{};
    s.breite = breite;
    s.schrift = schrift;
    const QFontMetricsF fm(schrift);
    const qreal zeilenHoehe = fm.height();
    // Word widths: for text of simple scripts the sum of the font's advances (words are then
    // drawn without kerning, so they take exactly that width); anything else is shaped.
    const QRawFont rohSchrift = QRawFont::fromFont(schrift);
    s.wortSchrift = schrift;
    s.wortSchrift.setKerning(false);
    qreal y = 0;
    for (const Zeile& z : m_zeilen) {
        if (z.wortweise) {
            QList<QSizeF> ideal = einfachMessen(z, rohSchrift, zeilenHoehe);
            if (ideal.isEmpty()) ideal = geformtMessen(z, schrift, zeilenHoehe);
            // Tells the flow how tall a word becomes at an offered width: an ideal width of 250 at
            // 100 gives ceil(2.5) = 3 rows. Without an offer it takes its ideal width and one row.
            const auto messen = [&](int i, std::optional<qreal> b) {
                const qreal w = b.value_or(ideal[i].width());
                const qreal reihen = w > 0 ? std::ceil(ideal[i].width() / w) : 1;
                return QSizeF(w, reihen * zeilenHoehe);
            };
            const auto eintraege = Wortfluss::anordnung(ideal, messen, breite, wortAbstand);
            for (const Wortfluss::Eintrag& e : eintraege)
                s.woerter.append(
                    {QRectF(e.x, y + e.y, e.breite, e.hoehe), z.woerter[e.index], e.breite < ideal[e.index].width()});
            const qreal h = Wortfluss::groesse(eintraege, breite).height();
            s.plaetze.append({QRectF(0, y, breite, h), z.text});
            y += h;
            continue;
        }
        // An empty line is laid out as a space, so it keeps the height of a line.
        const QString text = z.text.isEmpty() ? QStringLiteral(" ") : z.text;
        const auto schluessel = Rechtstexte::rueckruf(z.text);
        auto layout = std::make_shared<QTextLayout>(schluessel ? anzeige(*schluessel, m_seitenHost) : text, schrift);
        QTextOption option(Qt::AlignLeading);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        qsizetype linkAnfang = -1;
        if (schluessel) {
            linkAnfang = schluessel->size() + 2;
            QTextLayout::FormatRange bereich;
            bereich.start = int(linkAnfang);
            bereich.length = int(layout->text().size() - linkAnfang);
            bereich.format.setFontUnderline(true);
            layout->setFormats({bereich});
        }
        layout->beginLayout();
        qreal h = 0;
        // `createLine` returns an invalid line once the text is used up; each row is placed below
        // the one before.
        for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
            l.setLineWidth(breite);
            l.setPosition(QPointF(0, h));
            h += l.height();
        }
        layout->endLayout();
        // A link that wraps gives one rectangle per row. With a keyword of 7 characters the link
        // starts at 9, so a row that ends at 9 holds none of it and is skipped.
        if (schluessel) {
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine l = layout->lineAt(i);
                const int anfang = std::max<int>(l.textStart(), int(linkAnfang));
                const int ende = l.textStart() + l.textLength();
                if (anfang >= ende) continue;
                const qreal x1 = l.cursorToX(anfang), x2 = l.cursorToX(ende);
                s.verweise.append({QRectF(std::min(x1, x2), y + l.y(), std::abs(x2 - x1), l.height()),
                                   Rechtstexte::rueckrufAdresse(m_seitenHost)});
            }
        }
        s.bloecke.append({QPointF(0, y), layout});
        s.plaetze.append({QRectF(0, y, breite, h), layout->text()});
        y += h;
    }
    s.hoehe = y;
    return y;
}

void Fliesstext::malen(QPainter& maler, QPointF ursprung, const QColor& text, const QColor& gold) const {
    const Satz& s = *m_satz;
    maler.save();
    maler.setFont(s.wortSchrift);
    maler.setPen(text);
    // Drawing at a point expects the baseline, while the stored rectangles start at the top of the
    // word.
    const qreal oben = QFontMetricsF(s.schrift).ascent();
    for (const Satz::Wort& w : s.woerter) {
        if (w.umbrechen)
            maler.drawText(w.rechteck.translated(ursprung), Qt::TextWrapAnywhere, w.text);
        else
            maler.drawText(ursprung + QPointF(w.rechteck.x(), w.rechteck.y() + oben), w.text);
    }
    for (const Satz::Block& b : s.bloecke) {
        // The link takes the tint at drawing time, as a selection over its range: setting the
        // layout's formats again would discard its lines, and the line would not be drawn.
        QList<QTextLayout::FormatRange> tint = b.layout->formats();
        for (auto& f : tint) {
            // The fresh format carries only the colour; the underline stays in the layout's own
            // format.
            f.format = QTextCharFormat();
            f.format.setForeground(gold);
        }
        b.layout->draw(&maler, ursprung + b.ort, tint);
    }
    maler.restore();
}
