/*
 * Assembles the team page over two models, one for the team's data and one for the image tiles,
 * both kept by the holder that moves into the page.
 */
#include "aufbau/TeamFabrik.h"

#include "bereiche/team/TeamAnsicht.h"
#include "bereiche/team/TeamAnsichtModell.h"
#include "modell/BildKachelModell.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

QWidget* teamSeiteBauen(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new TeamAnsichtModell(u.dienste.team, u.katalog, u.uhr, zustand.aufgaben()));
    auto& bilder = besitz.nehmen(new BildKachelModell(u.dienste.bilder, u.dienste.bildLader));
    return new MitModellen<TeamAnsicht>(std::move(besitz), modell, bilder, u.uhr, eltern);
}
