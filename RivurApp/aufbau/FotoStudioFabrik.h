#pragma once

#include "teile/FotoStudioModell.h"

class AppZustand;
class FotoStudioBlatt;
class QWidget;

// Opens the photo studio over `eltern` for one image path with its StudioStart; `fertig`
// receives the outcome of a save (also after the sheet is gone). `holen` replaces the
// environment's fetch of remote bytes (the screen tour holds it).
FotoStudioBlatt* fotoStudioOeffnen(AppZustand& zustand, const QString& pfad, const StudioStart& start,
                                   FotoStudioModell::Fertig fertig, QWidget* eltern,
                                   FotoStudioModell::Holen holen = {});
