/*
 * Plays the sign-in service without any account behind it. Password and code sign-in both wait
 * half a pause, check only the form of the input and end in the same demo user; loading and
 * signing out just test the abort signal.
 */
#include "demo/DemoSitzung.h"

#include "demo/DemoBestand.h"
#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"

namespace {
Sitzungsstand demoNutzer() { return Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}); }
}  // namespace

QCoro::Task<Sitzungsstand> DemoSitzung::sitzungLaden(Abbruch abbruch) {
    abbruch.pruefen();
    co_return Sitzungsstand::abgemeldet();
}

QCoro::Task<Sitzungsstand> DemoSitzung::anmelden(QString email, QString passwort, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::halb, QStringLiteral("anmelden"), abbruch);
    // The entered address is checked but not carried into the result, which demoNutzer() builds
    // from the store's values.
    if (!Eingabe::istEmail(email) || passwort.isEmpty()) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    co_return demoNutzer();
}

QCoro::Task<Sitzungsstand> DemoSitzung::codePruefen(QString code, QString, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::halb, QStringLiteral("codePruefen"), abbruch);
    // Any code that has six characters left after Eingabe::code is accepted.
    if (Eingabe::code(code).size() != 6) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch);
    co_return demoNutzer();
}

QCoro::Task<void> DemoSitzung::abmelden(Abbruch abbruch) {
    abbruch.pruefen();
    co_return;
}

QCoro::Task<void> DemoSitzung::passwortZuruecksetzen(QString email, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::halb, QStringLiteral("passwortZuruecksetzen"), abbruch);
    // A plausible address simply completes; no message is sent.
    if (!Eingabe::istEmail(email)) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
}
