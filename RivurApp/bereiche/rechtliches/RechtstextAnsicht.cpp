/*
 * Lays out one legal text as a stack of blocks (an optional notice card, headings, running text)
 * and paints them by hand in a scrolling viewport. `setzen` is the shared base: it measures the
 * blocks for the current column width and sets the scroll range, and painting, link lookup and the
 * accessible lines call it first. Blocks are stored in content coordinates starting at 0; painting
 * adds the top margin and subtracts the scroll position, and the link lookup does the reverse.
 */
#include "bereiche/rechtliches/RechtstextAnsicht.h"

#include "bereiche/rechtliches/Rechtstexte.h"
#include "design/Darstellung.h"
#include "design/Grund.h"
#include "design/Schrift.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {
constexpr qreal randBreite = 20, abstand = 12, hoechstens = 720, kartenRand = 16, kartenZeilen = 8;

// The rectangle is far taller than any text here needs, so the width alone decides where lines
// wrap.
qreal texthoehe(const QString& text, const QFont& schrift, qreal breite) {
    return QFontMetricsF(schrift).boundingRect(QRectF(0, 0, breite, 1e6), Qt::TextWordWrap, text).height();
}
}  // namespace

RechtstextAnsicht::RechtstextAnsicht(Katalog::Rechtstext text, QWidget* eltern)
    : QAbstractScrollArea(eltern), m_text(std::move(text)) {
    setObjectName(QStringLiteral("rechtstextAnsicht"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAccessibleName(m_text.titel);
    if (m_text.archivHinweis) m_hinweis = Rechtstexte::hinweisZeilen(*m_text.archivHinweis);
    m_fliess.reserve(m_text.absaetze.size());
    // Headings get an empty entry, so that a paragraph's index is also its index in `m_fliess`.
    for (const auto& a : m_text.absaetze) m_fliess.emplace_back(a.istUeberschrift() ? QString() : a.text);
}

// The text column, centred and capped. A viewport 1000 wide gives a 720 column, so the text starts
// at 140 + 20 = 160 and is 680 wide; at 400 it starts at 20 and is 360 wide. The height is left at
// 0, as callers use just the position and width.
QRectF RechtstextAnsicht::spalte() const {
    const qreal w = viewport()->width();
    const qreal breite = std::min(w, hoechstens);
    return QRectF((w - breite) / 2 + randBreite, randBreite, std::max<qreal>(0, breite - 2 * randBreite), 0);
}

void RechtstextAnsicht::setzen() {
    const QRectF s = spalte();
    // Measuring wrapped text is costly, so an unchanged width keeps the blocks. A change of height
    // alone also stops here, which is why `resizeEvent` sets the page step and range again itself.
    if (s.width() == m_breite) return;
    m_breite = s.width();
    m_bloecke.clear();
    qreal y = 0;
    bool erstes = true;
    // The gap goes between blocks, not above the first one. A later heading thus stands 12 + 12 =
    // 24 below its predecessor, a leading one 12 from the top.
    auto naechstes = [&] {
        if (!erstes) y += abstand;
        erstes = false;
    };
    if (!m_hinweis.isEmpty()) {
        naechstes();
        // Must add up exactly as `paintEvent` advances. Lines of 20, 16 and 16 give 32 + 20 + 24 +
        // 24 = 100.
        qreal h = 2 * kartenRand;
        for (int i = 0; i < m_hinweis.size(); ++i)
            h += texthoehe(m_hinweis[i], i == 0 ? RivurSchrift::textBetont() : RivurSchrift::klein(),
                           m_breite - 2 * kartenRand) +
                 (i > 0 ? kartenZeilen : 0);
        // The card belongs to no paragraph, hence the index -1, which must not be used to look one
        // up.
        m_bloecke.append({Block::Art::karte, -1, y, h});
        y += h;
    }
    for (int i = 0; i < m_text.absaetze.size(); ++i) {
        naechstes();
        const auto& a = m_text.absaetze[i];
        if (a.istUeberschrift()) {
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
    m_hoehe = y + 2 * randBreite;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(24);
    // Content 1500.2 high in a viewport of 600 is rounded up to 1501 and scrolls by 901; shorter
    // content gives 0. This comes last because a new range can show or hide the bar, which may
    // resize the viewport and lead back into this method.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_hoehe)) - viewport()->height()));
}

qreal RechtstextAnsicht::inhaltsHoehe() {
    setzen();
    return m_hoehe;
}

void RechtstextAnsicht::resizeEvent(QResizeEvent* ereignis) {
    QAbstractScrollArea::resizeEvent(ereignis);
    setzen();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_hoehe)) - viewport()->height()));
}

void RechtstextAnsicht::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        // No column width is negative, so -1 forces a new layout even though the width is the
        // same: a change of appearance can alter the fonts and with them the heights.
        m_breite = -1;
        setzen();
        viewport()->update();
    }
}

// The background is painted to the viewport and stays put while the blocks move, so everything is
// repainted instead of shifting pixels.
void RechtstextAnsicht::scrollContentsBy(int, int) { viewport()->update(); }

void RechtstextAnsicht::paintEvent(QPaintEvent* ereignis) {
    setzen();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    RivurGrund::malen(p, QRectF(viewport()->rect()), false);
    const QRectF s = spalte();
    const qreal versatz = s.top() - verticalScrollBar()->value();
    // The exposed area in content coordinates. Scrolled by 100, the offset is 20 - 100 = -80, and
    // an exposed 0 to 600 becomes 80 to 680; a block ending at 70 is skipped.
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
    // The inverse of the painting offset: scrolled by 100, a point at height 50 lies at 130 in the
    // content. Link rectangles count from their own paragraph's top and are moved down by the
    // block's position before the test.
    const QPointF innen = QPointF(punkt) - QPointF(s.left(), s.top() - verticalScrollBar()->value());
    for (const Block& b : m_bloecke) {
        if (b.art != Block::Art::fliess || innen.y() < b.y || innen.y() > b.y + b.hoehe) continue;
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
    // Also runs with no button held, because the constructor turned on mouse tracking for the
    // viewport.
    viewport()->setCursor(verweisBei(ereignis->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(ereignis);
}

// The text in reading order: notice lines, then headings and the pieces of running text as the
// blocks follow each other.
QStringList RechtstextAnsicht::zugangsZeilen() {
    setzen();
    QStringList zeilen = m_hinweis;
    for (const Block& b : m_bloecke) {
        if (b.art == Block::Art::ueberschrift) zeilen << m_text.absaetze[b.absatz].text;
        if (b.art == Block::Art::fliess)
            for (const auto& platz : m_fliess[b.absatz].plaetze()) zeilen << platz.text;
    }
    return zeilen;
}
