#pragma once

#include "bilder/BildQuelle.h"
#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The addresses of image entries. `adressen` answers at once what needs no server (views call
// it while drawing); `bildAdresse` answers any entry, private references included (the live
// source signs them). Neither fails: an entry that cannot be addressed gives nothing.
class BildDaten {
public:
    virtual ~BildDaten() = default;
    virtual std::optional<BildAdressen> adressen(const QString& eintrag) const = 0;
    virtual QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch abbruch) = 0;
};

// The public address rule as an image data source: both requirements give the same.
class BildQuellenDaten final : public BildDaten {
public:
    explicit BildQuellenDaten(BildQuelle quelle) : m_quelle(std::move(quelle)) {}
    std::optional<BildAdressen> adressen(const QString& eintrag) const override { return m_quelle.adressen(eintrag); }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        co_return m_quelle.adressen(eintrag);
    }

private:
    BildQuelle m_quelle;
};
