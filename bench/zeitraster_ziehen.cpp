// One drag step in a busy week: seven columns of 40 appointments a day in overlapping groups,
// the time grid at 1400 × 1300; a pointer move (the new offset and its snap, the places of the
// columns) and the repaint into an image, against painting the same 280 rounded rectangles with
// their titles directly with QPainter into the same image. Goal: at most 2.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 5.0, 5.9 and 5.8): 1.50, 1.52 and 1.52.

#include "vergleich.h"

#include "bereiche/termine/Zeitraster.h"
#include "design/Schrift.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>

namespace {

constexpr int breite = 1400, hoehe = 1300, jeTag = 40;

struct Woche {
    Kalenderrechnung rechnung{QTimeZone("Europe/Berlin")};
    QDateTime montag = QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone("Europe/Berlin"));
    QList<Termin> termine;
    // The snapping moves on the system's clock, as in the application.
    Zeitraster raster{Uhr::system()};
    QImage bild{breite, hoehe, QImage::Format_ARGB32_Premultiplied};
    QPointF start;
    int schritt = 0;

    Woche() {
        // Groups of four overlapping appointments, one group every 2.4 hours (10 a day).
        for (int tag = 0; tag < 7; ++tag)
            for (int i = 0; i < jeTag; ++i) {
                Termin t;
                t.id = QUuid::createUuid();
                t.titel = QStringLiteral("Besichtigung Wohnung %1 mit Familie Beispiel").arg(tag * jeTag + i);
                t.beginn = rechnung.plusMinuten(rechnung.plusTage(montag, tag), (i / 4) * 144 + (i % 4) * 15);
                t.ende = t.beginn.addSecs(3600);
                t.stand = Termin::Stand(i % 4);
                termine.append(t);
            }
        raster.setzeRueckrufe({[](const Termin&) { return true; }, {}, {}, {}, {}});
        raster.resize(breite, hoehe);
        raster.setzeJetzt(montag.addSecs(10 * 3600));
        raster.setzen(rechnung.tage(montag, rechnung.plusTage(montag, 7)), termine, rechnung);
        raster.show();
        QApplication::processEvents();
        raster.scroll().verticalScrollBar()->setValue(0);
        start = raster.blockRechteck(termine[8].id)->center();
        senden(QEvent::MouseButtonPress, start, Qt::LeftButton);
        senden(QEvent::MouseMove, start + QPointF(0, 20), Qt::LeftButton);
    }

    void senden(QEvent::Type art, const QPointF& p, Qt::MouseButtons knoepfe) {
        QMouseEvent e(art, p, raster.flaeche().mapToGlobal(p), Qt::LeftButton, knoepfe, Qt::NoModifier);
        QCoreApplication::sendEvent(&raster.flaeche(), &e);
    }

    void ziehenUndMalen() {
        schritt = (schritt + 1) % 40;
        senden(QEvent::MouseMove, start + QPointF(schritt * 9, schritt * 7), Qt::LeftButton);
        bild.fill(Qt::white);
        raster.render(&bild, {}, {}, QWidget::DrawChildren);
    }

    void rechteckeMalen() {
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(RivurSchrift::etikett());
        const double w = (breite - 52.0) / 7;
        for (int i = 0; i < termine.size(); ++i) {
            const int tag = i / jeTag, k = i % jeTag;
            const QRectF r(52 + tag * w + (k % 4) * w / 4, 12 + ((k / 4) * 144 + (k % 4) * 15) / 60.0 * 52, w / 4 - 3,
                           50);
            p.setPen(Qt::gray);
            p.setBrush(Qt::white);
            p.drawRoundedRect(r, 6, 6);
            p.setPen(Qt::black);
            p.drawText(r.adjusted(14, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, termine[i].titel);
        }
    }
};

// Made and removed inside main, while the application lives.
Woche* dieWoche = nullptr;
Woche& woche() { return *dieWoche; }

void ziehSchritt(benchmark::State& state) {
    for (auto _ : state) woche().ziehenUndMalen();
}

void rechtecke(benchmark::State& state) {
    for (auto _ : state) woche().rechteckeMalen();
}

}  // namespace

BENCHMARK(ziehSchritt)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(rechtecke)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    dieWoche = new Woche;
    Woche& w = woche();
    if (w.termine.size() != 7 * jeTag || !w.raster.ziehtGerade()) {
        std::fprintf(stderr, "Aufbau passt nicht: %lld Termine\n", static_cast<long long>(w.termine.size()));
        delete dieWoche;
        return 1;
    }
    std::printf("Daten: %lld Termine in 7 Spalten\n", static_cast<long long>(w.termine.size()));
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "ziehSchritt", "rechtecke", 2.0,
                        "Ein Zugschritt im Zeitraster gegen 280 Rechtecke mit Titeln");
    delete dieWoche;
    return 0;
}
