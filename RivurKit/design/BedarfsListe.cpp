/*
 * Keeps a scrollable column of rows laid out while widgets exist only near the view. Scrolling,
 * resizing and content changes end in `ordnen`, which measures the rows in view until their
 * positions settle, sets the scroll bar, then places, hides or deletes widgets. `rechnen` turns
 * the heights in `m_zeilen` into `m_tops`, index by index, so the tops are stale from the moment
 * `m_zeilen` is replaced until it runs again. `ankerJetzt` reads those tops and therefore has to
 * run before such a change.
 */
#include "design/BedarfsListe.h"

#include "design/Grund.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

BedarfsListe::BedarfsListe(Bauen bauen, Schaetzen schaetzen, Masse masse, QWidget* eltern)
    : BedarfsRahmen(std::move(bauen), std::move(schaetzen), eltern), m_masse(masse) {
    // The rows stand on the screen as on a window: a row's filled parts take the window's roles
    // (a scroll view's viewport would give them the base colour of a text field).
    viewport()->setBackgroundRole(QPalette::Window);
}

void BedarfsListe::mitGrund() {
    m_grund = true;
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->update();
}

void BedarfsListe::paintEvent(QPaintEvent* e) {
    if (!m_grund) return QAbstractScrollArea::paintEvent(e);
    // The view's paint events come here: the background of what is seen.
    QPainter p(viewport());
    RivurGrund::malen(p, viewport()->rect(), false);
}

int BedarfsListe::spaltenBreite() const { return std::min(viewport()->width() - 2 * m_masse.rand, m_masse.hoechstens); }

int BedarfsListe::hoeheVon(QWidget* w, int breite) const {
    // A row that was never shown may lack its style's font and an up-to-date layout; its size hint
    // would be wrong without these two steps.
    w->ensurePolished();
    if (QLayout* l = w->layout()) l->activate();
    const int eigen = w->hasHeightForWidth() ? w->heightForWidth(breite) : w->sizeHint().height();
    return std::clamp(eigen, w->minimumHeight(), w->maximumHeight());
}

void BedarfsListe::abgleichen(const QList<QUuid>& ids) {
    const std::optional<Anker> anker = ankerJetzt();
    m_zeilen = zeilenFuer(ids);
    const QSet<QUuid> da(ids.cbegin(), ids.cend());
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (da.contains(it.key())) {
            ++it;
            continue;
        }
        // `deleteLater` leaves the widget alive until control returns to the event loop, so it is
        // hidden at once.
        it.value()->hide();
        it.value()->deleteLater();
        it = m_widgets.erase(it);
    }
    ordnen(anker);
}

void BedarfsListe::zeigen(const QUuid& id) {
    const auto it = std::find_if(m_zeilen.cbegin(), m_zeilen.cend(), [&](const Zeile& z) { return z.id == id; });
    if (it == m_zeilen.cend()) return;
    // The pass below does nothing while the view is hidden; the tops read after it are then these,
    // with estimates for unmeasured rows.
    rechnen();
    const qsizetype i = it - m_zeilen.cbegin();
    ordnen(Anker{id, m_masse.randOben});
    // Measured now: the row lies where its measured height puts it.
    if (i < m_tops.size()) {
        const int unten = m_tops[i] + m_zeilen[i].hoehe - verticalScrollBar()->value();
        if (unten > viewport()->height())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + unten - viewport()->height());
    }
}

// At scroll value 0 there is no anchor, so rows added at the front come into view instead of being
// scrolled past.
std::optional<BedarfsListe::Anker> BedarfsListe::ankerJetzt() const {
    if (m_tops.size() != m_zeilen.size() || verticalScrollBar()->value() == 0) return std::nullopt;
    // The first row in view that is measured: rows still counted with their estimate may grow
    // or shrink once measured, the rows below them must not move.
    const int wert = verticalScrollBar()->value();
    const int bis = wert + viewport()->height();
    std::optional<Anker> erste;
    // The search gives the last row starting at or above the scroll value, or -1 when the first
    // row starts below it. With tops 20 and 136, heights of 100 and value 125 it gives row 0,
    // which ends at 120 and is skipped below; row 1 becomes the anchor with y = 11.
    for (auto i = std::upper_bound(m_tops.cbegin(), m_tops.cend(), wert) - m_tops.cbegin() - 1; i < m_zeilen.size();
         ++i) {
        if (i < 0) continue;
        if (m_tops[i] >= bis) break;
        if (m_tops[i] + m_zeilen[i].hoehe <= wert) continue;
        const Anker a{m_zeilen[i].id, m_tops[i] - wert};
        if (m_zeilen[i].gemessen) return a;
        if (!erste) erste = a;
    }
    return erste;
}

