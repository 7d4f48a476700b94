#pragma once

#include "daten/AnmeldeDaten.h"

class DemoBestand;

// Demo mode's sign-in: no stored session is restored; every sign-in passes through the second
// factor (factor id "demo") and ends with the demo user; signing out keeps all demo data.
class DemoAnmeldung final : public AnmeldeDaten {
public:
    // Typing these shows the refusals: the wrong password, the wrong code.
    static constexpr const char16_t* falschesPasswort = u"falsch";
    static constexpr const char16_t* falscherCode = u"000000";

    explicit DemoAnmeldung(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<Sitzungsstand> sitzungLaden(Abbruch abbruch) override;
    QCoro::Task<Sitzungsstand> anmelden(QString email, QString passwort, Abbruch abbruch) override;
    QCoro::Task<Sitzungsstand> codePruefen(QString code, QString faktorID, Abbruch abbruch) override;
    QCoro::Task<void> abmelden(Abbruch abbruch) override;
    QCoro::Task<void> passwortZuruecksetzen(QString email, Abbruch abbruch) override;

private:
    DemoBestand& m_bestand;
};
