#pragma once

#include "daten/AnmeldeDaten.h"

class DemoBestand;

// Demo mode's session: no stored session is restored; signing in with a plausible e-mail and
// any password gives the demo user; signing out does nothing.
class DemoSitzung final : public AnmeldeDaten {
public:
    explicit DemoSitzung(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<Sitzungsstand> sitzungLaden(Abbruch abbruch) override;
    QCoro::Task<Sitzungsstand> anmelden(QString email, QString passwort, Abbruch abbruch) override;
    QCoro::Task<Sitzungsstand> codePruefen(QString code, QString faktorID, Abbruch abbruch) override;
    QCoro::Task<void> abmelden(Abbruch abbruch) override;
    QCoro::Task<void> passwortZuruecksetzen(QString email, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
};
