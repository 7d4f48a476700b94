#pragma once

#include "kern/Abbruch.h"
#include "portale/Portale.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

// The office's portal accounts: the configured portals, the right to change them, the
// ImmoScout24 connection, switching portals, the SFTP accounts of the file portals and the
// ImmoScout24 sign-in and own keys. Failures are RivurFehler; the reads that only steer a
// screen never fail. Access data go only to the backend; nothing is kept on the client.
class PortalDaten {
public:
    virtual ~PortalDaten() = default;

    virtual QCoro::Task<QList<PortalKonfiguration>> konfigurationen(Abbruch abbruch) = 0;
    // True unless the backend positively says otherwise; never fails.
    virtual QCoro::Task<bool> darfAendern(Abbruch abbruch) = 0;
    // None when the status cannot be read; fails only without an office.
    virtual QCoro::Task<std::optional<Is24Status>> is24Status(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> aktivSetzen(QString portal, QString name, bool aktiv, Abbruch abbruch) = 0;
    // How many of the office's listings run on the portal; 1 when it cannot be read; never fails.
    virtual QCoro::Task<int> laufendeObjekte(QString portal, Abbruch abbruch) = 0;
    virtual QCoro::Task<PortalPruefung> sftpTesten(QString portal, SftpFormular::Koerper formular, Abbruch abbruch) = 0;
    virtual QCoro::Task<PortalPruefung> sftpVerbinden(QString portal, QString name, SftpFormular::Koerper formular,
                                                      Abbruch abbruch) = 0;
    virtual QCoro::Task<void> sftpSpeichern(QString portal, QString name, SftpFormular::Koerper formular,
                                            Abbruch abbruch) = 0;
    // The https address of the sign-in page.
    virtual QCoro::Task<QUrl> is24Anmelden(QString rueckkehr, Abbruch abbruch) = 0;
    virtual QCoro::Task<PortalPruefung> is24Pruefen(Abbruch abbruch) = 0;
    virtual QCoro::Task<void> is24Trennen(Abbruch abbruch) = 0;
    // Finishes a sign-in; needs no active office.
    virtual QCoro::Task<Is24Ruecksprung> is24Abschliessen(QString oauthToken, QString verifier, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> is24SchluesselSpeichern(Is24Formular::Koerper schluessel, Abbruch abbruch) = 0;
    virtual QCoro::Task<PortalPruefung> is24SchluesselTesten(Is24Formular::Koerper schluessel, Abbruch abbruch) = 0;
    virtual QCoro::Task<QUrl> is24EigenAnmelden(QString rueckkehr, bool sandbox, Abbruch abbruch) = 0;
    virtual QCoro::Task<PortalPruefung> is24SchluesselPruefen(QString rueckkehr, bool sandbox, Abbruch abbruch) = 0;
};
