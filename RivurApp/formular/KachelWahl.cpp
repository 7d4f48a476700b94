/*
 * Shows a set of options as a titled grid of tiles that adapts its columns to the available width.
 * KachelWahl builds the tiles once, and its option and tile lists share the same order, so an
 * index found in one is valid in the other. A click only emits the option's value; tiles change
 * their look when the owner answers with setzeGewaehlt. Each tile paints itself and derives its
 * height from its width, with the label limited to two lines.
 */
#include "formular/KachelWahl.h"

#include "kern/WennAnders.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Across a tile, the label starts at 10 + 20 + 6 = 36 and ends 10 before the right edge, so 46
// pixels are not available to text.
constexpr qreal innenX = 10, symbolBreite = 20, symbolAbstand = 6, mindestHoehe = 48, rasterAbstand = 8;

QFont kachelSchrift(bool gewaehlt) {
    return RivurSchrift::stil(Textstil::untertitel, gewaehlt ? QFont::DemiBold : QFont::Medium);
}
}  // namespace

OptionsKachel::OptionsKachel(const QString& text, QString symbol, QWidget* eltern)
    : QAbstractButton(eltern), m_symbol(std::move(symbol)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(kachelSchrift(false));
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void OptionsKachel::setzeGewaehlt(bool gewaehlt) {
    setzeWennAnders(m_gewaehlt, gewaehlt, [this](bool an) {
        // The font must change before updateGeometry, because heightForWidth measures with it. The
        // chosen weight is heavier and usually wider, so a label may wrap differently and need
        // another height.
        setFont(kachelSchrift(an));
        setAccessibleDescription(an ? QStringLiteral("ausgewählt") : QString());
        updateGeometry();
        update();
    });
}

QString OptionsKachel::gezeigtesSymbol() const {
    return m_gewaehlt ? QStringLiteral("checkmark.circle.fill") : m_symbol;
}

// A width of 150 leaves 150 - 36 - 10 = 104 for the label; very narrow tiles still get 1. The
// height stays 0 and is filled in by paintEvent.
QRectF OptionsKachel::textRechteck(qreal breite) const {
    const qreal x = innenX + symbolBreite + symbolAbstand;
    return {x, 0, std::max<qreal>(1, breite - x - innenX), 0};
}

int OptionsKachel::heightForWidth(int breite) const {
    // At most two lines; the tile grows past its minimum height when the label wraps.
    const QFontMetrics fm(font());
    const QRectF r = textRechteck(breite);
    const QRect b = fm.boundingRect(QRect(0, 0, int(r.width()), 10000), Qt::TextWordWrap, text());
    // With a line spacing of 18, a label wrapping to three lines is capped at two and gives 2 * 18
    // + 16 = 52. One line gives 34, which is raised to the minimum of 48. An empty label counts as
    // one line.
    const int zeilen = std::min(2, std::max(1, int(std::ceil(qreal(b.height()) / fm.lineSpacing()))));
    return std::max(int(mindestHoehe), zeilen * fm.lineSpacing() + 16);
}

QSize OptionsKachel::sizeHint() const {
    const QFontMetrics fm(font());
    // The preferred width holds the whole label on one line.
    const int breite = int(innenX * 2 + symbolBreite + symbolAbstand) + fm.horizontalAdvance(text());
    return {breite, heightForWidth(breite)};
}

QSize OptionsKachel::minimumSizeHint() const {
    return {int(innenX * 2 + symbolBreite + symbolAbstand) + 24, int(mindestHoehe)};
}

void OptionsKachel::changeEvent(QEvent* e) {
    if (Darstellung::istWechsel(e)) {
        // Takes the font again for the current appearance, keeping the weight that belongs to the
        // chosen state.
        setFont(kachelSchrift(m_gewaehlt));
        updateGeometry();
    }
    QAbstractButton::changeEvent(e);
}

void OptionsKachel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 0.75 is half the thickest outline of 1.5, so the stroke is not clipped at the
    // widget's edge.
    const QRectF form = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath pfad;
    pfad.addRoundedRect(form, 10, 10);
    p.fillPath(pfad, RivurFarbe::flaeche.jetzt());
    p.strokePath(pfad, m_gewaehlt ? QPen(RivurFarbe::text.jetzt(), 1.5) : QPen(RivurFarbe::linie.jetzt(), 1));
    const qreal s = QFontMetricsF(RivurSchrift::klein()).height() * 0.9;
    // Centres the symbol in its 20 pixel column: a size of 18 starts at 10 + 1 = 11.
    Symbole::malen(p, QRectF(innenX + (symbolBreite - s) / 2, (height() - s) / 2, s, s), gezeigtesSymbol(),
                   (m_gewaehlt ? RivurFarbe::gold : RivurFarbe::textLeise).jetzt());
    QRectF r = textRechteck(width());
    r.setHeight(height());
    p.setPen(RivurFarbe::text.jetzt());
    p.setFont(font());
    const QFontMetrics fm(font());
    // Two lines at most: the second is cut with an ellipsis.
    QString zeilen = text();
    const QRect ganz = fm.boundingRect(QRect(0, 0, int(r.width()), 10000), Qt::TextWordWrap, zeilen);
    if (ganz.height() > 2 * fm.lineSpacing()) {
        // Lays out only the first line to learn how many characters fit on it. The remainder is
        // then shortened to a single line, and trimming removes the space at the break.
        QTextLayout layout(zeilen, font());
        layout.beginLayout();
        QTextLine erste = layout.createLine();
        erste.setLineWidth(r.width());
        layout.endLayout();
        const QString rest = zeilen.mid(erste.textLength());
        zeilen = zeilen.left(erste.textLength()).trimmed() + u'\n' +
                 fm.elidedText(rest.trimmed(), Qt::ElideRight, int(r.width()));
    }
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, zeilen);
}

