#pragma once

#include "model/Objekt.h"

#include <functional>

class AppZustand;
class FotosOrdnen;
class QWidget;

// Builds the photo ordering sheet over the state for a loaded listing; `gespeichert` receives
// every listing a save returns and every listing the upload queue registers for it, also after
// the sheet closed. The caller opens it (`open()`).
FotosOrdnen* fotosOrdnenBauen(AppZustand& zustand, const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                              QWidget* eltern);
