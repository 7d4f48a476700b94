/*
 * Demo network state whose offline flag can be switched, while its stream of network changes
 * closes without a value.
 */
#include "start/NetzLagen.h"
#include "kern/WennAnders.h"

void DemoNetzLage::setzeOffline(bool offline) { setzeWennAnders(m_offline, offline, this, &DemoNetzLage::geaendert); }

Strom<bool> DemoNetzLage::netzAenderungen() {
    auto [strom, sender] = Strom<bool>::paar();
    sender.schliessen();
    return std::move(strom);
}
