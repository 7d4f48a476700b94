/*
 * Builds the ImmoScout24 import page with a model of its own and supplies the way back to the
 * listings list. The page's close action changes the navigation first and calls `schliessen`
 * second, so the list is already selected when the caller reacts.
 */
#include "aufbau/Is24Fabrik.h"

#include "bereiche/bestand/Is24Uebernehmen.h"
#include "bereiche/bestand/Is24UebernehmenModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

void zurObjektliste(AppZustand& z) {
    if (z.navigation().bereich() != Navigation::Bereich::objekte)
        z.navigation().setzeBereich(Navigation::Bereich::objekte);
    // Runs in either case: when the listings section is already showing with one listing open,
    // clearing the path is what leads back to the list.
    z.navigation().setzeObjektPfad({});
}

QWidget* is24UebernehmenBauen(AppZustand& z, std::function<void()> schliessen, std::function<void(QUuid)> oeffnen,
                              QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new Is24UebernehmenModell({z.dienste().is24, &z.objekte(), z.aufgaben()}));
    return new MitModellen<Is24Uebernehmen>(std::move(besitz),
                                            Is24Uebernehmen::Teile{modell, z.uhr(),
                                                                   [z = &z, schliessen = std::move(schliessen)] {
                                                                       zurObjektliste(*z);
                                                                       // The callback may be empty, and calling an empty
                                                                       // std::function would throw.
                                                                       if (schliessen) schliessen();
                                                                   },
                                                                   std::move(oeffnen)},
                                            eltern);
}
