#pragma once

#include "zustand/AppZustand.h"

#include <memory>

class Hauptfenster;

// Application start: names the application, builds the state and the main window.
class AppStart {
public:
    explicit AppStart(Einstellungen& einstellungen = Einstellungen::standard());
    ~AppStart();

    AppZustand& zustand() { return *m_zustand; }
    Hauptfenster& hauptfenster() { return *m_fenster; }
    void fensterZeigen();

private:
    std::unique_ptr<AppZustand> m_zustand;
    std::unique_ptr<Hauptfenster> m_fenster;
};
