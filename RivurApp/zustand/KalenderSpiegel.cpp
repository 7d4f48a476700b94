/*
 * Copies the signed-in user's appointments into a calendar service and remembers in the settings
 * for whom this is on. Every sync goes through `abgleichen`, which does nothing unless `fuerMich`
 * holds, so `setzen` writes the setting before its first sync. `pflegen` wraps the same sync in a
 * delay and drops its failures, while `setzen` passes them on.
 */
#include "zustand/KalenderSpiegel.h"

#include "kern/MitAbbruch.h"
#include "kern/Text.h"
#include "zustand/KalenderTermin.h"

using namespace std::chrono_literals;

KalenderSpiegel::KalenderSpiegel(Einstellungen& einstellungen, Uhr& uhr, TermineDaten& termine, bool demo,
                                 Nutzer nutzer)
    : m_einstellungen(einstellungen), m_uhr(uhr), m_termine(termine), m_demo(demo), m_nutzer(std::move(nutzer)) {}

bool KalenderSpiegel::fuerMich() const {
    if (m_demo && !m_einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false)) return false;
    const auto id = m_nutzer();
    if (!id) return false;
    // Another user signing in finds the mirror off, because the setting holds one user's id. Both
    // sides use the `Kennung::gross` form, as `setzen` writes it.
    return m_einstellungen.text(schluessel) == Kennung::gross(*id);
}

QCoro::Task<bool> KalenderSpiegel::setzen(bool an, Abbruch abbruch) {
    const auto id = m_nutzer();
    if (an && id) {
        if (!co_await mitAbbruch(m_dienst->zugriffAnfragen(), abbruch)) co_return false;
        // A cancellation that came during the access request must not leave the setting written.
        abbruch.pruefen();
        m_einstellungen.setzen(schluessel, Kennung::gross(*id));
        m_einstellungen.sichern();
        try {
            co_await abgleichen(abbruch);
        } catch (...) {
            // Taken back on a cancellation too, so no half-finished start counts as switched on.
            m_einstellungen.entfernen(schluessel);
            m_einstellungen.sichern();
            throw;
        }
        co_return true;
    }
    // Removed before the events are, so a sync still reading appointments stops at its second
    // `fuerMich` check.
    m_einstellungen.entfernen(schluessel);
    m_einstellungen.sichern();
    co_await mitAbbruch(m_dienst->spiegelEntfernen(m_uhr.jetzt()), abbruch);
    co_return true;
}

QCoro::Task<void> KalenderSpiegel::abgleichen(Abbruch abbruch) {
    if (!fuerMich()) co_return;
    const auto [von, bis] = KalenderAbgleich::fenster(m_uhr.jetzt());
    const QList<Termin> termine = co_await m_termine.termine(von, bis, abbruch);
    // Switched off or signed out while the appointments were read.
    if (!fuerMich()) co_return;
    // Cancelled appointments are left out; an appointment's own notes never leave the application.
    QList<KalenderAbgleich::Eintrag> eintraege;
    eintraege.reserve(termine.size());
    for (const Termin& t : termine)
        if (auto e = KalenderAbgleich::eintrag(t)) eintraege.append(std::move(*e));
    // The window is the one the appointments were read for.
    co_await mitAbbruch(m_dienst->abgleichen(std::move(eintraege), von, bis), abbruch);
}

QCoro::Task<void> KalenderSpiegel::pflegen(Abbruch abbruch) {
    co_await m_uhr.warten(2s, abbruch);
    try {
        co_await abgleichen(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // The next change of the appointments tries again.
    }
}
