/*
 * Builds the online data sources over one Backend and bundles them for the rest of the program.
 */
#include "backend/BackendDienste.h"

// The parameter is empty after the first initializer, so the others take *m_kern. It must not be
// null, as it is dereferenced at once. m_kontakteMehrfach also takes m_kontakte, which therefore
// has to be built before it.
BackendDienste::BackendDienste(std::unique_ptr<Backend> kern)
    : m_kern(std::move(kern)),
      m_openImmo(*m_kern),
      m_is24(*m_kern),
      m_fotos(*m_kern),
      m_objekte(*m_kern),
      m_termine(*m_kern),
      m_kontakte(*m_kern),
      m_kontakteMehrfach(*m_kern, m_kontakte),
      m_kontakteImport(*m_kern),
      m_anfragen(*m_kern),
      m_anmeldung(*m_kern),
      m_verlauf(*m_kern),
      m_bausteine(*m_kern),
      m_kiImport(*m_kern),
      m_bewertung(*m_kern),
      m_expose(*m_kern),
      m_exposeEinstellungen(*m_kern),
      m_bildKi(*m_kern),
      m_dienste{m_openImmo,       m_is24,     m_fotos,     m_objekte,  m_verlauf,   m_termine, m_kontakte, m_kontakteMehrfach,
                m_kontakteImport, m_anfragen, m_bausteine, m_kiImport, m_bewertung,
                m_expose,         m_exposeEinstellungen, m_bildKi} {}
