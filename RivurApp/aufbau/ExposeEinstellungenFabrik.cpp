#include "aufbau/ExposeEinstellungenFabrik.h"

#include "bereiche/expose/ExposeEinstellungenAnsicht.h"
#include "bereiche/expose/ExposeEinstellungenModell.h"
#include "teile/ProfilBildModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"

QWidget* exposeEinstellungenSeite(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new ExposeEinstellungenModell(
        {u.dienste.exposeEinstellungen, u.katalog.exposeEinstellungen, u.uhr, zustand.aufgaben()});
    auto* logo = new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400);
    auto* foto = new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400);
    auto* seite = new ExposeEinstellungenAnsicht(*modell, *logo, *foto, u.uhr, eltern);
    modell->setParent(seite);
    logo->setParent(seite);
    foto->setParent(seite);
    return seite;
}
