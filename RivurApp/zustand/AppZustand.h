#pragma once

#include "backend/Konfiguration.h"
#include "daten/Dienste.h"
#include "kern/Einstellungen.h"

#include <QObject>

#include <optional>

// The one application state. It holds the configuration and the data sources the start-up
// built (all live or all demo) and hands them on to the screens.
class AppZustand : public QObject {
    Q_OBJECT
public:
    AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, const Dienste& dienste, bool demo,
               QObject* eltern = nullptr);

    // The configuration from the application's information resource; nothing when it is
    // missing or unusable (then the application runs on demo data).
    static std::optional<Konfiguration> konfigurationLesen();
    // Demo mode: the stored setting "RivurDemo", or no backend configuration at all.
    static bool demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen);

    const std::optional<Konfiguration>& konfiguration() const { return m_konfiguration; }
    bool istDemo() const { return m_demo; }
    Einstellungen& einstellungen() { return m_einstellungen; }
    const Dienste& dienste() const { return m_dienste; }

private:
    std::optional<Konfiguration> m_konfiguration;
    Einstellungen& m_einstellungen;
    const Dienste& m_dienste;
    bool m_demo;
};
