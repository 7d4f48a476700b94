/*
 * Takes the common environment and adds what live data needs: stored copies, the web base and the
 * browser sign-in.
 */
#include "start/live/LiveUmgebung.h"

#include "backend/Backend.h"
#include "design/Oeffner.h"
#include "start/Umgebungen.h"
#include "start/live/LiveNetzLage.h"

Umgebung Umgebungen::live(const Dienste& dienste, Einstellungen& einstellungen, Backend& kern, Uhr& uhr) {
    Umgebung u = grund(dienste, einstellungen, uhr, std::make_shared<LiveNetzLage>());
    // Holds `kern` by address, so the backend must outlive the environment.
    u.gespeichertAm = [k = &kern](QUuid id, Abbruch abbruch) { return k->gespeichertesObjekt(id, std::move(abbruch)); };
    if (kern.konfiguration().webBasis.isValid()) u.webBasis = kern.konfiguration().webBasis;
    auto browser =
        std::make_shared<SystemBrowserAnmeldung>(uhr, [](const QUrl& a) { return Oeffner::adresse(a, Oeffner::web); });
    // Taken before the move below empties `browser`; `webAnmeldung` keeps the object behind this
    // plain pointer alive.
    u.linkAnnehmen = [b = browser.get()](const QString& link) { return b->annehmen(link); };
    u.webAnmeldung = std::move(browser);
    return u;
}
