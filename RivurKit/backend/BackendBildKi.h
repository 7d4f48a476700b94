/*
 * Declares the online source for image analysis and editing, a stateless layer over a borrowed
 * Backend.
 */
#pragma once

#include "daten/BildKiDaten.h"

class Backend;

// The AI image edit live: "image-analyze" and "image-enhance" (180 s).
class BackendBildKi final : public BildKiDaten {
public:
    explicit BackendBildKi(Backend& backend) : m_backend(backend) {}

    QCoro::Task<Bildbefund> analysieren(QString pfad, Abbruch abbruch) override;
    // wunsch, befund and plan are independent of each other and may each be missing; entfernen may
    // be empty.
    QCoro::Task<BildKiErgebnis> bearbeiten(QString pfad, QString modus, std::optional<QString> wunsch,
                                           std::optional<Bildbefund> befund, QStringList entfernen,
                                           std::optional<PlanWahl> plan, Abbruch abbruch) override;

    // Applies to bearbeiten only, which reports running over it as CLIENT_TIMEOUT.
    static constexpr std::chrono::seconds zeitLimit{180};

private:
    Backend& m_backend;
};
