#pragma once

#include "kern/Abbruch.h"
#include "team/Team.h"

#include <QCoro/QCoroTask>

// The members, invitations and reporting structure of the active office. Without an office the
// two reads are empty and the changes fail with keinZugriff; every failure is a RivurFehler.
class TeamDaten {
public:
    virtual ~TeamDaten() = default;

    // Any order; the own entry has isSelf true.
    virtual QCoro::Task<QList<TeamMitglied>> mitglieder(Abbruch abbruch) = 0;
    // Newest first, open and closed ones.
    virtual QCoro::Task<QList<TeamEinladung>> einladungen(Abbruch abbruch) = 0;
    // The address goes in lower case without surrounding white space.
    virtual QCoro::Task<EinladungErgebnis> einladen(QString email, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> einladungZurueckziehen(QUuid einladung, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> mitgliedEntfernen(QString userId, Abbruch abbruch) = 0;
    // A member that does not exist is no failure.
    virtual QCoro::Task<void> mitgliedAendern(QString userId, TeamAenderung aenderung, Abbruch abbruch) = 0;

    static QString adresse(const QString& email);
};
