// The listings list's rows taking a new list of 10,000 listings in which 100 changed, 100 went
// and 100 came (reconciled by id: rows inserted, removed, changed), against rebuilding the
// same rows with their display values behind a model reset. Each iteration goes there and back.
// Goal: at most 1 (the reconciling no slower than the reset).
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.7, 7.2 and 7.0): 0.27, 0.27 and 0.25.

#include "vergleich.h"

#include "teile/ObjektListeModell.h"
#include "demo/DemoBestand.h"
#include "kern/Uhr.h"

#include <QAbstractListModel>
#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

constexpr int menge = 10000;
constexpr int anders = 100;

struct Listen {
    QList<Objekt> a, b;
    Listen() {
        DemoBestand bestand{Uhr::system(),
                            std::chrono::milliseconds(0),
                            QDateTime::currentDateTimeUtc(),
                            {.projekt = false, .menge = menge}};
        for (const Objekt& o : bestand.objekteListe())
            if (o.rolle != ObjektRolle::einheit && passt(ObjektFilter::alle, o.stand())) a.append(o);
        b = a;
        const int schritt = int(a.size()) / (2 * anders);
        for (int i = 0; i < anders; ++i) {
            b[(2 * i) * schritt].titel += QStringLiteral(" (neu)");
        }
        for (int i = anders - 1; i >= 0; --i) b.removeAt((2 * i + 1) * schritt);
        for (int i = 0; i < anders; ++i) b.insert(i * 7, a[i].mitId(QUuid::createUuid()));
    }
};

Listen& listen() {
    static Listen l;
    return l;
}

// Today's way: every row and its display values made again behind a reset.
class NeuAufbau : public QAbstractListModel {
public:
    struct Zeile {
        Objekt objekt;
        ObjektZeileAnzeige anzeige;
    };
    int rowCount(const QModelIndex& = {}) const override { return int(m_zeilen.size()); }
    QVariant data(const QModelIndex& i, int) const override { return m_zeilen[size_t(i.row())]->anzeige.name; }
    void setzen(const QList<Objekt>& objekte) {
        beginResetModel();
        m_zeilen.clear();
        m_zeilen.reserve(size_t(objekte.size()));
        for (const Objekt& o : objekte)
            if (passt(ObjektFilter::alle, o.stand()))
                m_zeilen.push_back(std::make_unique<Zeile>(Zeile{o, ObjektZeileAnzeige::aus(o)}));
        endResetModel();
    }

private:
    std::vector<std::unique_ptr<Zeile>> m_zeilen;
};

void abgleichen(benchmark::State& state) {
    ObjektZeilenModell zeilen;
    zeilen.setzen(listen().a);
    for (auto _ : state) {
        zeilen.setzen(listen().b);
        zeilen.setzen(listen().a);
        benchmark::DoNotOptimize(zeilen.rowCount());
    }
}

void zuruecksetzen(benchmark::State& state) {
    NeuAufbau modell;
    modell.setzen(listen().a);
    for (auto _ : state) {
        modell.setzen(listen().b);
        modell.setzen(listen().a);
        benchmark::DoNotOptimize(modell.rowCount());
    }
}

}  // namespace

BENCHMARK(abgleichen)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(zuruecksetzen)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Listen& l = listen();
    if (l.a.size() < menge / 2) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %lld Objekte\n", static_cast<long long>(l.a.size()));
        return 1;
    }
    std::printf("Daten: %lld Zeilen, je %d geändert, entfernt und eingefügt\n", static_cast<long long>(l.a.size()),
                anders);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "abgleichen", "zuruecksetzen", 1.0,
                        "Abgleich nach Kennung gegen Neuaufbau mit Zurücksetzen");
    return 0;
}
