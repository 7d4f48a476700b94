#include "bereiche/pdfseiten/PDFSeitenWerk.h"

#include "kern/Baender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent>

#include <atomic>
#include <utility>
#include <vector>

namespace {

thread_local bool imPdfFaden = false;
// Set when the application object goes: from then on no document is handed to the PDF thread.
std::atomic<bool> pdfFadenBeendet = false;

// The one thread of every PDF document: a pool of one thread that never expires. The PDF
// library's own state goes with the program's static objects, so when the application object
// goes, the jobs not started are dropped (their documents left to the system) and the one
// running is awaited.
QThreadPool& zeichenFaden();
std::atomic<bool> zeichenFadenDa = false;

QThreadPool& pdfFaden() {
    static QThreadPool* faden = [] {
        auto* f = new QThreadPool;
        f->setMaxThreadCount(1);
        f->setExpiryTimeout(-1);
        qAddPostRoutine([] {
            pdfFadenBeendet = true;
            pdfFaden().clear();
            pdfFaden().waitForDone();
            if (zeichenFadenDa) {
                zeichenFaden().clear();
                zeichenFaden().waitForDone();
            }
        });
        return f;
    }();
    return *faden;
}

// The thread that draws thumbnails down to the cells' size while the PDF thread draws the next
// page, and hands them over: the PDF thread goes from one page to the next at once.
QThreadPool& zeichenFaden() {
    static QThreadPool* faden = [] {
        auto* f = new QThreadPool;
        f->setMaxThreadCount(1);
        f->setExpiryTimeout(-1);
        zeichenFadenDa = true;
        return f;
    }();
    return *faden;
}

// The drawing thread's jobs given and not ended. The PDF thread waits for them here rather than
// with the pool's waitForDone, which ends the pool's thread as well: a new thread for every
// sheet, whose start and whose stack given back interrupt the PDF thread's processor.
struct Zeichnend {
    QMutex sperre;
    QWaitCondition leer;
    int anzahl = 0;
};
Zeichnend& zeichnend() {
    static Zeichnend* z = new Zeichnend;  // never destroyed, as the hand-over below
    return *z;
}

template <class F>
void zeichnenLassen(F f) {
    {
        QMutexLocker sperre(&zeichnend().sperre);
        ++zeichnend().anzahl;
    }
    zeichenFaden().start([f = std::move(f)]() mutable {
        f();
        Zeichnend& z = zeichnend();
        QMutexLocker sperre(&z.sperre);
        if (--z.anzahl == 0) z.leer.wakeAll();
    });
}

// Until the drawing thread has handed over every thumbnail given to it.
void zeichnerAbwarten() {
    if (!zeichenFadenDa) return;
    Zeichnend& z = zeichnend();
    QMutexLocker sperre(&z.sperre);
    while (z.anzahl > 0) z.leer.wait(&z.sperre);
}

// Thumbnails drawn and not yet handed over, by the PDF thread or the drawing thread. Handing each over on its own
// wakes the main thread once a page, and on a busy machine the woken thread often takes the PDF
// thread's processor, which then waits for a core again between pages. So a thumbnail is held
// while the next one waits, up to `hoechstensGehaltene` of them and until the first held has
// waited `hoechstensGehalten`, and the ones held go over together; any other job hands them over
// before it starts. The bound is a count: on a busy machine each page takes longer, and a bound in
// time alone would hand over nearly every page again. The held ones also go over when only one
// thumbnail is left waiting: the main thread paints their cells while the last one is drawn, and
// after it only the last cell is left to paint (with the whole last group, a busy machine kept the
// screenful waiting for the main thread to paint four cells after the thread had finished).
using Gehalten = std::vector<std::pair<std::shared_ptr<QPromise<PDFSeitenWerk::Miniatur>>, PDFSeitenWerk::Miniatur>>;
struct Ausgang {
    QMutex sperre;
    Gehalten gehalten;
    QElapsedTimer aeltestes;
};
Ausgang& ausgang() {
    static Ausgang* a = new Ausgang;  // never destroyed: the threads may hand over until the end
    return *a;
}
constexpr std::size_t hoechstensGehaltene = 4;
constexpr qint64 hoechstensGehalten = 50;  // ms
// Thumbnail jobs given and not started.
std::atomic<int> miniaturenWartend = 0;

void uebergeben(Gehalten& gehalten) {
    for (auto& [versprechen, bild] : gehalten) {
        versprechen->addResult(std::move(bild));
        versprechen->finish();
    }
}

void ausgangLeeren() {
    // Those the drawing thread still draws down go over too.
    zeichnerAbwarten();
    Gehalten gehalten;
    {
        QMutexLocker sperre(&ausgang().sperre);
        gehalten.swap(ausgang().gehalten);
    }
    uebergeben(gehalten);
}

// Holds a finished thumbnail, and hands the held ones over when the rule above says so.
void abgeben(std::shared_ptr<QPromise<PDFSeitenWerk::Miniatur>> versprechen, PDFSeitenWerk::Miniatur miniatur) {
    Gehalten gehalten;
    {
        Ausgang& a = ausgang();
        QMutexLocker sperre(&a.sperre);
        if (a.gehalten.empty()) a.aeltestes.start();
        a.gehalten.emplace_back(std::move(versprechen), std::move(miniatur));
        if (miniaturenWartend <= 1 || a.gehalten.size() >= hoechstensGehaltene ||
            a.aeltestes.elapsed() >= hoechstensGehalten)
            gehalten.swap(a.gehalten);
    }
    uebergeben(gehalten);
}

}  // namespace

