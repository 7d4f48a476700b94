#pragma once

#include "daten/PortalDaten.h"
#include "kern/json/JSONWert.h"

#include <functional>

class Backend;

// The office's portal accounts live: the tables "portal_configurations", "org_members" and
// "portal_syndications", and the server functions "portal-config" and "immoscout24-connect".
// Access data travel only in the request bodies (https); nothing is stored or cached here.
class BackendPortale final : public PortalDaten {
public:
    explicit BackendPortale(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<PortalKonfiguration>> konfigurationen(Abbruch abbruch) override;
    QCoro::Task<bool> darfAendern(Abbruch abbruch) override;
    QCoro::Task<std::optional<Is24Status>> is24Status(Abbruch abbruch) override;
    QCoro::Task<void> aktivSetzen(QString portal, QString name, bool aktiv, Abbruch abbruch) override;
    QCoro::Task<int> laufendeObjekte(QString portal, Abbruch abbruch) override;
    QCoro::Task<PortalPruefung> sftpTesten(QString portal, SftpFormular::Koerper formular, Abbruch abbruch) override;
    QCoro::Task<PortalPruefung> sftpVerbinden(QString portal, QString name, SftpFormular::Koerper formular,
                                              Abbruch abbruch) override;
    QCoro::Task<void> sftpSpeichern(QString portal, QString name, SftpFormular::Koerper formular,
                                    Abbruch abbruch) override;
    QCoro::Task<QUrl> is24Anmelden(QString rueckkehr, Abbruch abbruch) override;
    QCoro::Task<PortalPruefung> is24Pruefen(Abbruch abbruch) override;
    QCoro::Task<void> is24Trennen(Abbruch abbruch) override;
    QCoro::Task<Is24Ruecksprung> is24Abschliessen(QString oauthToken, QString verifier, Abbruch abbruch) override;
    QCoro::Task<void> is24SchluesselSpeichern(Is24Formular::Koerper schluessel, Abbruch abbruch) override;
    QCoro::Task<PortalPruefung> is24SchluesselTesten(Is24Formular::Koerper schluessel, Abbruch abbruch) override;
    QCoro::Task<QUrl> is24EigenAnmelden(QString rueckkehr, bool sandbox, Abbruch abbruch) override;
    QCoro::Task<PortalPruefung> is24SchluesselPruefen(QString rueckkehr, bool sandbox, Abbruch abbruch) override;

    static inline const QString keineAdresse = QStringLiteral("ImmoScout24 hat keine Anmeldeadresse geliefert.");

    // The sign-in address of a "start" answer: "authorizeUrl" must be an https address (the
    // scheme compared exactly), else RivurFehler::server with keineAdresse.
    static QUrl anmeldeAdresse(const JSONWert& antwort);

private:
    // Calls the server function with the body and gives its answer's JSON: a non-empty "error"
    // text in the answer is RivurFehler::server; every other failure goes through the shared
    // mapping.
    QCoro::Task<JSONWert> portalFunktion(QString name, JSONWert koerper, Abbruch abbruch);

    Backend& m_backend;
};
