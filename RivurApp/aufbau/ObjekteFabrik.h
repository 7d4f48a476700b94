#pragma once

#include "bereiche/objekte/ObjektDetail.h"
#include "bereiche/objekte/ObjekteBereich.h"

class AppZustand;

// The parts of the state a listing page works on, with its clock.
ObjektDetailTeile objektDetailTeile(AppZustand& zustand, Uhr& uhr);
// The parts of the state the listings section works on (its pages on the state's clock).
ObjekteTeile objekteTeile(AppZustand& zustand);
