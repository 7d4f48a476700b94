/*
 * Stacks rows in a card and draws a hairline ahead of each row but the first, so three rows get
 * two lines.
 */
#include "bereiche/anfragen/ObjektKarte.h"

#include "design/Beschriftung.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ObjektKartenKasten::ObjektKartenKasten(QWidget* eltern) : Karte(16, 0, eltern) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(0);
}

void ObjektKartenKasten::zeileHinzu(QWidget* zeile, int einzug) {
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(layout());
    if (m_zeilen > 0) {
        auto* linie = new QHBoxLayout;
        linie->setContentsMargins(einzug, 0, 0, 0);
        linie->addWidget(new Haarlinie(Qt::Horizontal, this));
        l->addLayout(linie);
    }
    zeile->setParent(this);
    l->addWidget(zeile);
    ++m_zeilen;
}
