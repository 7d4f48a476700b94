/*
 * The wait runs as a task in `m_aufgaben`, which both a new request and `abbrechen` cancel.
 */
#include "modell/Nachlauf.h"

#include "kern/Uhr.h"

Nachlauf::Nachlauf(Uhr& uhr, QObject* eltern) : QObject(eltern), m_uhr(uhr) {}

void Nachlauf::ausloesen(std::chrono::milliseconds dauer, std::function<void()> danach) {
    // Otherwise an earlier callback still waiting would run besides the new one.
    m_aufgaben.abbrechen();
    m_aufgaben.starten([this, dauer, danach = std::move(danach)](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(dauer, ab);
        danach();
    });
}

void Nachlauf::abbrechen() { m_aufgaben.abbrechen(); }
