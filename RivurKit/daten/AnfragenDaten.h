#pragma once

#include "kern/Abbruch.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/MailZiel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QUuid>

#include <optional>

// The inquiries of the active office, their state and broker, taking an inquirer over as a
// contact, the office's brokers, and the mails sent to an inquirer or a contact. Every
// operation fails with RivurFehler; a change of an inquiry that is gone fails with
// RivurFehler::anfrageFehlt().
class AnfragenDaten {
public:
    virtual ~AnfragenDaten() = default;

    // The office's inquiries, newest first.
    virtual QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> gelesenMarkieren(QUuid id, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) = 0;
    // Assigns a broker of the office, none for nobody.
    virtual QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> loeschen(QUuid id, Abbruch abbruch) = 0;
    // Makes the inquirer a contact ("buyer") linked with the inquiry's listing.
    virtual QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid id, Abbruch abbruch) = 0;
    // The office's brokers by name.
    virtual QCoro::Task<QList<Makler>> maklerLaden(Abbruch abbruch) = 0;
    // The mails sent to the target, oldest first.
    virtual QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel fuer, Abbruch abbruch) = 0;
    // Sends a mail; a draft MailEntwurf::fehler refuses fails with code "400" and that text.
    virtual QCoro::Task<MailErgebnis> mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) = 0;
};
