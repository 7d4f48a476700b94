#pragma once

#include "daten/BildDaten.h"

// The demo's image addresses: the sample names ("demo-1.jpg" …) point into the application's
// resources (qrc:/demo/…), the sample floor plans ("demo-plan-dg.jpg" …) to drawn files in the
// temporary folder, complete web addresses stand as they are; nothing is private.
class DemoBilder final : public BildDaten {
public:
    std::optional<BildAdressen> adressen(const QString& eintrag) const override;
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch abbruch) override;
};
