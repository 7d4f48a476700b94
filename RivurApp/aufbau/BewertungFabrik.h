#pragma once

#include "model/Objekt.h"

#include <functional>
#include <optional>

class AppZustand;
class QDialog;
class QWidget;

// The quick valuation sheet over the state's data sources: for a listing (from its detail
// page) or, without one, with the form's choice of listing. `gespeichert` takes a listing the
// result page updated.
QDialog* bewertungBlattBauen(AppZustand& zustand, std::optional<Objekt> objekt,
                             std::function<void(const Objekt&)> gespeichert, QWidget* eltern);
// The sheet request's page for the valuation: opens the sheet (for the loaded listing of that
// id, else without one) when it comes on screen; closing the sheet runs `schliessen`.
QWidget* bewertungBlattHalterBauen(AppZustand& zustand, std::optional<QUuid> objekt, std::function<void()> schliessen,
                                   QWidget* eltern);
