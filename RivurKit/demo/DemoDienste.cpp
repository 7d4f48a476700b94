#include "demo/DemoDienste.h"

DemoDienste::DemoDienste(DemoBestand& bestand)
    : m_bestand(bestand), m_objekte(bestand), m_verlauf(bestand), m_fotos(bestand), m_openImmo(bestand), m_is24(bestand),
      m_objektPortale(bestand), m_portale(bestand), m_dienste{m_openImmo, m_is24, m_fotos, m_objekte, m_verlauf, m_objektPortale, m_portale} {}
