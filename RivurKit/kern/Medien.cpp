/*
 * Finds and opens the media module, and keeps the outcome of the standard places for `modul` and
 * `fehler`.
 */
#include "kern/Medien.h"

#include "MedienOrt.h"
#include "kern/Modul.h"

QStringList Medien::orte() {
    return Modul::orte(dateiName, QStringLiteral(RIVUR_MEDIEN_BAU), QStringLiteral(RIVUR_BAU_ORDNER));
}

Medien::Geladen Medien::laden(const QStringList& dateien) {
    using Einstieg = Medien* (*)();
    const auto einstieg = reinterpret_cast<Einstieg>(Modul::einstieg(dateien, RIVUR_MEDIEN_EINSTIEG, "Medienmodul"));
    Medien* medien = einstieg ? einstieg() : nullptr;
    if (!medien) return {nullptr, fehltText};
    return {medien, {}};
}

namespace {

const Medien::Geladen& standard() {
    // Initialised by the first caller while concurrent ones wait. A failure is kept too, so a
    // module installed later is found only after a restart.
    static const Medien::Geladen geladen = Medien::laden(Medien::orte());
    return geladen;
}

}  // namespace

Medien* Medien::modul() { return standard().medien; }

QString Medien::fehler() { return standard().fehler; }
