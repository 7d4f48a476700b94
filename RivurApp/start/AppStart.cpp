#include "start/AppStart.h"

#include "backend/BackendDienste.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/Hauptfenster.h"
#include "katalog/Katalog.h"

#include <QCoreApplication>
#include <QGuiApplication>

AppStart::AppStart(Einstellungen& einstellungen, DemoBestand* demoBestand)
    : AppStart(AppZustand::konfigurationLesen(), einstellungen, demoBestand) {}

AppStart::AppStart(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, DemoBestand* demoBestand) {
    QCoreApplication::setOrganizationName(QStringLiteral("Rivur"));
    QCoreApplication::setApplicationName(QStringLiteral("Rivur Zovadadove"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Rivur Zovadadove"));
    // The catalog loads before any screen; a broken catalog ends the program here.
    Katalog::standard();
    // The one place where live or demo is chosen.
    const bool demo = AppZustand::demoGewuenscht(konfiguration, einstellungen);
    const Dienste* dienste = nullptr;
    if (demo) {
        m_demo = std::make_unique<DemoDienste>(demoBestand ? *demoBestand : DemoBestand::geteilt());
        dienste = &m_demo->dienste();
    } else {
        m_live = std::make_unique<BackendDienste>(Backend::standard(*konfiguration));
        dienste = &m_live->dienste();
    }
    m_zustand = std::make_unique<AppZustand>(std::move(konfiguration), einstellungen, *dienste, demo);
    m_fenster = std::make_unique<Hauptfenster>(*m_zustand);
}

AppStart::~AppStart() = default;

void AppStart::fensterZeigen() { m_fenster->show(); }
