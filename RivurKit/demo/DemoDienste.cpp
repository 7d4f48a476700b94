/*
 * Hands the shared store to the sources that need it and then gathers a selection of them into
 * m_dienste. Members missing from the initializer list, such as m_bilder and m_bildLader, are
 * default-constructed and are not passed to m_dienste here.
 */
#include "demo/DemoDienste.h"

DemoDienste::DemoDienste(DemoBestand& bestand)
    : m_bestand(bestand),
      m_objekte(bestand),
      m_verlauf(bestand),
      m_fotos(bestand),
      m_openImmo(bestand),
      m_is24(bestand),
      m_termine(bestand),
      m_kontakte(bestand),
      m_kontakteMehrfach(bestand, m_kontakte),
      m_kontakteImport(bestand),
      m_anfragen(bestand),
      m_bausteine(bestand),
      m_kiImport(bestand),
      m_bewertung(bestand),
      m_expose(bestand),
      m_exposeEinstellungen(bestand),
      m_bildKi(bestand),
      m_dienste{m_openImmo,       m_is24,     m_fotos,     m_objekte,  m_verlauf,   m_termine, m_kontakte, m_kontakteMehrfach,
                m_kontakteImport, m_anfragen, m_bausteine, m_kiImport, m_bewertung,
                m_expose,         m_exposeEinstellungen, m_bildKi} {}
