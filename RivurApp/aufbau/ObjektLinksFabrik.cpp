#include "aufbau/ObjektLinksFabrik.h"

#include "bereiche/objektlinks/ObjektLinksBlatt.h"

#include <QDesktopServices>

ObjektLinksBlatt* objektLinksBlattOeffnen(ObjektLinksModell::Teile teile, const Objekt& objekt, QWidget* eltern) {
    Uhr& uhr = teile.uhr;
    auto* modell = new ObjektLinksModell(std::move(teile), objekt);
    auto* blatt = new ObjektLinksBlatt(
        *modell, uhr, [](const QUrl& u) { return QDesktopServices::openUrl(u); }, eltern);
    modell->setParent(blatt);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
    return blatt;
}
