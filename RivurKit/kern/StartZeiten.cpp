/*
 * Prints the elapsed time of each start step to stderr, measured against two instants: the load
 * time, which stays fixed, and the last printed step, which moves forward.
 */
#include "kern/StartZeiten.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>

namespace {

using Uhr = std::chrono::steady_clock;

// Taken while the program's libraries are initialised, before main.
const Uhr::time_point geladen = Uhr::now();
Uhr::time_point letzter = geladen;
const bool eingeschaltet = qEnvironmentVariableIntValue("RIVUR_STARTZEITEN") == 1;

double ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

namespace StartZeiten {

bool an() { return eingeschaltet; }

double seitLaden() { return ms(Uhr::now() - geladen); }

void schritt(const char* name) {
    if (!eingeschaltet) return;
    // One reading serves both differences and the next step's beginning, so time spent printing
    // counts toward the following step.
    const Uhr::time_point jetzt = Uhr::now();
    std::fprintf(stderr, "Start: %-28s %8.1f ms (+%.1f ms)\n", name, ms(jetzt - geladen), ms(jetzt - letzter));
    std::fflush(stderr);
    letzter = jetzt;
}

}  // namespace StartZeiten
