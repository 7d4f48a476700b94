// A section save in a store of 10,000 listings (a load brings the first 1,000, the others are
// put in front of them) with the listings list on show: the saved
// listing handed to the page's view model (the one write into the listings store, which the
// list's rows follow), against one element assignment in a QVector<Objekt> plus one
// dataChanged of its row in a shown list. Each iteration saves one of two versions in turn.
// Goal: at most 20.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 5.9, 6.2 and 6.5): 11.14, 13.22 and 11.88.

#include "vergleich.h"

#include "bereiche/objekte/ObjektDetailModell.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "aufbau/ObjekteFabrik.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int menge = 10000;

struct Bestand {
    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.path() + QStringLiteral("/einstellungen.json")};
    DemoBestand bestand{Uhr::system(),
                        std::chrono::milliseconds(0),
                        QDateTime::currentDateTimeUtc(),
                        {.projekt = false, .menge = menge}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen)};
    std::unique_ptr<ObjekteBereich> bereich;
    Bestand() {
        QEventLoop schleife;
        zustand.aufgaben().starten([this, &schleife](Abbruch ab) -> QCoro::Task<void> {
            co_await zustand.objekte().ladenAusfuehren(ab);
            schleife.quit();
        });
        if (zustand.objekte().laden().art() != Ladestand::Art::fertig) schleife.exec();
        // A load brings at most ten pages; the rest of the demo listings join as saved ones.
        const QList<Objekt> alle = bestand.objekteListe();
        for (auto it = alle.rbegin(); it != alle.rend(); ++it)
            if (it->rolle != ObjektRolle::einheit && !it->imPapierkorbSeit && !zustand.objekte().objekt(it->id()))
                zustand.objekte().ersetzen(*it);
        bereich = std::make_unique<ObjekteBereich>(objekteTeile(zustand), false);
        bereich->resize(1000, 800);
        bereich->show();
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Bestand> g_bestand;

Bestand& bestand() {
    if (!g_bestand) g_bestand = std::make_unique<Bestand>();
    return *g_bestand;
}

// A listing from the middle of the shown list, in two versions that differ in their place.
std::pair<Objekt, Objekt> fassungen() {
    const ObjektZeilenModell& zeilen = bestand().bereich->modell().zeilen();
    Objekt a = *zeilen.objekt(zeilen.rowCount() / 2);
    Objekt b = a;
    a.ort = QStringLiteral("Kiel");
    b.ort = QStringLiteral("Lübeck");
    return {a, b};
}

void abschnittSpeichern(benchmark::State& state) {
    Bestand& b = bestand();
    const auto [eins, zwei] = fassungen();
    ObjektDetailModell seite(eins.id(), b.dienste.dienste().objekte, b.zustand.objekte());
    bool erste = true;
    for (auto _ : state) {
        seite.uebernehmen(erste ? eins : zwei);
        erste = !erste;
    }
    benchmark::DoNotOptimize(b.bereich->modell().zeilen().rowCount());
}

// One row of a shown list changed the plain way.
class Vektor : public QAbstractListModel {
public:
    QVector<Objekt> objekte;
    int rowCount(const QModelIndex& = {}) const override { return int(objekte.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override {
        return rolle == Qt::DisplayRole ? QVariant(objekte[i.row()].titel) : QVariant();
    }
    void setzen(int zeile, const Objekt& o) {
        objekte[zeile] = o;
        emit dataChanged(index(zeile), index(zeile));
    }
};

void elementZuweisen(benchmark::State& state) {
    Bestand& b = bestand();
    const auto [eins, zwei] = fassungen();
    Vektor modell;
    const QList<Objekt>& liste = b.zustand.objekte().liste();
    modell.objekte = QVector<Objekt>(liste.begin(), liste.end());
    QListView sicht;
    sicht.setModel(&modell);
    sicht.resize(400, 800);
    sicht.show();
    QCoreApplication::processEvents();
    const int zeile = int(modell.objekte.size() / 2);
    bool erste = true;
    for (auto _ : state) {
        modell.setzen(zeile, erste ? eins : zwei);
        erste = !erste;
    }
}

}  // namespace

BENCHMARK(abschnittSpeichern)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(elementZuweisen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bestand& b = bestand();
    if (b.zustand.objekte().liste().size() < menge / 2 || b.bereich->modell().zeilen().rowCount() < menge / 2) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Objekte\n",
                     static_cast<long long>(b.zustand.objekte().liste().size()));
        return 1;
    }
    std::printf("Daten: %lld Objekte, %d Zeilen in der Liste\n",
                static_cast<long long>(b.zustand.objekte().liste().size()), b.bereich->modell().zeilen().rowCount());
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "abschnittSpeichern", "elementZuweisen", 20.0,
                        "Abschnitt sichern gegen eine Zuweisung mit dataChanged");
    g_bestand.reset();  // the widgets go before the application
    return 0;
}
