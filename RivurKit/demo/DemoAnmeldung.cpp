/*
 * Plays the sign-in in two steps: anmelden checks the typed data and stores them as the demo
 * account, and codePruefen answers with the user the demo store then reports.
 */
#include "demo/DemoAnmeldung.h"

#include "demo/DemoBestand.h"
#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"

QCoro::Task<Sitzungsstand> DemoAnmeldung::sitzungLaden(Abbruch) { co_return Sitzungsstand::abgemeldet(); }

QCoro::Task<Sitzungsstand> DemoAnmeldung::anmelden(QString email, QString passwort, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::doppelt, QStringLiteral("anmelden"), abbruch);
    // Incomplete input is refused before the wrong-password case, and nothing is stored in either
    // case, so a failed attempt leaves the earlier account in place.
    if (!Eingabe::istEmail(email) || passwort.isEmpty())
        throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    if (passwort == QString::fromUtf16(falschesPasswort))
        throw RivurFehler::anmeldung(RivurFehler::Anmeldung::ungueltigeDaten);
    // The account is the one typed here: its address, and the password it then knows.
    m_bestand.zugang.setzen({email.trimmed(), passwort});
    co_return Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), email);
}

QCoro::Task<Sitzungsstand> DemoAnmeldung::codePruefen(QString code, QString, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::doppelt, QStringLiteral("codePruefen"), abbruch);
    // Counts what Eingabe::code makes of the input, while the next check compares the text as
    // typed.
    if (Eingabe::code(code).size() != 6) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::eingabeUnvollstaendig);
    if (code == QString::fromUtf16(falscherCode)) throw RivurFehler::anmeldung(RivurFehler::Anmeldung::codeFalsch);
    co_return Sitzungsstand::angemeldet(m_bestand.angemeldeterNutzer());
}

QCoro::Task<void> DemoAnmeldung::abmelden(Abbruch) { co_return; }

QCoro::Task<void> DemoAnmeldung::passwortZuruecksetzen(QString, Abbruch abbruch) {
    // Finishes without a result for every address, and the stored account stays unchanged.
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("passwortZuruecksetzen"), abbruch);
}
