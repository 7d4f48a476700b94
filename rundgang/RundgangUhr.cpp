#include "RundgangUhr.h"

QCoro::Task<void> RundgangUhr::warten(std::chrono::milliseconds, Abbruch abbruch) {
    abbruch.pruefen();
    co_await wartenMitAbbruch(std::chrono::milliseconds(0), abbruch);
    while (m_gehalten) co_await wartenMitAbbruch(std::chrono::milliseconds(5), abbruch);
}
