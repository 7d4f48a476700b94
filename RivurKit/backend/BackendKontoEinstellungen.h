#pragma once

#include "daten/KontoEinstellungenDaten.h"
#include "kern/RivurFehler.h"

#include <chrono>

class Backend;
class Einstellungen;

// The live account settings: the switches in the user's row of "user_preferences", the password
// change as a PUT of the authentication service's user endpoint, the factors through the
// authentication client, the deletion request in "konto_loeschantraege" and its two procedures.
class BackendKontoEinstellungen final : public KontoEinstellungenDaten {
public:
    static constexpr std::chrono::seconds passwortGrenze{60};
    static inline const QString aussteller = QStringLiteral("Rivur Zovadadove");
    static inline const QString faktorName = QStringLiteral("Authenticator");
    static inline const QString ohneDaten = QStringLiteral("2FA konnte nicht gestartet werden.");

    // `supportAdresse`: named in the deletion fallback when the catalog has no account section.
    BackendKontoEinstellungen(Backend& backend, QString supportAdresse)
        : m_b(backend), m_support(std::move(supportAdresse)) {}
    // The support address from the setting "RivurSupportAdresse" (else "support@" and the web
    // base's host).
    BackendKontoEinstellungen(Backend& backend, const Einstellungen& einstellungen);

    QCoro::Task<QHash<QString, bool>> mitteilungenLaden(Abbruch abbruch) override;
    // Through Backend::nutzerEinstellungenAendern: after every preference change before it, on
    // the row read anew.
    QCoro::Task<QHash<QString, bool>> mitteilungSetzen(QString schluessel, bool an, Abbruch abbruch) override;
    QCoro::Task<bool> ohnePasswort(Abbruch abbruch) override;
    // Only over the client's transport: https (plain http only to this machine), or refused
    // before anything is sent. Neither the body nor the headers are written anywhere.
    QCoro::Task<void> passwortAendern(QString neu, std::optional<QString> aktuell, Abbruch abbruch) override;
    QCoro::Task<QList<ZweiFaktor>> faktorenLaden(Abbruch abbruch) override;
    QCoro::Task<ZweiFaktorEinrichtung> faktorEinrichten(Abbruch abbruch) override;
    QCoro::Task<void> faktorBestaetigen(QString faktorID, QString code, Abbruch abbruch) override;
    QCoro::Task<void> faktorEntfernen(QString faktorID, Abbruch abbruch) override;
    QCoro::Task<LoeschAntragStand> loeschAntragLaden(Abbruch abbruch) override;
    QCoro::Task<void> loeschungBeantragen(std::optional<QString> grund, Abbruch abbruch) override;
    QCoro::Task<void> loeschAntragZurueckziehen(Abbruch abbruch) override;

    // The refusal of a password change from the answer's status and body.
    static RivurFehler passwortFehler(int status, const QByteArray& koerper, const std::optional<KatalogKonto>& konto);
    // The text of a deletion request the backend cannot take.
    static QString ohneAntragswegText(const QString& supportAdresse, const std::optional<KatalogKonto>& konto);

private:
    Backend& m_b;
    QString m_support;
};
