#include "start/LiveSeite.h"

#include "LiveOrt.h"
#include "kern/Modul.h"

// Defined only where the live code is linked in; otherwise the module brings it.
extern "C" LiveSeite* rivurLiveSeite1(const Konfiguration& konfiguration) __attribute__((weak));

QStringList LiveSeite::orte() {
    return Modul::orte(dateiName, QStringLiteral(RIVUR_LIVE_BAU), QStringLiteral(RIVUR_BAU_ORDNER));
}

std::unique_ptr<LiveSeite> LiveSeite::oeffnen(const Konfiguration& konfiguration) {
    if (rivurLiveSeite1) return std::unique_ptr<LiveSeite>(rivurLiveSeite1(konfiguration));
    return laden(orte(), konfiguration);
}

std::unique_ptr<LiveSeite> LiveSeite::laden(const QStringList& dateien, const Konfiguration& konfiguration) {
    // Every symbol resolved at once, so that a module that does not fit this program fails here.
    using Einstieg = LiveSeite* (*)(const Konfiguration&);
    const auto einstieg = reinterpret_cast<Einstieg>(
        Modul::einstieg(dateien, RIVUR_LIVE_EINSTIEG, "Live-Modul", QLibrary::ResolveAllSymbolsHint));
    LiveSeite* seite = einstieg ? einstieg(konfiguration) : nullptr;
    if (!seite) throw Fehlt{fehltText};
    return std::unique_ptr<LiveSeite>(seite);
}
