#pragma once

#include "kern/Abbruch.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/MailZiel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

#include <optional>

// The inquiries of the active office, the office's agents and the mails written to an
// inquirer or a contact. Every operation fails with RivurFehler; a missing inquiry with
// RivurFehler::anfrageFehlt.
class AnfragenDaten {
public:
    virtual ~AnfragenDaten() = default;

    // All inquiries, newest first.
    virtual QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch abbruch) = 0;
    // Marks the inquiry as read now.
    virtual QCoro::Task<void> gelesenMarkieren(QUuid id, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) = 0;
    // Assigns the inquiry to an agent; none clears the assignment.
    virtual QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> loeschen(QUuid id, Abbruch abbruch) = 0;
    // The inquirer as a contact of the office (a buyer linked with the listing).
    virtual QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid id, Abbruch abbruch) = 0;
    // The office's agents.
    virtual QCoro::Task<QList<Makler>> maklerLaden(Abbruch abbruch) = 0;
    // The mails sent to the target, oldest first.
    virtual QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel fuer, Abbruch abbruch) = 0;
    // Sends a mail; an invalid draft fails with code "400" and the text of MailEntwurf::fehler.
    virtual QCoro::Task<MailErgebnis> mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) = 0;
};
