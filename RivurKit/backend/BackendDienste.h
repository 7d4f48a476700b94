#pragma once

#include "backend/Konfiguration.h"
#include "daten/Dienste.h"

// Live mode's data sources: one live class per protocol (Backend<Bereich>), all over one shared
// backend core, and the Dienste over them. Members are built in declaration order; the live
// classes come before m_dienste.
class BackendDienste {
public:
    explicit BackendDienste(Konfiguration konfiguration);
    BackendDienste(const BackendDienste&) = delete;
    BackendDienste& operator=(const BackendDienste&) = delete;

    const Konfiguration& konfiguration() const { return m_konfiguration; }
    const Dienste& dienste() const { return m_dienste; }

private:
    Konfiguration m_konfiguration;
    Dienste m_dienste;
};
