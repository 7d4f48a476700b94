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