struct PDFSeitenWerk::Dokument {
    QByteArray bytes;
    QString datei;  // read into `bytes` on opening, when set
    std::unique_ptr<PdfDokument> pdf;
    bool versucht = false;
    int seiten = 0;
    // The cells' size in device pixels, set on the main thread and read by the thumbnail jobs.
    QMutex zellMutex;
    QSize zellgroesse;

    // On the PDF thread only.
    PdfDokument* offen() {
        if (!versucht) {
            versucht = true;
            Medien* medien = Medien::modul();
            if (!medien) {
                seiten = ohneModul;
                return nullptr;
            }
            if (!datei.isEmpty() && !lesen()) {
                seiten = nichtLesbar;
                return nullptr;
            }
            pdf = medien->pdf(bytes);
            bytes.clear();
            // A document that needs a password ends here too.
            seiten = pdf->seiten();
        }
        return seiten > 0 ? pdf.get() : nullptr;
    }

    bool lesen() {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) return false;
        bytes = f.readAll();
        if (f.error() == QFileDevice::NoError) return true;
        bytes.clear();
        return false;
    }
};

PDFSeitenWerk::PDFSeitenWerk(QByteArray bytes) {
    // The document is removed on its thread, by whichever job or owner lets go of it last;
    // one let go of after the PDF thread stopped (the program ends) is left to the system.
    auto* dokument = new Dokument;
    dokument->bytes = std::move(bytes);
    m_dokument = std::shared_ptr<Dokument>(dokument, [](Dokument* d) {
        if (imPdfFaden)
            delete d;
        else if (!pdfFadenBeendet)
            pdfFaden().start([d] {
                ausgangLeeren();
                delete d;
            });
    });
}

std::shared_ptr<PDFSeitenWerk> PDFSeitenWerk::ausDatei(const QString& pfad) {
    auto werk = std::make_shared<PDFSeitenWerk>(QByteArray());
    werk->m_dokument->datei = pfad;
    return werk;
}

PDFSeitenWerk::~PDFSeitenWerk() = default;

namespace {

template <class F>
auto imFaden(F f) {
    return QtConcurrent::run(&pdfFaden(), [f = std::move(f)]() mutable {
        imPdfFaden = true;
        ausgangLeeren();
        return f();
    });
}

}  // namespace

