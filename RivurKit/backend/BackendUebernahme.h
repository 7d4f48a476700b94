#pragma once

#include "backend/Backend.h"
#include "kern/json/JSONKit.h"

#include <QUuid>

// What the live takeover classes share: the active office and one call of a server function.
namespace BackendUebernahme {

// The active office; keinZugriff without one. Errors go through Backend::fehler.
QCoro::Task<QUuid> buero(Backend& backend, Abbruch abbruch);
// POSTs the body to the server function and returns its answer as JSON. Errors (the answer's
// decoding included) go through Backend::fehler.
QCoro::Task<JSONWert> aufrufen(Backend& backend, QString funktion, JSONWert koerper, Abbruch abbruch);

}  // namespace BackendUebernahme
