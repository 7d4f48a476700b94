#include "backend/BackendDienste.h"

#include "kern/Einstellungen.h"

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
      m_objektPortale(*m_kern),
      m_portale(*m_kern),
      m_mitteilungen(*m_kern),
      m_uploads(*m_kern),
      m_objektLinks(*m_kern),
      m_schreiben(*m_kern),
      m_team(*m_kern),
      m_widerruf(*m_kern, Einstellungen::standard()),
      m_dienste{m_openImmo,       m_is24,     m_fotos,     m_objekte,  m_verlauf,   m_termine, m_kontakte, m_kontakteMehrfach,
                m_kontakteImport, m_anfragen, m_bausteine, m_kiImport, m_bewertung,
                m_expose,         m_exposeEinstellungen, m_objektPortale, m_portale, m_mitteilungen, m_uploads,
                m_objektLinks,    m_schreiben, m_team, m_widerruf} {}
