#pragma once

#include "bereiche/bewertung/BewertungErgebnisModell.h"

#include <QWidget>

// The card comparing the listing's own sale price per square metre with the comparable offers:
// the median note and one row per offer and for the listing, each with a bar scaled to the
// largest value. It only displays.
class BewertungProQm : public QWidget {
    Q_OBJECT
public:
    BewertungProQm(BewertungProQmRechnung rechnung, BewertungFormat format, BewertungTexte x = {},
                   QWidget* eltern = nullptr);
};
