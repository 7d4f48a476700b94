#pragma once

#include "daten/ProfilDaten.h"
#include "demo/Gesperrt.h"

#include <optional>

class DemoBestand;

// The broker profile in demo mode: one sample profile held in memory for the life of this
// object; uploaded picture bytes go into the demo file store, so that its addresses show them.
class DemoProfil final : public ProfilDaten {
public:
    explicit DemoProfil(DemoBestand& bestand);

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

    // Takes every career entry out (a profile without a career, for the screen tour).
    void werdegangLeeren();

    static ProfilStand beispielProfil();
    // The sample profile built once.
    static const ProfilStand& beispiel();

private:
    // Runs `f` on the profile under the lock. The sample profile is made at its first use, not
    // with this object: its form asks the catalog, which the start still decodes meanwhile.
    template <class F>
    auto mitProfil(F&& f) {
        return m_profil.mit([&](std::optional<ProfilStand>& p) {
            if (!p) p = beispielProfil();
            return f(*p);
        });
    }

    ProfilStand kopie() {
        return mitProfil([](const ProfilStand& p) { return p; });
    }

    DemoBestand& m_bestand;
    Gesperrt<std::optional<ProfilStand>> m_profil{"profil"};
};
