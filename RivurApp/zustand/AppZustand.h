#pragma once

#include "backend/Konfiguration.h"
#include "kern/Einstellungen.h"

#include <QObject>

#include <optional>

// The one application state. It holds the configuration and knows whether the application
// runs against the live backend or on its demo data.
class AppZustand : public QObject {
    Q_OBJECT
public:
    AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, QObject* eltern = nullptr);

    // The configuration from the application's information resource; nothing when it is
    // missing or unusable (then the application runs on demo data).
    static std::optional<Konfiguration> konfigurationLesen();

    const std::optional<Konfiguration>& konfiguration() const { return m_konfiguration; }
    bool istDemo() const { return m_demo; }
    Einstellungen& einstellungen() { return m_einstellungen; }

private:
    std::optional<Konfiguration> m_konfiguration;
    Einstellungen& m_einstellungen;
    bool m_demo;
};
