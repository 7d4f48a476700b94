/*
 * Assembles the profile editor over three models, one for the form and two for its pictures. One
 * holder keeps all three and moves into the page.
 */
#include "aufbau/ProfilFabrik.h"

#include "bereiche/profil/ProfilAnsicht.h"
#include "teile/ProfilBildModell.h"
#include "bereiche/profil/ProfilModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

QWidget* profilSeiteBauen(AppZustand& zustand, std::optional<QString> sprungmarke, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    auto& modell =
        besitz.nehmen(new ProfilModell(u.dienste.profil, u.katalog, u.uhr, zustand.aufgaben(), std::move(sprungmarke)));
    // The two picture models differ in their last argument alone: 400 for the avatar, 1600 for the
    // title picture.
    auto& avatar = besitz.nehmen(new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400));
    auto& titelbild = besitz.nehmen(new ProfilBildModell(u.dienste.bilder, u.bildHolen, 1600));
    return new MitModellen<ProfilAnsicht>(std::move(besitz), modell, avatar, titelbild, u.katalog, u.uhr,
                                          zustand.aufgaben(), eltern);
}
