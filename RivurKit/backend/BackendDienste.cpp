#include "backend/BackendDienste.h"

BackendDienste::BackendDienste(Konfiguration konfiguration) : m_konfiguration(std::move(konfiguration)), m_dienste{} {}
