#pragma once

// Helpers of the endpoint classes (Backend<Bereich>.cpp); not for use elsewhere.

#include "backend/Backend.h"
#include "kern/Abgefangen.h"
#include "kern/Versuch.h"

#include <exception>
#include <type_traits>

namespace BackendAufruf {

// Rethrows a cancellation unchanged and every other failure as Backend::fehler maps it.
[[noreturn]] inline void weiterwerfen(std::exception_ptr fehler) { throw abgefangen(fehler, Backend::fehler); }

// The same with the sign-in mapping.
[[noreturn]] inline void anmeldungWeiterwerfen(std::exception_ptr fehler) {
    throw abgefangen(fehler, Backend::anmeldeFehler);
}

// Runs `rumpf`, a coroutine without arguments, and throws what it fails with as `abbilden` maps
// it; a cancellation unwinds unchanged. The callable is kept in this frame until its task ended,
// so a lambda may capture the caller's locals by reference:
//
//     co_return co_await mitAbbildung([&]() -> QCoro::Task<Kontakt> { … });
template <class F, class Abbildung, class T = typename std::invoke_result_t<F&>::value_type>
QCoro::Task<T> mitAbbildung(F rumpf, Abbildung abbilden) {
    Versuch<T> ende = co_await versucht(rumpf(), abbilden);
    if constexpr (std::is_void_v<T>)
        std::move(ende).wertOderWerfen();
    else
        co_return std::move(ende).wertOderWerfen();
}

// Every failure as Backend::fehler maps it.
template <class F, class T = typename std::invoke_result_t<F&>::value_type>
QCoro::Task<T> mitAbbildung(F rumpf) {
    return mitAbbildung(std::move(rumpf), &Backend::fehler);
}

// The sign-in mapping.
template <class F, class T = typename std::invoke_result_t<F&>::value_type>
QCoro::Task<T> anmeldungMitAbbildung(F rumpf) {
    return mitAbbildung(std::move(rumpf), &Backend::anmeldeFehler);
}

// One awaited task inside the mapping.
template <class T>
QCoro::Task<T> mitAbbildung(QCoro::Task<T> aufgabe) {
    return mitAbbildung([a = std::move(aufgabe)]() mutable { return std::move(a); });
}

template <class T>
QCoro::Task<T> anmeldungMitAbbildung(QCoro::Task<T> aufgabe) {
    return anmeldungMitAbbildung([a = std::move(aufgabe)]() mutable { return std::move(a); });
}

// Reads an answer inside the mapping: what does not decode fails as Backend::fehler maps it.
template <class F>
auto abgebildet(F lesen) -> decltype(lesen()) {
    try {
        return lesen();
    } catch (...) {
        throw abgefangen(Backend::fehler);
    }
}

}  // namespace BackendAufruf
