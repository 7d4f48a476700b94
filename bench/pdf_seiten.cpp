// Opening the PDF pages sheet offscreen on a generated 200-page PDF until its first screenful
// (12 cells) is painted with thumbnails, against rendering those 12 pages with
// QPdfDocument::render at the thumbnail size one after another, in the same run.
//
// Measured (optimised build; 15 cores shared with other builds, load 12 to 15):
//   1.22 and 1.15 (33 ms against 27 ms). Earlier rounds: 1.1 to 1.25 in most runs, 0.9 to 1.75
//   on the shared machine, whose processors change speed for seconds at a time (the 12 renders
//   alone took 28 or 45 ms in one run), and 1.37 under load. Most of the opening is the PDF
//   thread's rendering, which a busy main thread slows (the first page, drawn while the grid is
//   built and painted, takes about half as long again, also because the document is freshly
//   loaded); the speed of a thread depends on the processor it runs on. At load 39 (more than
//   twice the cores busy) 3.63 (101 ms against 67 ms): the opening hands each page between the
//   main and the PDF thread, and each hand-over waits for a core.
//   2 January 2027, with every cell on screen given to the PDF thread at once and the thumbnails
//   handed over four at a time: 1.44, 1.21 and 1.32 in three runs at load 28 to 49 (35 to 40 ms
//   against 27 ms); with a hand-over at most every 10 ms 1.51 at load 100 and 1.31 at load 50.
//   In a run held to two cores beside four busy loops (about 2.5 threads a core) 1.71 and 2.25
//   before, 0.93 to 1.60 after. Profiled: a third of the PDF thread's samples are in the kernel
//   (page faults of the page bitmaps and pdfium's own heap, madvise trimming the thread's heap
//   with a TLB shootdown to the main thread's processor), the rendering alone about as much as
//   in the plain renders; what is left under load is the waits for a core at the hand-overs that
//   remain (the loading, the groups, the last paint) while the plain renders never wait.
//   Later on 2 January 2027, with the held thumbnails handed over as soon as one is left waiting:
//   the time from the last page to the painted screenful 2.0 to 2.7 -> 0.5 to 0.6 ms (medians of
//   the openings), the ratio in runs taken in turns at load 10 to 14 1.25 to 1.31 -> 1.09 to 1.32
//   (four of five 1.20 to 1.24), with eight busy loops beside 1.23, 1.26, 1.29 -> 1.24, 1.23,
//   1.22; later alone 1.04 to 1.29, and 1.55 beside the whole test suite. Profiled: the PDF thread's pages take 2.7 ms against 2.3 in the plain
//   renders. The PDF library's allocator gives freed spans back with madvise (about 140 times a
//   page, in the plain renders as well), and each call while the main thread paints on another
//   processor waits for a TLB shootdown there (a page drawn beside a group's cells takes 3.0
//   ms); the loading and the first page of a fresh document add about 2 ms (loading and the 12
//   renders on a thread of their own: 1.09). Handing the pages over only at the end would take
//   the main thread's painting off the PDF thread's processors and put it after the last page.
//   On a faster machine (2 January 2027, the 12 renders 15 to 17 ms, idle): 1.46 to 1.58 in
//   seven runs, 23 to 27 ms. Timed per opening: loading 0.6 to 0.7 ms; the first page 2.5 to 3.0
//   ms (1.35 in the plain renders) while the main thread builds and paints the empty grid (2.5
//   ms); the pages drawn while the main thread paints a group's four fresh cells (about 0.5 ms a
//   cell, of it 0.22 to 0.29 ms composing the cell's picture from the thumbnail, which arrives
//   cold from the PDF thread's cache: 0.11 ms on a thumbnail drawn on the same thread) take 2.2
//   to 3.0 ms, the others 1.35 to 1.6. Profiled, 16 % of the PDF thread's samples wait for the
//   TLB shootdowns of the library's own madvise calls; an idle main thread is not asked. Handing
//   the pages over only at the end: every page but the first at 1.35 to 1.48 ms, then 3.4 ms of
//   painting the 12 cells after the last one; 1.42 to 1.51 against 1.46 to 1.49 in turns. Either
//   way the first page, the loading and the cells' painting stay above the plain renders.
//   Composing each cell's picture on the PDF thread right after its page (a trial, not kept):
//   1.28 to 1.40 against 1.26 to 1.39 in ten runs taken in turns (medians 1.32 and 1.37).
//   Later the same day: 1.52 alone, 1.43 and 1.39 beside the whole test suite under load (21.7 to
//   22.4 ms against 15.2 to 16.1). Profiled alone, 18 % of the PDF thread's samples are the
//   shootdowns' waits (the processors' interrupts sent from the madvise calls; 28 % with the
//   flush around them), 4 to 5.5 ms of an opening: without them the sheet would take about 1.05 to
//   1.2 times the plain renders, which pay for the same calls without a second thread to ask.

