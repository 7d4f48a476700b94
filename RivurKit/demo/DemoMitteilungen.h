#pragma once

#include "daten/MitteilungsDaten.h"
#include "demo/DemoBestand.h"

// The notifications in demo mode: five samples dated from the first use of the store, marks
// and deletes in memory, no new notifications and no device registration.
class DemoMitteilungen final : public MitteilungsDaten {
public:
    explicit DemoMitteilungen(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch abbruch) override;
    QCoro::Task<void> alsGelesenMarkieren(QUuid id, Abbruch abbruch) override;
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch abbruch) override;
    QCoro::Task<void> erledigtSetzen(QUuid id, bool erledigt, Abbruch abbruch) override;
    QCoro::Task<void> alleErledigen(Abbruch abbruch) override;
    QCoro::Task<void> mitteilungLoeschen(QUuid id, Abbruch abbruch) override;
    Strom<Neu> neueMitteilungen() override;
    QCoro::Task<void> geraetMelden(PushGeraet geraet, Abbruch abbruch) override;
    QCoro::Task<void> geraetAbmelden(QString token, Abbruch abbruch) override;

    // The five samples, dated back from `jetzt`.
    static QList<Mitteilung> beispiel(const QDateTime& jetzt);

private:
    // Runs `f` on the list under the store's lock, seeding it on first use.
    template <class F>
    auto mitListe(F f);

    DemoBestand& m_bestand;
};
