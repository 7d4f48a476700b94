/*
 * Assembles the photo ordering sheet from three models and two callbacks that open an editor for a
 * single image. Both editors, and the model for adding photos, report back to the ordering model
 * through a weak pointer. The models move into the sheet, so a report that arrives after it is
 * gone finds a null pointer and is dropped.
 */
#include "aufbau/FotosOrdnenFabrik.h"

#include "bereiche/bildki/BildKiBlatt.h"
#include "aufbau/BildKiFabrik.h"
#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "aufbau/FotoStudioFabrik.h"
#include "modell/BildKachelModell.h"
#include "zustand/AppZustand.h"
#include "zustand/Bestaende.h"
#include "modell/ModellBesitz.h"

#include <QPointer>

FotosOrdnen* fotosOrdnenBauen(AppZustand& zustand, const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                              QWidget* eltern) {
    const Dienste& d = zustand.dienste();
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(
        new FotosOrdnenModell(FotosOrdnenTeile{d.objekte, d.bilder, d.bildLader, zustand.uploads(),
                                               zustand.bestaende().uploadStempel(), zustand.aufgaben(), zustand.uhr()},
                              objekt, std::move(gespeichert)));
    auto& kacheln = besitz.nehmen(new BildKachelModell(d.bilder, d.bildLader));
    // Follows the model without owning it. The callbacks below can run long after this function
    // has returned, so each one tests `m` when it runs.
    QPointer<FotosOrdnenModell> m(modell);
    auto& hinzufuegen = besitz.nehmen(
        new FotosHinzufuegenModell(objekt.id(), false, zustand.uploads(), zustand.aufgaben(), [m](const QString& satz) {
            if (m) m->ablehnungMelden(satz);
        }));
    FotosOrdnen::Teile teile{kacheln,        d.bilder,    d.bildLader,  zustand.uploads(),
                             zustand.netz(), hinzufuegen, zustand.uhr()};
    teile.studio = [&zustand, m](const QString& pfad, QWidget* ueber) -> QDialog* {
        if (!m) return nullptr;
        FotoStudioBlatt* blatt = fotoStudioOeffnen(
            zustand, pfad, m->stand().studioStart(pfad),
            [m, pfad](const FotoStudioWahl& wahl) {
                if (m) m->studioErgebnis(pfad, wahl);
            },
            ueber);
        return blatt;
    };
    teile.ki = [&zustand, m](const QString& pfad, QWidget* ueber) -> QDialog* {
        if (!m) return nullptr;
        const BildUebersicht& s = m->stand();
        BildKiModell::Eingang eingang;
        eingang.pfad = pfad;
        // The stamped source is used where one is recorded, otherwise the path itself: with no
        // entry for "a.jpg", `value` returns "a.jpg". The plain path stays the key under which the
        // result is reported.
        eingang.quelle = s.stempel.value(pfad, pfad);
        eingang.kennung = s.kennung(pfad);
        eingang.uebernehmen = [m, pfad](const QString& neu) {
            if (m) m->kiErgebnis(pfad, neu);
        };
        BildKiBlatt* blatt = bildKiBlattBauen(zustand, std::move(eingang), ueber);
        // `bildKiBlattBauen` leaves opening to its caller, while `fotoStudioOeffnen` has already
        // opened its sheet, so this callback alone calls `open()`.
        blatt->open();
        return blatt;
    };
    return new MitModellen<FotosOrdnen>(std::move(besitz), *modell, teile, eltern);
}
