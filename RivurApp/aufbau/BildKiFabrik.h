#pragma once

#include "bereiche/bildki/BildKiModell.h"

class AppZustand;
class BildKiBlatt;
class QWidget;

// The AI image editing sheet over the state for one stored image; its runs go to the state's
// scope. The caller opens it (`open()`); it deletes itself when it closes.
BildKiBlatt* bildKiBlattBauen(AppZustand& zustand, BildKiModell::Eingang eingang, QWidget* eltern);
