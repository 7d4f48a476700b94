// The exposé preview of a 60-page PDF (a photo-sized picture and text on each page): the time
// from handing the bytes to the sheet's preview until its first page is painted at the
// preview's width, against loading the same bytes with QPdfDocument and rendering page 1 once
// at that width. Goal: at most 1.5.
//
// Measured (optimised build; 15 cores shared with other builds):
//   1.27 at load 20 alone (42 ms against 33 ms), 1.31 beside the whole test suite at load 20.
//   What is left: the loading on the main thread (3.5 ms) and the page renderer's thread,
//   started anew for each view.

#include "vergleich.h"

#include "bereiche/expose/PDFVorschau.h"
#include "design/Schrift.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QAbstractScrollArea>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRandomGenerator>

namespace {

constexpr int seiten = 60;
constexpr int breite = 620;
constexpr int hoehe = 720;
constexpr double ziel = 1.5;

const QByteArray& pdf() {
    static const QByteArray daten = [] {
        QImage foto(1600, 1067, QImage::Format_RGB32);
        QRandomGenerator zufall(64);
        for (int y = 0; y < foto.height(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(foto.scanLine(y));
            for (int x = 0; x < foto.width(); ++x)
                zeile[x] = qRgb((x * 255) / foto.width(), (y * 255) / foto.height(), int(zufall.bounded(256)));
        }
        QByteArray aus;
        QBuffer puffer(&aus);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter w(&puffer);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setResolution(150);
        QPainter p(&w);
        const QRect r = p.viewport();
        for (int s = 0; s < seiten; ++s) {
            if (s > 0) w.newPage();
            p.drawImage(QRect(r.x(), r.y(), r.width(), r.width() * 2 / 3), foto);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            p.drawText(QRect(r.x(), r.y() + r.width() * 2 / 3 + 40, r.width(), r.height() / 3), Qt::TextWordWrap,
                       QStringLiteral("Seite %1 von %2 · Lichtdurchflutete Dachgeschosswohnung mit Bergblick. "
                                      "Ruhige Lage, Süd-Balkon, Aufzug, Tiefgaragenstellplatz.")
                           .arg(s + 1)
                           .arg(seiten));
        }
        p.end();
        return aus;
    }();
    return daten;
}

// The first page is painted once a point in the picture's area of the view is no longer the
// page's plain fill. Only that point is grabbed: a grab paints what it covers once more, and
// the whole view's would add its own painting to each look.
bool ersteSeiteGemalt(PDFVorschau& v) {
    QWidget* flaeche = v.ansicht()->viewport();
    const QPoint mitte(flaeche->width() / 2, 12 + (flaeche->width() - 24) / 3);
    if (!flaeche->rect().contains(mitte)) return false;
    const QColor c = flaeche->grab(QRect(mitte, QSize(1, 1))).toImage().pixelColor(0, 0);
    return c != QColor(Qt::white) && c != v.ansicht()->palette().color(QPalette::Dark);
}

// Counts the paints of the view, so that the picture is looked at only after one.
class Maler : public QObject {
public:
    int gemalt = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++gemalt;
        return false;
    }
};

void vorschau(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PDFVorschau v;
        v.resize(breite, hoehe);
        v.show();
        QCoreApplication::processEvents();
        Maler maler;
        v.ansicht()->viewport()->installEventFilter(&maler);
        state.ResumeTiming();
        v.anwenden(pdf());
        int gesehen = 0;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (maler.gemalt == gesehen) continue;
            gesehen = maler.gemalt;
            if (ersteSeiteGemalt(v)) break;
        }
        benchmark::DoNotOptimize(v.dokument()->seiten());
    }
}

void rendern(benchmark::State& state) {
    for (auto _ : state) {
        QBuffer puffer;
        puffer.setData(pdf());
        puffer.open(QIODevice::ReadOnly);
        QPdfDocument d;
        d.load(&puffer);
        const QSizeF s = d.pagePointSize(0);
        const int b = breite - 24;
        const QImage bild = d.render(0, QSize(b, int(b * s.height() / s.width())));
        benchmark::DoNotOptimize(bild.constBits());
    }
}

}  // namespace

BENCHMARK(vorschau)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(rendern)->Unit(benchmark::kMillisecond)->Repetitions(9);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RivurSchrift::registrieren();
    std::printf("PDF mit %d Seiten, %lld Bytes\n", seiten, static_cast<long long>(pdf().size()));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "vorschau", "rendern", ziel, "Vorschau / Rendern");
    return 0;
}
