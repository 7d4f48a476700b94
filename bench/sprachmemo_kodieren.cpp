// The voice memo's encoding: 600 s of generated 22,050 Hz mono PCM (speech-like noise bursts)
// through the recorder's encoder into an M4A file, against the ffmpeg command-line tool encoding
// the same samples (one process, encoder "aac", 64 kb/s, same rate and channels).
// Goal: at most 1.5.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.2, 4.8 and 4.4): 0.94, 0.94 and 0.95.

#include "vergleich.h"

#include "services/AacKodierer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

QTemporaryDir* ordner = nullptr;
std::vector<float> proben;
QString rohDatei;

void probenMachen() {
    std::mt19937 zufall(7);
    std::normal_distribution<float> rauschen(0.0f, 0.2f);
    proben.resize(size_t(600 * AacKodierer::rate));
    for (size_t i = 0; i < proben.size(); ++i) {
        const double t = double(i) / AacKodierer::rate;
        // Bursts of about a syllable, with pauses between words.
        const double huelle = std::fmod(t, 0.7) < 0.45 ? std::sin(M_PI * std::fmod(t, 0.7) / 0.45) : 0.02;
        proben[i] = float(std::clamp(double(rauschen(zufall)) * huelle, -1.0, 1.0));
    }
    rohDatei = ordner->filePath(QStringLiteral("proben.f32"));
    QFile f(rohDatei);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(proben.data()), qint64(proben.size() * sizeof(float)));
}

void kodierer(benchmark::State& state) {
    const QString ziel = ordner->filePath(QStringLiteral("unser.m4a"));
    for (auto _ : state) {
        auto k = AacKodierer::oeffnen(ziel);
        if (!k) {
            state.SkipWithError("Kodierer fehlt");
            return;
        }
        // The capture hands blocks of about 0.1 s.
        for (size_t da = 0; da < proben.size(); da += 2205)
            k->schreiben(proben.data() + da, qsizetype(std::min<size_t>(2205, proben.size() - da)));
        k->abschliessen();
    }
}

void ffmpeg(benchmark::State& state) {
    const QString ziel = ordner->filePath(QStringLiteral("ffmpeg.m4a"));
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                 QStringLiteral("f32le"), QStringLiteral("-ar"), QStringLiteral("22050"), QStringLiteral("-ac"),
                 QStringLiteral("1"), QStringLiteral("-i"), rohDatei, QStringLiteral("-c:a"), QStringLiteral("aac"),
                 QStringLiteral("-b:a"), QStringLiteral("64k"), QStringLiteral("-f"), QStringLiteral("ipod"), ziel});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("ffmpeg fehlt oder scheiterte");
            return;
        }
    }
}

}  // namespace

BENCHMARK(kodierer)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ffmpeg)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    ordner = &d;
    probenMachen();
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    const bool gut = verhaeltnisAusgeben(zeiten, "kodierer", "ffmpeg", 1.5, "Kodieren gegen ffmpeg");
    ordner = nullptr;
    return gut ? 0 : 1;
}
