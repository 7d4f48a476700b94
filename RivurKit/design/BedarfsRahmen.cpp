/*
 * Supplies the steps a lazy list's layout pass is made of. `ordnenBeginnen` opens the pass and
 * sets `m_setzt`, which the list's `ordnen` has to clear at its end; until then, resize events the
 * pass itself causes start no second one. In between, `breiteNehmen` fixes the column's width,
 * `inhaltFassen` settles the content's height against the scroll bar, and `leisteSetzen` writes
 * range and value once the heights are known.
 */
#include "design/BedarfsRahmen.h"

#include <QEvent>
#include <QHash>
#include <QScrollBar>

#include <algorithm>

BedarfsRahmen::BedarfsRahmen(Bauen bauen, Schaetzen schaetzen, QWidget* eltern)
    : QAbstractScrollArea(eltern), m_bauen(std::move(bauen)), m_schaetzen(std::move(schaetzen)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(40);
}

// The viewport becomes the widget's owner, and `setParent` hides it: it takes up room only once it
// is shown.
void BedarfsRahmen::obenEinfuegen(QWidget* w) {
    w->setParent(viewport());
    w->installEventFilter(this);
    m_oben.append(w);
    spaeterOrdnen();
}

qsizetype BedarfsRahmen::gemesseneZeilen() const {
    return std::count_if(m_zeilen.cbegin(), m_zeilen.cend(), [](const Zeile& z) { return z.gemessen; });
}

QList<BedarfsRahmen::Zeile> BedarfsRahmen::zeilenFuer(const QList<QUuid>& ids,
                                                      const std::function<void(const QUuid&)>& neu) const {
    QHash<QUuid, Zeile> alt;
    alt.reserve(m_zeilen.size());
    for (const Zeile& z : std::as_const(m_zeilen)) alt.insert(z.id, z);
    const int breite = m_breite > 0 ? m_breite : std::max(spaltenBreite(), 1);
    QList<Zeile> zeilen;
    zeilen.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (const auto it = alt.constFind(ids[i]); it != alt.cend()) {
            zeilen.append(*it);
            continue;
        }
        // The index counts in `ids`, so the data behind `m_schaetzen` must already be in the new
        // order. The minimum of 1 keeps rows with an estimate of 0 from all sharing one top where
        // there is no spacing.
        zeilen.append({ids[i], std::max(1, m_schaetzen(int(i), breite)), false});
        if (neu) neu(ids[i]);
    }
    return zeilen;
}

void BedarfsRahmen::stapeln(const QList<QWidget*>& widgets, Stapel& stapel, QList<int>& hoehen, int breite) const {
    for (QWidget* w : widgets)
        if (!w->isHidden()) stapel.dazu(hoehen.emplace_back(hoeheVon(w, breite)));
}

void BedarfsRahmen::legen(const QList<QWidget*>& widgets, Stapel& stapel, const QList<int>& hoehen, qsizetype& naechste,
                          int links, int versatz, int breite) {
    // Has to skip the same widgets as `stapeln`, since `hoehen` holds no entry for hidden ones;
    // showing or hiding one in between would shift the heights.
    for (QWidget* w : widgets) {
        if (w->isHidden()) continue;
        const int h = hoehen.value(naechste++);
        w->setGeometry(links, stapel.dazu(h) + versatz, breite, h);
    }
}

bool BedarfsRahmen::ordnenBeginnen() {
    if (m_setzt) return false;
    if (!isVisible()) {
        // The queued call then finds the flag unset and does nothing; `showEvent` starts a pass
        // when the view appears.
        m_geplant = false;
        return false;
    }
    m_setzt = true;
    return true;
}

int BedarfsRahmen::breiteNehmen() {
    const int breite = std::max(spaltenBreite(), 1);
    if (breite == m_breite) return breite;
    for (Zeile& z : m_zeilen) z.gemessen = false;
    m_breite = breite;
    return breite;
}

int BedarfsRahmen::inhaltFassen(int& breite, int& sicht) {
    rechnen();
    int hoechstens = std::max(0, m_inhalt - sicht);
    // The bar is switched at most once per call: the new width can change the content's height
    // again, and repeating the check could toggle it endlessly.
    if (leisteStellen(hoechstens)) {
        // The column is narrower or wider by the bar before any row is measured at the old width.
        breite = breiteNehmen();
        sicht = viewport()->height();
        rechnen();
        hoechstens = std::max(0, m_inhalt - sicht);
    }
    return hoechstens;
}

void BedarfsRahmen::leisteSetzen(int wert, int sicht) {
    QScrollBar* leiste = verticalScrollBar();
    // The range comes first, since the bar clamps a value to the range it has.
    leiste->setRange(0, std::max(0, m_inhalt - sicht));
    leiste->setPageStep(sicht);
    leiste->setValue(wert);
}

bool BedarfsRahmen::leisteStellen(int hoechstens) {
    QScrollBar* leiste = verticalScrollBar();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || (hoechstens > 0) == leiste->isVisibleTo(this))
        return false;
    leiste->setRange(0, hoechstens);
    // The bar and the viewport are laid out now: the range's own signal does so a pass later,
    // when the rows in view would be measured again at the new width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return true;
}

void BedarfsRahmen::spaeterOrdnen() {
    if (m_geplant) return;
    m_geplant = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_geplant) return;
            m_geplant = false;
            // The anchor is taken now, not when the pass was requested, so scrolling in between
            // counts.
            ordnen(ankerJetzt());
        },
        Qt::QueuedConnection);
}

bool BedarfsRahmen::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) spaeterOrdnen();
    return QAbstractScrollArea::viewportEvent(e);
}

void BedarfsRahmen::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ordnen(ankerJetzt());
}

void BedarfsRahmen::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    ordnen(ankerJetzt());
}
