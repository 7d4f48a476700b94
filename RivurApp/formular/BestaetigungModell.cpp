/*
 * Holds one confirmation text and clears it after the set time, numbering each call so that only
 * the newest one clears.
 */
#include "formular/BestaetigungModell.h"

#include "kern/Uhr.h"

BestaetigungModell::BestaetigungModell(Uhr& uhr, std::chrono::milliseconds dauer, QObject* eltern)
    : QObject(eltern), m_uhr(uhr), m_dauer(dauer) {}

void BestaetigungModell::melden(const QString& text) {
    m_text = text;
    const int nummer = ++m_nummer;
    emit geaendert();
    m_aufgaben.starten([this, nummer](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(m_dauer, ab);
        // A wait outlived by a newer `melden` leaves the newer text alone.
        if (m_nummer != nummer) co_return;
        m_text.reset();
        emit geaendert();
    });
}
