// The studio's preview path while a slider is dragged: the fast render of the 1600 × 1200 working
// picture (at the size that fills the stage on one side, as the studio renders during a drag),
// its conversion to QImage and its drawing fitted and smooth into an 1100 × 760 stage,
// against one frame's work of showing the unedited picture (QImage::scaled, smooth, to the
// stage rectangle, and drawing it). Goal: at most 2.
//
// Measured (optimised build; 15 cores shared with other builds): beside the test suite under
//   load (load 9 to 17) 1.45 and 1.54 (0.88 to 0.96 ms against 0.57 to 0.66 ms). With no core
//   free (4 processors beside 8 busy loops there) 3.07 (5.6 ms against 1.8 ms): the fast
//   preview's render (bench/foto_rendern.cpp) is still the most of it there.

#include "vergleich.h"

#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoStudioDatei.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

namespace {

// Noise over gradients, so that no step meets a flat picture it could skip.
Pixelbild arbeitsbild(int w, int h) {
    Pixelbild p(w, h, 255);
    std::uint32_t s = 4711;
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
    FotoRezept r = FotoRezept().mitLook(FotoRezept::looks()[0]);
    const double werte[] = {18, 6, 12, -15, 20, 8, 5, -3};
    for (int i = 0; i < 8; ++i) r.tone[FotoRezept::tonSchluessel()[i]] = werte[i];
    r.geometry.straighten = 3;
    r.geometry.crop = FotoRezept::Zuschnitt{0.05, 0.06, 0.9, 0.86};
    r.effects[QStringLiteral("vignette")] = 25;
    FotoRezept::Maske m;
    m.x = 0.55;
    m.y = 0.62;
    m.w = 0.18;
    m.h = 0.08;
    r.redactions = {m};
    return r.normalisiert();
}

const QSize buehne(1100, 760);

QRectF eingepasst(QSize bild) {
    const double s = std::min(double(buehne.width()) / bild.width(), double(buehne.height()) / bild.height());
    const QSizeF g(bild.width() * s, bild.height() * s);
    return QRectF(QPointF((buehne.width() - g.width()) / 2, (buehne.height() - g.height()) / 2), g);
}

struct Daten {
    Pixelbild arbeit = arbeitsbild(1600, 1200);
    QImage arbeitsBild = *FotoStudioDatei::anzeigeBild(arbeit);
    FotoRezept r = rezept();
    FotoRechner::AutoKurven kurven = FotoRechner::autoKurven(arbeit);
};

const Daten& daten() {
    static const Daten d;
    return d;
}

void vorschau(benchmark::State& state) {
    QImage flaeche(buehne, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // While dragging the studio renders at the size that fits the stage.
        const std::optional<int> kante = FotoRechner::passendeKante(
            daten().r, daten().arbeit.breite, daten().arbeit.hoehe, buehne.width(), buehne.height());
        const Pixelbild p = FotoRechner::rendern(daten().arbeit, daten().r, kante, false, daten().kurven);
        const QImage bild = *FotoStudioDatei::anzeigeBild(p);
        QPainter maler(&flaeche);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        maler.drawImage(eingepasst(bild.size()), bild);
        maler.end();
        benchmark::DoNotOptimize(flaeche.constBits());
    }
}

void skalieren(benchmark::State& state) {
    QImage flaeche(buehne, QImage::Format_ARGB32_Premultiplied);
    const QRectF ziel = eingepasst(daten().arbeitsBild.size());
    for (auto _ : state) {
        const QImage b =
            daten().arbeitsBild.scaled(ziel.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter maler(&flaeche);
        maler.drawImage(ziel.topLeft(), b);
        maler.end();
        benchmark::DoNotOptimize(flaeche.constBits());
    }
}

}  // namespace

BENCHMARK(vorschau)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(skalieren)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("FAEDEN") > 0) {
        FotoRechner::setzeFadenzahl(qEnvironmentVariableIntValue("FAEDEN"));
        QThreadPool::globalInstance()->setMaxThreadCount(qEnvironmentVariableIntValue("FAEDEN"));
    }
    std::printf("Arbeitsbild %d × %d, Bühne %d × %d\n", daten().arbeit.breite, daten().arbeit.hoehe, buehne.width(),
                buehne.height());
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "vorschau", "skalieren", 2.0, "Vorschau / Skalieren");
    return 0;
}
