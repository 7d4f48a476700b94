#pragma once

#include "kern/Abbruch.h"
#include "model/Sitzungsstand.h"

#include <QCoro/QCoroTask>
#include <QString>

// Who is signed in, and changing it: restoring the session at start, signing in with e-mail
// and password, confirming the second factor, signing out, asking for a password-reset mail.
// Failures are RivurFehler (sign-in refusals as RivurFehler::anmeldung).
class AnmeldeDaten {
public:
    virtual ~AnmeldeDaten() = default;

    // The state of the stored session; never fails.
    virtual QCoro::Task<Sitzungsstand> sitzungLaden(Abbruch abbruch) = 0;
    // zweiterFaktor or angemeldet. The e-mail is trimmed, the password taken as typed.
    virtual QCoro::Task<Sitzungsstand> anmelden(QString email, QString passwort, Abbruch abbruch) = 0;
    // Checks the six digits of `code` for the factor; always angemeldet.
    virtual QCoro::Task<Sitzungsstand> codePruefen(QString code, QString faktorID, Abbruch abbruch) = 0;
    // Signs this device out and removes the account's data kept on it; never fails.
    virtual QCoro::Task<void> abmelden(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> passwortZuruecksetzen(QString email, Abbruch abbruch) = 0;
};
