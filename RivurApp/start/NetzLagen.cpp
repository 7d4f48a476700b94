#include "start/NetzLagen.h"

LiveNetzLage::LiveNetzLage(Netzwaechter& waechter, OfflineStatus& status, QObject* eltern)
    : NetzLage(eltern), m_waechter(waechter), m_status(status) {
    connect(&m_status, &OfflineStatus::offlineGeaendert, this, &NetzLage::geaendert);
    connect(&m_status, &OfflineStatus::standGeaendert, this, &NetzLage::geaendert);
}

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
