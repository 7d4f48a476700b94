#include "aufbau/ExposeFabrik.h"

#include "bereiche/expose/ExposeBlatt.h"

ExposeBlatt* exposeBlattOeffnen(ExposeBlattModell::Teile teile, const Objekt& objekt, QWidget* eltern) {
    Uhr& uhr = teile.uhr;
    auto* modell = new ExposeBlattModell(teile, objekt);
    auto* blatt = new ExposeBlatt(*modell, uhr, PdfStarter::system(), eltern);
    modell->setParent(blatt);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
