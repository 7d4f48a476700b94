#include "RundgangUhr.h"

QCoro::Task<void> RundgangUhr::warten(std::chrono::milliseconds dauer, Abbruch abbruch) {
    abbruch.pruefen();
    co_await wartenMitAbbruch(std::chrono::milliseconds(0), abbruch);
    while (m_gehalten && dauer >= m_ab) co_await wartenMitAbbruch(std::chrono::milliseconds(5), abbruch);
}
