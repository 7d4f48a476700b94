/*
 * Both setters store the new value before emitting and signal the derived banner flag only when it
 * flips; gesehen and verbunden go through them.
 */
#include "backend/offline/OfflineStatus.h"

OfflineStatus& OfflineStatus::geteilt() {
    static OfflineStatus* status = new OfflineStatus();  // lives for the whole process
    return *status;
}

void OfflineStatus::setzeStand(std::optional<QDateTime> stand) {
    if (stand == m_stand) return;
    const bool vorher = hinweisZeigen();
    m_stand = std::move(stand);
    Q_EMIT standGeaendert();
    if (vorher != hinweisZeigen()) Q_EMIT hinweisZeigenGeaendert();
}

void OfflineStatus::setzeOffline(bool offline) {
    if (offline == m_offline) return;
    const bool vorher = hinweisZeigen();
    m_offline = offline;
    Q_EMIT offlineGeaendert();
    if (vorher != hinweisZeigen()) Q_EMIT hinweisZeigenGeaendert();
}

void OfflineStatus::gesehen(const QDateTime& zeit) {
    // An equal or older time is dropped, so showing several stored answers keeps the newest.
    if (m_stand && *m_stand >= zeit) return;
    setzeStand(zeit);
}

void OfflineStatus::verbunden() {
    // If offline, the banner stays up until the second call.
    setzeStand(std::nullopt);
    setzeOffline(false);
}
