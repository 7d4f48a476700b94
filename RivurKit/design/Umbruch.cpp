/*
 * Arranges items in rows that wrap at the available width. One pass measures without moving
 * anything and feeds the size hint and the height for a width; `setGeometry` forms the rows again
 * and places the items. Both passes must wrap alike, or the reported height would not fit the rows
 * that are placed.
 */
#include "design/Umbruch.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Items of hidden widgets report themselves empty, so they take neither width nor a gap.
bool sichtbar(const QLayoutItem* e) { return !e->isEmpty(); }
}  // namespace

Umbruch::Umbruch(qreal abstand, std::optional<qreal> zeilenAbstand, QWidget* eltern)
    : QLayout(eltern), m_abstand(abstand), m_zeilenAbstand(zeilenAbstand) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, and QLayout does not delete those a subclass stores. Deleting an item
// leaves its widget alive.
Umbruch::~Umbruch() {
    while (QLayoutItem* e = takeAt(0)) delete e;
}

void Umbruch::addItem(QLayoutItem* item) { m_elemente.append(item); }

// Qt walks a layout until it gets null, so an index out of range is a normal call.
QLayoutItem* Umbruch::itemAt(int index) const {
    return index >= 0 && index < m_elemente.size() ? m_elemente.at(index) : nullptr;
}

QLayoutItem* Umbruch::takeAt(int index) {
    if (index < 0 || index >= m_elemente.size()) return nullptr;
    return m_elemente.takeAt(index);
}

QSizeF Umbruch::groesseFuer(std::optional<qreal> breite) const {
    // Without a width nothing can exceed the limit, so everything stays in one row.
    const qreal verfuegbar = breite.value_or(std::numeric_limits<qreal>::infinity());
    const qreal zeilen = zeilenAbstand();
    qreal x = 0, y = 0, zeilenHoehe = 0, breiteste = 0;
    for (const QLayoutItem* e : m_elemente) {
        if (!sichtbar(e)) continue;
        const QSize g = e->sizeHint();
        const qreal w = g.width(), h = g.height();
        // The first item of a row never wraps, so an overwide one makes no empty row before it. At
        // width 100 and gap 8, items of 40 and 50 end at 98 and fit; x is then 106, and the next
        // item wraps.
        if (x > 0 && x + w > verfuegbar) {
            y += zeilenHoehe + zeilen;
            x = 0;
            zeilenHoehe = 0;
        }
        x += w + m_abstand;
        zeilenHoehe = std::max(zeilenHoehe, h);
        // Takes off the gap after the last item, which is not part of the row's width.
        breiteste = std::max(breiteste, x - m_abstand);
    }
    return {breite.value_or(breiteste), y + zeilenHoehe};
}

int Umbruch::heightForWidth(int breite) const {
    const QMargins r = contentsMargins();
    const QSizeF g = groesseFuer(qreal(breite - r.left() - r.right()));
    // Rounded up, so a fractional row height or gap does not lose its last pixel.
    return int(std::ceil(g.height())) + r.top() + r.bottom();
}

QSize Umbruch::sizeHint() const {
    const QMargins r = contentsMargins();
    const QSizeF g = groesseFuer(std::nullopt);
    return QSize(int(std::ceil(g.width())) + r.left() + r.right(), int(std::ceil(g.height())) + r.top() + r.bottom());
}

QSize Umbruch::minimumSize() const {
    // As narrow as the widest item's minimum; the height follows the width (heightForWidth).
    int breite = 0;
    for (const QLayoutItem* e : m_elemente)
        if (sichtbar(e)) breite = std::max(breite, e->minimumSize().width());
    const QMargins r = contentsMargins();
    return QSize(breite + r.left() + r.right(), r.top() + r.bottom());
}

void Umbruch::setGeometry(const QRect& rechteck) {
    QLayout::setGeometry(rechteck);
    // In QRectF the right edge is left plus width, while QRect's is one less; only so does the
    // wrap test agree with the measuring pass.
    const QRectF innen = QRectF(rechteck).marginsRemoved(QMarginsF(contentsMargins()));
    struct Platz {
        QLayoutItem* element;
        QSizeF groesse;
    };
    struct Zeile {
        QList<Platz> elemente;
        qreal hoehe = 0;
    };
    // Rows, with the same wrap test as the measuring pass.
    QList<Zeile> zeilen{Zeile{}};
    qreal x = innen.left();
    for (QLayoutItem* e : m_elemente) {
        if (!sichtbar(e)) continue;
        const QSizeF g = e->sizeHint();
        if (x > innen.left() && x + g.width() > innen.right()) {
            zeilen.append(Zeile{});
            x = innen.left();
        }
        zeilen.last().elemente.append({e, g});
        zeilen.last().hoehe = std::max(zeilen.last().hoehe, g.height());
        x += g.width() + m_abstand;
    }
    qreal y = innen.top();
    for (const Zeile& z : zeilen) {
        // The list starts with one empty row, which remains when there is nothing to show.
        if (z.elemente.isEmpty()) continue;
        x = innen.left();
        for (const Platz& p : z.elemente) {
            QSizeF g = p.groesse;
            // Wider than the bounds: offered the full width, alone in its row.
            if (g.width() > innen.width()) {
                g.setWidth(innen.width());
                if (p.element->hasHeightForWidth()) g.setHeight(p.element->heightForWidth(int(innen.width())));
            }
            // In a row 30 high, an item 20 high starts 5 below the row's top.
            const QPointF oben(x, y + (z.hoehe - g.height()) * 0.5);
            p.element->setGeometry(QRectF(oben, g).toRect());
            x += m_abstand + p.groesse.width();
        }
        y += z.hoehe + zeilenAbstand();
    }
}
