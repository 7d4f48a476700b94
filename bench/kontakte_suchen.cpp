// The contact list's search over 10,000 contacts as the agent types: one search text applied
// through the list's view model with its rows updated, against one pass of QString::contains over
// the same contacts' prepared search texts. And against the size of the office (1,000, 10,000 and
// 100,000 contacts) the keystroke that narrows the search and the one that widens it again (the
// search text cleared, nine rows in ten coming back in many runs): each at most twelve times as
// long per tenfold.
//
// Measured (optimised build; 15 cores shared with other builds, load 11 to 15):
//   the search with its rows against `contains` 1.13 to 1.14 (3.2 to 3.5 on an idle machine in an
//   earlier round); narrowing 10.0 and 11.0 per tenfold; widening 9.7 and 11.3 (3.4 ms at 100,000
//   against 0.30 ms at 10,000) since a pass over distinct contacts builds no table of their ids,
//   12.0 before (4.5 against 0.38 ms) and 13.1 in an earlier round under load. At load 33 (more
//   than twice the cores busy) the widening missed at 13.8 (4.8 against 0.45 ms): the 100,000 rows'
//   places and ids no longer stay in the shared cache, the 10,000 fit in a core's own.
//   The widening now takes the unfiltered list's rows and ids as they are (no list of places, no
//   ids gathered per row, which grew 28 and 14 times per tenfold): 2.1 to 2.6 ms at 100,000
//   against 0.18 to 0.21 ms, 10.8 to 11.1 at load 4 to 19, 12.1 and 13.4 in single runs at load
//   20 to 25. What is left grows with the cache: the inserted rows' places and the kept rows'
//   compare. Since a row keeps only a pointer to its record (16 bytes a place, no count of owners
//   touched): widening 2.16 to 2.27 ms at 100,000 against 0.20 to 0.21 ms, 10.5 to 11.3 idle;
//   narrowing unchanged (14.8 ms, 10.6). Timed within one widening at 100,000: inserting the rows
//   1.66 ms (11.6 per tenfold), the plan 0.30 ms (12.0), the kept rows' compare 0.19 ms (10.1).
//   A search through one Latin-1 block of the texts made the narrowing three times as
//   fast (4.8 against 0.42 ms) but raised its growth to 11.4 to 13.6, the rows' part then leading.

#include "vergleich.h"

#include "bereiche/kontakte/KontaktListeModell.h"
#include "kern/Uhr.h"
#include "zustand/KontakteModell.h"
#include "zustand/Navigation.h"

#include <QCoreApplication>

#include <map>
#include <memory>

