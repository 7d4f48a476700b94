/*
 * Builds the photo studio sheet together with the model that does its work, then opens it at once.
 * The model takes the image path, the start values and the outcome callback; the sheet takes
 * ownership of the model.
 */
#include "aufbau/FotoStudioFabrik.h"

#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "katalog/Katalog.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

FotoStudioBlatt* fotoStudioOeffnen(AppZustand& zustand, const QString& pfad, const StudioStart& start,
                                   FotoStudioModell::Fertig fertig, QWidget* eltern, FotoStudioModell::Holen holen) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    // An empty `holen` tests as false and selects the environment's `bildHolen`; a given function
    // replaces it for this one model.
    auto& modell =
        besitz.nehmen(new FotoStudioModell({u.dienste.bilder, u.dienste.fotos, holen ? std::move(holen) : u.bildHolen,
                                            u.katalog.fotoStudio, zustand.aufgaben(), u.uhr},
                                           pfad, start, std::move(fertig)));
    FotoStudioBlatt* blatt = new MitModellen<FotoStudioBlatt>(std::move(besitz), modell, u.uhr, eltern);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
