// Rendering a 12-megapixel photo with a recipe that uses every step, at full size in high
// quality and as the studio's fast preview of its 1600-pixel working picture, each against one
// smooth QImage scaling of the same picture to the same output size.
//
// Measured (optimised build; 15 cores shared with other builds, AVX-512):
//   final tree, five runs each: the full render 4.95 to 5.33, the preview 1.30 to 1.52 and 1.46 to
//   1.59 in two series (the tree before in the same minutes 1.43 to 1.52: the machine moved it);
//   later machines of the kind 4.52 to 5.18 and 1.13 to 1.27, 4.63 to 5.21 and 1.41 to 1.56. With
//   the preview's pieces shortening towards the end: the preview 1.79 to 1.93 ms against Qt's 0.99
//   to 1.15 ms (1.69 to 1.88), the full render 4.63 to 5.12. The exact kernel on one table, at
//   load 6 to 17: the full render 3.61, 3.32, 3.44 -> 3.27, 3.44, 3.65 (the load moved it more),
//   one thread (FAEDEN=1) 4.85, 5.14 -> 4.46, 4.39; the curves' blend from that table with scalar
//   loads took the single-thread full render from 355 and 375 to 321 and 323 ms.
//   Without AVX-512 (AVX2 forms): the full render 7.5 to 8.7 and the preview 1.89 to 2.03 before
//   the curves' second pass was vectorised, 7.36 to 7.43 and 1.85 to 1.89 after (one thread 1099
//   -> 896 ms); the plane freed aside 109.8 -> 105.8 ms; huge pages for the output and the plane
//   7.17 to 7.61 -> 5.70 to 6.42, the kept plane about 3 % more (82.3 -> 79.4 ms).
//   The preview on one thread: 20.8 ms, the kernel about 12.5 (the vignette 3, the saturation 1.8,
//   the curves 2.3; 45 instructions a pixel), the resampling with the rest about 8; cache misses
//   on the 192 KB table 4 % on fifteen threads, the slanted reads about 6 %, the output's memory
//   about 9 %. The curves folded into the table and the saturation and vignette in float: one
//   thread 20.8 -> 19.3 ms, fifteen 1.87 -> 1.65 ms. Before the pass on fifteen threads (2.08
//   ms): 157 µs on the caller and 108 µs for the masks after it; with the masks inside the pass
//   and the threads woken ahead 2.30 to 2.44 -> 2.06 to 2.09 ms. Yielding instead of pausing
//   while awake: at load 12 to 27 the preview 1.6 to 3.6 -> 1.1 to 1.3 times the Qt scaling.
//   From one thread to fifteen the preview scales to 70 to 80 % (Qt's scaling to about 55 %).
//   Eight-lane gathers took 6.5 to 7.4 ns a pixel against 4.2 to 5.1 scalar.
//   Tried and left: the preview kernel reading each pixel at its source place (4 % slower), the
//   resampled row written with streaming stores (no difference, up to four times slower where the
//   row is cached), smaller last pieces or a slower spin (no difference), the curves' blend in
//   fixed point or by a 511-entry table (5 to 20 % slower on one thread), the erased rows' test
//   on the pool (slower), the shadows' gain in float.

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
    verhaeltnisAusgeben(zeiten, "vorschauSchnell", "vorschauQtSkaliert", 1.5, "Schnelle Vorschau gegen QImage::scaled");
    return 0;
}
