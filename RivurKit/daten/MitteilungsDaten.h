#pragma once

#include "kern/Abbruch.h"
#include "kern/Strom.h"
#include "mitteilungen/Mitteilung.h"
#include "mitteilungen/Push.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

// The signed-in agent's notifications: reading and marking them, the signal of new ones and
// this device's push registration. Failures are RivurFehler.
class MitteilungsDaten {
public:
    struct Neu {};  // a new notification arrived; the list is reloaded whole

    virtual ~MitteilungsDaten() = default;

    // Newest first, at most `hoechstens`.
    static constexpr int hoechstens = 100;
    virtual QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> alsGelesenMarkieren(QUuid id, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch abbruch) = 0;
    // True marks it handled now, false makes it active again; "read" stays as it is.
    virtual QCoro::Task<void> erledigtSetzen(QUuid id, bool erledigt, Abbruch abbruch) = 0;
    // Marks every active notification handled; handled ones keep their time.
    virtual QCoro::Task<void> alleErledigen(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> mitteilungLoeschen(QUuid id, Abbruch abbruch) = 0;
    // One signal per new notification (at most one waits); ends without a user or when the
    // watch cannot start.
    virtual Strom<Neu> neueMitteilungen() = 0;
    virtual QCoro::Task<void> geraetMelden(PushGeraet geraet, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> geraetAbmelden(QString token, Abbruch abbruch) = 0;
};
