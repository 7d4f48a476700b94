#include "backend/BackendDienste.h"

BackendDienste::BackendDienste(std::unique_ptr<Backend> kern) : m_kern(std::move(kern)), m_openImmo(*m_kern), m_is24(*m_kern),
      m_objektPortale(*m_kern), m_portale(*m_kern), m_dienste{m_openImmo, m_is24, m_objektPortale, m_portale} {}
