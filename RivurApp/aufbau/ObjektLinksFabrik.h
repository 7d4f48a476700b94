#pragma once

#include "bereiche/objektlinks/ObjektLinksModell.h"

class ObjektLinksBlatt;
class QWidget;

// Opens the sheet "Geteilte Links" for a listing over `eltern` (window-modal, deleted when
// closed); its view model lives as long as the sheet.
ObjektLinksBlatt* objektLinksBlattOeffnen(ObjektLinksModell::Teile teile, const Objekt& objekt, QWidget* eltern);
