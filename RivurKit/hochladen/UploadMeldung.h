#pragma once

#include "hochladen/UploadAusgang.h"

#include <QString>

#include <optional>

// A message of the transfer session: one transfer ended with an outcome, or nothing is left.
struct UploadMeldung {
    enum class Art { teil, alleZugestellt };
    Art art = Art::teil;
    QString beschreibung;  // the part key
    std::optional<UploadAusgang> ausgang;
    bool operator==(const UploadMeldung&) const = default;
};

// The sentence a job's tile shows for an error.
QString uploadSatz(const RivurFehler& fehler);
