#include "aufbau/TeamFabrik.h"

#include "bereiche/team/TeamAnsicht.h"
#include "bereiche/team/TeamAnsichtModell.h"
#include "modell/BildKachelModell.h"
#include "zustand/AppZustand.h"

QWidget* teamSeiteBauen(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new TeamAnsichtModell(u.dienste.team, u.katalog, u.uhr, zustand.aufgaben());
    auto* bilder = new BildKachelModell(u.dienste.bilder, u.dienste.bildLader);
    return new TeamAnsicht(modell, bilder, u.uhr, eltern);
}
