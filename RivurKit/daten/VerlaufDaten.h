#pragma once

#include "kern/Abbruch.h"
#include "model/Verlauf.h"

#include <QCoro/QCoroTask>
#include <QList>

// The change history of one record (a listing, contact, inquiry or appointment). Fails with
// RivurFehler.
class VerlaufDaten {
public:
    virtual ~VerlaufDaten() = default;

    // The record's entries, newest first, at most `grenze` of them.
    virtual QCoro::Task<QList<VerlaufEintrag>> verlaufLaden(VerlaufZiel fuer, int grenze, Abbruch abbruch) = 0;
};
