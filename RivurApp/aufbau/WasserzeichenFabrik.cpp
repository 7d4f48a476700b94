#include "aufbau/WasserzeichenFabrik.h"

#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"
#include "bereiche/wasserzeichen/WasserzeichenModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"

QWidget* wasserzeichenSeite(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new WasserzeichenModell({.daten = u.dienste.exposeEinstellungen,
                                            .bilder = u.dienste.bilder,
                                            .holen = u.bildHolen,
                                            .katalog = u.katalog.wasserzeichen,
                                            .uhr = u.uhr,
                                            .aktionen = zustand.aufgaben()});
    auto* seite = new WasserzeichenAnsicht(*modell, u.uhr, eltern);
    modell->setParent(seite);
    return seite;
}
