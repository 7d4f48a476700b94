// A screenful of the listings list: 20 rows painted by the row painter into an image (photos
// from the loader's memory, as after the first load), against drawing the same 20 rows' titles
// alone with QPainter::drawText in the same font. Goal: at most 4.
//
// Measured (optimised build; 15 cores; three whole runs beside the loaded test suite, at a 1-minute
// load of 4.9, 5.5 and 5.5): 2.89, 2.87 and 2.96.

#include "vergleich.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "teile/ObjektListeModell.h"
#include "teile/ObjektZeileMaler.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "design/Schrift.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int zeilen = 20, breite = 420;

struct Liste {
    QTemporaryDir ordner;
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {.menge = 40}};
    DemoBilder bilder{ordner.path()};
    BildAblage ablage{ordner.path() + QStringLiteral("/ablage")};
    BildLader lader{{&ablage, [] { return false; }, nullptr}};
    ObjektZeilenModell modell;
    ObjektZeileMaler maler{bilder, lader};
    QImage bild{breite, zeilen* ObjektZeileMaler::mindestHoehe, QImage::Format_ARGB32_Premultiplied};
    int mitFoto = 0;

    Liste() {
        QList<Objekt> objekte;
        for (const Objekt& o : bestand.objekteListe())
            if (o.rolle != ObjektRolle::einheit && passt(ObjektFilter::alle, o.stand()) && objekte.size() < zeilen)
                objekte.append(o);
        modell.setzen(objekte);
        // The photos in the loader's memory, as the list shows them once loaded.
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, breite, ObjektZeileMaler::mindestHoehe);
        for (int runde = 0; runde < 50; ++runde) {
            zeichnen();
            QEventLoop schleife;
            QTimer::singleShot(20, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
        for (int i = 0; i < modell.rowCount(); ++i) {
            const QString eintrag = modell.index(i).data(ObjektZeilenModell::BildRolle).toString();
            const auto url = eintrag.isEmpty() ? std::nullopt : maler.bildAdresse(eintrag);
            const double pixel = ObjektZeileMaler::foto;
            if (url && lader.ausSpeicher(*url, pixel, pixel)) ++mitFoto;
        }
    }

    void zeichnen() {
        bild.fill(Qt::white);
        QPainter p(&bild);
        QStyleOptionViewItem option;
        for (int i = 0; i < modell.rowCount(); ++i) {
            option.rect = QRect(0, i * ObjektZeileMaler::mindestHoehe, breite, ObjektZeileMaler::mindestHoehe);
            maler.paint(&p, option, modell.index(i));
        }
    }

    void titelZeichnen() {
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setFont(RivurSchrift::textBetont());
        for (int i = 0; i < modell.rowCount(); ++i)
            p.drawText(QPointF(112, i * ObjektZeileMaler::mindestHoehe + 24), modell.eintrag(i).titel);
    }
};

Liste& liste() {
    static Liste l;
    return l;
}

void zeilenMalen(benchmark::State& state) {
    for (auto _ : state) liste().zeichnen();
}

void titelMalen(benchmark::State& state) {
    for (auto _ : state) liste().titelZeichnen();
}

}  // namespace

BENCHMARK(zeilenMalen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);
BENCHMARK(titelMalen)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Liste& l = liste();
    if (l.modell.rowCount() < zeilen) {
        std::fprintf(stderr, "Beispieldaten passen nicht: %d Zeilen\n", l.modell.rowCount());
        return 1;
    }
    std::printf("Daten: %d Zeilen, %d mit Foto im Speicher\n", l.modell.rowCount(), l.mitFoto);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "zeilenMalen", "titelMalen", 4.0, "20 Zeilen malen gegen ihre Titel mit drawText");
    return 0;
}
