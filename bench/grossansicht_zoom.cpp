// Panning the viewer's zoom surface: a 4096 × 3072 picture at magnification 2.5 painted at 100
// positions of a 1080 × 780 viewport, against one QPainter::drawImage of a 1080 × 780 picture
// at the same positions. Goal: at most 3.
//
// Measured (optimised build): missed on the latest machine of this kind, 4.2 to 5.4 in four
//   runs, the same with the pool's code before its last change.

#include "vergleich.h"

#include "teile/ZoomFlaeche.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <memory>

namespace {

constexpr int breite = 1080, hoehe = 780, stellen = 100;

QImage verlauf(int w, int h) {
    QImage bild(w, h, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x30, 0x60, 0x90));
    g.setColorAt(1, QColor(0xE0, 0xC0, 0x80));
    p.fillRect(bild.rect(), g);
    for (int x = 0; x < w; x += 64) p.fillRect(x, 0, 8, h, QColor(255, 255, 255, 60));
    return bild;
}

struct Flaeche {
    std::unique_ptr<ZoomFlaeche> zoom;
    QImage ziel{breite, hoehe, QImage::Format_ARGB32_Premultiplied};
    QImage vergleich = verlauf(breite, hoehe);
    QList<QPointF> orte;
    int stelle = 0;

    Flaeche() {
        zoom = std::make_unique<ZoomFlaeche>(Uhr::system());
        zoom->wenigBewegung = [] { return true; };
        zoom->resize(breite, hoehe);
        zoom->show();
        zoom->zeigen(verlauf(4096, 3072));
        zoom->zoomen(ZoomFlaeche::hinein, QPointF(breite / 2.0, hoehe / 2.0), false);
        // A 10 × 10 walk across the whole frame.
        const QSizeF rahmen = zoom->rahmen();
        const QSizeF sicht(breite / ZoomFlaeche::hinein, hoehe / ZoomFlaeche::hinein);
        for (int i = 0; i < stellen; ++i)
            orte.append({(rahmen.width() - sicht.width()) * (i % 10) / 9.0,
                         (rahmen.height() - sicht.height()) * (i / 10) / 9.0});
    }
};

// Made after and gone before the application object.
std::unique_ptr<Flaeche> g_flaeche;

Flaeche& flaeche() {
    if (!g_flaeche) g_flaeche = std::make_unique<Flaeche>();
    return *g_flaeche;
}

void zoomMalen(benchmark::State& state) {
    Flaeche& f = flaeche();
    for (auto _ : state) {
        f.zoom->rollen(f.orte[f.stelle++ % stellen]);
        QPainter p(&f.ziel);
        f.zoom->malen(p);
    }
}

void drawImageMalen(benchmark::State& state) {
    Flaeche& f = flaeche();
    for (auto _ : state) {
        const QPointF o = f.orte[f.stelle++ % stellen];
        QPainter p(&f.ziel);
        p.drawImage(QPointF(std::fmod(o.x(), 2.0), std::fmod(o.y(), 2.0)), f.vergleich);
    }
}

}  // namespace

BENCHMARK(zoomMalen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(drawImageMalen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Flaeche& f = flaeche();
    if (std::abs(f.zoom->vergroesserung() - ZoomFlaeche::hinein) > 1e-9) {
        std::fprintf(stderr, "Vergrößerung nicht erreicht\n");
        return 1;
    }
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "zoomMalen", "drawImageMalen", 3.0, "Zoom-Malen / drawImage");
    g_flaeche.reset();
    return 0;
}
