// One step of a drag in the photo ordering sheet over a listing of 300 photos: the dragged tile
// moves to the next tile's place through the view model (a row move of the keyed list, never a
// reset) and the visible part of the grid repaints; against repainting the same viewport
// without a move. Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 9.8, 12.6 and 11.8): 1.10, 1.15 and 1.11.

#include "vergleich.h"

#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "bereiche/fotos/FotosOrdnen.h"
#include "bereiche/fotos/FotosOrdnenModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "modell/BildKachelModell.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/Bestaende.h"

#include <QApplication>
#include <QDir>
#include <QListView>

namespace {

constexpr int fotos = 300;

struct Blatt {
    Einstellungen einstellungen{QDir::tempPath() + QStringLiteral("/rivur-bench-fotos-ordnen.json")};
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen)};
    BildKachelModell kacheln{dienste.dienste().bilder, dienste.dienste().bildLader};
    FotosHinzufuegenModell hinzufuegen{QUuid::createUuid(), false, zustand.uploads(), zustand.aufgaben()};
    FotosOrdnen* blatt = nullptr;
    QStringList ids;
    int schritt = 0;
    int zeilenBewegt = 0;
    int zurueckgesetzt = 0;

    Blatt() {
        Objekt o = Objekt::leer(QUuid::createUuid());
        BildUebersicht s;
        for (int i = 0; i < fotos; ++i) s.reihenfolge.append(QStringLiteral("bench/foto-%1.jpg").arg(i));
        o.bildUebersicht = s;
        const Dienste& d = dienste.dienste();
        auto* modell = new FotosOrdnenModell(
            FotosOrdnenTeile{d.objekte, d.bilder, d.bildLader, zustand.uploads(), zustand.bestaende().uploadStempel(),
                             zustand.aufgaben(), zustand.uhr()},
            o, {});
        blatt = new FotosOrdnen(*modell, FotosOrdnen::Teile{kacheln, d.bilder, d.bildLader, zustand.uploads(),
                                                            zustand.netz(), hinzufuegen, zustand.uhr()});
        blatt->resize(820, 680);
        blatt->show();
        QApplication::processEvents();
        for (const BildUebersicht::Kachel& k : modell->stand().fotoKacheln()) ids.append(k.id);
        QObject::connect(&modell->fotos(), &QAbstractItemModel::rowsMoved, [this] { ++zeilenBewegt; });
        QObject::connect(&modell->fotos(), &QAbstractItemModel::modelReset, [this] { ++zurueckgesetzt; });
        modell->ziehenBeginnen(ids.first());
    }
    ~Blatt() { delete blatt; }

    void ziehenUndMalen() {
        schritt = (schritt + 1) % fotos;
        blatt->modell().zug().betreten(ids[schritt]);
        malen();
    }
    void malen() { blatt->fotoGitter()->viewport()->repaint(); }
};

Blatt* dasBlatt = nullptr;

void ziehen(benchmark::State& state) {
    for (auto _ : state) dasBlatt->ziehenUndMalen();
}

void malen(benchmark::State& state) {
    for (auto _ : state) dasBlatt->malen();
}

}  // namespace

BENCHMARK(ziehen)->Unit(benchmark::kMicrosecond)->Iterations(fotos)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(malen)->Unit(benchmark::kMicrosecond)->Iterations(fotos)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dasBlatt = new Blatt;
    if (dasBlatt->ids.size() != fotos || !dasBlatt->blatt->modell().zug().nimmtAn()) {
        std::fprintf(stderr, "Aufbau passt nicht: %lld Kacheln\n", static_cast<long long>(dasBlatt->ids.size()));
        delete dasBlatt;
        return 1;
    }
    std::printf("Daten: %d Fotokacheln, Ansicht 820 × 680\n", fotos);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    std::printf("Zeilen verschoben: %d, zurückgesetzt: %d\n", dasBlatt->zeilenBewegt, dasBlatt->zurueckgesetzt);
    verhaeltnisAusgeben(zeiten, "ziehen", "malen", 1.5, "Ziehen / Malen");
    delete dasBlatt;
    return 0;
}
