#include "aufbau/BildKiFabrik.h"

#include "bereiche/bildki/BildKiBlatt.h"
#include "modell/BildKachelModell.h"
#include "zustand/AppZustand.h"

BildKiBlatt* bildKiBlattBauen(AppZustand& zustand, BildKiModell::Eingang eingang, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new BildKiModell({.daten = u.dienste.bildKi,
                                     .katalog = u.katalog,
                                     .einstellungen = u.einstellungen,
                                     .aktionen = zustand.aufgaben()},
                                    std::move(eingang));
    auto* kacheln = new BildKachelModell(u.dienste.bilder, u.dienste.bildLader);
    auto* blatt = new BildKiBlatt(modell, kacheln, u.uhr, eltern);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    return blatt;
}
