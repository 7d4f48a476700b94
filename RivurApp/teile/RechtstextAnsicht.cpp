/*
 * Lays a legal text out as a column of blocks (notice card, headings, running paragraphs) and
 * paints it in a scroll area. setzen() computes the blocks in content coordinates, starting at 0,
 * and keeps them until the column width changes. Painting, link hits and the accessible lines all
 * begin with setzen() and apply the same shift, the column's top minus the scroll value, so they
 * agree on where a line is. The accessibility classes hold no text; they ask zugang() each time.
 */
#include "teile/RechtstextAnsicht.h"

#include "teile/Rechtstexte.h"
#include "design/Darstellung.h"
#include "design/Grund.h"
#include "design/Schrift.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {
constexpr qreal randBreite = 20, abstand = 12, hoechstens = 720, kartenRand = 16, kartenZeilen = 8;

// The height of 1e6 leaves the text unbounded downwards. Width, font and the word wrap flag must
// match the later drawText, or lines would be cut off.
qreal texthoehe(const QString& text, const QFont& schrift, qreal breite) {
    return QFontMetricsF(schrift).boundingRect(QRectF(0, 0, breite, 1e6), Qt::TextWordWrap, text).height();
}
}  // namespace

namespace {
// One line of the reader for assistive technology.
class ZeileZugang : public QAccessibleInterface {
public:
    // Only the index is kept, so text and rectangle follow scrolling and a new layout by
    // themselves.
    ZeileZugang(QAccessibleInterface* eltern, RechtstextAnsicht* ansicht, int index)
        : m_eltern(eltern), m_ansicht(ansicht), m_index(index) {}
    // False once the view is gone or a new layout has fewer lines than this index; the other
    // queries check it before they index the list.
    bool isValid() const override { return m_ansicht && m_index < m_ansicht->zugang().size(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_eltern; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text art) const override {
        return art == QAccessible::Name && isValid() ? m_ansicht->zugang()[m_index].text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = m_ansicht->zugang()[m_index].rechteck.toAlignedRect();
        // zugang() gives viewport coordinates, while assistive technology expects screen
        // coordinates.
        return QRect(m_ansicht->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return isValid() && m_ansicht->zugang()[m_index].ueberschrift ? QAccessible::Heading : QAccessible::StaticText;
    }
    QAccessible::State state() const override { return {}; }

private:
    QAccessibleInterface* m_eltern;
    QPointer<RechtstextAnsicht> m_ansicht;
    int m_index;
};

// The reader: its lines are its children.
class LeserZugang : public QAccessibleWidget {
public:
    explicit LeserZugang(RechtstextAnsicht* ansicht) : QAccessibleWidget(ansicht, QAccessible::Document) {}
    ~LeserZugang() override {
        // The lines are registered with QAccessible, which owns them, and they point back to this
        // object, so they must go with it.
        for (const QAccessible::Id id : std::as_const(m_kinder)) QAccessible::deleteAccessibleInterface(id);
    }
    RechtstextAnsicht* ansicht() const { return static_cast<RechtstextAnsicht*>(widget()); }
    int childCount() const override { return int(ansicht()->zugang().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each line is created on first request and then reused, so the same index gives the same
        // interface and indexOfChild can compare pointers.
        if (!m_kinder.contains(index))
            m_kinder.insert(index, QAccessible::registerAccessibleInterface(
                                       new ZeileZugang(const_cast<LeserZugang*>(this), ansicht(), index)));
        return QAccessible::accessibleInterface(m_kinder.value(index));
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (auto it = m_kinder.cbegin(); it != m_kinder.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == kind) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = ansicht()->viewport()->mapFromGlobal(QPoint(x, y));
        const auto zeilen = ansicht()->zugang();
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].rechteck.contains(p)) return child(i);
        return nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_kinder;
};

QAccessibleInterface* leserFabrik(const QString& klasse, QObject* objekt) {
    // Qt asks the factory by class name, so this string must match the name of the class. A null
    // answer leaves the object to other factories.
    if (klasse == QLatin1String("RechtstextAnsicht") && objekt && objekt->isWidgetType())
        return new LeserZugang(static_cast<RechtstextAnsicht*>(objekt));
    return nullptr;
}
}  // namespace

RechtstextAnsicht::RechtstextAnsicht(Katalog::Rechtstext text, const QString& seitenHost, QWidget* eltern)
    : QAbstractScrollArea(eltern), m_text(std::move(text)) {
    // The static's initialiser runs once per process, with the first view; its value serves no
    // other purpose.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(leserFabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    setObjectName(QStringLiteral("rechtstextAnsicht"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change when hovering over a link.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(m_text.titel);
    if (m_text.archivHinweis) m_hinweis = Rechtstexte::hinweisZeilen(*m_text.archivHinweis);
    m_fliess.reserve(m_text.absaetze.size());
    // Headings get an empty entry, so that one paragraph index fits both m_fliess and
    // m_text.absaetze.
    for (const auto& a : m_text.absaetze) m_fliess.emplace_back(a.istUeberschrift() ? QString() : a.text, seitenHost);
}

QRectF RechtstextAnsicht::spalte() const {
    const qreal w = viewport()->width();
    const qreal breite = std::min(w, hoechstens);
    // A viewport 1000 wide gives a column 680 wide starting at 160; one 400 wide gives 360
    // starting at 20. Below 40 the width stays at 0. The height is unused.
    return QRectF((w - breite) / 2 + randBreite, randBreite, std::max<qreal>(0, breite - 2 * randBreite), 0);
}

void RechtstextAnsicht::setzen() {
    const QRectF s = spalte();
    if (s.width() == m_breite) return;
    m_breite = s.width();
    m_bloecke.clear();
    qreal y = 0;
    bool erstes = true;
    auto naechstes = [&] {
        if (!erstes) y += abstand;
        erstes = false;
    };
    if (!m_hinweis.isEmpty()) {
        naechstes();
        // Three lines of 20 each give 32 + 20 + 28 + 28 = 108. The painting loop steps through the
        // card with the same fonts and gaps.
        qreal h = 2 * kartenRand;
        for (int i = 0; i < m_hinweis.size(); ++i)
            h += texthoehe(m_hinweis[i], i == 0 ? RivurSchrift::textBetont() : RivurSchrift::klein(),
                           m_breite - 2 * kartenRand) +
                 (i > 0 ? kartenZeilen : 0);
        m_bloecke.append({Block::Art::karte, -1, y, h});
        y += h;
    }
    for (int i = 0; i < m_text.absaetze.size(); ++i) {
        naechstes();
        const auto& a = m_text.absaetze[i];
        if (a.istUeberschrift()) {
            // Headings get extra space above, even the first block: a heading 24 high at the very
            // start lies at 12 to 36, and the next block begins at 48.
            y += 12;
            const qreal h = texthoehe(a.text, RivurSchrift::ueberschrift(), m_breite);
            m_bloecke.append({Block::Art::ueberschrift, i, y, h});
            y += h;
        } else {
            const qreal h = m_fliess[i].setzen(m_breite, RivurSchrift::klein());
            m_bloecke.append({Block::Art::fliess, i, y, h});
            y += h;
        }
    }
    // The blocks are painted below a top margin, so the total counts that margin and an equal one
    // at the bottom.
    m_hoehe = y + 2 * randBreite;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(24);
    // The range is set last: a scroll bar that appears or goes can change the viewport's width and
    // re-enter setzen() through resizeEvent, which then finds the blocks complete.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_hoehe)) - viewport()->height()));
}

qreal RechtstextAnsicht::inhaltsHoehe() {
    setzen();
    return m_hoehe;
}

void RechtstextAnsicht::resizeEvent(QResizeEvent* ereignis) {
    QAbstractScrollArea::resizeEvent(ereignis);
    setzen();
    // setzen() returns early when the column width is unchanged, as when only the height changes
    // or the viewport stays wider than 720, so page step and range are renewed here.
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_hoehe)) - viewport()->height()));
}

