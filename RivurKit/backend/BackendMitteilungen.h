#pragma once

#include "daten/MitteilungsDaten.h"

class Backend;

// The live notifications: table "notifications" of the data interface (the list read through
// the offline store under "glocke"), a realtime channel of inserts for the signed-in user and
// the remote procedures "geraet_melden" and "geraet_abmelden".
class BackendMitteilungen final : public MitteilungsDaten {
public:
    explicit BackendMitteilungen(Backend& backend) : m_b(backend) {}

    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch abbruch) override;
    QCoro::Task<void> alsGelesenMarkieren(QUuid id, Abbruch abbruch) override;
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch abbruch) override;
    QCoro::Task<void> erledigtSetzen(QUuid id, bool erledigt, Abbruch abbruch) override;
    QCoro::Task<void> alleErledigen(Abbruch abbruch) override;
    QCoro::Task<void> mitteilungLoeschen(QUuid id, Abbruch abbruch) override;
    Strom<Neu> neueMitteilungen() override;
    // An empty token is refused (unbekannt) before any request: this device has none.
    QCoro::Task<void> geraetMelden(PushGeraet geraet, Abbruch abbruch) override;
    QCoro::Task<void> geraetAbmelden(QString token, Abbruch abbruch) override;

private:
    Backend& m_b;
};
