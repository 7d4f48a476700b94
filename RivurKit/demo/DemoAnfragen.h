#pragma once

#include "daten/AnfragenDaten.h"
#include "demo/DemoBestand.h"

// The inquiries, the office's agents and the mails in demo mode, over the shared demo store.
// Changes of state and agent are recorded in the history (after the inquiries' lock is
// released, only when something changed); no operation holds two locks at once.
class DemoAnfragen final : public AnfragenDaten {
public:
    explicit DemoAnfragen(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<Anfrage>> anfragenLaden(Abbruch abbruch) override;
    QCoro::Task<void> gelesenMarkieren(QUuid id, Abbruch abbruch) override;
    QCoro::Task<void> standSetzen(QUuid id, Anfrage::Stand stand, Abbruch abbruch) override;
    QCoro::Task<void> zuweisen(QUuid id, std::optional<QUuid> makler, Abbruch abbruch) override;
    QCoro::Task<void> loeschen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<Kontakt> alsKontaktUebernehmen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<QList<Makler>> maklerLaden(Abbruch abbruch) override;
    QCoro::Task<QList<Nachricht>> mailsLaden(MailZiel fuer, Abbruch abbruch) override;
    QCoro::Task<MailErgebnis> mailSenden(MailZiel an, MailEntwurf entwurf, Abbruch abbruch) override;

    // The id of sample inquiry n.
    static QUuid kennung(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::anfrageUndMakler, n); }

    // The refusal of a mail to a target without an address.
    static RivurFehler keineAdresse() {
        return RivurFehler::server(QStringLiteral("KEINE_ADRESSE"),
                                   QStringLiteral("Zu diesem Eintrag ist keine E-Mail-Adresse hinterlegt."));
    }

private:
    // Changes the stored inquiry under its lock; the value before, or none when it is gone.
    template <class Aendern>
    std::optional<Anfrage> aendern(const QUuid& id, Aendern aendern);

    DemoBestand& m_bestand;
};
