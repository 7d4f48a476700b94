#include "demo/DemoDienste.h"

DemoDienste::DemoDienste(DemoBestand& bestand)
    : m_bestand(bestand),
      m_termine(bestand),
      m_kontakte(bestand),
      m_kontakteMehrfach(bestand, m_kontakte),
      m_kontakteImport(bestand),
      m_anfragen(bestand),
      m_bausteine(bestand),
      m_dienste{} {}
