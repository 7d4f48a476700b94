#pragma once

#include "kern/Strom.h"
#include "schreibhilfe/Schreibhilfe.h"

// The writing help: the answer streams in, each value the whole text so far; a title request
// ends with the shortened title. Stopping the stream cancels the work and ends it without an
// error; any other failure ends it with a RivurFehler after the values that arrived.
class SchreibDaten {
public:
    virtual ~SchreibDaten() = default;

    virtual Strom<QString> schreiben(SchreibAuftrag auftrag) = 0;
};
