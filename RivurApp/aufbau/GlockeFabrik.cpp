/*
 * Builds the bell on the shared notifications model and gives it a function that makes a list each
 * time it is called, with fresh models owned by that list. A chosen target goes to the navigation
 * as its open target.
 */
#include "aufbau/GlockeFabrik.h"

#include "bereiche/mitteilungen/GlockeListe.h"
#include "bereiche/mitteilungen/PushSchalterModell.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "push/PushDienst.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

GlockeKnopf* glockeBauen(AppZustand& zustand, QWidget* eltern) {
    // The callbacks keep this pointer, so the state has to outlive the bell.
    AppZustand* z = &zustand;
    auto liste = [z](GlockeKnopf::Oeffnen oeffnen, QWidget* eltern) -> QWidget* {
        PushDienst* dienst = PushDienst::von(z->push());
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new GlockeListeModell(z->mitteilungen(), z->dienste().mitteilungen, dienst,
                                                           z->aufgaben(), z->umgebung().katalog));
        // Stays null without a push service; the list is then built without a switch model.
        PushSchalterModell* push = nullptr;
        if (dienst) push = &besitz.nehmen(new PushSchalterModell(*dienst, z->aufgaben()));
        return new MitModellen<GlockeListe>(std::move(besitz), modell, push, std::move(oeffnen), z->uhr(), eltern);
    };
    return new GlockeKnopf(
        zustand.mitteilungen(), liste, [z](const MitteilungsZiel& ziel) { z->navigation().setzeOffenesZiel(ziel); },
        &zustand.uhr(), eltern);
}
