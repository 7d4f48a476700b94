#include "aufbau/ObjektLinksFabrik.h"

#include "bereiche/objektlinks/ObjektLinksBlatt.h"
#include "design/Oeffner.h"

ObjektLinksBlatt* objektLinksBlattOeffnen(ObjektLinksModell::Teile teile, const Objekt& objekt, QWidget* eltern) {
    Uhr& uhr = teile.uhr;
    auto* modell = new ObjektLinksModell(std::move(teile), objekt);
    auto* blatt = new ObjektLinksBlatt(
        *modell, uhr, [](const QUrl& u) { return Oeffner::adresse(u, Oeffner::web | Oeffner::mail); }, eltern);
    modell->setParent(blatt);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
