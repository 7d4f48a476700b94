#pragma once

#include "konto/KontoSeite.h"

#include <functional>
#include <map>

class AppZustand;
class QDialog;
class QWidget;

// A page of the account sheet, built over the state each time it is pushed.
using KontoSeitenBau = std::function<QWidget*(AppZustand&, QWidget* eltern)>;

// The page table: a page without an entry has no screen yet (its row is disabled, a start
// naming it shows the root form). An area adds its page with one line in KontoFabrik.cpp.
const std::map<KontoSeite, KontoSeitenBau>& kontoSeiten();

// The account sheet over the state, window-modal and at least 520 × 620, inside an empty holder
// for the frame's detail column ("kontoBlattHalter"): the sheet opens when the holder comes on
// screen and goes with it; closing it in any way calls `schliessen`.
QWidget* kontoBlattBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern);
