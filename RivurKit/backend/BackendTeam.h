/*
 * Declares the team source on top of Backend: the public calls find the office through the private
 * helpers, then read or change its data.
 */
#pragma once

#include "daten/TeamDaten.h"

class Backend;

// The team live: "org_members" joined with "broker_profiles", "org_invitations",
// "send-invitation" and "team-verwalten".
class BackendTeam final : public TeamDaten {
public:
    explicit BackendTeam(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<TeamMitglied>> mitglieder(Abbruch abbruch) override;
    QCoro::Task<QList<TeamEinladung>> einladungen(Abbruch abbruch) override;
    QCoro::Task<EinladungErgebnis> einladen(QString email, Abbruch abbruch) override;
    QCoro::Task<void> einladungZurueckziehen(QUuid einladung, Abbruch abbruch) override;
    QCoro::Task<void> mitgliedEntfernen(QString userId, Abbruch abbruch) override;
    QCoro::Task<void> mitgliedAendern(QString userId, TeamAenderung aenderung, Abbruch abbruch) override;

private:
    // Empty without an office, for the lists; bueroPflicht throws instead, for the changes.
    QCoro::Task<std::optional<QUuid>> buero(Abbruch abbruch);
    QCoro::Task<QUuid> bueroPflicht(Abbruch abbruch);
    QCoro::Task<JSONWert> funktion(QString name, JSONWert koerper, Abbruch abbruch);

    // Not owned: the backend must outlive this object and every call still running on it.
    Backend& m_backend;
};
