// Reading a 1 MB JSON array of listing-like objects: into JSONWert, and through QJsonDocument
// alone. Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 7.2, 8.3 and 7.6): 1.00, 1.00 and 0.99.

#include "vergleich.h"

#include "kern/json/JSONWert.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QByteArray beispielDaten() {
    // The fixed seed gives the same bytes in every run, so that times from different runs can be
    // compared.
    QRandomGenerator zufall(42);
    QByteArray bytes = "[";
    int i = 0;
    // Tested before each object, so the array ends just past 1,000,000 bytes, by less than one
    // object and its punctuation.
    while (bytes.size() < 1'000'000) {
        if (i) bytes += ',';
        // Each arg fills the lowest placeholder number left, at all its places, so the calls must
        // stay in the order %1 to %8. The id fills four places, the room count two. %7 runs from 1
        // to 8 and is also the day after a fixed 0, so it must stay a single digit.
        bytes +=
            QStringLiteral(
                R"({"id":"%1","title":"Helle %2-Zimmer-Wohnung mit Balkon","street":"Lindenstraße %3","zip":"%4","city":"Berlin",)"
                R"("price":%5,"currency":"EUR","living_area":%6.5,"rooms":%2,"is_active":true,"visibility":"public",)"
                R"("created_at":"2025-03-0%7T10:15:00.123456+00:00","data":{"balkon":true,"etage":%7,"heizungsart":"fernwaerme",)"
                R"("ausstattung":["einbaukueche","aufzug","keller"],"energie":{"wert":%8.3,"klasse":"B"}},"images":[)"
                R"("a/%1/1.jpg","a/%1/2.jpg","a/%1/3.jpg"],"project_id":null})")
                .arg(QStringLiteral("a1b2c3d4-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')))
                .arg(1 + zufall.bounded(6))
                .arg(1 + zufall.bounded(200))
                .arg(10000 + zufall.bounded(89999))
                .arg(100000 + zufall.bounded(900000))
                .arg(20 + zufall.bounded(180))
                .arg(1 + zufall.bounded(8))
                .arg(zufall.bounded(200))
                .toUtf8();
        ++i;
    }
    bytes += ']';
    return bytes;
}

const QByteArray& daten() {
    // Made on the first call, which is the size printed in main, so neither benchmark times the
    // making and both read the same bytes.
    static const QByteArray d = beispielDaten();
    return d;
}

void nurQJsonDocument(benchmark::State& state) { qjsonDocumentMessen(state, daten()); }

void inJSONWert(benchmark::State& state) {
    for (auto _ : state) {
        // The value lives for one iteration, so freeing it is part of the measured time.
        JSONWert w = JSONWert::lesen(daten());
        benchmark::DoNotOptimize(w);
    }
    state.SetBytesProcessed(state.iterations() * daten().size());
}

}  // namespace

BENCHMARK(nurQJsonDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(inJSONWert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("Daten: %lld Bytes\n", static_cast<long long>(daten().size()));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "inJSONWert", "nurQJsonDocument", 1.5, "JSON in JSONWert gegen QJsonDocument");
    return 0;
}
