/*
 * Wires the floor-plans card to its three models and to the two sheets that edit a plan, the photo
 * studio and the image AI. The card owns all three models through `MitModellen`. Results from
 * adding plans and from the sheets flow back into the card's main model, which they reach through
 * a `QPointer`, because they may arrive after the card was deleted.
 */
#include "aufbau/ObjektGrundrisseFabrik.h"

#include "bereiche/bildki/BildKiBlatt.h"
#include "aufbau/BildKiFabrik.h"
#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "bereiche/fotos/ObjektGrundrisseKarte.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "aufbau/FotoStudioFabrik.h"
#include "modell/BildKachelModell.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"
#include "modell/ModellBesitz.h"

#include <QPointer>

ObjektGrundrisseKarte* grundrisseKarteBauen(AppZustand& zustand, const Objekt& objekt,
                                            std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
    const Dienste& d = zustand.dienste();
    GrundrisseKarteTeile teile{d.objekte,
                               d.bilder,
                               zustand.uploads(),
                               zustand.aufgaben(),
                               zustand.uhr(),
                               Katalog::standard(),
                               zustand.umgebung().bildHolen};
    teile.gesamtverkauf = [&zustand](const Objekt& einheit) { return zustand.objekte().projektGesamtverkauf(einheit); };
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(new ObjektGrundrisseKarteModell(std::move(teile), objekt, std::move(gespeichert)));
    auto& kacheln = besitz.nehmen(new BildKachelModell(d.bilder, d.bildLader));
    QPointer<ObjektGrundrisseKarteModell> m(modell);
    auto& hinzufuegen = besitz.nehmen(
        new FotosHinzufuegenModell(objekt.id(), true, zustand.uploads(), zustand.aufgaben(), [m](const QString& text) {
            if (m) m->hinweisZeigen(text);
        }));
    ObjektGrundrisseKarte::Teile t{kacheln,        d.bilder,    d.bildLader,  zustand.uploads(),
                                   zustand.netz(), hinzufuegen, zustand.uhr()};
    t.studio = [&zustand, m](const QString& pfad, QWidget* ueber) -> QDialog* {
        // Without the model there is no plan state to start from, so no sheet opens and the result
        // is null.
        if (!m) return nullptr;
        return fotoStudioOeffnen(
            zustand, pfad, m->stand().studioStart(pfad),
            [m, pfad](const FotoStudioWahl& wahl) {
                if (m) m->studioFertig(wahl, pfad);
            },
            ueber);
    };
    t.ki = [&zustand, m](const QString& pfad, QWidget* ueber) -> QDialog* {
        if (!m) return nullptr;
        BildKiModell::Eingang eingang;
        eingang.pfad = pfad;
        eingang.quelle = pfad;
        // The identity is read now, from the card's current state, not from the listing the card
        // was built with.
        eingang.kennung = m->stand().kennung(pfad);
        eingang.grundriss = true;
        eingang.uebernehmen = [m, pfad](const QString& neu) {
            if (m) m->kiUebernehmen(pfad, neu);
        };
        // Adding the result beside the original is offered only when the model says it works with
        // captions; otherwise `dazu` keeps its default from `Eingang`.
        if (m->mitUnterschriften())
            eingang.dazu = [m, pfad](const QString& neu) {
                if (m) m->kiDazu(pfad, neu);
            };
        BildKiBlatt* blatt = bildKiBlattBauen(zustand, std::move(eingang), ueber);
        blatt->open();
        return blatt;
    };
    // `*modell` and the model references in `t` stay valid after the move, since `besitz` holds
    // the models on the heap.
    return new MitModellen<ObjektGrundrisseKarte>(std::move(besitz), *modell, t, eltern);
}