void BedarfsListe::rechnen() {
    const int breite = std::max(spaltenBreite(), 1);
    Stapel stapel{m_masse.randOben, m_masse.abstand};
    m_obenHoehen.clear();
    stapeln(m_oben, stapel, m_obenHoehen, breite);
    m_tops.resize(m_zeilen.size());
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) m_tops[i] = stapel.dazu(m_zeilen[i].hoehe);
    m_inhalt = stapel.y + m_masse.randOben;
}

bool BedarfsListe::festgehalten(QWidget* w) {
    if (QWidget* fokus = QApplication::focusWidget(); fokus && w->isAncestorOf(fokus)) return true;
    // `isAncestorOf` does not reach across windows, so an open menu or dialog belonging to the row
    // is looked for separately.
    const QList<QWidget*> kinder = w->findChildren<QWidget*>();
    return std::any_of(kinder.cbegin(), kinder.cend(), [](QWidget* k) { return k->isWindow() && k->isVisible(); });
}

void BedarfsListe::ordnen(std::optional<Anker> anker) {
    if (!ordnenBeginnen()) return;
    int breite = breiteNehmen();
    int sicht = viewport()->height();
    int wert = 0;
    // Measuring a row moves those below it: one estimated at 60 and measured at 100 pushes the
    // next 40 down, perhaps out of view. Each round therefore works out the tops again, and the
    // first round that measures nothing ends the loop.
    for (int runde = 0; runde < 16; ++runde) {
        const int hoechstens = inhaltFassen(breite, sicht);
        if (anker) {
            const auto it =
                std::find_if(m_zeilen.cbegin(), m_zeilen.cend(), [&](const Zeile& z) { return z.id == anker->id; });
            wert = it == m_zeilen.cend() ? verticalScrollBar()->value() : m_tops[it - m_zeilen.cbegin()] - anker->y;
        } else {
            wert = verticalScrollBar()->value();
        }
        wert = std::clamp(wert, 0, hoechstens);
        // The rows in view, made and measured where they are not yet.
        const auto von =
            std::max<qsizetype>(0, std::upper_bound(m_tops.cbegin(), m_tops.cend(), wert) - m_tops.cbegin() - 1);
        bool gemessen = false;
        for (qsizetype i = von; i < m_zeilen.size() && m_tops[i] < wert + sicht; ++i) {
            Zeile& z = m_zeilen[i];
            if (m_tops[i] + z.hoehe <= wert) continue;
            QWidget*& w = m_widgets[z.id];
            // `z` and `w` refer into `m_zeilen` and `m_widgets`, so `m_bauen` must not call
            // `abgleichen`. A rebuilt row is measured again; its kept height was only the estimate
            // that placed it.
            if (!w) {
                w = m_bauen(int(i), viewport());
                w->installEventFilter(this);
                z.gemessen = false;
            }
            if (z.gemessen) continue;
            z.hoehe = hoeheVon(w, breite);
            z.gemessen = true;
            gemessen = true;
        }
        if (!gemessen) break;
    }
    leisteSetzen(wert, sicht);

    // Places what is in view; rows within a view's height of it keep their widget hidden, the
    // farther ones lose theirs.
    const int links = (viewport()->width() - breite) / 2;
    Stapel stapel{m_masse.randOben, m_masse.abstand};
    qsizetype extra = 0;
    legen(m_oben, stapel, m_obenHoehen, extra, links, -wert, breite);
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) {
        const Zeile& z = m_zeilen[i];
        const auto it = m_widgets.find(z.id);
        if (it == m_widgets.end()) continue;
        QWidget* w = it.value();
        const int oben = m_tops[i], unten = oben + z.hoehe;
        if (z.gemessen && unten > wert && oben < wert + sicht) {
            w->setGeometry(links, oben - wert, breite, z.hoehe);
            if (w->isHidden()) w->show();
            continue;
        }
        if (!w->isHidden()) w->hide();
        // For a view of 600 at scroll value 1000, widgets go when their row ends above 400 or
        // starts below 2200.
        if ((unten < wert - sicht || oben > wert + 2 * sicht) && !festgehalten(w)) {
            w->deleteLater();
            m_widgets.erase(it);
        }
    }
    m_setzt = false;
}

bool BedarfsListe::eventFilter(QObject* objekt, QEvent* e) {
    switch (e->type()) {
    case QEvent::LayoutRequest:
        // A row whose content changed its size is measured again.
        for (Zeile& z : m_zeilen)
            if (m_widgets.value(z.id) == objekt) z.gemessen = false;
        spaeterOrdnen();
        break;
    // Only the widgets above the rows count here: `ordnen` shows and hides the rows' widgets
    // itself, which would otherwise queue further passes.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (m_oben.contains(objekt)) spaeterOrdnen();
        break;
    default: break;
    }
    return QAbstractScrollArea::eventFilter(objekt, e);
}

void BedarfsListe::scrollContentsBy(int, int) {
    if (m_setzt) return;
    // The scroll value is already the new one while the tops still stand, so the anchor is a row
    // just scrolled to.
    ordnen(ankerJetzt());
}
