/*
 * Declares the coroutine interface through which the profile is loaded, changed and given images,
 * on top of a Backend it borrows. The parameters are taken by value because a coroutine can
 * suspend before it reads them, and a reference to a caller's temporary would then dangle.
 */
#pragma once

#include "daten/ProfilDaten.h"

class Backend;

// The broker profile live: "broker_profiles", "organizations", "broker_skills",
// "broker_credentials" and the bucket "expose-uploads". Holds no state between calls.
class BackendProfil final : public ProfilDaten {
public:
    explicit BackendProfil(Backend& backend) : m_backend(backend) {}

    QCoro::Task<ProfilStand> laden(Abbruch abbruch) override;
    QCoro::Task<void> stammSpeichern(QUuid brokerID, std::optional<QUuid> organisationID, QString name, QString land,
                                     QString firma, Abbruch abbruch) override;
    QCoro::Task<void> formularSpeichern(QUuid brokerID, ProfilFormular formular, Abbruch abbruch) override;
    QCoro::Task<QString> bildHochladen(QUuid brokerID, ProfilBildArt art, QByteArray daten, QString endung,
                                       std::optional<QString> alterPfad, Abbruch abbruch) override;
    QCoro::Task<void> faehigkeitHinzufuegen(QUuid brokerID, QString name, Abbruch abbruch) override;
    QCoro::Task<void> faehigkeitLoeschen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<void> werdegangSpeichern(QUuid brokerID, Werdegang eintrag, Abbruch abbruch) override;
    QCoro::Task<void> werdegangLoeschen(QUuid id, Abbruch abbruch) override;
    QCoro::Task<QList<Faehigkeit>> faehigkeitenLaden(QUuid brokerID, Abbruch abbruch) override;
    QCoro::Task<QList<Werdegang>> werdegangLaden(QUuid brokerID, Abbruch abbruch) override;

    // Inline, so that the translation units including this header share one string. It is built at
    // start-up, so other static initialisers must not rely on it.
    static inline const QString eimer = QStringLiteral("expose-uploads");

private:
    QCoro::Task<ProfilZeile> profilZeileLesen(QUuid brokerID, Abbruch abbruch);

    // Borrowed, not owned: the Backend must outlive this object and the tasks still running on it.
    Backend& m_backend;
};
