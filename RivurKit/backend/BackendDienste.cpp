#include "backend/BackendDienste.h"

BackendDienste::BackendDienste(std::unique_ptr<Backend> kern)
    : m_kern(std::move(kern)), m_openImmo(*m_kern), m_is24(*m_kern), m_fotos(*m_kern), m_kiImport(*m_kern),
      m_dienste{m_openImmo, m_is24, m_fotos, m_kiImport} {}
