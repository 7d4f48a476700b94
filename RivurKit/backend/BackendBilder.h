#pragma once

#include "daten/BildDaten.h"

class Backend;

// The live image addresses: public entries by the public rule; private references signed
// through the Backend's SignierSpeicher (5 s limit), and when offline or unsigned the
// token-less signing address, but only for an image already in the image disk cache.
class BackendBilder final : public BildDaten {
public:
    explicit BackendBilder(Backend& backend) : m_backend(backend) {}

    std::optional<BildAdressen> adressen(const QString& eintrag) const override;
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch abbruch) override;

    // The signing address of a private object without a token.
    QUrl signierAdresse(const QString& objektPfad) const;

private:
    std::optional<BildAdressen> offlineErsatz(const QString& eintrag) const;
    Backend& m_backend;
};