#include "vergleich.h"

#include "bereiche/pdfseiten/PDFSeitenWerk.h"
#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "daten/BildDaten.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "modell/ModellBesitz.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QListView>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int seitenzahl = 200;
constexpr int bildschirm = 12;

// A plan-like page: walls, doors, dimension lines and labels.
QByteArray pdfErzeugen() {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setResolution(72);
    schreiber.setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch));
    schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter maler(&schreiber);
    for (int s = 0; s < seitenzahl; ++s) {
        if (s > 0) schreiber.newPage();
        maler.setPen(QPen(Qt::black, 6));
        maler.drawRect(QRectF(60, 120, 475, 600));
        maler.setPen(QPen(Qt::black, 3));
        for (int i = 0; i < 12; ++i) {
            maler.drawLine(QPointF(60 + 40 * i, 120), QPointF(60 + 40 * i, 300 + 13 * i));
            maler.drawArc(QRectF(70 + 35 * i, 400, 30, 30), 0, 90 * 16);
        }
        maler.setPen(QPen(Qt::darkGray, 0.8));
        for (int i = 0; i < 40; ++i)
            maler.drawLine(QPointF(60, 740 + i % 4 * 6), QPointF(60 + 11.8 * i, 740 + i % 4 * 6));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        for (int i = 0; i < 24; ++i)
            maler.drawText(QPointF(80 + (i % 4) * 110, 160 + (i / 4) * 90),
                           QStringLiteral("Raum %1 · %2,%3 m²").arg(i + 1).arg(10 + i).arg(s % 10));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
        maler.drawText(QPointF(60, 90), QStringLiteral("Grundriss Seite %1").arg(s + 1));
    }
    maler.end();
    return bytes;
}

class DateiAdresse final : public BildDaten {
public:
    explicit DateiAdresse(QUrl adresse) : m_adresse(std::move(adresse)) {}
    std::optional<BildAdressen> adressen(const QString&) const override { return BildAdressen{m_adresse, m_adresse}; }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString e, Abbruch) override { co_return adressen(e); }

private:
    QUrl m_adresse;
};

