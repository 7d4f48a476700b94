#include "start/AppStart.h"

#include "katalog/Katalog.h"
#include "fenster/Hauptfenster.h"

#include <QCoreApplication>
#include <QGuiApplication>

AppStart::AppStart(Einstellungen& einstellungen) {
    QCoreApplication::setOrganizationName(QStringLiteral("Rivur"));
    QCoreApplication::setApplicationName(QStringLiteral("Rivur Zovadadove"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Rivur Zovadadove"));
    // The catalog loads before any screen; a broken catalog ends the program here.
    Katalog::standard();
    m_zustand = std::make_unique<AppZustand>(AppZustand::konfigurationLesen(), einstellungen);
    m_fenster = std::make_unique<Hauptfenster>(*m_zustand);
}

AppStart::~AppStart() = default;

void AppStart::fensterZeigen() { m_fenster->show(); }
