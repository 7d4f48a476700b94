/*
 * Runs the acceptance as one chain: accept, forget the stored token, reset the session, load the
 * listings, then report gut. The page follows through geaendert, which setzen() emits only when
 * the state or the sentence differs.
 */
#include "bereiche/weblinks/EinladungAnnehmenModell.h"

#include "daten/LinkDaten.h"
#include "kern/Einstellungen.h"
#include "zustand/AppSitzung.h"
#include "zustand/ObjekteModell.h"

EinladungAnnehmenModell::EinladungAnnehmenModell(QString token, LinkDaten& links, AppSitzung& sitzung,
                                                 ObjekteModell& objekte, Einstellungen& einstellungen, QObject* eltern)
    : QObject(eltern),
      m_token(std::move(token)),
      m_links(links),
      m_sitzung(sitzung),
      m_objekte(objekte),
      m_einstellungen(einstellungen) {}

void EinladungAnnehmenModell::setzen(Stand stand, QString fehler) {
    if (m_stand == stand && m_fehler == fehler) return;
    m_stand = stand;
    m_fehler = std::move(fehler);
    emit geaendert();
}

void EinladungAnnehmenModell::tokenVergessen() {
    if (m_einstellungen.text(schluessel) != m_token) return;
    m_einstellungen.entfernen(schluessel);
    m_einstellungen.sichern();
}

void EinladungAnnehmenModell::starten() {
    if (m_gestartet) return;
    // Set before the task starts, so a second show during the wait sends nothing.
    m_gestartet = true;
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            co_await m_links.einladungAnnehmen(m_token, ab);
            // Comes before the listings load: a sheet closed during that load leaves no used token
            // behind for the next start.
            tokenVergessen();
            // The previous office's data go; the new office's listings come.
            m_sitzung.zuruecksetzen();
            // Awaited before gut, because the page then says that the team's data are loaded.
            co_await m_objekte.ladenAusfuehren(ab);
            setzen(Stand::gut);
        },
        [this](const QString& satz) {
            tokenVergessen();
            setzen(Stand::fehler, satz);
        });
}
