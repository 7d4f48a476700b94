#pragma once

#include "kern/Abbruch.h"
#include "model/Sitzungsstand.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QUuid>

// The web links that reach the agent by mail: a password-reset link carrying a session, the
// new password, the e-mail confirmation and the team invitation; and the active office.
// Failures are RivurFehler.
class LinkDaten {
public:
    virtual ~LinkDaten() = default;

    // Takes over the session of a reset link; the office chosen before is forgotten.
    // zweiterFaktor when the account still owes its second factor.
    virtual QCoro::Task<Sitzungsstand> sitzungAusLink(QUrl link, Abbruch abbruch) = 0;
    // The signed-in user's new password, as typed.
    virtual QCoro::Task<void> passwortSetzen(QString passwort, Abbruch abbruch) = 0;
    // true: the address is confirmed (now or earlier); false: the link was not accepted.
    virtual QCoro::Task<bool> emailBestaetigen(QString token, Abbruch abbruch) = 0;
    // The office joined, which also becomes the active one unless storing that failed.
    virtual QCoro::Task<QUuid> einladungAnnehmen(QString token, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> aktivesBueroSetzen(QUuid buero, Abbruch abbruch) = 0;
};
