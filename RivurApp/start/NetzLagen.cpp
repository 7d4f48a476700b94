#include "start/NetzLagen.h"

void DemoNetzLage::setzeOffline(bool offline) {
    if (offline == m_offline) return;
    m_offline = offline;
    emit geaendert();
}

Strom<bool> DemoNetzLage::netzAenderungen() {
    auto [strom, sender] = Strom<bool>::paar();
    sender.schliessen();
    return std::move(strom);
}
