#pragma once

#include "expose/ExposeSaetze.h"
#include "kern/Abbruch.h"

#include <QUuid>

#include <QCoro/QCoroTask>

// The exposé PDF of one listing in one layout. Fails with RivurFehler. The PDF comes back as
// bytes; a caller that shows or shares it writes it with PrivateDatei.
class ExposeDaten {
public:
    virtual ~ExposeDaten() = default;
    virtual QCoro::Task<ExposeErgebnis> exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) = 0;
};
