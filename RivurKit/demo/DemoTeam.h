#pragma once

#include "daten/TeamDaten.h"
#include "demo/Gesperrt.h"

class DemoBestand;

// The team in demo mode: a process-wide sample office of three members (the demo user is the
// owner) and two invitations.
class DemoTeam final : public TeamDaten {
public:
    explicit DemoTeam(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<TeamMitglied>> mitglieder(Abbruch abbruch) override;
    QCoro::Task<QList<TeamEinladung>> einladungen(Abbruch abbruch) override;
    QCoro::Task<EinladungErgebnis> einladen(QString email, Abbruch abbruch) override;
    QCoro::Task<void> einladungZurueckziehen(QUuid einladung, Abbruch abbruch) override;
    QCoro::Task<void> mitgliedEntfernen(QString userId, Abbruch abbruch) override;
    QCoro::Task<void> mitgliedAendern(QString userId, TeamAenderung aenderung, Abbruch abbruch) override;

    struct Buero {
        QList<TeamMitglied> mitglieder;
        QList<TeamEinladung> einladungen;
    };
    static Buero beispiel();
    static Gesperrt<Buero>& buero();

    static inline const QString ungueltig = QStringLiteral("Bitte eine gültige E-Mail-Adresse eingeben.");

private:
    DemoBestand& m_bestand;
};
