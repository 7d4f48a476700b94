#pragma once

#include "daten/KontoEinstellungenDaten.h"
#include "demo/Gesperrt.h"

#include <QDateTime>

class DemoBestand;

// The account settings in demo mode, over one account state of the whole process: the
// notification switches, a password change checked against the demo password, an
// authenticator enrolment with a fixed secret and code, and the deletion request. Every change
// is one read-change-write under the state's lock, so overlapping saves both survive.
class DemoKontoEinstellungen final : public KontoEinstellungenDaten {
public:
    struct KontoStand {
        std::optional<QHash<QString, bool>> mitteilungen;  // none until the first change
        QList<ZweiFaktor> faktoren;
        std::optional<QDateTime> antrag;  // when the deletion was requested
    };
    // Empty until first touched, then the first state relative to that moment.
    using Speicher = Gesperrt<std::optional<KontoStand>>;

    // The demo account's password, the authenticator secret and the code that confirms it.
    static inline const QString demoPasswort = QStringLiteral("demo-passwort");
    static inline const QString demoGeheimnis = QStringLiteral("JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP");
    static inline const QString demoCode = QStringLiteral("246810");
    static inline const QString neueFaktorID = QStringLiteral("demo-neu");

    // `speicher`: the process's account state unless a test gives its own.
    explicit DemoKontoEinstellungen(DemoBestand& bestand, Speicher& speicher = kontoSpeicher())
        : m_bestand(bestand), m_speicher(speicher) {}

    static Speicher& kontoSpeicher();
    // The state a first touch at `jetzt` finds: one factor "demo-faktor" made 40 days before.
    static KontoStand anfang(const QDateTime& jetzt);
    static QString einrichtungsAdresse();

    QCoro::Task<QHash<QString, bool>> mitteilungenLaden(Abbruch abbruch) override;
    QCoro::Task<QHash<QString, bool>> mitteilungSetzen(QString schluessel, bool an, Abbruch abbruch) override;
    QCoro::Task<bool> ohnePasswort(Abbruch abbruch) override;
    QCoro::Task<void> passwortAendern(QString neu, std::optional<QString> aktuell, Abbruch abbruch) override;
    QCoro::Task<QList<ZweiFaktor>> faktorenLaden(Abbruch abbruch) override;
    QCoro::Task<ZweiFaktorEinrichtung> faktorEinrichten(Abbruch abbruch) override;
    QCoro::Task<void> faktorBestaetigen(QString faktorID, QString code, Abbruch abbruch) override;
    QCoro::Task<void> faktorEntfernen(QString faktorID, Abbruch abbruch) override;
    QCoro::Task<LoeschAntragStand> loeschAntragLaden(Abbruch abbruch) override;
    QCoro::Task<void> loeschungBeantragen(std::optional<QString> grund, Abbruch abbruch) override;
    QCoro::Task<void> loeschAntragZurueckziehen(Abbruch abbruch) override;

private:
    // Runs `f` on the state under its lock, creating the state on first touch.
    template <class F>
    decltype(auto) mitStand(F&& f);

    DemoBestand& m_bestand;
    Speicher& m_speicher;
};
