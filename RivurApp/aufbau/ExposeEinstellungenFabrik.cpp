/*
 * Builds the exposé settings page around one settings model and two image models, which differ
 * only in the variable that holds them. All three are collected in one ModellBesitz that moves
 * into the page, so the references passed beside it stay usable for as long as the page keeps that
 * owner.
 */
#include "aufbau/ExposeEinstellungenFabrik.h"

#include "bereiche/expose/ExposeEinstellungenAnsicht.h"
#include "bereiche/expose/ExposeEinstellungenModell.h"
#include "teile/ProfilBildModell.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

QWidget* exposeEinstellungenSeite(AppZustand& zustand, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new ExposeEinstellungenModell(
        {u.dienste.exposeEinstellungen, u.katalog.exposeEinstellungen, u.uhr, zustand.aufgaben()}));
    auto& logo = besitz.nehmen(new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400));
    auto& foto = besitz.nehmen(new ProfilBildModell(u.dienste.bilder, u.bildHolen, 400));
    return new MitModellen<ExposeEinstellungenAnsicht>(std::move(besitz), modell, logo, foto, u.uhr, eltern);
}
