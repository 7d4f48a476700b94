#pragma once

#include "daten/Dienste.h"

class DemoBestand;

// Demo mode's data sources: one demo class per protocol, all over one shared demo store, and
// the Dienste over them. Members are built in declaration order; the demo classes come before
// m_dienste.
class DemoDienste {
public:
    explicit DemoDienste(DemoBestand& bestand);
    DemoDienste(const DemoDienste&) = delete;
    DemoDienste& operator=(const DemoDienste&) = delete;

    DemoBestand& bestand() const { return m_bestand; }
    const Dienste& dienste() const { return m_dienste; }

private:
    DemoBestand& m_bestand;
    Dienste m_dienste;
};
