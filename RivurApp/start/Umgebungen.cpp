#include "start/Umgebungen.h"

#include "services/Rekorder.h"

#include "backend/Backend.h"
#include "backend/BackendWiderruf.h"
#include "backend/Konfiguration.h"
#include "demo/DemoBestand.h"
#include "katalog/Katalog.h"
#include "start/NetzLagen.h"

#include <QDesktopServices>

namespace {

Umgebung grund(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr, std::shared_ptr<NetzLage> netz) {
    Umgebung u{dienste, einstellungen, uhr, Katalog::standard(), std::move(netz)};
    u.bildHolen = [l = &dienste.bildLader](QUrl adresse, Abbruch abbruch) {
        return l->daten(std::move(adresse), std::move(abbruch));
    };
    u.bildVorladen = [l = &dienste.bildLader](QUrl adresse, Abbruch abbruch) {
        return l->vorladen(std::move(adresse), std::move(abbruch));
    };
    u.supportAdresse = [&einstellungen] {
        return BackendWiderruf::supportAdresse(einstellungen, Konfiguration::festeWebBasis().host());
    };
    u.seitenHost = Konfiguration::seitenHost();
    u.tonaufnahme = [] { return Rekorder::modulAufnahme(); };
    u.webBasis = Konfiguration::festeWebBasis();
    return u;
}

}  // namespace

Umgebung Umgebungen::demo(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr) {
    Umgebung u = grund(dienste, einstellungen, uhr, std::make_shared<DemoNetzLage>());
    u.demo = true;
    u.demoNutzer = Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()};
    u.webAnmeldung = std::make_shared<DemoWebAnmeldung>();
    return u;
}

Umgebung Umgebungen::live(const Dienste& dienste, Einstellungen& einstellungen, Backend& kern, Uhr& uhr) {
    Umgebung u = grund(dienste, einstellungen, uhr, std::make_shared<LiveNetzLage>());
    u.gespeichertAm = [k = &kern](QUuid id, Abbruch abbruch) { return k->gespeichertesObjekt(id, std::move(abbruch)); };
    if (kern.konfiguration().webBasis.isValid()) u.webBasis = kern.konfiguration().webBasis;
    auto browser =
        std::make_shared<SystemBrowserAnmeldung>(uhr, [](const QUrl& a) { return QDesktopServices::openUrl(a); });
    u.linkAnnehmen = [b = browser.get()](const QString& link) { return b->annehmen(link); };
    u.webAnmeldung = std::move(browser);
    return u;
}
