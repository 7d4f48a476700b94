#pragma once

#include "model/Objekt.h"

#include <functional>

class AppZustand;
class ObjektGrundrisseKarte;
class QWidget;

// Builds the floor-plans card over the state for a loaded listing; `gespeichert` receives every
// listing a save returns, also after the card has gone.
ObjektGrundrisseKarte* grundrisseKarteBauen(AppZustand& zustand, const Objekt& objekt,
                                            std::function<void(const Objekt&)> gespeichert, QWidget* eltern);
