// The before-and-after comparison at 760 × 570 offscreen: 100 divider positions painted over
// both prepared pictures, against painting one prepared picture as often. Goal: at most 2.5.
//
// Measured (optimised build; 15 cores shared with other builds):
//   1.76 at load 11 to 13 (5.9 ms against 3.4 ms); with no core free (4 processors beside 8
//   busy loops there, load 15 to 24) 1.90 and 2.22 (13.5 to 16.8 ms against 7.1 to 7.6 ms).

#include "vergleich.h"

#include "bereiche/bildki/VorherNachher.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr QSize groesse(760, 570);
constexpr int stellungen = 100;

QImage foto(QColor oben, QColor unten) {
    QImage b(1600, 1200, QImage::Format_RGB32);
    QPainter p(&b);
    QLinearGradient g(0, 0, 0, 1200);
    g.setColorAt(0, oben);
    g.setColorAt(1, unten);
    p.fillRect(b.rect(), g);
    for (int i = 0; i < 40; ++i) p.fillRect(QRect(i * 40, 600 + (i % 7) * 30, 30, 200), QColor(120, 90 + i, 60));
    return b;
}

struct Flaeche {
    VergleichMaler maler;
    QImage ziel{groesse, QImage::Format_ARGB32_Premultiplied};

    Flaeche() {
        maler.texteSetzen(QStringLiteral("Vorher"), QStringLiteral("Nachher"));
        maler.bilderSetzen(foto(QColor(70, 110, 160), QColor(60, 120, 60)),
                           foto(QColor(80, 140, 220), QColor(70, 160, 70)), QSizeF(groesse), 1.0, false);
    }
};

Flaeche& flaeche() {
    static Flaeche f;
    return f;
}

void vergleichMalen(benchmark::State& state) {
    Flaeche& f = flaeche();
    for (auto _ : state) {
        for (int i = 0; i < stellungen; ++i) {
            QPainter p(&f.ziel);
            f.maler.malen(p, double(i) / (stellungen - 1));
        }
        benchmark::DoNotOptimize(f.ziel.constBits());
    }
}

void einBildMalen(benchmark::State& state) {
    Flaeche& f = flaeche();
    for (auto _ : state) {
        for (int i = 0; i < stellungen; ++i) {
            QPainter p(&f.ziel);
            f.maler.einBildMalen(p);
        }
        benchmark::DoNotOptimize(f.ziel.constBits());
    }
}

}  // namespace

BENCHMARK(vergleichMalen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(false);
BENCHMARK(einBildMalen)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!flaeche().maler.hatBilder()) {
        std::fprintf(stderr, "Bilder fehlen\n");
        return 1;
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "vergleichMalen", "einBildMalen", 2.5, "Vergleich / ein Bild");
    return 0;
}
