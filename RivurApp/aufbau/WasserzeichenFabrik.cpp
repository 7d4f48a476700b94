/*
 * Assembles the watermark page over one model, which gets the settings and image services, the
 * image loader and the watermark part of the catalogue. Model and view share the environment's
 * clock. The holder with the model moves into the page, so the model lives as long as the page.
 */
#include "aufbau/WasserzeichenFabrik.h"

#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"
#include "bereiche/wasserzeichen/WasserzeichenModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

QWidget* wasserzeichenSeite(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new WasserzeichenModell({.daten = u.dienste.exposeEinstellungen,
                                                          .bilder = u.dienste.bilder,
                                                          .holen = u.bildHolen,
                                                          .katalog = u.katalog.wasserzeichen,
                                                          .uhr = u.uhr,
                                                          .aktionen = zustand.aufgaben()}));
    return new MitModellen<WasserzeichenAnsicht>(std::move(besitz), modell, u.uhr, eltern);
}
