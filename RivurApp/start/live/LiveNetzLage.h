#pragma once

#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "services/NetzLage.h"

// The live network state: the platform's network watcher and the offline status the backend
// core writes (the process's shared ones unless given).
class LiveNetzLage final : public NetzLage {
    Q_OBJECT
public:
    explicit LiveNetzLage(Netzwaechter& waechter = Netzwaechter::geteilt(),
                          OfflineStatus& status = OfflineStatus::geteilt(), QObject* eltern = nullptr);

    bool netzOffline() const override { return m_waechter.offline(); }
    bool sparsam() const override { return m_waechter.sparsam(); }
    Strom<bool> netzAenderungen() override { return m_waechter.aenderungen(); }
    bool offline() const override { return m_status.offline(); }
    void setzeOffline(bool offline) override { m_status.setzeOffline(offline); }
    std::optional<QDateTime> stand() const override { return m_status.stand(); }

private:
    Netzwaechter& m_waechter;
    OfflineStatus& m_status;
};
