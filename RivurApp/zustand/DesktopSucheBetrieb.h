#pragma once

#include "services/DesktopSuche.h"
#include "services/SuchIndex.h"
#include "zustand/DesktopSuchePflege.h"

#include <memory>

// The desktop search for the whole run: the one index service over the desktop's index, and
// its upkeep from the loaded listings and contacts that the main window frame runs after they
// change.
class DesktopSucheBetrieb {
public:
    DesktopSucheBetrieb(Einstellungen& einstellungen, bool demo, DesktopSuchePflege::Quelle objekte,
                        DesktopSuchePflege::KontaktQuelle kontakte, Uhr& uhr);

    DesktopSuche& dienst() { return *m_dienst; }
    QCoro::Task<void> aktualisieren() { return m_pflege->aktualisieren(); }
    QCoro::Task<void> pflegen(Abbruch abbruch) { return m_pflege->pflegen(std::move(abbruch)); }
    // Replaces the desktop's index (tests).
    void setzeIndex(SuchIndex& index);

private:
    Einstellungen& m_einstellungen;
    bool m_demo;
    DesktopSuchePflege::Quelle m_objekte;
    DesktopSuchePflege::KontaktQuelle m_kontakte;
    Uhr& m_uhr;
    LinuxSuchIndex m_linuxIndex;
    std::unique_ptr<DesktopSuche> m_dienst;
    std::unique_ptr<DesktopSuchePflege> m_pflege;
};
