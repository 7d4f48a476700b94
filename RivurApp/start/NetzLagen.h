#pragma once

#include "services/NetzLage.h"

// The demo's network state: always online, no stored answers; its path never changes.
class DemoNetzLage final : public NetzLage {
    Q_OBJECT
public:
    using NetzLage::NetzLage;

    bool netzOffline() const override { return false; }
    bool sparsam() const override { return false; }
    Strom<bool> netzAenderungen() override;
    bool offline() const override { return m_offline; }
    void setzeOffline(bool offline) override;
    std::optional<QDateTime> stand() const override { return std::nullopt; }

private:
    bool m_offline = false;
};
