#pragma once

#include "daten/ObjekteDaten.h"

#include <exception>
#include <optional>

// The listing flows shared by every data source, written once over the operations of
// ObjekteDaten.

// Saves a change of the listing data under the listing's version. On a version conflict
// the listing is loaded again, and the change is saved once more with the fresh version
// when every changed key still holds in the fresh listing what it holds in `objekt`;
// otherwise the conflict reaches the caller.
QCoro::Task<Objekt> patchSpeichern(ObjekteDaten& daten, DatenPatch aenderung, Objekt objekt, Abbruch abbruch);
// Sets the sale state of a unit, with the same version check and single retry when the
// fresh listing still reads the caller's sale state.
QCoro::Task<Objekt> verkaufsstandSetzen(ObjekteDaten& daten, Verkaufsstand stand, Objekt objekt, Abbruch abbruch);
// How far an insertion of floor plans got: the listing of the last answer and how many of the
// paths went in, in order. Kept up to date while it runs, so a caller still has it when a later
// call fails.
struct GrundrissEinsatz {
    std::optional<Objekt> objekt;
    int eingesetzt = 0;
};
// Appends floor plans one after another; with no paths the listing is only reloaded. A failing
// call ends the operation with its failure; `stand` (when given, owned by the caller until the
// task ends) then tells which paths went in before it.
QCoro::Task<Objekt> grundrisseEinsetzen(ObjekteDaten& daten, Objekt objekt, QStringList pfade, Abbruch abbruch,
                                        GrundrissEinsatz* stand = nullptr);
// Every listing of the office through the paging operation: pages of 100 one after another,
// until a page brings fewer than 100, the total is reached or ten pages were read (at most
// 1,000 listings). A failing page fails the whole call; nothing partial is returned.
QCoro::Task<QList<Objekt>> alleObjekte(ObjekteDaten& daten, Abbruch abbruch);

// A page read from the bytes of "listings-crud" on the thread pool (ObjektSeite::ausBytes),
// so the waiting screen keeps drawing. Throws what the decoder throws (Dekodierfehler);
// a cancelled token throws Abgebrochen once the decode is done, and the page is dropped.
QCoro::Task<ObjektSeite> objektSeiteImHintergrund(QByteArray bytes, Abbruch abbruch);

// Whether an error is a save against a stale version (RivurFehler::istStandVeraltet);
// cancellation never is.
bool istStandKonflikt(std::exception_ptr fehler);
