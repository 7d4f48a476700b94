#pragma once

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"

#include <exception>

// The one way to map a failure inside a catch block: the error being handled, as the
// RivurFehler `abbilden` makes of it (RivurFehler::aus when none is given). A cancellation is
// never mapped: it is thrown on unchanged, so a catch-all never turns it into a failure.
//
//     } catch (...) {
//         throw abgefangen(Backend::fehler);
//     }
template <class Abbildung>
RivurFehler abgefangen(std::exception_ptr fehler, Abbildung abbilden) {
    try {
        std::rethrow_exception(fehler);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Every other failure is mapped (below).
    }
    return abbilden(std::move(fehler));
}

inline RivurFehler abgefangen(std::exception_ptr fehler) {
    return abgefangen(std::move(fehler), [](std::exception_ptr f) { return RivurFehler::aus(std::move(f)); });
}

template <class Abbildung>
RivurFehler abgefangen(Abbildung abbilden) {
    return abgefangen(std::current_exception(), std::move(abbilden));
}

inline RivurFehler abgefangen() { return abgefangen(std::current_exception()); }
