/*
 * Assembles the environment: grund fills in what does not depend on the side, and demo adds the
 * demo network, user and web sign-in on top.
 */
#include "start/Umgebungen.h"

#include "services/Rekorder.h"

#include "backend/Konfiguration.h"
#include "demo/DemoBestand.h"
#include "katalog/Katalog.h"
#include "start/NetzLagen.h"

Umgebung Umgebungen::grund(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr,
                           std::shared_ptr<NetzLage> netz) {
    Umgebung u{dienste, einstellungen, uhr, Katalog::standard(), std::move(netz)};
    // Captures the loader's address, not a copy, so the loader must outlive each use of this
    // function and of bildVorladen.
    u.bildHolen = [l = &dienste.bildLader](QUrl adresse, Abbruch abbruch) {
        return l->daten(std::move(adresse), std::move(abbruch));
    };
    u.bildVorladen = [l = &dienste.bildLader](QUrl adresse, Abbruch abbruch) {
        return l->vorladen(std::move(adresse), std::move(abbruch));
    };
    // Worked out anew at each call from `einstellungen`, which is held by reference and must still
    // exist then.
    u.supportAdresse = [&einstellungen] {
        return Konfiguration::supportAdresse(einstellungen, Konfiguration::festeWebBasis().host());
    };
    u.seitenHost = Konfiguration::seitenHost();
    u.tonaufnahme = [] { return Rekorder::modulAufnahme(); };
    u.webBasis = Konfiguration::festeWebBasis();
    return u;
}

Umgebung Umgebungen::demo(const Dienste& dienste, Einstellungen& einstellungen, Uhr& uhr) {
    Umgebung u = grund(dienste, einstellungen, uhr, std::make_shared<DemoNetzLage>());
    u.demo = true;
    u.demoNutzer = Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()};
    u.webAnmeldung = std::make_shared<DemoWebAnmeldung>();
    return u;
}
