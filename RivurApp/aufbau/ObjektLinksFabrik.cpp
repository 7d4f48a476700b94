/*
 * Builds the sheet for a listing's shared links around its model and opens it at once.
 */
#include "aufbau/ObjektLinksFabrik.h"

#include "bereiche/objektlinks/ObjektLinksBlatt.h"
#include "design/Oeffner.h"
#include "modell/ModellBesitz.h"

ObjektLinksBlatt* objektLinksBlattOeffnen(ObjektLinksModell::Teile teile, const Objekt& objekt, QWidget* eltern) {
    // Taken before `teile` is moved into the model, so the moved-from value is not read for the
    // sheet.
    Uhr& uhr = teile.uhr;
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new ObjektLinksModell(std::move(teile), objekt));
    ObjektLinksBlatt* blatt = new MitModellen<ObjektLinksBlatt>(
        std::move(besitz), modell, uhr, [](const QUrl& u) { return Oeffner::adresse(u, Oeffner::web | Oeffner::mail); },
        eltern);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
