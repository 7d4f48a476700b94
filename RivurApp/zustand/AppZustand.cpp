#include "zustand/AppZustand.h"

AppZustand::AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, QObject* eltern)
    : QObject(eltern), m_konfiguration(std::move(konfiguration)), m_einstellungen(einstellungen) {
    // Demo mode: the stored setting, or no backend configuration at all.
    m_demo = m_einstellungen.wahr(QStringLiteral("RivurDemo")).value_or(false) || !m_konfiguration;
}

std::optional<Konfiguration> AppZustand::konfigurationLesen() {
    try {
        return Konfiguration::ausBundle();
    } catch (const Konfiguration::Problem&) {
        return std::nullopt;
    }
}
