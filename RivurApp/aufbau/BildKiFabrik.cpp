/*
 * Builds the image sheet from the state's environment, with a model for the work and one for the
 * tiles, both handed to the sheet.
 */
#include "aufbau/BildKiFabrik.h"

#include "bereiche/bildki/BildKiBlatt.h"
#include "modell/BildKachelModell.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

BildKiBlatt* bildKiBlattBauen(AppZustand& zustand, BildKiModell::Eingang eingang, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new BildKiModell({.daten = u.dienste.bildKi,
                                                   .katalog = u.katalog,
                                                   .einstellungen = u.einstellungen,
                                                   .aktionen = zustand.aufgaben()},
                                                  std::move(eingang)));
    auto& kacheln = besitz.nehmen(new BildKachelModell(u.dienste.bilder, u.dienste.bildLader));
    BildKiBlatt* blatt = new MitModellen<BildKiBlatt>(std::move(besitz), modell, kacheln, u.uhr, eltern);
    // Closing the sheet also deletes it, so a caller must not use the returned pointer after that
    // without a guard such as QPointer.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    return blatt;
}
