/*
 * The coroutines here finish without suspending, so a benchmark sees the cost of its caller and no
 * waiting. The marks, the deletion and the device calls leave `liste` unchanged, so repeated reads
 * give the same answer until the benchmark itself assigns another list.
 */
#pragma once

// A notifications source for the bell's benchmarks: answers the list it holds and every mark at
// once.

#include "daten/MitteilungsDaten.h"

class Mitteilungsskript final : public MitteilungsDaten {
public:
    QList<Mitteilung> liste;
    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch) override { co_return QList<Mitteilung>(liste); }
    QCoro::Task<void> alsGelesenMarkieren(QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch) override { co_return; }
    QCoro::Task<void> erledigtSetzen(QUuid, bool, Abbruch) override { co_return; }
    QCoro::Task<void> alleErledigen(Abbruch) override { co_return; }
    QCoro::Task<void> mitteilungLoeschen(QUuid, Abbruch) override { co_return; }
    // The stream's coroutine returns without touching its sender, so no new notification arrives
    // during a run.
    Strom<Neu> neueMitteilungen() override {
        return Strom<Neu>::aus([](Strom<Neu>::Sender&, Abbruch) -> QCoro::Task<void> { co_return; });
    }
    QCoro::Task<void> geraetMelden(PushGeraet, Abbruch) override { co_return; }
    QCoro::Task<void> geraetAbmelden(QString, Abbruch) override { co_return; }
};
