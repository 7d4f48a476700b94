/*
 * Builds the application in a fixed order: names, desktop notification pieces, push service, demo
 * or live data, state, window and finally the delegate. Later parts hold references to earlier
 * ones, so this order and the reverse order of destruction both matter. After construction,
 * outside input enters through `argumentAnnehmen`, which sorts it into inbox, file or address and
 * hands it to the state.
 */
#include "start/AppStart.h"

#include "kern/Dateiname.h"
#include "start/Ablegen.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "katalog/Katalog.h"
#include "kern/StartZeiten.h"
#include "push/AppDelegat.h"
#include "push/PushDienst.h"
#include "services/DesktopMitteilungen.h"
#include "start/LiveSeite.h"
#include "start/Umgebungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>

AppStart::AppStart(Einstellungen& einstellungen, DemoBestand* demoBestand)
    : AppStart(konfigurationLesen(), einstellungen, demoBestand) {}

AppStart::AppStart(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, DemoBestand* demoBestand) {
    // Set before the services and the state are built, since these names decide where the data
    // folder lies.
    Ablegen::namenSetzen();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Rivur Zovadadove"));
    // The one place where live or demo is chosen.
    m_konfiguration = std::move(konfiguration);
    // The application's .desktop id (packaging/rivur.desktop).
    const QString desktopID = QStringLiteral("rivur");
    QGuiApplication::setDesktopFileName(desktopID);
    m_anzeige = std::make_unique<DBusMitteilungsAnzeige>(desktopID);
    m_server = std::make_unique<DBusMitteilungsServer>();
    m_zaehler = std::make_unique<DBusStartzaehler>(desktopID);
    // The service keeps references to the three pieces made above; they are declared before it in
    // the class and so are destroyed after it.
    m_push = std::make_unique<PushDienst>(einstellungen, *m_anzeige, *m_server, *m_zaehler);
    if (demoGewuenscht(m_konfiguration, einstellungen)) {
        // A store passed in is borrowed, so the caller has to keep it alive as long as this
        // object.
        DemoBestand& bestand = demoBestand ? *demoBestand : DemoBestand::geteilt();
        m_demo = std::make_unique<DemoDienste>(bestand);
        Umgebung u = Umgebungen::demo(m_demo->dienste(), einstellungen);
        if (m_konfiguration) u.version = m_konfiguration->appVersion;
        m_zustand = std::make_unique<AppZustand>(std::move(u));
    } else {
        // The dereference holds because a missing configuration already led into the demo branch.
        m_live = LiveSeite::oeffnen(*m_konfiguration);
        Umgebung u = m_live->umgebung(einstellungen);
        u.version = m_konfiguration->appVersion;
        m_zustand = std::make_unique<AppZustand>(std::move(u));
    }
    // Plugged in before the window is built, so the screens find the push service in the state.
    m_zustand->setzePush(*m_push);
    StartZeiten::schritt("Dienste und Zustand");
    m_fensterFabrik = std::make_unique<FensterFabrik>(*m_zustand);
    m_fenster = std::make_unique<Hauptfenster>(*m_fensterFabrik);
    StartZeiten::schritt("Hauptfenster gebaut");
    // The callbacks capture `this` and use `m_fenster`. The delegate is the last member, so it is
    // destroyed before the window it calls.
    m_delegat = std::make_unique<AppDelegat>(*m_push, *m_anzeige,
                                             AppDelegat::Fenster{
                                                 [this] { return m_fenster->isVisible(); },
                                                 [this] { fensterZeigen(); },
                                                 [this](const QString& aktivierung) {
                                                     // Wayland hands focus over with the token.
                                                     if (!aktivierung.isEmpty())
                                                         qputenv("XDG_ACTIVATION_TOKEN", aktivierung.toUtf8());
                                                     m_fenster->show();
                                                     m_fenster->raise();
                                                     m_fenster->activateWindow();
                                                 },
                                             });
    // A jump posted before the state existed arrives here.
    SprungPost::empfangen([z = m_zustand.get()](const Sprung& sprung) { z->spruenge().springen(sprung); });
}

// The receiver holds a raw pointer to the state. The destructor's body runs before the members are
// destroyed, so no jump can reach a state that is gone.
AppStart::~AppStart() { SprungPost::empfangen(nullptr); }

BackendDienste* AppStart::live() const { return m_live ? &m_live->backend() : nullptr; }

std::optional<Konfiguration> AppStart::konfigurationLesen() {
    try {
        // A configuration problem does not end the start: it becomes "none", which
        // `demoGewuenscht` turns into demo mode. Other exceptions pass through.
        return Konfiguration::ausBundle();
    } catch (const Konfiguration::Problem&) {
        return std::nullopt;
    }
}

bool AppStart::demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen) {
    // The stored setting wins over a valid configuration, but a stored false cannot force a live
    // start without one.
    return einstellungen.wahr(QStringLiteral("RivurDemo")).value_or(false) || !konfiguration;
}

void AppStart::argumentAnnehmen(const QString& argument) {
    // Tested first, because as an address this word has no scheme and would be dropped below as a
    // relative path.
    if (argument == Ablegen::anstoss) {
        m_zustand->uebergabe().eingangAbholen();
        return;
    }
    const QUrl url(argument);
    if (url.isLocalFile()) {
        m_zustand->uebergabe().dateiAnnehmen(Dateiname::ausUrl(url));
        return;
    }
    if (url.scheme().isEmpty()) {
        // A relative path is ignored here, since it cannot be told which folder it was meant for;
        // `argumenteAufbereiten` makes paths absolute beforehand.
        if (QFileInfo(argument).isAbsolute()) m_zustand->uebergabe().dateiAnnehmen(argument);
        return;
    }
    if (url.isValid()) m_zustand->spruenge().oeffnen(argument);
}

QStringList AppStart::argumenteAufbereiten(const QStringList& argumente, const QString& ordner) {
    QStringList aus;
    const QDir hier(ordner);
    for (const QString& a : argumente) {
        // With the folder "/tmp/a", "bild.pdf" becomes "/tmp/a/bild.pdf", while a "file:" address
        // and an empty argument pass unchanged. Order and number of arguments are kept.
        if (!a.isEmpty() && QUrl(a).scheme().isEmpty())
            aus.append(hier.absoluteFilePath(a));
        else
            aus.append(a);
    }
    return aus;
}

// Also the opener the delegate calls when its looks after the start found no visible window.
void AppStart::fensterZeigen() {
    // The catalog loads before any screen; a broken catalog ends the program here. The start
    // decodes it on a thread of its own while the state and the window are made.
    Katalog::standard();
    m_fenster->show();
}