KachelWahl::KachelWahl(const QString& titel, QList<Option> optionen, qreal mindestBreite,
                       std::function<QString(const QString&)> symbol, QWidget* eltern)
    : QWidget(eltern), m_optionen(std::move(optionen)), m_mindestBreite(mindestBreite) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 4, 0, 4);
    spalte->setSpacing(12);
    auto* kopf = new QLabel(titel, this);
    kopf->setObjectName(QStringLiteral("titel"));
    kopf->setTextFormat(Qt::PlainText);
    kopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    spalte->addWidget(kopf);
    m_raster = new QGridLayout;
    m_raster->setHorizontalSpacing(int(rasterAbstand));
    m_raster->setVerticalSpacing(int(rasterAbstand));
    spalte->addLayout(m_raster);
    for (const Option& o : m_optionen) {
        // Without a symbol function the tile gets an empty symbol name.
        auto* k = new OptionsKachel(o.text, symbol ? symbol(o.wert) : QString(), this);
        k->setObjectName(QStringLiteral("kachel_") + o.wert);
        const QString wert = o.wert;
        connect(k, &QAbstractButton::clicked, this, [this, wert] { emit gewaehlt(wert); });
        m_kacheln.append(k);
    }
    // m_spalten starts at 0 and the computed count is at least 1, so this first call places the
    // tiles whatever the width is.
    anordnen(width());
}

QString KachelWahl::vermarktungSymbol(const QString& wert) {
    // Every value other than "rent", including an empty one, gets the tag.
    return wert == QStringLiteral("rent") ? QStringLiteral("key") : QStringLiteral("tag");
}

QString KachelWahl::objektartSymbol(const QString& schluessel) {
    static const QList<std::pair<QString, QString>> tabelle{
        {QStringLiteral("room"), QStringLiteral("door.left.hand.open")},
        {QStringLiteral("apartment"), QStringLiteral("building.2")},
        {QStringLiteral("house"), QStringLiteral("house")},
        {QStringLiteral("land"), QStringLiteral("tree")},
        {QStringLiteral("office"), QStringLiteral("briefcase")},
        {QStringLiteral("retail"), QStringLiteral("storefront")},
        {QStringLiteral("hospitality"), QStringLiteral("fork.knife")},
        {QStringLiteral("hall"), QStringLiteral("shippingbox")},
        {QStringLiteral("agriculture"), QStringLiteral("leaf")},
        {QStringLiteral("leisure"), QStringLiteral("beach.umbrella")},
        {QStringLiteral("investment"), QStringLiteral("chart.line.uptrend.xyaxis")},
        {QStringLiteral("parking"), QStringLiteral("car")},
    };
    for (const auto& [s, symbol] : tabelle)
        if (s == schluessel) return symbol;
    // Keys not in the table share this general symbol.
    return QStringLiteral("square.stack.3d.up");
}

void KachelWahl::setzeGewaehlt(const QString& wert) {
    // Compared before m_gewaehlt is overwritten. Feedback comes only for a real change on a
    // visible widget, so filling the form before it is shown gives none.
    if (wert != m_gewaehlt && isVisible()) Darstellung::aktuell().haptik(Haptik::auswahl);
    m_gewaehlt = wert;
    for (int i = 0; i < m_kacheln.size(); ++i) m_kacheln[i]->setzeGewaehlt(m_optionen[i].wert == wert);
}

void KachelWahl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen(e->size().width());
}

void KachelWahl::anordnen(int breite) {
    // Each column needs its width plus a gap, except the last, so one gap is added to the total.
    // With a minimum of 150 and a gap of 8, a width of 466 gives 474 / 158 = 3 columns and 465
    // gives 2; a width of 100 still gives 1.
    const int spalten = std::max(1, int(std::floor((breite + rasterAbstand) / (m_mindestBreite + rasterAbstand))));
    // Most resize steps keep the column count, and the grid then stretches the tiles without being
    // rebuilt.
    if (!setzeWennAnders(m_spalten, spalten, [] {})) return;
    for (OptionsKachel* k : std::as_const(m_kacheln)) m_raster->removeWidget(k);
    // A QGridLayout does not reduce its column count, so columns left over from a wider
    // arrangement would keep their stretch and take up space while empty.
    for (int c = 0; c < m_raster->columnCount(); ++c) m_raster->setColumnStretch(c, 0);
    // Fills row by row: with three columns, the tile at index 4 lands in row 1, column 1.
    for (int i = 0; i < m_kacheln.size(); ++i) m_raster->addWidget(m_kacheln[i], i / spalten, i % spalten);
    for (int c = 0; c < spalten; ++c) m_raster->setColumnStretch(c, 1);
}
