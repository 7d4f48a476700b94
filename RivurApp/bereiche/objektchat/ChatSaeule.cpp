/*
 * Stacks layout items vertically while keeping repeated height questions cheap. heightForWidth()
 * and setGeometry() both size items through breiteFuer() and hoeheVon(), so the height reported
 * for a width is the height the placed items take up. Changes to the items, the gap or the
 * alignment go through invalidate(), which drops the kept heights and forces the next placement.
 */
#include "bereiche/objektchat/ChatSaeule.h"

#include <QWidget>

#include <algorithm>

ChatSaeule::ChatSaeule(QWidget* eltern, int abstand) : QLayout(eltern), m_abstand(abstand) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items. Deleting a widget's item leaves the widget to its parent, while a
// nested layout is itself the item and goes too.
ChatSaeule::~ChatSaeule() {
    while (!m_elemente.isEmpty()) delete m_elemente.takeLast();
}

void ChatSaeule::setzeAnliegend(bool ja) {
    if (ja == m_anliegend) return;
    m_anliegend = ja;
    invalidate();
}

void ChatSaeule::einfuegen(int stelle, QWidget* w) {
    addChildWidget(w);
    // Out-of-range places are pulled in: among 3 items, -1 becomes 0 (the front) and 9 becomes 3
    // (the end).
    m_elemente.insert(std::clamp<qsizetype>(stelle, 0, m_elemente.size()), new QWidgetItemV2(w));
    invalidate();
}

void ChatSaeule::anfuegen(QLayout* l) {
    addChildLayout(l);
    addItem(l);
}

void ChatSaeule::setSpacing(int abstand) {
    if (abstand == m_abstand) return;
    m_abstand = abstand;
    invalidate();
}

void ChatSaeule::addItem(QLayoutItem* element) {
    m_elemente.append(element);
    invalidate();
}

QLayoutItem* ChatSaeule::takeAt(int index) {
    // Null past the end is what loops that empty a layout stop at. An item taken out belongs to
    // the caller.
    if (index < 0 || index >= m_elemente.size()) return nullptr;
    QLayoutItem* element = m_elemente.takeAt(index);
    invalidate();
    return element;
}

void ChatSaeule::invalidate() {
    m_hoehen.clear();
    m_gelegt = false;
    QLayout::invalidate();
}

int ChatSaeule::breiteFuer(QLayoutItem* element, int breite) const {
    if (!m_anliegend) return breite;
    // The smallest size wins over the space: with a hint of 200 and a minimum of 120, a width of
    // 300 gives 200, 150 gives 150, and 100 gives 120.
    return std::max(std::min(element->sizeHint().width(), breite), element->minimumSize().width());
}

int ChatSaeule::hoeheVon(QLayoutItem* element, int breite) {
    return element->hasHeightForWidth() ? element->heightForWidth(breite) : element->sizeHint().height();
}

int ChatSaeule::heightForWidth(int breite) const {
    for (const auto& [b, h] : m_hoehen)
        if (b == breite) return h;
    const QMargins r = contentsMargins();
    const int innen = breite - r.left() - r.right();
    int h = r.top() + r.bottom();
    // The gap goes before each item shown except the first, so hidden ones leave no double gap:
    // margins of 10 above and below, a gap of 6 and heights of 20 and 30 give 76.
    bool erstes = true;
    for (QLayoutItem* element : m_elemente) {
        if (element->isEmpty()) continue;
        if (!erstes) h += m_abstand;
        erstes = false;
        h += hoeheVon(element, breiteFuer(element, innen));
    }
    // Newest in front; a fifth width pushes out the one measured longest ago.
    m_hoehen.prepend({breite, h});
    if (m_hoehen.size() > 4) m_hoehen.removeLast();
    return h;
}

// The widest hint and the sum of the hinted heights, without regard to any height for width.
QSize ChatSaeule::sizeHint() const {
    const QMargins r = contentsMargins();
    QSize g(0, 0);
    bool erstes = true;
    for (QLayoutItem* element : m_elemente) {
        if (element->isEmpty()) continue;
        const QSize s = element->sizeHint();
        g = QSize(std::max(g.width(), s.width()), g.height() + s.height() + (erstes ? 0 : m_abstand));
        erstes = false;
    }
    return g + QSize(r.left() + r.right(), r.top() + r.bottom());
}

QSize ChatSaeule::minimumSize() const {
    const QMargins r = contentsMargins();
    QSize g(0, 0);
    bool erstes = true;
    for (QLayoutItem* element : m_elemente) {
        if (element->isEmpty()) continue;
        const QSize s = element->minimumSize();
        g = QSize(std::max(g.width(), s.width()), g.height() + s.height() + (erstes ? 0 : m_abstand));
        erstes = false;
    }
    return g + QSize(r.left() + r.right(), r.top() + r.bottom());
}

void ChatSaeule::setGeometry(const QRect& rechteck) {
    // The same rectangle alone is not enough to skip: after invalidate() the items may need other
    // places inside it.
    if (m_gelegt && rechteck == geometry()) return;
    QLayout::setGeometry(rechteck);
    m_gelegt = true;
    const QRect innen = rechteck.marginsRemoved(contentsMargins());
    int y = innen.y();
    bool erstes = true;
    for (QLayoutItem* element : std::as_const(m_elemente)) {
        if (element->isEmpty()) continue;
        if (!erstes) y += m_abstand;
        erstes = false;
        const int b = breiteFuer(element, innen.width());
        const int h = hoeheVon(element, b);
        // With 300 inside and an item of 200, it starts 100 in from the left margin; one wider
        // than the space starts at the margin and runs over on the right.
        const QRect ort(m_anliegend ? innen.x() + std::max(0, innen.width() - b) : innen.x(), y, b, h);
        // Placed as they are: an item's size hints are not asked to bound its width.
        if (QWidget* w = element->widget())
            w->setGeometry(ort);
        else
            element->setGeometry(ort);
        y += h;
    }
}
