#pragma once

#include "katalog/Katalog.h"
#include "model/Objekt.h"
#include "modell/ModellBesitz.h"

#include <functional>

class BildKachelModell;
class QWidget;

// What a card of the listing page is built from: the complete listing, the way back for an
// updated listing, the section editor, the page's photo tiles, the page itself (parent of the
// sheets the card opens), and the widget the card is placed in.
struct ObjektKartenLage {
    const Objekt& objekt;
    std::function<void(const Objekt&)> gespeichert;
    std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten;
    BildKachelModell& kacheln;
    QWidget* seite;
    QWidget* eltern;
};

// A card built for the listing page: its widget, how it follows the listing's later versions
// (none: it stays as built), and the models both use. Whoever places the card keeps the models
// until the widget is gone and `folgen` is no longer called.
struct ObjektKarte {
    QWidget* widget = nullptr;
    std::function<void(const Objekt&)> folgen = {};
    ModellBesitz modelle = {};
};

// Builds one card of the listing page; an empty builder leaves the card out.
using ObjektKartenBauer = std::function<ObjektKarte(const ObjektKartenLage& lage)>;
