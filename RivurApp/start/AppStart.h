#pragma once

#include "backend/Konfiguration.h"
#include "zustand/AppZustand.h"

#include <memory>

class BackendDienste;
class LiveSeite;
class DemoBestand;
class DemoDienste;
class FensterFabrik;
class Hauptfenster;
class AppDelegat;
class DBusMitteilungsServer;
class DBusStartzaehler;
class MitteilungsAnzeige;
class PushDienst;

// Application start, the composition root: names the application, decides once between live
// and demo, builds that side's data sources, the state and the main window.
class AppStart {
public:
    // `demoBestand` is the store demo mode runs on; none: the process's shared store.
    explicit AppStart(Einstellungen& einstellungen = Einstellungen::standard(), DemoBestand* demoBestand = nullptr);
    // The same with a given configuration (none: demo data) instead of the information resource.
    // A live start throws LiveSeite::Fehlt when the live module cannot be opened.
    AppStart(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen,
             DemoBestand* demoBestand = nullptr);
    ~AppStart();

    static std::optional<Konfiguration> konfigurationLesen();
    // Demo mode: the stored setting "RivurDemo", or no backend configuration at all.
    static bool demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen);

    const std::optional<Konfiguration>& konfiguration() const { return m_konfiguration; }
    AppZustand& zustand() { return *m_zustand; }
    Hauptfenster& hauptfenster() { return *m_fenster; }
    PushDienst& push() { return *m_push; }
    AppDelegat& delegat() { return *m_delegat; }
    void fensterZeigen();
    // An argument handed to the application (at start or by a second start): an address goes
    // to the state, an absolute file path or a "file:" address to the AI import.
    void argumentAnnehmen(const QString& argument);
    // File paths made absolute in `ordner` (the working folder of the start that got them), so
    // that the running instance reads them from the right place; addresses stay as they are.
    static QStringList argumenteAufbereiten(const QStringList& argumente, const QString& ordner);

    // The side that was built: exactly one of them.
    BackendDienste* live() const;
    DemoDienste* demo() const { return m_demo.get(); }

private:
    std::optional<Konfiguration> m_konfiguration;
    std::unique_ptr<LiveSeite> m_live;
    std::unique_ptr<DemoDienste> m_demo;
    // The desktop's notification pieces and the push service outlive the state.
    std::unique_ptr<MitteilungsAnzeige> m_anzeige;
    std::unique_ptr<DBusMitteilungsServer> m_server;
    std::unique_ptr<DBusStartzaehler> m_zaehler;
    std::unique_ptr<PushDienst> m_push;
    std::unique_ptr<AppZustand> m_zustand;
    std::unique_ptr<FensterFabrik> m_fensterFabrik;
    std::unique_ptr<Hauptfenster> m_fenster;
    std::unique_ptr<AppDelegat> m_delegat;
};
