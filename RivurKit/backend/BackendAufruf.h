#pragma once

// Helpers of the endpoint classes (Backend<Bereich>.cpp); not for use elsewhere.

#include "backend/Backend.h"
#include "kern/Abgefangen.h"

#include <exception>

namespace BackendAufruf {

// Rethrows a cancellation unchanged and every other failure as Backend::fehler maps it.
[[noreturn]] inline void weiterwerfen(std::exception_ptr fehler) { throw abgefangen(fehler, Backend::fehler); }

// The same with the sign-in mapping.
[[noreturn]] inline void anmeldungWeiterwerfen(std::exception_ptr fehler) {
    throw abgefangen(fehler, Backend::anmeldeFehler);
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
