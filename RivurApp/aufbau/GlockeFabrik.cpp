#include "aufbau/GlockeFabrik.h"

#include "bereiche/mitteilungen/GlockeListe.h"
#include "bereiche/mitteilungen/PushSchalterModell.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "push/PushDienst.h"
#include "zustand/AppZustand.h"

GlockeKnopf* glockeBauen(AppZustand& zustand, QWidget* eltern) {
    AppZustand* z = &zustand;
    auto liste = [z](GlockeKnopf::Oeffnen oeffnen, QWidget* eltern) -> QWidget* {
        PushDienst* dienst = PushDienst::von(z->push());
        auto* modell = new GlockeListeModell(z->mitteilungen(), z->dienste().mitteilungen, dienst, z->aufgaben(),
                                             z->umgebung().katalog);
        PushSchalterModell* push = dienst ? new PushSchalterModell(*dienst, z->aufgaben()) : nullptr;
        auto* w = new GlockeListe(*modell, push, std::move(oeffnen), z->uhr(), eltern);
        modell->setParent(w);
        if (push) push->setParent(w);
        return w;
    };
    return new GlockeKnopf(
        zustand.mitteilungen(), liste, [z](const MitteilungsZiel& ziel) { z->navigation().setzeOffenesZiel(ziel); },
        zustand.uhr(), eltern);
}