struct Umgebung {
    QTemporaryDir ordner;
    QByteArray pdf = pdfErzeugen();
    std::unique_ptr<DateiAdresse> adressen;
    DemoBestand bestand{Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}};
    DemoDienste dienste{bestand};
    QPdfDocument dokument;
    QBuffer puffer{&pdf};
    int gemalt = 0;
    // The sheet's height: three rows of cells fill the grid, so exactly 12 are on screen.
    int hoehe = 1100;
    int sichtbar = 0;
    int zeile = 0;

    Umgebung() {
        const QString datei = ordner.filePath(QStringLiteral("plan.pdf"));
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
        f.close();
        adressen = std::make_unique<DateiAdresse>(QUrl::fromLocalFile(datei));
        puffer.open(QIODevice::ReadOnly);
        dokument.load(&puffer);
    }

    // Opens the sheet and waits until the first 12 cells are painted with their thumbnails. Closing
    // it is not part of the opening: with `state`, the clock stands still from then on until the
    // PDF thread has also removed the document, so that the next opening starts on an idle thread.
    bool blattOeffnen(benchmark::State* state = nullptr) {
        const Dienste& d = dienste.dienste();
        const Unterlage unterlage = Unterlage::neu(QStringLiteral("Plan.pdf"), QStringLiteral("application/pdf"),
                                                   pdf.size(), QStringLiteral("property-documents/plan.pdf"));
        ModellBesitz besitz;
        auto* modell = &besitz.nehmen(new UnterlagenPDFSeitenModell({*adressen, d.fotos, d.objekte, {}},
                                                                    Objekt::leer(QUuid::createUuid()), unterlage, {}));
        UnterlagenPDFSeiten* blatt = new MitModellen<UnterlagenPDFSeiten>(std::move(besitz), *modell, Uhr::system());
        blatt->resize(720, hoehe);
        blatt->show();
        // Waits without spinning: the loop ends when the twelfth thumbnail has come. The grid may
        // already stand when the sheet is built (the loading can end before the constructor awaits
        // it, on a busy machine), so the thumbnails are watched from here on as well.
        QEventLoop schleife;
        QTimer::singleShot(10000, &schleife, &QEventLoop::quit);
        bool verbunden = false;
        const auto verbinden = [&] {
            if (!blatt->bilder() || verbunden) return;
            verbunden = true;
            QObject::connect(blatt->bilder(), &SeitenBilder::fertig, &schleife, [&] {
                if (blatt->bilder()->gezeichnet().size() >= bildschirm) schleife.quit();
            });
        };
        QObject::connect(modell, &UnterlagenPDFSeitenModell::geaendert, &schleife, verbinden);
        verbinden();
        schleife.exec();
        const bool fertig = blatt->bilder() && blatt->bilder()->gezeichnet().size() >= bildschirm;
        if (fertig) {
            // The last thumbnail's cell is painted now; the others were painted as they came.
            QListView* raster = blatt->raster();
            const int letzte = blatt->bilder()->gezeichnet().last();
            raster->viewport()->repaint(raster->visualRect(raster->model()->index(letzte, 0)));
            gemalt = int(blatt->bilder()->gezeichnet().size());
            sichtbar = raster->viewport()->height();
            zeile = raster->gridSize().height();
        }
        if (state) state->PauseTiming();
        delete blatt;
        // A job given after the removal ends after it (the PDF thread runs its jobs in order). Waited
        // for through the event loop: a blocking wait could run the job on this thread instead.
        QFutureWatcher<int> leer;
        QEventLoop warten;
        QObject::connect(&leer, &QFutureWatcherBase::finished, &warten, &QEventLoop::quit);
        leer.setFuture(PDFSeitenWerk::ausDatei(ordner.filePath(QStringLiteral("fehlt.pdf")))->oeffnen());
        if (!leer.isFinished()) warten.exec();
        if (state) state->ResumeTiming();
        return fertig;
    }

    void rendern() {
        for (int i = 0; i < bildschirm; ++i) {
            const QImage bild = dokument.render(i, PDFSeitenWerk::miniaturGroesse);
            benchmark::DoNotOptimize(bild.constBits());
        }
    }
};

Umgebung* dieUmgebung = nullptr;

void seitenblatt(benchmark::State& state) {
    for (auto _ : state)
        if (!dieUmgebung->blattOeffnen(&state)) state.SkipWithError("Die ersten Zellen kamen nicht.");
}

void rendern(benchmark::State& state) {
    for (auto _ : state) dieUmgebung->rendern();
}

}  // namespace

// Many short repetitions, interleaved at random: the speed of a shared machine drifts over tenths
// of a second (the same 12 renders take from 28 to 46 ms within one run), and short repetitions
// let both medians see the same mix of it.
BENCHMARK(seitenblatt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)->ReportAggregatesOnly(false);
BENCHMARK(rendern)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)->ReportAggregatesOnly(false);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts, style and palette as the application has them.
    RivurSchrift::registrieren();
    Darstellung::aktuell().anwenden(app);
    dieUmgebung = new Umgebung;
    // One opening measures the grid; the sheet is then made as high as three rows need.
    const bool probe = dieUmgebung->blattOeffnen();
    if (probe) dieUmgebung->hoehe -= dieUmgebung->sichtbar - 3 * dieUmgebung->zeile;
    if (dieUmgebung->dokument.pageCount() != seitenzahl || !probe || !dieUmgebung->blattOeffnen() ||
        dieUmgebung->gemalt != bildschirm || dieUmgebung->sichtbar != 3 * dieUmgebung->zeile) {
        std::fprintf(stderr, "Aufbau passt nicht: %d Seiten, %d Zellen gemalt\n", dieUmgebung->dokument.pageCount(),
                     dieUmgebung->gemalt);
        delete dieUmgebung;
        return 1;
    }
    std::printf("Daten: PDF mit %d Seiten (%lld Bytes), Blatt 720 × %d, %d Zellen auf dem Schirm\n", seitenzahl,
                static_cast<long long>(dieUmgebung->pdf.size()), dieUmgebung->hoehe, bildschirm);
    const auto zeiten = benchmarksAusfuehren(argc, argv);
    verhaeltnisAusgeben(zeiten, "seitenblatt", "rendern", 1.3, "Seitenblatt / Rendern");
    delete dieUmgebung;
    return 0;
}
