#pragma once

#include "bereiche/objekte/karten/ObjektKarte.h"

class AnfragenModell;
class AufgabenBereich;
class ImportPruefKarteModell;
class ObjektChecklisteModell;
class QMenu;
class QVBoxLayout;
class Uhr;
class VerlaufKarteModell;
struct Dienste;
class ObjektDetailModell;

// A card of the listings' own with the model it shows, held in `modelle` as in `ObjektKarte`.
template <class Modell>
struct EigeneKarte {
    QWidget* widget;
    Modell* modell;
    ModellBesitz modelle;
};

// The import review card; it stands first and stays for the page's life, its saves one chain.
EigeneKarte<ImportPruefKarteModell> importPruefKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                          AufgabenBereich& aktionen);
// The checklist card.
EigeneKarte<ObjektChecklisteModell> checklisteKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                         Uhr& uhr);
// The history card; the agents' names follow the office's agents.
EigeneKarte<VerlaufKarteModell> verlaufKarteBauen(const ObjektKartenLage& lage, const Dienste& dienste,
                                                  AnfragenModell& anfragen);
// The hints above the portal card: off-market, and the texts hidden in the description (which
// open the texts' editor through `bearbeiten`).
void portalHinweiseBauen(QVBoxLayout& l, const Objekt& o,
                         const std::function<void(const Katalog::ObjektAbschnitt&)>& bearbeiten, Uhr& uhr,
                         QWidget* eltern);
// The entries of the toolbar's edit menu for the loaded listing.
void bearbeitenMenueFuellen(QMenu& menue, const Objekt& geladen, const ObjektDetailModell& modell,
                            const std::function<void()>& fotosOrdnen,
                            const std::function<void(const Katalog::ObjektAbschnitt&)>& bearbeiten);
