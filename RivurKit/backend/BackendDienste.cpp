#include "backend/BackendDienste.h"

BackendDienste::BackendDienste(std::unique_ptr<Backend> kern) : m_kern(std::move(kern)), m_dienste{} {}
