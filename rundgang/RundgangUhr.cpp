/*
 * Lets a wait end after one zero-length turn, or on a held clock polls every 5 ms until leave or
 * release frees it.
 */
#include "RundgangUhr.h"

QCoro::Task<void> RundgangUhr::warten(std::chrono::milliseconds dauer, Abbruch abbruch) {
    abbruch.pruefen();
    if (m_gehalten && m_durchlass > 0 && dauer == m_durchlassDauer) {
        --m_durchlass;
        co_await wartenMitAbbruch(std::chrono::milliseconds(0), abbruch);
        co_return;
    }
    // Leave counts strictly: haltenAb(200 ms) sets m_frei to 199, so a 199 ms wait ends and a 200
    // ms one stays.
    co_await wartenMitAbbruch(std::chrono::milliseconds(0), abbruch);
    while (m_gehalten && dauer > m_frei) co_await wartenMitAbbruch(std::chrono::milliseconds(5), abbruch);
}
