/*
 * Passes on both change signals of the offline status, the flag's and the timestamp's, as the one
 * signal `geaendert`.
 */
#include "start/live/LiveNetzLage.h"

LiveNetzLage::LiveNetzLage(Netzwaechter& waechter, OfflineStatus& status, QObject* eltern)
    : NetzLage(eltern), m_waechter(waechter), m_status(status) {
    connect(&m_status, &OfflineStatus::offlineGeaendert, this, &NetzLage::geaendert);
    connect(&m_status, &OfflineStatus::standGeaendert, this, &NetzLage::geaendert);
}
