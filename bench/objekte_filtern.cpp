// The listing picker's search over 10,000 demo listings as the agent types: one query and back
// to none, each time with the rows of the list model updated, against two passes of
// QString::contains over the titles of the same listings. Goal: at most 5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 6.2, 6.3 and 7.2): 1.07, 1.15 and 1.10.

#include "vergleich.h"

#include "bereiche/objekte/ObjektWahlModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/Uhr.h"
#include "zustand/ObjekteModell.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int menge = 10000;
const QString getippt = QStringLiteral("garten");

struct Bestand {
    DemoBestand bestand{Uhr::system(),
                        std::chrono::milliseconds(0),
                        QDateTime::currentDateTimeUtc(),
                        {.projekt = false, .menge = menge}};
    DemoObjekte objekte{bestand};
    DemoTermine termine{bestand};
    ObjekteModell modell{objekte, termine, Uhr::system()};
    QStringList titel;
    Bestand() {
        const QList<Objekt> alle = bestand.objekteListe();
        for (auto it = alle.rbegin(); it != alle.rend(); ++it)
            if (it->rolle != ObjektRolle::einheit) modell.ersetzen(*it);
        for (const Objekt& o : modell.liste()) titel.append(o.titel);
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

void titelDurchsuchen(benchmark::State& state) {
    const QStringList& titel = bestand().titel;
    for (auto _ : state) {
        qsizetype treffer = 0;
        for (int durchlauf = 0; durchlauf < 2; ++durchlauf)
            for (const QString& t : titel) treffer += t.contains(getippt);
        benchmark::DoNotOptimize(treffer);
    }
}

void suchenUndZeilen(benchmark::State& state) {
    ObjektWahlModell wahl(bestand().modell, {});
    for (auto _ : state) {
        wahl.setzeSuche(getippt);
        benchmark::DoNotOptimize(wahl.rowCount());
        wahl.setzeSuche(QString());
        benchmark::DoNotOptimize(wahl.rowCount());
    }
}

}  // namespace

BENCHMARK(titelDurchsuchen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(suchenUndZeilen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Bestand& b = bestand();
    ObjektWahlModell probe(b.modell, {});
    probe.setzeSuche(getippt);
    const int treffer = probe.rowCount();
    if (b.modell.liste().size() < menge / 2 || treffer == 0 || treffer == b.modell.liste().size()) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Objekte, %d Treffer\n",
                     static_cast<long long>(b.modell.liste().size()), treffer);
        return 1;
    }
    std::printf("Daten: %lld Objekte, %d Treffer für „%s“\n", static_cast<long long>(b.modell.liste().size()), treffer,
                getippt.toStdString().c_str());
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "suchenUndZeilen", "titelDurchsuchen", 5.0,
                        "Suche mit Zeilenmodell gegen QString::contains über die Titel");
    return 0;
}
