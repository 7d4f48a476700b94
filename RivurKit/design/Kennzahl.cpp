/*
 * Paints a number that changes from its previous value to the new one, and builds the tile that
 * combines such a number with a symbol and a caption. `setzeWert` keeps the outgoing value in
 * `m_alt` and restarts `m_wechsel` from 0; `sizeHint` and `paintEvent` then work from both values,
 * and painting reads the progress at the time of the shared `Uhr`. Widths, glyph positions and the
 * rolling offsets rest on the same cell rule (widest digit plus tracking), so a change to it has
 * to be made in each place. The tile holds its parts in one box layout and turns that layout when
 * the appearance changes.
 */
#include "design/Kennzahl.h"

#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>

// `m_alt` starts equal to `m_wert`, so the first paint shows the number at rest. Only the address
// of `uhr` is kept: the clock has to outlive the widget.
Kennzahl::Kennzahl(std::optional<qint64> wert, std::optional<QString> einheit, qreal groesse, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_wert(wert), m_alt(wert), m_einheit(std::move(einheit)), m_groesse(groesse), m_uhr(&uhr) {
    m_takt = new Takt(this, [this] { return m_wechsel.laeuft(*m_uhr); });
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(formatiert(m_wert) + (m_einheit ? QLatin1Char(' ') + *m_einheit : QString()));
}

// No value gives an en dash, which keeps it apart from a real 0. 1234567 becomes "1.234.567". The
// locale is built once, as a single paint formats several times.
QString Kennzahl::formatiert(std::optional<qint64> wert) {
    if (!wert) return QStringLiteral("\u2013");
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch.toString(*wert);
}

// An equal value returns early, so setting the same number again starts no animation. During a
// running change the earlier target becomes the old value: going 10, 20, then 30 halfway, the
// second change starts from a full 20, not from the mixture on screen.
void Kennzahl::setzeWert(std::optional<qint64> wert) {
    if (wert == m_wert) return;
    m_alt = m_wert;
    m_wert = wert;
    // Decided once per change, so that a switch of the motion setting halfway through does not
    // swap the way it is drawn.
    m_rollt = !Bewegung::reduziert();
    // Back to 0 first; otherwise the animation to 1 would start where the last one ended, at 1,
    // and show nothing.
    m_wechsel.setzen(0);
    m_wechsel.reduziertAnimieren(1, Bewegung::schwung(), *m_uhr);
    setAccessibleName(formatiert(m_wert) + (m_einheit ? QLatin1Char(' ') + *m_einheit : QString()));
    // The hint depends on the old and the new text, both of which have just changed.
    updateGeometry();
    m_takt->anstossen();
}

QFont Kennzahl::einheitSchrift() const {
    QFont f = RivurSchrift::stil(Textstil::text, QFont::Normal);
    f.setPixelSize(qRound(einheitGroesse()));
    return f;
}

// Gives each digit the width of the widest one, so that 111 and 888 take the same room and nothing
// beside the number shifts. The tracking is negative and lies between characters only, so the one
// added after the last is taken off again: at size 28 it is -0.56, and three digits of width z
// measure 3z - 1.12.
qreal Kennzahl::zahlBreite(const QString& text) const {
    const QFontMetricsF fm(RivurSchrift::zahl(m_groesse));
    qreal ziffer = 0;
    for (char c = '0'; c <= '9'; ++c) ziffer = std::max(ziffer, fm.horizontalAdvance(QLatin1Char(c)));
    const qreal spur = m_groesse * -0.02;
    qreal w = 0;
    for (const QChar c : text) w += (c.isDigit() ? ziffer : fm.horizontalAdvance(c)) + spur;
    return std::max<qreal>(0, w - spur);
}

// Advances by the same cells as `zahlBreite` and centres each glyph in its cell, so a narrow 1
// does not stick to the left. `deckkraft` multiplies the opacity the painter already has, which is
// put back at the end.
void Kennzahl::zahlMalen(QPainter& p, const QString& text, qreal x, qreal grundlinie, qreal versatz,
                         double deckkraft) const {
    Q_UNUSED(versatz);
    const QFont f = RivurSchrift::zahl(m_groesse);
    const QFontMetricsF fm(f);
    qreal ziffer = 0;
    for (char c = '0'; c <= '9'; ++c) ziffer = std::max(ziffer, fm.horizontalAdvance(QLatin1Char(c)));
    const qreal spur = m_groesse * -0.02;
    p.setFont(f);
    const qreal vorher = p.opacity();
    p.setOpacity(vorher * deckkraft);
    for (const QChar c : text) {
        const qreal zelle = c.isDigit() ? ziffer : fm.horizontalAdvance(c);
        p.drawText(QPointF(x + (zelle - fm.horizontalAdvance(c)) / 2, grundlinie), QString(c));
        x += zelle + spur;
    }
    p.setOpacity(vorher);
}

QSize Kennzahl::sizeHint() const {
    const QFontMetricsF fm(RivurSchrift::zahl(m_groesse));
    // The wider of both texts counts, so that the outgoing number is not cut off while it leaves.
    qreal w = std::max(zahlBreite(formatiert(m_wert)), zahlBreite(formatiert(m_alt)));
    if (m_einheit) w += abstand() + QFontMetricsF(einheitSchrift()).horizontalAdvance(*m_einheit);
    return {int(std::ceil(w)) + 1, int(std::ceil(fm.height()))};
}

void Kennzahl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    const QFontMetricsF fm(RivurSchrift::zahl(m_groesse));
    const qreal grundlinie = fm.ascent();
    // The curve may run past its ends, so positions are allowed a small overshoot, while the
    // opacities below are clamped to 0 to 1.
    const double w = std::clamp(m_wechsel.wert(*m_uhr), -0.2, 1.2);
    const QString neu = formatiert(m_wert);
    const QString alt = formatiert(m_alt);
    p.setPen(RivurFarbe::text.jetzt());
    const qreal neuBreite = zahlBreite(neu);
    if (w >= 1 || alt == neu) {
        zahlMalen(p, neu, 0, grundlinie, 0, 1);
    } else if (!m_rollt) {
        zahlMalen(p, alt, 0, grundlinie, 0, 1 - std::clamp(w, 0.0, 1.0));
        zahlMalen(p, neu, 0, grundlinie, 0, std::clamp(w, 0.0, 1.0));
    } else {
        // Digits roll: the new text comes from below when the value grows, from above when
        // it shrinks; characters that stay the same (aligned at the right) stand still.
        const qint64 a = m_alt.value_or(0), n = m_wert.value_or(0);
        const qreal richtung = n >= a ? 1 : -1;
        const qreal hoehe = fm.height() * 0.8;
        const QFont f = RivurSchrift::zahl(m_groesse);
        // Both texts end at this right edge, so that units stand under units, whatever the
        // lengths.
        const qreal rechts = std::max(neuBreite, zahlBreite(alt));
        auto zeichenPositionen = [&](const QString& t) {
            QList<qreal> xs;
            qreal ziffer = 0;
            for (char c = '0'; c <= '9'; ++c) ziffer = std::max(ziffer, fm.horizontalAdvance(QLatin1Char(c)));
            const qreal spur = m_groesse * -0.02;
            qreal x = rechts - zahlBreite(t);
            for (const QChar c : t) {
                xs << x;
                x += (c.isDigit() ? ziffer : fm.horizontalAdvance(c)) + spur;
            }
            return xs;
        };
        const auto xa = zeichenPositionen(alt), xn = zeichenPositionen(neu);
        p.setFont(f);
        for (qsizetype i = 0; i < neu.size(); ++i) {
            // The index in the old text, counted from the right. From 99 to 100 the lengths are 2
            // and 3, so i = 0 gives j = -1 (a digit without a partner) and i = 1 compares the 0
            // with the first 9. From 1.299 to 1.300 the "1." stands still and three digits roll.
            const qsizetype j = i + (alt.size() - neu.size());
            const bool gleich = j >= 0 && j < alt.size() && alt[j] == neu[i];
            if (gleich) {
                p.drawText(QPointF(xn[i], grundlinie), QString(neu[i]));
                continue;
            }
            p.setOpacity(std::clamp(w, 0.0, 1.0));
            // y grows downwards: with `richtung` 1 the new character starts `hoehe` below the
            // baseline and reaches it at w = 1, while the old one below leaves upwards by the same
            // distance.
            p.drawText(QPointF(xn[i], grundlinie + richtung * (1 - w) * hoehe), QString(neu[i]));
            p.setOpacity(1);
        }
        for (qsizetype j = 0; j < alt.size(); ++j) {
            const qsizetype i = j - (alt.size() - neu.size());
            const bool gleich = i >= 0 && i < neu.size() && alt[j] == neu[i];
            // Characters that match were already drawn by the loop above; drawing them here would
            // lay a fading copy over them.
            if (gleich) continue;
            p.setOpacity(1 - std::clamp(w, 0.0, 1.0));
            p.drawText(QPointF(xa[j], grundlinie - richtung * w * hoehe), QString(alt[j]));
            p.setOpacity(1);
        }
    }
    if (m_einheit) {
        // While the change runs the unit stands clear of the wider text; afterwards it follows the
        // new one alone.
        const qreal x = std::max(neuBreite, w < 1 ? zahlBreite(alt) : 0) + abstand();
        p.setFont(einheitSchrift());
        p.setPen(RivurFarbe::textBlass.jetzt());
        p.drawText(QPointF(x, grundlinie), *m_einheit);
    }
}

