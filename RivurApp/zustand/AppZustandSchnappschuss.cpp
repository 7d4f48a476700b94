/*
 * Builds a snapshot of appointments and inquiries, the empty one when signed out, and passes it on
 * only when it differs from the one shown last, so repeated calls cost no redraw.
 */
#include "zustand/AppZustand.h"

std::optional<QString> AppZustand::objektTitel(const QUuid& id) const {
    if (const auto objekt = m_bestaende.objekte().objekt(id)) return objekt->titel;
    return std::nullopt;
}

Schnappschuss AppZustand::schnappschuss() const {
    if (!nutzerID()) return Schnappschuss::leer();
    return Schnappschuss(m_bestaende.objekte().termine(), m_bestaende.anfragen().liste(),
                         [this](const QUuid& id) { return objektTitel(id); });
}

void AppZustand::schnappschussZeigen() {
    Schnappschuss jetzt = schnappschuss();
    if (m_gezeigt == jetzt) return;
    m_widget->zeigen(jetzt);
    m_gezeigt = std::move(jetzt);
}
