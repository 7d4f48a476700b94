#include "RundgangUhr.h"

QCoro::Task<void> RundgangUhr::warten(std::chrono::milliseconds dauer, Abbruch abbruch) {
    abbruch.pruefen();
    co_await wartenMitAbbruch(std::chrono::milliseconds(0), abbruch);
    while (m_gehalten || (m_haltenAb && dauer >= *m_haltenAb))
        co_await wartenMitAbbruch(std::chrono::milliseconds(5), abbruch);
}
