#pragma once

#include "bildki/BildKiSaetze.h"
#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>

#include <optional>

// The server-side AI image edit: analyse a stored photo into a finding, edit a stored image
// in a mode. Both name the image by its storage path and fail with RivurFehler.
class BildKiDaten {
public:
    virtual ~BildKiDaten() = default;

    virtual QCoro::Task<Bildbefund> analysieren(QString pfad, Abbruch abbruch) = 0;
    // `befund` unchanged from the analysis; `plan` only for floor-plan modes.
    virtual QCoro::Task<BildKiErgebnis> bearbeiten(QString pfad, QString modus, std::optional<QString> wunsch,
                                                   std::optional<Bildbefund> befund, QStringList entfernen,
                                                   std::optional<PlanWahl> plan, Abbruch abbruch) = 0;

    static inline const QString zeitText =
        QStringLiteral("Die Bild-KI braucht ungewöhnlich lange. Bitte gleich noch einmal versuchen.");
};
