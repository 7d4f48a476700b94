/*
 * Builds the portal accounts page and, when that page asks for it, the sheet for one portal. The
 * page gets a callback that chooses between two builders by the portal's id. Both builders read
 * configuration and status from the page's own list model at the moment of opening, so a sheet
 * starts from what the list knows then. Each widget takes along the holder of the model it works
 * on.
 */
#include "aufbau/PortaleFabrik.h"

#include "aufbau/Is24Fabrik.h"
#include "bereiche/portale/Is24Blatt.h"
#include "bereiche/portale/Is24BlattModell.h"
#include "bereiche/portale/PortaleAnsicht.h"
#include "bereiche/portale/PortaleModell.h"
#include "bereiche/portale/SftpBlatt.h"
#include "bereiche/portale/SftpBlattModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QPointer>

namespace {

QDialog* sftpBlatt(AppZustand& z, const PortaleModell& liste, const PortaleModell::Portal& portal, QWidget* eltern) {
    const auto konfig = liste.konfiguration(portal.id);
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new SftpBlattModell({.daten = z.dienste().portale,
                                                      .katalog = z.umgebung().katalog,
                                                      .uhr = z.uhr(),
                                                      .aktionen = z.aufgaben(),
                                                      .portal = portal,
                                                      .konfig = konfig,
                                                      .verbunden = liste.zeile(portal).verbunden}));
    return new MitModellen<SftpBlatt>(std::move(besitz), modell, &z.uhr(), eltern);
}

QDialog* is24Blatt(AppZustand& z, const PortaleModell& liste, std::function<void()> geaendert, QWidget* eltern) {
    WebAnmeldung* anmeldung = z.umgebung().webAnmeldung.get();
    // Without a web sign-in in the environment there is no sheet, and the caller gets null.
    if (!anmeldung) return nullptr;
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new Is24BlattModell({.daten = z.dienste().portale,
                                                      .anmeldung = *anmeldung,
                                                      .katalog = z.umgebung().katalog,
                                                      .aktionen = z.aufgaben(),
                                                      .webBasis = z.umgebung().webBasis,
                                                      .status = liste.is24(),
                                                      .konfig = liste.konfiguration(PortalRegeln::is24ID),
                                                      .geaendert = std::move(geaendert)}));
    Is24Blatt* blatt = new MitModellen<Is24Blatt>(std::move(besitz), modell, &z.uhr(), eltern);
    QPointer<Is24Blatt> b(blatt);
    // This closure runs later, after the function has returned: it keeps the state by address and
    // the sheet through a guarded pointer, which turns null once the sheet is gone.
    blatt->setzeUebernahme([z = &z, b](QWidget* e) {
        return is24UebernehmenBauen(
            *z,
            [b] {
                if (b) b->accept();
            },
            [z, b](QUuid id) {
                // The sheet is accepted before the jump, so it no longer covers the listing that
                // opens.
                if (b) b->accept();
                z->spruenge().objektOeffnen(id);
            },
            e);
    });
    return blatt;
}

}  // namespace

QWidget* portaleSeite(AppZustand& z, QWidget* eltern) {
    ModellBesitz besitz;
    // The pointer is taken before the holder moves into the page. The model stays where it is on
    // the heap, so the callback below can go on using it.
    auto* modell = &besitz.nehmen(
        new PortaleModell(z.dienste().portale, z.umgebung().katalog, PortaleModell::probeAus(z.einstellungen())));
    AppZustand* zustand = &z;
    return new MitModellen<PortaleAnsicht>(
        std::move(besitz), *modell,
        [zustand, modell](const PortaleModell::Portal& portal, std::function<void()> geaendert,
                          QWidget* eltern) -> QDialog* {
            if (portal.id == PortalRegeln::is24ID) return is24Blatt(*zustand, *modell, std::move(geaendert), eltern);
            return sftpBlatt(*zustand, *modell, portal, eltern);
        },
        &z.uhr(), eltern);
}
