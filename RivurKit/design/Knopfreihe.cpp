/*
 * Lays widgets out in one box layout and flips its direction by the width available. Adding a
 * widget and resizing both lead to the same comparison with the summed preferred widths.
 */
#include "design/Knopfreihe.h"

#include <QBoxLayout>
#include <QResizeEvent>

Knopfreihe::Knopfreihe(int abstand, QWidget* eltern) : QWidget(eltern) {
    m_reihe = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_reihe->setContentsMargins(0, 0, 0, 0);
    m_reihe->setSpacing(abstand);
}

void Knopfreihe::hinzufuegen(QWidget* knopf, int dehnung) {
    m_reihe->addWidget(knopf, dehnung);
    anordnen(width());
}

bool Knopfreihe::gestapelt() const { return m_reihe->direction() == QBoxLayout::TopToBottom; }

int Knopfreihe::noetigeBreite() const {
    int breite = 0;
    int sichtbar = 0;
    for (int i = 0; i < m_reihe->count(); ++i) {
        const QWidget* w = m_reihe->itemAt(i)->widget();
        // isHidden, not isVisible: the latter is false for all children until the window is shown.
        if (!w || w->isHidden()) continue;
        breite += w->sizeHint().width();
        ++sichtbar;
    }
    // Widths 80, 100 and 60 with spacing 8 need 240 + 16 = 256: at 256 they stay side by side, at
    // 255 they stack.
    return breite + std::max(0, sichtbar - 1) * m_reihe->spacing();
}

void Knopfreihe::anordnen(int breite) {
    // Before the first layout pass the width is unknown: stay side by side.
    const bool eng = breite > 0 && breite < noetigeBreite();
    const auto richtung = eng ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_reihe->direction() == richtung) return;
    m_reihe->setDirection(richtung);
    // Stacking changes the size hint, so the parent layout has to ask again.
    updateGeometry();
}

void Knopfreihe::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anordnen(e->size().width());
}
