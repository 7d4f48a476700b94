#pragma once

#include "daten/LinkDaten.h"

class Backend;
class BackendAnmeldung;

// The live web links: the session a link carries (tokens in its fragment, a "code", or a
// "token_hash" to verify) through the authentication client, the new password as a user update,
// "email-verification", "accept-invitation" and the active office in "user_preferences".
class BackendLinks final : public LinkDaten {
public:
    BackendLinks(Backend& backend, BackendAnmeldung& anmeldung) : m_b(backend), m_anmeldung(anmeldung) {}

    QCoro::Task<Sitzungsstand> sitzungAusLink(QUrl link, Abbruch abbruch) override;
    // A refusal of the service comes as the codes "aktuell_fehlt", "gleich", "schwach",
    // "zweite_stufe" with their sentences.
    QCoro::Task<void> passwortSetzen(QString passwort, Abbruch abbruch) override;
    // A confirmed address refreshes a signed-in session; a failed refresh changes nothing.
    QCoro::Task<bool> emailBestaetigen(QString token, Abbruch abbruch) override;
    QCoro::Task<QUuid> einladungAnnehmen(QString token, Abbruch abbruch) override;
    // Re-reads the preferences and writes them back with the office set, after every
    // preference change before it (Backend::nutzerEinstellungenAendern).
    QCoro::Task<void> aktivesBueroSetzen(QUuid buero, Abbruch abbruch) override;

    static inline const QString einladungAbgelehnt = QStringLiteral("Die Einladung konnte nicht angenommen werden.");

private:
    Backend& m_b;
    BackendAnmeldung& m_anmeldung;
};
