#include "aufbau/ProfilFabrik.h"

#include "bereiche/profil/ProfilAnsicht.h"
#include "teile/ProfilBildModell.h"
#include "bereiche/profil/ProfilModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"

QWidget* profilSeiteBauen(AppZustand& zustand, std::optional<QString> sprungmarke, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new ProfilModell(u.dienste.profil, u.katalog, u.uhr, zustand.aufgaben(), std::move(sprungmarke));
    auto* avatar = new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400);
    auto* titelbild = new ProfilBildModell(u.dienste.bilder, u.bildHolen, 1600);
    auto* ansicht = new ProfilAnsicht(*modell, *avatar, *titelbild, u.katalog, u.uhr, zustand.aufgaben(), eltern);
    modell->setParent(ansicht);
    avatar->setParent(ansicht);
    titelbild->setParent(ansicht);
    return ansicht;
}
