#pragma once

#include "daten/PortalDaten.h"
#include "demo/DemoBestand.h"

// The office's portal accounts in demo mode: two sample accounts and a connected ImmoScout24
// account in the demo store, connection tests by simple rules on the entered data, fixed
// answers for the sign-in steps. The SFTP password is used by the test only, never stored.
class DemoPortale final : public PortalDaten {
public:
    explicit DemoPortale(DemoBestand& bestand) : m_bestand(bestand) {}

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
    // The SFTP test: a host ending in ".invalid" is unknown, `falschesPasswort` is refused.
    static PortalPruefung sftpTest(const SftpFormular::Koerper& formular);
    // The stored access data of a form: host, port (a number), user name, folder, provider id.
    static PortalZugang sftpZugang(const SftpFormular::Koerper& formular);

    static inline const QString falschesPasswort = QStringLiteral("falsch");
    static inline const QString anmeldeAdresse = QStringLiteral("https://demo.rivur.example/immoscout24-anmelden");

private:
    void schreiben(const QString& portal, const QString& name, bool aktiv, std::optional<PortalZugang> zugang);

    DemoBestand& m_bestand;
};