namespace {

constexpr int menge = 10000;
const std::vector<int> mengen{1000, 10000, 100000};
const QString getippt = QStringLiteral("garten");

// Answers the list read with the generated contacts; nothing else is asked.
class Erzeugt final : public KontakteDaten, public KontakteMehrfachDaten {
public:
    QList<Kontakt> liste;
    QCoro::Task<QList<Kontakt>> kontakte(Abbruch) override { co_return QList<Kontakt>(liste); }
    QCoro::Task<Kontakt> kontaktAnlegen(KontaktEingabe, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<Kontakt> kontaktAendern(QUuid, KontaktEingabe, Abbruch) override { co_return Kontakt{}; }
    QCoro::Task<QList<QUuid>> verknuepfteObjekte(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> verknuepfen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<void> verknuepfungLoesen(QUuid, QUuid, Abbruch) override { co_return; }
    QCoro::Task<QList<Termin>> termineZumKontakt(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> kontaktLoeschen(QUuid, Abbruch) override { co_return; }
    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid>, QString, Abbruch) override { co_return {}; }
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt>, QStringList, QStringList, Abbruch) override {
        co_return {};
    }
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid>, Abbruch) override { co_return {}; }
};

struct Aufbau {
    Erzeugt daten;
    KontakteModell modell;
    Navigation navigation;
    explicit Aufbau(int anzahl = menge) {
        const QStringList vornamen{QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Clara"),
                                   QStringLiteral("Dieter"), QStringLiteral("Eva")};
        const QStringList orte{QStringLiteral("Kempten"), QStringLiteral("Füssen"), QStringLiteral("Lindau"),
                               QStringLiteral("Sonthofen")};
        for (int i = 0; i < anzahl; ++i) {
            Kontakt k;
            k.id = QUuid::createUuid();
            k.name = vornamen[i % vornamen.size()] + QStringLiteral(" Muster%1").arg(i);
            k.art = QStringLiteral("buyer");
            k.email = QStringLiteral("kontakt%1@beispielpost.de").arg(i);
            k.telefon = QStringLiteral("+49 831 %1").arg(100000 + i);
            k.notizen = QStringLiteral("Sucht in %1, meldet sich nach dem Urlaub.").arg(orte[i % orte.size()]);
            k.schlagworte = {orte[(i + 1) % orte.size()], QStringLiteral("Messe %1").arg(i % 7),
                             i % 10 == 0 ? QStringLiteral("Garten") : QStringLiteral("Balkon")};
            daten.liste.append(k);
        }
        auto lauf = modell.ladenAusfuehren(daten);
    }
};

std::map<int, std::unique_ptr<Aufbau>> g_aufbauten;

Aufbau& aufbau(int anzahl = menge) {
    auto& a = g_aufbauten[anzahl];
    if (!a) a = std::make_unique<Aufbau>(anzahl);
    return *a;
}

void texteDurchsuchen(benchmark::State& state) {
    const QStringList& texte = aufbau().modell.suchtexte();
    for (auto _ : state) {
        qsizetype treffer = 0;
        for (const QString& t : texte) treffer += t.contains(getippt);
        benchmark::DoNotOptimize(treffer);
    }
}

void suchenBei(benchmark::State& state, int anzahl) {
    Aufbau& a = aufbau(anzahl);
    KontaktListeModell liste(a.modell, a.daten, a.daten, a.navigation, {}, Uhr::system());
    for (auto _ : state) {
        liste.setzeSuche(getippt);
        benchmark::DoNotOptimize(liste.zeilen().rowCount());
        state.PauseTiming();
        liste.setzeSuche(QString());
        state.ResumeTiming();
    }
}

void erweiternBei(benchmark::State& state, int anzahl) {
    Aufbau& a = aufbau(anzahl);
    KontaktListeModell liste(a.modell, a.daten, a.daten, a.navigation, {}, Uhr::system());
    for (auto _ : state) {
        state.PauseTiming();
        liste.setzeSuche(getippt);
        state.ResumeTiming();
        liste.setzeSuche(QString());
        benchmark::DoNotOptimize(liste.zeilen().rowCount());
    }
}

void suchenUndZeilen(benchmark::State& state) { suchenBei(state, menge); }

}  // namespace

BENCHMARK(texteDurchsuchen)->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(false);
BENCHMARK(suchenUndZeilen)->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(15)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Aufbau& a = aufbau();
    const qsizetype treffer = a.modell.gefiltert(getippt, std::nullopt).size();
    if (a.modell.liste().size() != menge || treffer == 0 || treffer == menge) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Kontakte, %lld Treffer\n",
                     static_cast<long long>(a.modell.liste().size()), static_cast<long long>(treffer));
        return 1;
    }
    std::printf("Daten: %d Kontakte, %lld Treffer für „%s“\n", menge, static_cast<long long>(treffer),
                getippt.toStdString().c_str());
    for (const int anzahl : mengen) {
        aufbau(anzahl);
        benchmark::RegisterBenchmark(("suchen_" + std::to_string(anzahl)).c_str(), suchenBei, anzahl)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.1)
            ->Repetitions(15)
            ->ReportAggregatesOnly(false);
        benchmark::RegisterBenchmark(("erweitern_" + std::to_string(anzahl)).c_str(), erweiternBei, anzahl)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.1)
            ->Repetitions(15)
            ->ReportAggregatesOnly(false);
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "suchenUndZeilen", "texteDurchsuchen", 5.0,
                        "Suche mit Zeilenmodell gegen QString::contains über die Suchtexte");
    wachstumAusgeben(zeiten, "suchen", mengen, 12, true, "Kontaktsuche");
    wachstumAusgeben(zeiten, "erweitern", mengen, 12, true, "Kontaktsuche erweitert");
    g_aufbauten.clear();
    return 0;
}