namespace {
// Asks for its height through a function at each `sizeHint`, so a new text size needs no setter,
// only an `updateGeometry`, as `anordnen` calls it. The symbol takes 0.85 of the shorter side,
// centred: 13.6 of 16.
class SymbolAnsicht : public QWidget {
public:
    SymbolAnsicht(QString symbol, std::function<qreal()> hoehe, QWidget* eltern)
        : QWidget(eltern), m_symbol(std::move(symbol)), m_hoehe(std::move(hoehe)) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const int h = qRound(m_hoehe());
        return {h, h};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal seite = std::min(width(), height()) * 0.85;
        Symbole::malen(p, QRectF((width() - seite) / 2, (height() - seite) / 2, seite, seite), m_symbol,
                       RivurFarbe::textBlass.jetzt());
    }

private:
    QString m_symbol;
    std::function<qreal()> m_hoehe;
};
}  // namespace

KleineKennzahl::KleineKennzahl(const QString& titel, std::optional<qint64> wert, const QString& symbol,
                               std::optional<QString> hinweis, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_symbol(symbol) {
    m_symbolAnsicht = new SymbolAnsicht(
        symbol, [this] { return symbolHoehe(); }, this);
    // A placeholder of a loading screen redacts it as it redacts every other symbol.
    m_symbolAnsicht->setObjectName(QStringLiteral("kennzahlSymbol"));
    m_zahl = new Kennzahl(wert, std::nullopt, 28, uhr, this);
    m_titel = new QLabel(titel, this);
    m_titel->setTextFormat(Qt::PlainText);
    m_titel->setFont(RivurSchrift::fussnote());
    farbeBinden(m_titel, RivurFarbe::textLeise);
    m_anordnung = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_anordnung->setContentsMargins(0, 0, 0, 0);
    m_anordnung->addWidget(m_symbolAnsicht);
    m_anordnung->addWidget(m_zahl);
    m_anordnung->addWidget(m_titel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(titel + QLatin1Char(' ') + Kennzahl::formatiert(wert));
    setAccessibleDescription(hinweis.value_or(QString()));
    // Last, because it works on the layout and on all the children made above.
    anordnen();
}

bool KleineKennzahl::nebeneinander() const { return Darstellung::barrierefrei(Darstellung::aktuell().textgroesse()); }

qreal KleineKennzahl::symbolHoehe() const { return 16 * Darstellung::faktor(Darstellung::aktuell().textgroesse()); }

// Can be run any number of times: it sets direction, spacing, alignment and font afresh from the
// current text size and adds no items.
void KleineKennzahl::anordnen() {
    const bool neben = nebeneinander();
    m_anordnung->setDirection(neben ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_anordnung->setSpacing(neben ? 12 : 4);
    for (int i = 0; i < m_anordnung->count(); ++i)
        m_anordnung->setAlignment(m_anordnung->itemAt(i)->widget(), neben ? Qt::AlignVCenter : Qt::AlignLeft);
    // Set before the line height is measured below, which would otherwise come from the old text
    // size.
    m_titel->setFont(RivurSchrift::fussnote());
    m_titel->setWordWrap(neben);
    // One line at ordinary sizes, two at the accessibility sizes.
    const int zeile = QFontMetrics(m_titel->font()).lineSpacing();
    m_titel->setMaximumHeight(neben ? 2 * zeile : zeile);
    m_symbolAnsicht->updateGeometry();
}

void KleineKennzahl::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) anordnen();
}

void Kennzahl::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Fonts and colours are looked up at each measuring and painting, so a new appearance needs
    // only a new layout and a repaint.
    if (Darstellung::istWechsel(e)) {
        updateGeometry();
        update();
    }
}
