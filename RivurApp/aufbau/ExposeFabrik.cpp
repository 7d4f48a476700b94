/*
 * Creates the sheet's model from the given parts and the listing, gives its ownership to the sheet
 * and opens the sheet before returning it.
 */
#include "aufbau/ExposeFabrik.h"

#include "bereiche/expose/ExposeBlatt.h"
#include "modell/ModellBesitz.h"

ExposeBlatt* exposeBlattOeffnen(ExposeBlattModell::Teile teile, const Objekt& objekt, QWidget* eltern) {
    Uhr& uhr = teile.uhr;
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new ExposeBlattModell(teile, objekt));
    ExposeBlatt* blatt = new MitModellen<ExposeBlatt>(std::move(besitz), modell, uhr, PdfStarter::system(), eltern);
    // Closing destroys the sheet, so a caller that keeps the returned pointer has to track its
    // lifetime.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
