#pragma once

#include "daten/AnmeldeDaten.h"
#include "kern/Aufgaben.h"

#include <chrono>

class Backend;
struct AuthNutzer;
struct Sitzung;

// The live sign-in over the authentication service of the backend client; the password reset
// through the server function "password-reset".
class BackendAnmeldung final : public AnmeldeDaten {
public:
    // The whole server check at start.
    static constexpr std::chrono::seconds pruefGrenze{5};

    explicit BackendAnmeldung(Backend& backend) : m_b(backend) {}

    // The stored session's state; online it is checked with the server within pruefGrenze. A
    // verdict that the session is over (also a session that needs a second factor the account
    // cannot give) signs out.
    QCoro::Task<Sitzungsstand> sitzungLaden(Abbruch abbruch) override;
    // When anything fails after the password was accepted, the new session is signed out again,
    // so that no half-signed-in session remains for the next start.
    QCoro::Task<Sitzungsstand> anmelden(QString email, QString passwort, Abbruch abbruch) override;
    QCoro::Task<Sitzungsstand> codePruefen(QString code, QString faktorID, Abbruch abbruch) override;
    // Clears the office, signs out (scope local) and empties the offline store, the image cache,
    // the signed addresses and the offline status's date.
    QCoro::Task<void> abmelden(Abbruch abbruch) override;
    QCoro::Task<void> passwortZuruecksetzen(QString email, Abbruch abbruch) override;

    // The state of a stored session, without network: the first verified "totp" factor asks
    // for the second factor unless the token's level is "aal2".
    static Sitzungsstand zustandAusSitzung(const Sitzung& sitzung);
    // The state after a fresh session, from the server's assurance levels; keinZweiterFaktor
    // when the second factor is needed and the account has no verified "totp" factor.
    QCoro::Task<Sitzungsstand> zustandNachAnmeldung(AuthNutzer nutzer, Abbruch abbruch);

private:
    QCoro::Task<Sitzungsstand> sitzungPruefen(Abbruch abbruch);
    QCoro::Task<Sitzungsstand> gespeicherterZustand(Abbruch abbruch);

    Backend& m_b;
    AufgabenBereich m_abmeldungen;  // sign-outs that finish whoever waits for them
};