void RechtstextAnsicht::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // No column is -1 wide, so this forces a new layout; the kept heights depend on the fonts,
        // not on the width alone.
        m_breite = -1;
        setzen();
        viewport()->update();
    }
}

// Nothing is shifted on screen; the next paint reads the scroll value itself.
void RechtstextAnsicht::scrollContentsBy(int, int) { viewport()->update(); }

void RechtstextAnsicht::paintEvent(QPaintEvent* ereignis) {
    setzen();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    RivurGrund::malen(p, QRectF(viewport()->rect()), false);
    const QRectF s = spalte();
    const qreal versatz = s.top() - verticalScrollBar()->value();
    // The area to repaint in content coordinates. Scrolled by 100, `versatz` is 20 - 100 = -80, so
    // viewport rows 0 to 600 become 80 to 680, and blocks outside them are skipped.
    const QRectF sichtbar = QRectF(ereignis->rect()).translated(0, -versatz);
    for (const Block& b : m_bloecke) {
        if (b.y + b.hoehe < sichtbar.top() || b.y > sichtbar.bottom()) continue;
        const QPointF ort(s.left(), b.y + versatz);
        switch (b.art) {
        case Block::Art::karte: {
            const QRectF karte(ort, QSizeF(m_breite, b.hoehe));
            Karte::malen(p, karte, 16);
            qreal y = karte.top() + kartenRand;
            const qreal w = m_breite - 2 * kartenRand;
            for (int i = 0; i < m_hinweis.size(); ++i) {
                const QFont f = i == 0 ? RivurSchrift::textBetont() : RivurSchrift::klein();
                const qreal h = texthoehe(m_hinweis[i], f, w);
                p.setFont(f);
                p.setPen((i == 0 ? RivurFarbe::text : RivurFarbe::textLeise).jetzt());
                p.drawText(QRectF(karte.left() + kartenRand, y, w, h), Qt::TextWordWrap, m_hinweis[i]);
                y += h + kartenZeilen;
            }
            break;
        }
        case Block::Art::ueberschrift:
            p.setFont(RivurSchrift::ueberschrift());
            p.setPen(RivurFarbe::text.jetzt());
            p.drawText(QRectF(ort, QSizeF(m_breite, b.hoehe)), Qt::TextWordWrap, m_text.absaetze[b.absatz].text);
            break;
        case Block::Art::fliess:
            m_fliess[b.absatz].malen(p, ort, RivurFarbe::textLeise.jetzt(), RivurFarbe::gold.jetzt());
            break;
        }
    }
}

