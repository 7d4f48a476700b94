#include "start/AppStart.h"

#include "backend/BackendDienste.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/Hauptfenster.h"
#include "katalog/Katalog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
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
        DemoBestand& bestand = demoBestand ? *demoBestand : DemoBestand::geteilt();
        m_demo = std::make_unique<DemoDienste>(bestand);
        dienste = &m_demo->dienste();
    } else {
        m_live = std::make_unique<BackendDienste>(Backend::standard(*konfiguration));
        dienste = &m_live->dienste();
    }
    m_zustand = std::make_unique<AppZustand>(std::move(konfiguration), einstellungen, *dienste, dienste->anmeldung,
                                             demo, m_live ? &m_live->kern() : nullptr, &dienste->links);
    m_fenster = std::make_unique<Hauptfenster>(*m_zustand);
    // A jump posted before the state existed arrives here.
    SprungPost::empfangen([z = m_zustand.get()](const Sprung& sprung) { z->springen(sprung); });
}

AppStart::~AppStart() { SprungPost::empfangen(nullptr); }

void AppStart::argumentAnnehmen(const QString& argument) {
    const QUrl url(argument);
    if (url.isLocalFile() || (url.scheme().isEmpty() && QFileInfo::exists(argument))) return;
    if (url.isValid() && !url.scheme().isEmpty()) m_zustand->oeffnen(argument);
}

void AppStart::fensterZeigen() { m_fenster->show(); }
