/*
 * Shows a list of messages as a scrolled column of widgets, building only the newest and adding
 * older ones in steps as the view nears the top. A stretch item divides the column: inserted
 * extras stand above it, the messages below it, so a short list sits at the bottom. `abgleichen`
 * fits the widgets to a list of ids and reuses those it has. A change of the scroll range then
 * either moves to the end or, after older messages were added, holds the place being read.
 */
#include "modell/BlasenSpalte.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

BlasenSpalte::BlasenSpalte(Bauen bauen, Erneuern erneuern, QWidget* eltern, QWidget* grund, int hoechstens)
    : QScrollArea(eltern), m_bauen(std::move(bauen)), m_erneuern(std::move(erneuern)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With neither a width limit nor a ground widget the column is the scrolled widget itself;
    // otherwise it stands centred in an outer one.
    if (hoechstens == QWIDGETSIZE_MAX && !grund) {
        m_spalte = new QWidget(this);
        setWidget(m_spalte);
    } else {
        if (!grund) grund = new QWidget(this);
        auto* mitte = new QHBoxLayout(grund);
        mitte->setContentsMargins(0, 0, 0, 0);
        m_spalte = new QWidget(grund);
        m_spalte->setMaximumWidth(hoechstens);
        mitte->addStretch(1);
        // The column has 100 of 102 stretch parts until it reaches its maximum width; the two
        // sides then share what is left.
        mitte->addWidget(m_spalte, 100);
        mitte->addStretch(1);
        setWidget(grund);
    }
    m_layout = new QVBoxLayout(m_spalte);
    m_layout->setContentsMargins(20, 16, 20, 16);
    m_layout->setSpacing(12);
    m_dehnung = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_layout->addItem(m_dehnung);
    // Anchored at the bottom: a growing column keeps its newest text in view.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int hoechstens) {
        if (!m_halten) {
            nachUnten();
            return;
        }
        // Keeps the distance to the bottom: a value of 10 at a maximum of 500 becomes 10 + 800 -
        // 500 = 310 when the maximum grows to 800.
        const auto [wert, alt] = *m_halten;
        m_halten.reset();
        verticalScrollBar()->setValue(wert + hoechstens - alt);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        // While a position is held, an earlier step is still being laid out, and no second one may
        // start.
        if (wert <= 24 && m_ab > 0 && !m_halten) aelterZeigen();
    });
}

void BlasenSpalte::obenEinfuegen(QWidget* w) { m_layout->insertWidget(m_layout->indexOf(m_dehnung), w); }

// Goes behind the messages and stays there, because `abgleichen` inserts them by position counted
// from the stretch.
void BlasenSpalte::untenAnfuegen(QWidget* w) { m_layout->addWidget(w); }

void BlasenSpalte::nachUnten() {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

void BlasenSpalte::abgleichen(const QList<QUuid>& ids) {
    m_ids = ids;
    const QSet<QUuid> da(ids.begin(), ids.end());
    for (auto it = m_blasen.begin(); it != m_blasen.end();) {
        if (!da.contains(it.key())) {
            // Deleting the widget also takes it out of the layout, so the positions computed below
            // are right. It happens at once, so this must not be called from a handler of a widget
            // that is leaving.
            delete it.value();
            it = m_blasen.erase(it);
        } else
            ++it;
    }
    // A conversation shown anew starts with its newest messages.
    if (m_blasen.isEmpty()) m_ab = std::max<qsizetype>(0, ids.size() - schritt);
    // Keeps the first shown index inside a list that has become shorter.
    m_ab = std::min(m_ab, ids.size());
    // The first message stands right after the stretch: with two extras above, the stretch has
    // index 2 and the messages begin at 3.
    const int basis = m_layout->indexOf(m_dehnung) + 1;
    for (qsizetype i = m_ab; i < ids.size(); ++i) {
        const int platz = basis + int(i - m_ab);
        // A reference into the hash, null for a new id and filled below. `m_bauen` must not call
        // back into `abgleichen`, as a change of the hash could invalidate it.
        QWidget*& b = m_blasen[ids[i]];
        if (!b) {
            b = m_bauen(int(i), m_spalte);
            m_layout->insertWidget(platz, b);
        } else {
            m_erneuern(b, int(i));
            if (m_layout->indexOf(b) != platz) {
                m_layout->removeWidget(b);
                m_layout->insertWidget(platz, b);
            }
        }
    }
}

void BlasenSpalte::zeileGeaendert(int zeile) {
    if (zeile < 0 || zeile >= m_ids.size()) return;
    // A row older than the first one shown has no widget yet and is skipped; it is built from
    // current data when its turn comes.
    if (QWidget* b = m_blasen.value(m_ids[zeile])) m_erneuern(b, zeile);
}

void BlasenSpalte::aelterZeigen() {
    if (m_ab == 0) return;
    QScrollBar* bar = verticalScrollBar();
    // Must be taken before the new widgets change the range.
    m_halten = std::pair{bar->value(), bar->maximum()};
    m_ab = std::max<qsizetype>(0, m_ab - schritt);
    abgleichen(m_ids);
    // When the range did not change after the layout, nothing is left to hold.
    QTimer::singleShot(0, this, [this] { m_halten.reset(); });
}
