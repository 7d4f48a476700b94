#include "zustand/AppZustand.h"

std::optional<QString> AppZustand::objektTitel(const QUuid& id) const {
    if (const auto objekt = m_objekte.objekt(id)) return objekt->titel;
    return std::nullopt;
}

Schnappschuss AppZustand::schnappschuss() const {
    if (!m_stand || m_stand->art() != Sitzungsstand::Art::angemeldet) return Schnappschuss::leer();
    return Schnappschuss(m_objekte.termine(), m_anfragen.liste(), [this](const QUuid& id) { return objektTitel(id); });
}

void AppZustand::schnappschussZeigen() {
    Schnappschuss jetzt = schnappschuss();
    if (m_gezeigt == jetzt) return;
    m_widget->zeigen(jetzt);
    m_gezeigt = std::move(jetzt);
}
