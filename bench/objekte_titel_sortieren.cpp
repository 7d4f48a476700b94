// The first sort by title of 100,000 listings, a quarter of whose titles share their first 10,000
// characters and differ after them (the table's title places made anew, then the rows sorted by
// them), against the same first sort with those titles' shared part left out, in the same run.
// Goal: at most 2. What the long titles add is reading each of them once as far as they are
// alike (500 MB), where comparing them whole pair by pair read them at every comparison.
//
// Measured (optimised build; 15 cores shared with other builds, load 6 to 20):
//   1.46, 1.44, 1.42 and 1.37 (101 to 115 ms against 71 to 80 ms); a Debug build 276 to 350 ms
//   against 250 to 480 ms at load 23 (1.3 to 2.1 s before).

#include "vergleich.h"

#include "modell/TabellenSortierung.h"

#include <QCoreApplication>
#include <QLocale>

#include <numeric>
#include <vector>

namespace {

constexpr int menge = 100000;

QStringList erzeugen(bool mitGemeinsamemAnfang) {
    QString gemeinsam;
    while (gemeinsam.size() < 10000)
        gemeinsam += QStringLiteral("Großzügige Altbauwohnung mit Garten und Blick über die Stadt, ");
    QStringList titel;
    titel.reserve(menge);
    for (int i = 0; i < menge; ++i) {
        const int n = int((qint64(i) * 7919) % menge);
        if (i % 4 == 0)
            titel << (mitGemeinsamemAnfang ? gemeinsam : QString()) + QStringLiteral("Einheit %1 im Hof").arg(n);
        else
            titel << QStringLiteral("Wohnung %1 in Musterstadt, %2 Zimmer").arg(n).arg(i % 7 + 1);
    }
    return titel;
}

void sortieren(benchmark::State& state, const QStringList& titel) {
    TabellenSortierung s;
    TabellenSortierung::Spalte spalte;
    spalte.text = [&](int i) { return std::optional<QString>(titel.at(i)); };
    for (auto _ : state) {
        s.neu(int(titel.size()));
        std::vector<int> reihe(size_t(titel.size()));
        std::iota(reihe.begin(), reihe.end(), 0);
        s.sortieren(reihe, {spalte});
        benchmark::DoNotOptimize(reihe.front());
    }
}

void langeTitelSortieren(benchmark::State& state) {
    static const QStringList titel = erzeugen(true);
    sortieren(state, titel);
}

void kurzeTitelSortieren(benchmark::State& state) {
    static const QStringList titel = erzeugen(false);
    sortieren(state, titel);
}

}  // namespace

BENCHMARK(langeTitelSortieren)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(kurzeTitelSortieren)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::printf("Daten: %d Objekte, ein Viertel mit 10.000 gleichen Zeichen am Anfang\n", menge);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "langeTitelSortieren", "kurzeTitelSortieren", 2.0,
                        "Erste Sortierung nach Titel mit langen gleichen Anfängen gegen ohne sie");
    return 0;
}
