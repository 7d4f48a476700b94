#pragma once

#include "bereiche/objekte/ObjektDetailModell.h"
#include "design/Beschriftung.h"

#include <functional>

class Navigation;
class QAbstractButton;
class Uhr;

// What the listing page's header is built with.
struct DetailKopfTeile {
    ObjektDetailModell& modell;
    Navigation& navigation;
    Uhr& uhr;
    // The title's font, its longest word fitted into the column.
    Beschriftung::Schrift titelSchrift;
    // Builds the valuation pill; empty: the header shows none.
    std::function<QAbstractButton*(const BewertungAmObjekt& bewertung, QWidget* eltern)> bewertungPille;
};

struct DetailKopf {
    QWidget* widget;
    Beschriftung* titel;
};

// The header "detailKopf": the project link, the marketing state (a menu where it can be
// chosen), the title, the address, the price and the valuation pill.
DetailKopf detailKopfBauen(const ObjektDetailModell::Kopf& k, const DetailKopfTeile& t, QWidget* eltern);

// The title's longest word, the one the title's size is fitted to.
QString laengstesWort(const QString& titel);
