#pragma once

#include "backend/Backend.h"
#include "backend/BackendIs24.h"
#include "backend/BackendObjektPortale.h"
#include "backend/BackendPortale.h"
#include "backend/BackendOpenImmo.h"
#include "daten/Dienste.h"

#include <memory>

// Live mode's data sources: one live class per protocol (Backend<Bereich>), all over one shared
// backend core, and the Dienste over them. Members are built in declaration order; the live
// classes come after m_kern and before m_dienste.
class BackendDienste {
public:
    explicit BackendDienste(std::unique_ptr<Backend> kern);
    BackendDienste(const BackendDienste&) = delete;
    BackendDienste& operator=(const BackendDienste&) = delete;

    Backend& kern() const { return *m_kern; }
    const Dienste& dienste() const { return m_dienste; }

private:
    std::unique_ptr<Backend> m_kern;
    BackendOpenImmo m_openImmo;
    BackendIs24 m_is24;
    BackendObjektPortale m_objektPortale;
    BackendPortale m_portale;
    Dienste m_dienste;
};
