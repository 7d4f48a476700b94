/*
 * Describes the section behind Ctrl+1 and the function that builds its page. That function
 * captures nothing and reads all it needs from the state it is given: listings, enquiries and
 * notifications with their data sources go into one model, the image services into a second one
 * for the tiles. One holder keeps both models and moves into the page.
 */
#include "aufbau/Bereich.h"
#include "bereiche/uebersicht/UebersichtAnsicht.h"
#include "bereiche/uebersicht/UebersichtModell.h"
#include "modell/BildKachelModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

Bereich uebersichtBereich() {
    Bereich b;
    b.art = Navigation::Bereich::uebersicht;
    b.titel = QStringLiteral("Übersicht");
    b.symbol = QStringLiteral("square.grid.2x2");
    b.kurzbefehl = QKeySequence(Qt::CTRL | Qt::Key_1);
    // The page shows its own heading.
    b.eigenerTitel = true;
    // The header row stays untouched, since the page brings its own heading.
    b.bauen = [](AppZustand& zustand, QHBoxLayout&, QWidget* eltern) -> QWidget* {
        const Dienste& d = zustand.dienste();
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new UebersichtModell(
            UebersichtModell::Teile{
                .objekte = zustand.objekte(),
                .anfragen = zustand.anfragen(),
                .mitteilungen = zustand.mitteilungen(),
                .navigation = zustand.navigation(),
                .anfragenDaten = d.anfragen,
                .mitteilungsDaten = d.mitteilungen,
                .katalog = zustand.umgebung().katalog,
                .uhr = zustand.uhr(),
                .aufgaben = zustand.aufgaben(),
            },
            false));
        auto& kacheln = besitz.nehmen(new BildKachelModell(d.bilder, d.bildLader));
        return new MitModellen<UebersichtAnsicht>(std::move(besitz), modell, kacheln, zustand.uhr(), eltern);
    };
    return b;
}
