// The check before a module is opened (its size, ELF header and the digest of every byte,
// kern/Modul.h) against only reading the same file as the check reads it. The digest is a second
// pass over every byte at about a third of the speed of the copy out of the page cache (some 10
// GB/s against 30 on the machine this was written on): about 3 ms for the 34 MB of an optimised
// live module, which a live start checks on a thread of its own meanwhile (`Modul::vorpruefen`).
// Goal: at most 5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.8, 6.7 and 6.4): 2.68, 2.70 and 2.76.

#include "vergleich.h"

#include "kern/Medien.h"
#include "kern/Modul.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr double ziel = 5;

const QByteArray& datei() {
    static const QByteArray d = QFile::encodeName(Medien::orte().constLast());
    return d;
}

void lesen(benchmark::State& state) {
    std::vector<unsigned char> puffer(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(datei().constData(), O_RDONLY | O_CLOEXEC);
        qint64 summe = 0;
        for (ssize_t n; (n = ::read(fd, puffer.data(), puffer.size())) > 0;) summe += puffer[std::size_t(n - 1)];
        ::close(fd);
        benchmark::DoNotOptimize(summe);
    }
}

void pruefen(benchmark::State& state) {
    for (auto _ : state) {
        const bool gut = Modul::passt(QFile::decodeName(datei()));
        if (!gut) state.SkipWithError("Das Modul passt nicht.");
        benchmark::DoNotOptimize(gut);
    }
}

}  // namespace

BENCHMARK(lesen)->Unit(benchmark::kMicrosecond)->Repetitions(15);
BENCHMARK(pruefen)->Unit(benchmark::kMicrosecond)->Repetitions(15);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "pruefen", "lesen", ziel, "Medienmodul prüfen gegen bloßes Lesen");
    return 0;
}
