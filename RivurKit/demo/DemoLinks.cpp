/*
 * Plays web links without a server: calls await the demo store's pause, then answer by fixed rules
 * and keep nothing, so no call depends on an earlier one.
 */
#include "demo/DemoLinks.h"

#include "demo/DemoBestand.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

QCoro::Task<Sitzungsstand> DemoLinks::sitzungAusLink(QUrl, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("sitzungAusLink"), abbruch);
    co_return Sitzungsstand::angemeldet(m_bestand.angemeldeterNutzer());
}

QCoro::Task<void> DemoLinks::passwortSetzen(QString passwort, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("passwortSetzen"), abbruch);
    // Seven characters are refused and eight pass; the password is only measured, not kept.
    if (Text::zeichenAnzahl(passwort) <= 7)
        throw RivurFehler::server(
            QStringLiteral("schwach"),
            QStringLiteral("Das Passwort ist zu schwach. Nimm mindestens 8 Zeichen mit Buchstaben und Ziffern."));
}

QCoro::Task<bool> DemoLinks::emailBestaetigen(QString token, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("emailBestaetigen"), abbruch);
    // The expired token gives false here, while einladungAnnehmen throws for the same token.
    co_return token != QString::fromUtf16(abgelaufenerToken);
}

QCoro::Task<QUuid> DemoLinks::einladungAnnehmen(QString token, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("einladungAnnehmen"), abbruch);
    if (token == QString::fromUtf16(abgelaufenerToken))
        throw RivurFehler::server(std::nullopt,
                                  QStringLiteral("Diese Einladung ist abgelaufen. Bitte lass dich neu einladen."));
    // A fresh random id per call: accepting the same invitation twice gives two different ids.
    co_return QUuid::createUuid();
}

QCoro::Task<void> DemoLinks::aktivesBueroSetzen(QUuid, Abbruch) { co_return; }
