/*
 * Keeps the search service and its upkeep as a pair over one index, starting with the Linux index;
 * setzeIndex rebuilds both, since the upkeep works through a reference to the service.
 */
#include "zustand/DesktopSucheBetrieb.h"

DesktopSucheBetrieb::DesktopSucheBetrieb(Einstellungen& einstellungen, bool demo, DesktopSuchePflege::Quelle objekte,
                                         DesktopSuchePflege::KontaktQuelle kontakte, Uhr& uhr)
    : m_einstellungen(einstellungen),
      m_demo(demo),
      m_objekte(std::move(objekte)),
      m_kontakte(std::move(kontakte)),
      m_uhr(uhr) {
    setzeIndex(m_linuxIndex);
}

void DesktopSucheBetrieb::setzeIndex(SuchIndex& index) {
    m_dienst = std::make_unique<DesktopSuche>(&index);
    m_pflege = std::make_unique<DesktopSuchePflege>(*m_dienst, m_einstellungen, m_demo, m_objekte, m_kontakte, m_uhr);
}
