#pragma once

#include "bereiche/expose/ExposeBlattModell.h"

class ExposeBlatt;
class QWidget;

// Opens the exposé sheet for a listing over `eltern` (window-modal, deleted when closed); its
// view model lives as long as the sheet.
ExposeBlatt* exposeBlattOeffnen(ExposeBlattModell::Teile teile, const Objekt& objekt, QWidget* eltern);
