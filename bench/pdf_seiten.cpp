// Opening the PDF pages sheet offscreen on a generated 200-page PDF until the twelfth thumbnail of
// its first screenful has come and its cell is painted, against rendering those 12 pages one
// after another on an open document with QPdfDocument::render at the thumbnail size (360 x 500,
// the same flags), the call the sheet's PDF thread makes, in the same run. Goal: at most 1.3.
// A thumbnail fades in from nothing: its cell shows the empty cell until the fade's first step,
// which paints it with its picture. Two lines without a goal split the figure: the sheet's part
// on the PDF thread alone (a fresh document loaded and its first 12 thumbnails asked for, no
// sheet) against the renders, and the sheet against that part.
// Where the time beyond the renders goes: the loading and a fresh document's first page (the
// PDF thread's part alone; each page is drawn down to the cells' size by a second thread, which
// lives on from sheet to sheet, while the next one renders, about 0.08 ms, the last one by the
// PDF thread), and the main thread building and painting the sheet and its empty cells while
// the first page renders (about 1.6 ms). The PDF library gives memory back with about 150
// madvise calls a page, each of which interrupts every processor that runs another thread of
// the program at that moment; on this virtual machine that costs as much as the work
// interrupted (12 renders take 13.7 ms beside an idle program, 32 ms beside one computing
// thread), so the main thread's work costs the PDF thread about as long again. Traced over 41
// sheets: a call made while the main thread ran took 14 us against 2.3 us (about 1.1 ms a
// sheet), one beside the drawing thread 11 us (0.4 ms a sheet); a fresh document's 12 pages
// take 1.2 ms longer than an open one's, and loading it 0.5 ms (Qt Pdf alone).
//
// Measured (optimised build; 15 cores): three whole runs beside the test suite under load 4 to
// 15: 1.23, 1.23 and 1.21; alone 1.22 to 1.24 over six runs, the PDF thread's part alone 1.09
// to 1.11 and the sheet against it 1.10 to 1.13. Beside 16 to 20 busy loops 1.15 to 1.40 over
// 16 runs; beside 30, with no processor free, 1.14 to 1.63 over 24 runs, about 1.42 in the
// middle: there the goal does not hold.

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
            // The last thumbnail's cell is painted as it shows now, its fade at its start.
            QListView* raster = blatt->raster();
            const int letzte = blatt->bilder()->gezeichnet().last();
            raster->viewport()->repaint(raster->visualRect(raster->model()->index(letzte, 0)));
            gemalt = int(blatt->bilder()->gezeichnet().size());
            sichtbar = raster->viewport()->height();
            zeile = raster->gridSize().height();
        }
        if (state) state->PauseTiming();
        delete blatt;
        leerlaufen();
        if (state) state->ResumeTiming();
        return fertig;
    }

    // Until the PDF thread has also removed the documents let go of. A job given after the
    // removal ends after it (the PDF thread runs its jobs in order). Waited for through the event
    // loop: a blocking wait could run the job on this thread instead.
    void leerlaufen() {
        QFutureWatcher<int> leer;
        QEventLoop warten;
        QObject::connect(&leer, &QFutureWatcherBase::finished, &warten, &QEventLoop::quit);
        leer.setFuture(PDFSeitenWerk::ausDatei(ordner.filePath(QStringLiteral("fehlt.pdf")))->oeffnen());
        if (!leer.isFinished()) warten.exec();
    }

    // The sheet's part on the PDF thread alone: a fresh document loaded and the first 12
    // thumbnails asked of it, without a sheet, until the twelfth has come.
    void ohneBlatt(benchmark::State& state) {
        auto werk = std::make_shared<PDFSeitenWerk>(pdf);
        (void)werk->oeffnen();
        QFuture<PDFSeitenWerk::Miniatur> letzte;
        for (int i = 0; i < bildschirm; ++i) letzte = werk->miniatur(i);
        QFutureWatcher<PDFSeitenWerk::Miniatur> waechter;
        QEventLoop schleife;
        QObject::connect(&waechter, &QFutureWatcherBase::finished, &schleife, &QEventLoop::quit);
        waechter.setFuture(letzte);
        if (!letzte.isFinished()) schleife.exec();
        state.PauseTiming();
        werk.reset();
        leerlaufen();
        state.ResumeTiming();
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

void ohneBlatt(benchmark::State& state) {
    for (auto _ : state) dieUmgebung->ohneBlatt(state);
}

// A ratio that splits the figure, with no goal of its own.
void anteilAusgeben(const std::map<std::string, double>& zeiten, const char* zaehler, const char* nenner,
                    const char* titel) {
    const auto a = zeiten.find(zaehler), b = zeiten.find(nenner);
    if (a != zeiten.end() && b != zeiten.end() && b->second > 0)
        std::printf("%s: %.0f ns / %.0f ns = %.2f\n", titel, a->second, b->second, a->second / b->second);
}

}  // namespace

// Many short repetitions, interleaved at random: the speed of a shared machine drifts over tenths
// of a second (the same 12 renders take from 28 to 46 ms within one run), and short repetitions
// let both medians see the same mix of it.
BENCHMARK(seitenblatt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)->ReportAggregatesOnly(false);
BENCHMARK(rendern)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)->ReportAggregatesOnly(false);
BENCHMARK(ohneBlatt)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41)->ReportAggregatesOnly(false);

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
    anteilAusgeben(zeiten, "ohneBlatt", "rendern", "Ohne Blatt / Rendern");
    anteilAusgeben(zeiten, "seitenblatt", "ohneBlatt", "Seitenblatt / ohne Blatt");
    verhaeltnisAusgeben(zeiten, "seitenblatt", "rendern", 1.3, "Seitenblatt / Rendern");
    delete dieUmgebung;
    return 0;
}
