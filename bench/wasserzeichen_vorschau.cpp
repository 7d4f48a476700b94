// The watermark page's preview, redrawn on the main thread for every slider value: the sample
// photo (1600 × 1067) with a tiled logo on its backdrop and a tiled bold text on its backdrop
// with its shadow, against one QPainter::drawImage of the sample into an image of its size.
// Goal: at most 4.
//
// Measured (optimised build; 15 cores shared with other builds):
//   2.95 at load 10 (0.41 ms against 0.137 ms); with no core free (4 processors beside 8 busy
//   loops there, load 14 to 28) 3.13 and 3.30 (0.92 to 0.96 ms against 0.28 to 0.31 ms). A
//   text size never drawn before: about 20 to 25 ms under load.

#include "vergleich.h"

#include "bereiche/wasserzeichen/WasserzeichenModell.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr double ziel = 4.0;

const QImage& probe() {
    static const QImage bild = [] {
        const auto& p = WasserzeichenModell::probeBild();
        return p ? *p : QImage();
    }();
    return bild;
}

// An office logo: a dark rounded square with a light bar, on a transparent ground.
const QImage& logo() {
    static const QImage bild = [] {
        QImage b(800, 400, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20, 40, 80));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0, 0, 400, 400), 60, 60);
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(440, 150, 360, 100));
        return b;
    }();
    return bild;
}

Wasserzeichen konfig() {
    Wasserzeichen k = Wasserzeichen::standard();
    k.logoAn = true;
    k.gekachelt = true;
    k.hinterlegt = true;
    k.text.an = true;
    k.text.inhalt = QStringLiteral("© Musterbüro Zovadadove");
    k.text.fett = true;
    k.text.gekachelt = true;
    k.text.hinterlegt = true;
    return k;
}

// A drag of the opacity slider: every redraw has a new value; the page keeps the rendered
// pieces and its last preview between redraws, as here.
void vorschau(benchmark::State& state) {
    const Wasserzeichen k = konfig();
    const std::optional<QImage> l = logo();
    Wasserzeichen::Stuecke stuecke;
    std::optional<QImage> zuletzt;
    int schritt = 0;
    for (auto _ : state) {
        Wasserzeichen z = k;
        z.text.deckkraft = (10 + 5 * (schritt++ % 19)) / 100.0;
        QImage vorige = zuletzt ? std::move(*zuletzt) : QImage();
        zuletzt = WasserzeichenModell::vorschauBild(probe(), z, l, &stuecke, std::move(vorige));
        benchmark::DoNotOptimize(zuletzt);
    }
}

// A text size never drawn before: the text is rendered anew (not part of the ratio).
void neueTextgroesse(benchmark::State& state) {
    const Wasserzeichen k = konfig();
    const std::optional<QImage> l = logo();
    int schritt = 0;
    for (auto _ : state) {
        Wasserzeichen::Stuecke stuecke;
        Wasserzeichen z = k;
        z.text.groesse = 2 + (schritt++ % 19);
        auto bild = WasserzeichenModell::vorschauBild(probe(), z, l, &stuecke);
        benchmark::DoNotOptimize(bild);
    }
}

void drawImage(benchmark::State& state) {
    for (auto _ : state) {
        QImage bild(probe().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&bild);
        p.drawImage(QPoint(0, 0), probe());
        p.end();
        benchmark::DoNotOptimize(bild);
    }
}

}  // namespace

BENCHMARK(vorschau)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(drawImage)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(neueTextgroesse)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (probe().isNull()) {
        std::fprintf(stderr, "Das Probefoto fehlt.\n");
        return 1;
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "vorschau", "drawImage", ziel, "Vorschau / drawImage");
    return 0;
}
