// Rendering a 12-megapixel photo with a recipe that uses every step, at full size in high
// quality and as the studio's fast preview of its 1600-pixel working picture, each against one
// smooth QImage scaling of the same picture to the same output size, which Qt spreads over its
// own thread pool. Goals: the full render at most 6, the preview at most 1.5.
//
// Measured (optimised build; 15 cores shared with other builds, AVX-512): beside the test suite
//   under load (load 8 to 14) the preview 0.94 and 1.05 (0.83 ms against 0.80 to 0.88 ms), the
//   full render 2.64 and 3.36; alone 0.92 and 2.14. With no core free: beside 24 busy loops the
//   preview 2.1 to 3.0 (about 5.5 ms against 2 ms); held to 4 processors beside 8 busy loops 1.5
//   to 2.8, the full render 5.8. On one processor (one thread each) the preview takes 5.4 ms
//   against Qt's 4.0 ms (1.34). Where no core is free the pool's threads run on short time
//   slices and take every piece while the caller sleeps: a woken thread with the kernel's usual
//   slice waited out a busy loop's slice of about 3 ms before it ran, and the caller, which works
//   on between calls, waited out two of them each time it lost its processor.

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