std::optional<QUrl> RechtstextAnsicht::verweisBei(QPoint punkt) {
    setzen();
    const QRectF s = spalte();
    // From the viewport into the column: x counts from its left edge, y from the first block.
    const QPointF innen = QPointF(punkt) - QPointF(s.left(), s.top() - verticalScrollBar()->value());
    for (const Block& b : m_bloecke) {
        if (b.art != Block::Art::fliess || innen.y() < b.y || innen.y() > b.y + b.hoehe) continue;
        // Link rectangles are relative to their paragraph, so only the block's y is added.
        for (const auto& v : m_fliess[b.absatz].verweise())
            if (v.rechteck.translated(0, b.y).contains(innen)) return v.adresse;
    }
    return std::nullopt;
}

void RechtstextAnsicht::mousePressEvent(QMouseEvent* ereignis) {
    if (const auto adresse = verweisBei(ereignis->position().toPoint())) Rechtstexte::oeffnen(*adresse);
    QAbstractScrollArea::mousePressEvent(ereignis);
}

void RechtstextAnsicht::mouseMoveEvent(QMouseEvent* ereignis) {
    viewport()->setCursor(verweisBei(ereignis->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(ereignis);
}

QList<RechtstextAnsicht::Zugangszeile> RechtstextAnsicht::zugang() {
    setzen();
    const QRectF s = spalte();
    const QPointF ursprung(s.left(), s.top() - verticalScrollBar()->value());
    QList<Zugangszeile> zeilen;
    for (const Block& b : m_bloecke) {
        // The order of the entries is the reading order, and the position in the list is the index
        // by which ZeileZugang finds its line.
        const QRectF block = QRectF(0, b.y, m_breite, b.hoehe).translated(ursprung);
        switch (b.art) {
        case Block::Art::karte:
            // The lines of the notice share the card's rectangle, as the layout keeps no position
            // for each.
            for (const QString& z : m_hinweis) zeilen.append({z, false, block});
            break;
        case Block::Art::ueberschrift: zeilen.append({m_text.absaetze[b.absatz].text, true, block}); break;
        case Block::Art::fliess:
            // A running paragraph can give several entries, each with its own rectangle, moved
            // from the paragraph into the viewport.
            for (const auto& platz : m_fliess[b.absatz].plaetze())
                zeilen.append({platz.text, false, platz.rechteck.translated(ursprung + QPointF(0, b.y))});
            break;
        }
    }
    return zeilen;
}

QStringList RechtstextAnsicht::zugangsZeilen() {
    QStringList texte;
    for (const Zugangszeile& z : zugang()) texte << z.text;
    return texte;
}
