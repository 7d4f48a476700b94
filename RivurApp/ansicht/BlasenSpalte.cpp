#include "ansicht/BlasenSpalte.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <algorithm>

BlasenSpalte::BlasenSpalte(Bauen bauen, Erneuern erneuern, QWidget* eltern, QWidget* grund, int hoechstens)
    : QScrollArea(eltern), m_bauen(std::move(bauen)), m_erneuern(std::move(erneuern)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
        const auto [wert, alt] = *m_halten;
        m_halten.reset();
        verticalScrollBar()->setValue(wert + hoechstens - alt);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        if (wert <= obenNah && m_ab > 0 && !m_halten) aelterZeigen();
    });
}

void BlasenSpalte::obenEinfuegen(QWidget* w) { m_layout->insertWidget(m_layout->indexOf(m_dehnung), w); }

void BlasenSpalte::untenAnfuegen(QWidget* w) { m_layout->addWidget(w); }

void BlasenSpalte::nachUnten() {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

qsizetype BlasenSpalte::aelterBauen(qsizetype bis, int hoehe) {
    // Before the column has its size, the newest `schritt` stand for a screenful.
    const int breite = m_spalte->width() - m_layout->contentsMargins().left() - m_layout->contentsMargins().right();
    if (!isVisible() || breite <= 0 || hoehe <= 0) return std::max<qsizetype>(0, bis - schritt);
    int summe = 0;
    qsizetype ab = bis;
    // At least the newest answer and the question it answers, however tall the answer.
    while (ab > 0 && (summe < hoehe || bis - ab < 2)) {
        --ab;
        QWidget*& b = m_blasen[m_ids[ab]];
        if (!b) b = m_bauen(int(ab), m_spalte);
        const int eigen = b->hasHeightForWidth() ? b->heightForWidth(breite) : b->sizeHint().height();
        summe += std::clamp(eigen, b->minimumHeight(), b->maximumHeight()) + m_layout->spacing();
    }
    return ab;
}

void BlasenSpalte::abgleichen(const QList<QUuid>& ids) {
    m_ids = ids;
    const QSet<QUuid> da(ids.begin(), ids.end());
    for (auto it = m_blasen.begin(); it != m_blasen.end();) {
        if (!da.contains(it.key())) {
            delete it.value();
            it = m_blasen.erase(it);
        } else
            ++it;
    }
    // A conversation shown anew starts with as many of its newest messages as fill the view
    // (and a little more, so that the view can scroll up to the older ones).
    QSet<QWidget*> neu;
    if (m_blasen.isEmpty()) {
        m_ab = aelterBauen(ids.size(), viewport()->height() + 2 * obenNah);
        for (QWidget* b : std::as_const(m_blasen)) neu.insert(b);
    }
    m_ab = std::min(m_ab, ids.size());
    const int basis = m_layout->indexOf(m_dehnung) + 1;
    for (qsizetype i = m_ab; i < ids.size(); ++i) {
        const int platz = basis + int(i - m_ab);
        QWidget*& b = m_blasen[ids[i]];
        if (!b) {
            b = m_bauen(int(i), m_spalte);
            m_layout->insertWidget(platz, b);
            continue;
        }
        if (!neu.contains(b)) m_erneuern(b, int(i));
        if (m_layout->indexOf(b) != platz) {
            m_layout->removeWidget(b);
            m_layout->insertWidget(platz, b);
        }
    }
}
void BlasenSpalte::zeileGeaendert(int zeile) {
    if (zeile < 0 || zeile >= m_ids.size()) return;
    if (QWidget* b = m_blasen.value(m_ids[zeile])) m_erneuern(b, zeile);
}

void BlasenSpalte::aelterZeigen() {
    if (m_ab == 0) return;
    QScrollBar* bar = verticalScrollBar();
    m_halten = std::pair{bar->value(), bar->maximum()};
    // Another screenful of older ones above.
    const qsizetype ab = aelterBauen(m_ab, viewport()->height());
    const int basis = m_layout->indexOf(m_dehnung) + 1;
    for (qsizetype i = ab; i < m_ab; ++i) {
        QWidget*& b = m_blasen[m_ids[i]];
        if (!b) b = m_bauen(int(i), m_spalte);
        m_layout->insertWidget(basis + int(i - ab), b);
        // Shown now rather than by the layout's queued call, so that the layout below counts it.
        b->show();
    }
    m_ab = ab;
    // The layout runs now, not in a later pass (a timer could fire before it and leave the range
    // change to jump back to the bottom): the column, its parent and the scroll area each take
    // one request. When the range did not change, nothing is left to hold.
    for (int i = 0; i < 4 && m_halten; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_halten.reset();
}
