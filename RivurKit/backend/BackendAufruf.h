#pragma once

// Helpers of the endpoint classes (Backend<Bereich>.cpp); not for use elsewhere.

#include "backend/Backend.h"
#include "kern/Abbruch.h"

#include <exception>

namespace BackendAufruf {

// Rethrows a cancellation unchanged and every other failure as Backend::fehler maps it.
[[noreturn]] inline void weiterwerfen(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {}
    throw Backend::fehler(fehler);
}

// The same with the sign-in mapping.
[[noreturn]] inline void anmeldungWeiterwerfen(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {}
    throw Backend::anmeldeFehler(fehler);
}

}  // namespace BackendAufruf