QFuture<int> PDFSeitenWerk::oeffnen() {
    return imFaden([d = m_dokument]() {
        d->offen();
        return d->seiten;
    });
}

QImage PDFSeitenWerk::miniaturVon(PdfDokument& dokument, int seite) {
    return dokument.zeichnen(seite, miniaturGroesse);
}

void PDFSeitenWerk::setzeZellgroesse(QSize pixel) {
    QMutexLocker sperre(&m_dokument->zellMutex);
    m_dokument->zellgroesse = pixel;
}

QImage PDFSeitenWerk::verkleinern(const QImage& bild, QSize pixel) {
    QImage klein(pixel, QImage::Format_ARGB32_Premultiplied);
    klein.fill(Qt::transparent);
    QPainter maler(&klein);
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF flaeche(klein.rect());
    // In bands, as the cell draws it: no call wakes the raster engine's threads.
    Baender::inBaendern(
        maler, flaeche, [&] { maler.drawImage(flaeche, bild); }, 32);
    maler.end();
    return klein;
}

QFuture<PDFSeitenWerk::Miniatur> PDFSeitenWerk::miniatur(int seite) {
    if (const auto it = m_vorab.find(seite); it != m_vorab.end()) {
        QFuture<Miniatur> vorab = std::move(*it);
        m_vorab.erase(it);
        return vorab;
    }
    auto versprechen = std::make_shared<QPromise<Miniatur>>();
    QFuture<Miniatur> zukunft = versprechen->future();
    versprechen->start();
    ++miniaturenWartend;
    pdfFaden().start([d = m_dokument, seite, versprechen] {
        imPdfFaden = true;
        --miniaturenWartend;
        // A thumbnail no longer wanted (its cell left the screen) is not drawn.
        if (versprechen->isCanceled()) {
            versprechen->finish();
            if (miniaturenWartend <= 1) ausgangLeeren();
        } else {
            PdfDokument* pdf = d->offen();
            Miniatur miniatur;
            if (pdf && seite >= 0 && seite < d->seiten) miniatur.bild = miniaturVon(*pdf, seite);
            QSize zelle;
            {
                QMutexLocker sperre(&d->zellMutex);
                zelle = d->zellgroesse;
            }
            const bool verkleinert = !miniatur.bild.isNull() && !zelle.isEmpty();
            if (verkleinert && miniaturenWartend > 0 && !pdfFadenBeendet) {
                // Drawn down by the drawing thread while this one draws the next page: there the
                // page is read from this processor's cache, which costs more, but beside the next
                // page instead of before it.
                zeichnenLassen([versprechen, miniatur = std::move(miniatur), zelle]() mutable {
                    miniatur.zelle = verkleinern(miniatur.bild, zelle);
                    abgeben(std::move(versprechen), std::move(miniatur));
                });
                return;
            }
            // With no page after it the thumbnail is drawn down here, after the ones before it
            // have been handed on, and goes over with them.
            zeichnerAbwarten();
            if (verkleinert) miniatur.zelle = verkleinern(miniatur.bild, zelle);
            abgeben(versprechen, std::move(miniatur));
        }
    });
    return zukunft;
}

void PDFSeitenWerk::vorab(int seite) {
    if (!m_vorab.contains(seite)) m_vorab.insert(seite, miniatur(seite));
}

QFuture<std::optional<VorbereitetesFoto>> PDFSeitenWerk::umwandeln(int seite, bool grundriss, Rasterer rasterer) {
    return imFaden(
        [d = m_dokument, seite, grundriss, rasterer = std::move(rasterer)]() -> std::optional<VorbereitetesFoto> {
            PdfDokument* pdf = d->offen();
            if (!pdf) return std::nullopt;
            const std::optional<QByteArray> png = rasterer(pdf, seite);
            if (!png) return std::nullopt;
            try {
                return FotoVorbereitung::vorbereiten(*png, grundriss);
            } catch (const FotoVorbereitung::Fehler&) {
                return std::nullopt;
            }
        });
}
