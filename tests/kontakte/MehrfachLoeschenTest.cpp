/*
 * Runs mehrereLoeschen against an in-memory source and checks how single deletes add up to a
 * MehrfachErgebnis of successes and failures. The deletes run one after another; a failed one is
 * counted and the run goes on, but if none succeeds the whole call throws. Cancellation is kept
 * apart from failure and ends the run at once. The fake records each attempt, so the tests can
 * also see where a run stopped.
 */
#include "support/Test.h"

#include "daten/KontakteAblauf.h"
#include "daten/KontakteMehrfachDaten.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QCoro/QCoroTimer>

#include <QSet>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// An in-memory contacts source whose single delete fails for chosen ids.
class FakeKontakte final : public KontakteDaten, public KontakteMehrfachDaten {
public:
    QSet<QUuid> gehtNicht;
    QList<QUuid> versucht;
    std::function<void()> beimLoeschen;
    int laufend = 0;
    // The highest number of deletes in progress at once; 1 shows that they did not overlap.
    int hoechstens = 0;

    QCoro::Task<void> kontaktLoeschen(QUuid id, Abbruch) override {
        // Recorded before anything can fail, so failed and cancelled attempts are in the list too.
        versucht.append(id);
        ++laufend;
        hoechstens = std::max(hoechstens, laufend);
        // The pause suspends the coroutine. Without it a delete would finish before another could
        // start, and overlapping calls would go unnoticed in hoechstens.
        co_await QCoro::sleepFor(1ms);
        --laufend;
        // Called before the failure check and after the counter is lowered, so a hook may throw
        // without leaving laufend too high.
        if (beimLoeschen) beimLoeschen();
        if (gehtNicht.contains(id))
            throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("Der Kontakt wurde nicht gelöscht."));
    }
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> ids, Abbruch abbruch) override {
        co_return co_await mehrereLoeschen(*this, std::move(ids), abbruch);
    }

    // Not used by the bulk delete.
    QCoro::Task<QList<Kontakt>> kontakte(Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<Kontakt> kontaktAendern(QUuid, KontaktEingabe, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<void> verknuepfen(QUuid, QUuid, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<void> verknuepfungLoesen(QUuid, QUuid, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid>, QString, Abbruch) override { throw nichtGebraucht(); }
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt>, QStringList, QStringList, Abbruch) override {
        throw nichtGebraucht();
    }

private:
    static RivurFehler nichtGebraucht() { return RivurFehler::unbekannt(QStringLiteral("im Test nicht gebraucht")); }
};

QList<QUuid> ids(int n) {
    QList<QUuid> l;
    for (int i = 0; i < n; ++i) l.append(QUuid::createUuid());
    return l;
}

}  // namespace

TEST(MehrereLoeschen, zaehltFehlschlaegeUndMachtWeiter) {
    FakeKontakte daten;
    const auto liste = ids(3);
    daten.gehtNicht.insert(liste[1]);
    // Goes through the interface, which covers the path from loeschen to the single deletes.
    KontakteMehrfachDaten& mehrfach = daten;
    EXPECT_EQ(warteAuf(mehrfach.loeschen(liste, {})), (MehrfachErgebnis{2, 1}));
    EXPECT_EQ(daten.versucht, liste);
    EXPECT_EQ(daten.hoechstens, 1);
}

TEST(MehrereLoeschen, wiederholteIdsZaehlenEinzeln) {
    FakeKontakte daten;
    const auto liste = ids(1);
    // The fake does not remember what was deleted, so the second delete of the same id succeeds as
    // well and both count.
    EXPECT_EQ(warteAuf(mehrereLoeschen(daten, {liste[0], liste[0]}, {})), (MehrfachErgebnis{2, 0}));
}

TEST(MehrereLoeschen, nichtsGeloeschtIstEinFehler) {
    FakeKontakte daten;
    const auto liste = ids(2);
    daten.gehtNicht = {liste[0], liste[1]};
    try {
        warteAuf(mehrereLoeschen(daten, liste, {}));
        // Without this line the test would pass silently if no error were thrown.
        ADD_FAILURE() << "kein Fehler";
    } catch (const RivurFehler& f) {
        // The error of the single delete, with its code 404, is replaced by one general message
        // without a code.
        EXPECT_EQ(f, RivurFehler::server(std::nullopt, QStringLiteral("Keiner der Kontakte wurde gelöscht.")));
    }
    EXPECT_EQ(daten.versucht.size(), 2);
}

TEST(MehrereLoeschen, leereListeOhneAufruf) {
    FakeKontakte daten;
    // Nothing deleted is no error here, because nothing was asked for.
    EXPECT_EQ(warteAuf(mehrereLoeschen(daten, {}, {})), (MehrfachErgebnis{0, 0}));
    EXPECT_TRUE(daten.versucht.isEmpty());
}

TEST(MehrereLoeschen, abbruchEndetDenLaufStattZuZaehlen) {
    FakeKontakte daten;
    AbbruchQuelle quelle;
    daten.beimLoeschen = [&] { quelle.abbrechen(); };
    // The hook cancels during the first delete, which itself still finishes. The run then ends
    // before the second id instead of returning a partial result.
    EXPECT_THROW(warteAuf(mehrereLoeschen(daten, ids(3), quelle.abbruch())), Abgebrochen);
    EXPECT_EQ(daten.versucht.size(), 1);

    // A delete that ends in cancellation is not counted as failed either.
    FakeKontakte abbrechend;
    abbrechend.beimLoeschen = [] { throw Abgebrochen{}; };
    // Here the token is not cancelled; the exception from the delete itself must pass through and
    // not be counted as a failure.
    EXPECT_THROW(warteAuf(mehrereLoeschen(abbrechend, ids(2), {})), Abgebrochen);
    EXPECT_EQ(abbrechend.versucht.size(), 1);
}
