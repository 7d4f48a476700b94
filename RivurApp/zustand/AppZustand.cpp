#include "zustand/AppZustand.h"

AppZustand::AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, const Dienste& dienste, bool demo,
                       QObject* eltern)
    : QObject(eltern), m_konfiguration(std::move(konfiguration)), m_einstellungen(einstellungen), m_dienste(dienste), m_demo(demo) {}

std::optional<Konfiguration> AppZustand::konfigurationLesen() {
    try {
        return Konfiguration::ausBundle();
    } catch (const Konfiguration::Problem&) {
        return std::nullopt;
    }
}

bool AppZustand::demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen) {
    return einstellungen.wahr(QStringLiteral("RivurDemo")).value_or(false) || !konfiguration;
}
