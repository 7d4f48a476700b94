// Rendering a 12-megapixel photo with a recipe that uses every step, at full size in high
// quality and as the studio's fast preview of its 1600-pixel working picture, each against one
// smooth QImage scaling of the same picture to the same output size, which Qt spreads over its
// own thread pool. Goals: the full render at most 6, the preview at most 1.5.
//
// Measured (optimised build; 15 cores, AVX-512): three whole runs beside the test suite under
//   load (load 4 to 16) the preview 1.34, 0.88 and 1.17 (0.60 to 0.95 ms against 0.68 to
//   0.71 ms), the full render 2.76, 2.98 and 2.77; alone 0.87 and 2.07. A line without a goal
//   gives the preview with the pool against the same on its caller alone: 0.09 alone; with no
//   core free (15 and 30 busy loops) 0.56, 0.59 and 0.34, so the pool still saves there. Against
//   Qt's scaling, which spreads over Qt's own pool, the preview then misses (2.1 to 2.7: about
//   3.4 to 4.1 ms against 1.3 to 2.0 ms): each of its passes waits for the helpers to get a
//   processor, where Qt's scaling is one. On one processor (one thread each) the preview takes
//   5.3 ms against Qt's 4.0 ms (1.34). Where no core is free the pool's threads run on short
//   time slices and take every piece while the caller sleeps: a woken thread with the kernel's
//   usual slice waited out a busy loop's slice of about 3 ms before it ran, and the caller,
//   which works on between calls, waited out two of them each time it lost its processor.

#include "vergleich.h"

#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoStudioDatei.h"

#include <QCoreApplication>
#include <QImage>
#include <QThreadPool>

#include <cstdio>

namespace {

// Noise over gradients, so that no step meets a flat picture it could skip.
Pixelbild photo(int w, int h) {
    Pixelbild p(w, h, 255);
    std::uint32_t s = 12345;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* z = p.daten.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, z += 4) {
            s = s * 1664525u + 1013904223u;
            const int rauschen = int(s >> 26) - 32;
            z[0] = std::uint8_t(std::clamp(x * 220 / w + rauschen, 0, 255));
            z[1] = std::uint8_t(std::clamp(y * 220 / h + rauschen / 2, 0, 255));
            z[2] = std::uint8_t(std::clamp((x + y) * 160 / (w + h) + 40 - rauschen, 0, 255));
        }
    }
    return p;
}

FotoRezept rezept() {
    FotoRezept r = FotoRezept().mitLook(FotoRezept::looks()[2]);
    r.geometry.straighten = 3.5;
    r.geometry.keystoneV = -18;
    r.geometry.keystoneH = 6;
    r.geometry.crop = FotoRezept::Zuschnitt{0.08, 0.07, 0.84, 0.85};
    const double werte[] = {12, 8, 15, -20, 25, 10, 6, -4};
    for (int i = 0; i < 8; ++i) r.tone[FotoRezept::tonSchluessel()[i]] = werte[i];
    r.detail[QStringLiteral("sharpen")] = 40;
    r.detail[QStringLiteral("clarity")] = 20;
    r.effects[QStringLiteral("vignette")] = 30;
    FotoRezept::Maske m;
    m.x = 0.6;
    m.y = 0.7;
    m.w = 0.15;
    m.h = 0.06;
    r.redactions = {m};
    FotoRezept::Strich s;
    s.r = 0.01;
    s.pts = {{0.3, 0.4}, {0.32, 0.41}};
    r.erasures = {s};
    r.autoTone = true;
    return r.normalisiert();
}

struct Daten {
    Pixelbild voll = photo(4000, 3000);
    FotoRezept r = rezept();
    QImage vollBild = FotoStudioDatei::bild(voll)->convertToFormat(QImage::Format_RGB32);
    Pixelbild arbeit =
        *FotoStudioDatei::pixelbild(vollBild.scaled(1600, 1200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QImage arbeitsBild = FotoStudioDatei::bild(arbeit)->convertToFormat(QImage::Format_RGB32);
    FotoRechner::AutoKurven kurven = FotoRechner::autoKurven(arbeit);
    FotoGeometrie vollGeo = *FotoGeometrie::aus(r.geometry, 4000, 3000);
    FotoGeometrie arbeitGeo = *FotoGeometrie::aus(r.geometry, 1600, 1200);
};

const Daten& daten() {
    static const Daten d;
    return d;
}

void vollHochwertig(benchmark::State& state) {
    for (auto _ : state) {
        Pixelbild p = FotoRechner::rendern(daten().voll, daten().r, std::nullopt, true, std::nullopt);
        benchmark::DoNotOptimize(p.daten.data());
    }
}

void vollQtSkaliert(benchmark::State& state) {
    const auto& g = daten().vollGeo;
    for (auto _ : state) {
        QImage b = daten().vollBild.scaled(g.breite, g.hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(b.constBits());
    }
}

void vorschauSchnell(benchmark::State& state) {
    for (auto _ : state) {
        Pixelbild p = FotoRechner::rendern(daten().arbeit, daten().r, std::nullopt, false, daten().kurven);
        benchmark::DoNotOptimize(p.daten.data());
    }
}

// The same preview with the pool held to the calling thread: what the pool saves or costs.
void vorschauEinFaden(benchmark::State& state) {
    FotoRechner::setzeFadenzahl(1);
    for (auto _ : state) {
        Pixelbild p = FotoRechner::rendern(daten().arbeit, daten().r, std::nullopt, false, daten().kurven);
        benchmark::DoNotOptimize(p.daten.data());
    }
    FotoRechner::setzeFadenzahl(qEnvironmentVariableIntValue("FAEDEN"));
}

void vorschauQtSkaliert(benchmark::State& state) {
    const auto& g = daten().arbeitGeo;
    for (auto _ : state) {
        QImage b = daten().arbeitsBild.scaled(g.breite, g.hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(b.constBits());
    }
}

}  // namespace

BENCHMARK(vollHochwertig)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(vollQtSkaliert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(vorschauSchnell)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(vorschauQtSkaliert)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(vorschauEinFaden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("FAEDEN") > 0) {
        FotoRechner::setzeFadenzahl(qEnvironmentVariableIntValue("FAEDEN"));
        QThreadPool::globalInstance()->setMaxThreadCount(qEnvironmentVariableIntValue("FAEDEN"));
    }
    std::printf("Foto: %d × %d, Arbeitsbild %d × %d, Ausgabe %d × %d und %d × %d\n", daten().voll.breite,
                daten().voll.hoehe, daten().arbeit.breite, daten().arbeit.hoehe, daten().vollGeo.breite,
                daten().vollGeo.hoehe, daten().arbeitGeo.breite, daten().arbeitGeo.hoehe);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "vollHochwertig", "vollQtSkaliert", 6, "Volle Größe, hochwertig, gegen QImage::scaled");
    // Without a goal: with no core free the pool should not cost more than the caller alone.
    if (const auto a = zeiten.find("vorschauSchnell"), b = zeiten.find("vorschauEinFaden");
        a != zeiten.end() && b != zeiten.end() && b->second > 0)
        std::printf("Schnelle Vorschau mit dem Pool gegen einen Faden: %.0f ns / %.0f ns = %.2f\n", a->second,
                    b->second, a->second / b->second);
    verhaeltnisAusgeben(zeiten, "vorschauSchnell", "vorschauQtSkaliert", 1.5, "Schnelle Vorschau gegen QImage::scaled");
    return 0;
}
