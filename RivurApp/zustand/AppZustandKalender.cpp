/*
 * Mirrors the signed-in user's appointments into a calendar. The settings store the id of the user
 * who switched it on, and a sync runs only while that id matches the current user.
 */
#include "zustand/AppZustand.h"

#include "kern/Text.h"
#include "zustand/KalenderTermin.h"

using namespace std::chrono_literals;

bool AppZustand::kalenderFuerMich() const {
    if (istDemo() && !m_umgebung.einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false))
        return false;
    const auto id = nutzerID();
    if (!id) return false;
    // A missing entry compares unequal, so "never switched on" and "switched on by another user"
    // both give false.
    return m_umgebung.einstellungen.text(kalenderSchluessel) == Kennung::gross(*id);
}

QCoro::Task<bool> AppZustand::kalenderSetzen(bool an, Abbruch abbruch) {
    const auto id = nutzerID();
    if (an && id) {
        // Refused access returns false before any setting is touched.
        if (!co_await m_kalender->zugriffAnfragen()) co_return false;
        abbruch.pruefen();
        // Stored before the sync, which would otherwise return at once in kalenderFuerMich.
        m_umgebung.einstellungen.setzen(kalenderSchluessel, Kennung::gross(*id));
        m_umgebung.einstellungen.sichern();
        try {
            co_await kalenderAbgleichen(abbruch);
        } catch (...) {
            // Any failure, a cancel included, takes the switch back before the caller sees the
            // exception.
            m_umgebung.einstellungen.entfernen(kalenderSchluessel);
            m_umgebung.einstellungen.sichern();
            throw;
        }
        co_return true;
    }
    // Also reached when switching on with nobody signed in.
    m_umgebung.einstellungen.entfernen(kalenderSchluessel);
    m_umgebung.einstellungen.sichern();
    co_await m_kalender->spiegelEntfernen(uhr().jetzt());
    co_return true;
}

QCoro::Task<void> AppZustand::kalenderAbgleichen(Abbruch abbruch) {
    if (!kalenderFuerMich()) co_return;
    const auto [von, bis] = KalenderAbgleich::fenster(uhr().jetzt());
    const QList<Termin> termine = co_await dienste().termine.termine(von, bis, abbruch);
    // Switched off or signed out while the appointments were read.
    if (!kalenderFuerMich()) co_return;
    // Cancelled appointments are left out; an appointment's own notes never leave the application.
    QList<KalenderAbgleich::Eintrag> eintraege;
    eintraege.reserve(termine.size());
    for (const Termin& t : termine)
        if (auto e = KalenderAbgleich::eintrag(t)) eintraege.append(std::move(*e));
    co_await m_kalender->abgleichen(std::move(eintraege), von, bis);
}

QCoro::Task<void> AppZustand::kalenderPflegen(Abbruch abbruch) {
    co_await uhr().warten(2s, abbruch);
    try {
        co_await kalenderAbgleichen(abbruch);
    } catch (const Abgebrochen&) {
        // A cancel must reach the caller; other failures end here.
        throw;
    } catch (...) {
        // The next change of the appointments tries again.
    }
}
