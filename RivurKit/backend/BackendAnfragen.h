#pragma once

#include "daten/AnfragenDaten.h"

class Backend;
class Uhr;

// The live inquiries: table "listing_inquiries", the brokers of "broker_profiles", the sent
// mails of "audit_events" and the server functions "inquiry-convert" and "kontakt-mail".
class BackendAnfragen final : public AnfragenDaten {
public:
    explicit BackendAnfragen(Backend& backend) : m_b(backend) {}

    QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch abbruch) override;
    QCoro::Task<void> gelesenMarkieren(QUuid id, Abbruch abbruch) override;
    QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) override;
    QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) override;
    QCoro::Task<void> loeschen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<QList<Makler>> maklerLaden(Abbruch abbruch) override;
    QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel fuer, Abbruch abbruch) override;
    QCoro::Task<MailErgebnis> mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) override;

private:
    // Changes one inquiry and clears it from the stored answers; anfrageFehlt when no row changed.
    QCoro::Task<void> aendern(QUuid id, JSONWert koerper, Abbruch abbruch);
    QCoro::Task<void> entfernt(QUuid id, const QByteArray& antwort, Abbruch abbruch);

    Backend& m_b;
};
