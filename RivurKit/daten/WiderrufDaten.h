#pragma once

#include "kern/Abbruch.h"
#include "widerruf/Widerruf.h"

#include <QCoro/QCoroTask>

// The statutory withdrawal from a contract with the operator. The texts go as typed.
class WiderrufDaten {
public:
    virtual ~WiderrufDaten() = default;

    // Fails with RivurFehler; a refusal is `server` with the code "400" and the text to show.
    virtual QCoro::Task<WiderrufBeleg> widerrufen(QString name, QString email, QString vertrag, Abbruch abbruch) = 0;
};
