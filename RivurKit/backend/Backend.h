#pragma once

#include "kern/RivurFehler.h"

#include <QByteArray>

#include <exception>

class DatenFehler;

// The live data source. Its error mappings turn what the backend client raises into
// RivurFehler; every endpoint uses them.
class Backend {
public:
    // Any error of the backend client.
    static RivurFehler fehler(std::exception_ptr fehler);
    // Errors of sign-in, second-factor, password and e-mail confirmation calls.
    static RivurFehler anmeldeFehler(std::exception_ptr fehler);
    // A refused call of an AI server function (writing help, guide assistant) from its HTTP
    // status and answer body; always the server case.
    static RivurFehler kiFehler(int status, const QByteArray& koerper);
    // Any error of the text-block endpoints: a duplicate name gets the catalog's text.
    static RivurFehler bausteinFehler(std::exception_ptr fehler);
    // Whether a data-interface error means that the table does not exist on this server.
    static bool tabelleFehlt(const DatenFehler& fehler);
    static bool tabelleFehlt(std::exception_ptr fehler);
};
