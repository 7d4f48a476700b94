#pragma once

#include "daten/Dienste.h"
#include "demo/DemoFotos.h"
#include "demo/DemoIs24.h"
#include "demo/DemoObjektPortale.h"
#include "demo/DemoPortale.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoOpenImmo.h"
#include "demo/DemoVerlauf.h"

class DemoBestand;

// Demo mode's data sources: one demo class per protocol, all over one shared demo store, and
// the Dienste over them. Members are built in declaration order; the demo classes come before
// m_dienste. A demo class joins Dienste when its protocol's live class exists too.
class DemoDienste {
public:
    explicit DemoDienste(DemoBestand& bestand);
    DemoDienste(const DemoDienste&) = delete;
    DemoDienste& operator=(const DemoDienste&) = delete;

    DemoBestand& bestand() const { return m_bestand; }
    const Dienste& dienste() const { return m_dienste; }

    DemoObjekte& objekte() { return m_objekte; }
    DemoVerlauf& verlauf() { return m_verlauf; }
    DemoFotos& fotos() { return m_fotos; }

private:
    DemoBestand& m_bestand;
    DemoObjekte m_objekte;
    DemoVerlauf m_verlauf;
    DemoFotos m_fotos;
    DemoOpenImmo m_openImmo;
    DemoIs24 m_is24;
    DemoObjektPortale m_objektPortale;
    DemoPortale m_portale;
    Dienste m_dienste;
};
