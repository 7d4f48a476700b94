// The contact list's search over 10,000 contacts as the agent types: one search text applied
// through the list's view model with its rows updated, against one pass of QString::contains over
// the same contacts' prepared search texts; goal at most 5. And against the size of the office
// (1,000, 10,000 and 100,000 contacts) the keystroke that narrows the search and the one that
// widens it again (the search text cleared, nine rows in ten coming back in many runs): each at
// most twelve times as long per tenfold.
//
// Measured (optimised build; 15 cores shared with other builds, load 4 to 19):
//   the search with its rows against `contains` 1.13 to 1.14; narrowing 10.6 per tenfold (14.8 ms
//   at 100,000); widening 10.5 to 11.3 (2.16 to 2.27 ms at 100,000 against 0.20 to 0.21 ms).
//   What grows beyond linear is the cache: the inserted rows' places and the kept rows' compare.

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
