// The offline store at the size of a large office: 1,000 and 100,000 listings (stored as the
// listings read them, pages of 100), 50,000 contacts and 20,000 inquiries, each size in a store
// of its own. Opening it as an offline start does (a new store on the folder, the account folder
// prepared, one load's ten pages of listings, the contacts and the inquiries read and decoded
// into records) may cost at most 1.5 times as much at 100,000 listings as at 1,000: the start
// touches nothing per stored listing (at most linearly in the store's size, which grows 4.2
// times, would be the weaker goal).
//
// Measured (optimised build; 15 cores shared with other builds, load 11 to 14):
//   stores of 24.5 MB and 102.7 MB; the start's reads 0.37 s at both sizes, 0.99 and 1.01;
//   at load 30 0.61 against 0.56 s, 0.94 in pairs (most of it the 50,000 contacts, on one thread).

#include "vergleich.h"

#include "support/BueroAblage.h"

#include "backend/BackendSaetze.h"
#include "backend/offline/OfflineAblage.h"
#include "kern/Text.h"
#include "model/Anfrage.h"
#include "model/Kontakt.h"
#include "model/Objekt.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace BueroAblage;

const std::vector<int> mengen{1000, 100000};
constexpr int kontakte = 50000;
constexpr int anfragen = 20000;
// One load of the listings reads at most ten pages.
constexpr int seitenJeLaden = 10;

// One store of the office on disk.
struct Bestand {
    QTemporaryDir ordner;
    int objekte;
    qint64 bytes = 0;
    explicit Bestand(int anzahl) : objekte(anzahl) {
        OfflineAblage ablage(ordner.path());
        bytes = anlegen(ablage, anzahl, kontakte, anfragen);
    }
    int seiten() const { return BueroAblage::seiten(objekte); }

    // Reads and decodes what the store holds for the pages [0, bis) and the contacts and the
    // inquiries; the number of records, -1 when an answer is missing or does not decode.
    qsizetype lesen(int bis) const {
        OfflineAblage ablage(ordner.path());
        if (!ablage.kontoOrdner(konto)) return -1;
        qsizetype saetze = 0;
        try {
            for (int s = 0; s < bis; ++s) {
                const auto e = ablage.lesen(seitenSchluessel(s), konto);
                if (!e) return -1;
                saetze += ObjektSeite::ausBytes(e->daten).objekte.size();
            }
            const auto k = ablage.lesen(kontakteSchluessel(), konto);
            const auto a = ablage.lesen(anfragenSchluessel(), konto);
            if (!k || !a) return -1;
            saetze += BackendSatz::listeLesen<Kontakt>(JSONWert::lesen(k->daten), [](const JSONWert& w) {
                          return Kontakt::lesen(w);
                      }).size();
            saetze += BackendSatz::listeLesen<Anfrage>(JSONWert::lesen(a->daten), [](const JSONWert& w) {
                          return Anfrage::lesen(w);
                      }).size();
        } catch (const Dekodierfehler& f) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(f.pfad()), qPrintable(f.beschreibung()));
            return -1;
        }
        return saetze;
    }
};

std::map<int, std::unique_ptr<Bestand>> bestaende;

void oeffnen(benchmark::State& state, int anzahl) {
    const Bestand& b = *bestaende.at(anzahl);
    const int bis = std::min(seitenJeLaden, b.seiten());
    for (auto _ : state)
        if (b.lesen(bis) < 0) state.SkipWithError("Die Ablage las sich nicht.");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const int anzahl : mengen) {
        auto b = std::make_unique<Bestand>(anzahl);
        const qsizetype erwartet = anzahl + kontakte + anfragen;
        if (b->lesen(b->seiten()) != erwartet) {
            std::fprintf(stderr, "Die Ablage mit %d Objekten liest sich nicht vollständig\n", anzahl);
            return 1;
        }
        std::printf("Daten: %d Objekte in %d Seiten, %d Kontakte, %d Anfragen, %.1f MB\n", anzahl, b->seiten(),
                    kontakte, anfragen, double(b->bytes) / (1024 * 1024));
        bestaende[anzahl] = std::move(b);
        // Short repetitions, interleaved at random with the other size's.
        benchmark::RegisterBenchmark(("oeffnen_" + std::to_string(anzahl)).c_str(), oeffnen, anzahl)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(9)
            ->ReportAggregatesOnly(false);
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    const bool gut =
        wachstumAusgeben(zeiten, "oeffnen", mengen, 1.5, false, "Ablage geöffnet wie beim Start ohne Netz");
    bestaende.clear();
    return gut ? 0 : 1;
}
