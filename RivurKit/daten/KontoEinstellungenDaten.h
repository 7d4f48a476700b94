#pragma once

#include "kern/Abbruch.h"
#include "konto/KontoRegeln.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The agent's own account settings: the notification switches, the password, the second factor
// by authenticator app and the request to delete the account. Failures are RivurFehler;
// ohnePasswort never fails.
class KontoEinstellungenDaten {
public:
    virtual ~KontoEinstellungenDaten() = default;

    // Every kind the catalog lists with the saved choice or its default, plus every further
    // saved kind. Without a signed-in user: the defaults.
    virtual QCoro::Task<QHash<QString, bool>> mitteilungenLaden(Abbruch abbruch) = 0;
    // Stores one switch, keeps every other preference, answers the whole map as now stored.
    // Saves of one user run one after another, each on what the one before it stored.
    virtual QCoro::Task<QHash<QString, bool>> mitteilungSetzen(QString schluessel, bool an, Abbruch abbruch) = 0;
    // True only when the account says explicitly that it has no password of its own yet.
    virtual QCoro::Task<bool> ohnePasswort(Abbruch abbruch) = 0;
    // `aktuell` is sent only when given and not empty. Refusals come as RivurFehler::server with
    // the codes "aktuell_fehlt", "aktuell_falsch", "gleich", "schwach", "zweite_stufe".
    virtual QCoro::Task<void> passwortAendern(QString neu, std::optional<QString> aktuell, Abbruch abbruch) = 0;
    // The confirmed authenticator-app factors in the server's order.
    virtual QCoro::Task<QList<ZweiFaktor>> faktorenLaden(Abbruch abbruch) = 0;
    // Removes earlier unconfirmed authenticator-app factors, then starts a new one.
    virtual QCoro::Task<ZweiFaktorEinrichtung> faktorEinrichten(Abbruch abbruch) = 0;
    // The code exactly as typed; a wrong one is RivurFehler::anmeldung codeFalsch.
    virtual QCoro::Task<void> faktorBestaetigen(QString faktorID, QString code, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> faktorEntfernen(QString faktorID, Abbruch abbruch) = 0;
    // ohneAntragsweg (the backend takes no requests) is an answer, not a failure.
    virtual QCoro::Task<LoeschAntragStand> loeschAntragLaden(Abbruch abbruch) = 0;
    // The reason trimmed; a blank one is not sent. No way to file: server "OHNE_ANTRAGSWEG".
    virtual QCoro::Task<void> loeschungBeantragen(std::optional<QString> grund, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> loeschAntragZurueckziehen(Abbruch abbruch) = 0;

    // The code of a deletion request the backend cannot take.
    static inline const QString ohneAntragsweg = QStringLiteral("OHNE_ANTRAGSWEG");
};
