#pragma once

#include "model/Termin.h"
#include "services/KalenderAbgleich.h"

#include <optional>

namespace KalenderAbgleich {
// The event the mirror wants for an appointment; none for a cancelled one. Without a later end it
// has no length; the place is trimmed as the writer stores it; the notes are the listing and the
// contact lines only, never the appointment's own notes.
std::optional<Eintrag> eintrag(const Termin& termin);
}  // namespace KalenderAbgleich
