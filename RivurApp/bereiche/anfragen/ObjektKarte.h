#pragma once

#include "design/Grund.h"

// The rows box of a listing's cards: a card (corners 16) with the rows 16 in from its sides and
// 4 from top and bottom, a hairline between rows inset on the leading side, none above the
// first.
class ObjektKartenKasten : public Karte {
    Q_OBJECT
public:
    explicit ObjektKartenKasten(QWidget* eltern = nullptr);
    void zeileHinzu(QWidget* zeile, int einzug);
    int zeilen() const { return m_zeilen; }

private:
    int m_zeilen = 0;
};
