// The media module: the one place that links Qt Pdf, Qt Pdf Widgets, Qt Print Support and Qt Multimedia. The
// application opens it on first use through `Medien::modul()` (kern/Medien.h).

#include "LinuxTonaufnahme.h"
#include "kern/Baender.h"
#include "kern/Medien.h"

#include <QAbstractScrollArea>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPdfDocument>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPdfView>
#include <QRegion>
#include <QScrollBar>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include <limits>

namespace {

// A document with its bytes: QPdfDocument reads from the buffer for as long as it is open.
class QtPdfDokument final : public PdfDokument {
public:
    explicit QtPdfDokument(const QByteArray& bytes) : m_bytes(bytes), m_puffer(&m_bytes) {
        if (m_puffer.open(QIODevice::ReadOnly)) m_dokument.load(&m_puffer);
    }
    explicit QtPdfDokument(const QString& pfad) { m_dokument.load(pfad); }
    ~QtPdfDokument() override { m_dokument.close(); }

    bool offen() const override {
        return m_dokument.status() == QPdfDocument::Status::Ready && m_dokument.error() == QPdfDocument::Error::None;
    }
    int seiten() const override { return offen() ? m_dokument.pageCount() : 0; }
    QSizeF seitenGroesse(int seite) const override {
        return seite >= 0 && seite < seiten() ? m_dokument.pagePointSize(seite) : QSizeF();
    }
    QImage zeichnen(int seite, QSize groesse) override {
        if (seite < 0 || seite >= seiten()) return {};
        return m_dokument.render(seite, groesse);
    }
    QPdfDocument* qt() { return &m_dokument; }

private:
    QByteArray m_bytes;
    QBuffer m_puffer;
    QPdfDocument m_dokument;
};

// The pages to paint, in the order the printer takes them (0-based): the range the dialog asked
// for (every page without one), last page first where asked, and as many copies as the printer
// does not make itself, collated or each page's copies together. Empty when the range lies past
// the document.
QList<int> druckFolge(const QPrinter& drucker, int anzahl) {
    int von = 1;
    int bis = anzahl;
    if (drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0) {
        von = drucker.fromPage();
        bis = std::min(anzahl, drucker.toPage() > 0 ? drucker.toPage() : anzahl);
    }
    QList<int> seiten;
    for (int s = von; s <= bis; ++s) seiten.append(s - 1);
    if (drucker.pageOrder() == QPrinter::LastPageFirst) std::reverse(seiten.begin(), seiten.end());
    const int kopien = drucker.supportsMultipleCopies() ? 1 : std::max(1, drucker.copyCount());
    QList<int> folge;
    if (drucker.collateCopies())
        for (int k = 0; k < kopien; ++k) folge.append(seiten);
    else
        for (const int s : seiten)
            for (int k = 0; k < kopien; ++k) folge.append(s);
    return folge;
}

bool seitenDrucken(PdfDokument& dok, const QString& jobName, QPrinter& drucker) {
    PdfDokument* dokument = &dok;
    if (dokument->seiten() < 1) return false;
    const QList<int> folge = druckFolge(drucker, dokument->seiten());
    if (folge.isEmpty()) return false;
    drucker.setDocName(jobName);
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    const double aufloesung = drucker.resolution();
    const double bildDpi = std::min(aufloesung, 300.0);
    const bool grau = drucker.colorMode() == QPrinter::GrayScale;
    for (qsizetype i = 0; i < folge.size(); ++i) {
        const int seite = folge.at(i);
        if (i > 0 && !drucker.newPage()) break;
        const QRectF papier(QPointF(0, 0), drucker.pageRect(QPrinter::DevicePixel).size());
        const QSizeF punkte = dokument->seitenGroesse(seite);
        if (punkte.isEmpty() || papier.isEmpty()) continue;
        const bool drehen = (punkte.width() > punkte.height()) != (papier.width() > papier.height());
        const QSizeF liegend = drehen ? punkte.transposed() : punkte;
        // Device pixels per point so that the page fits the paper.
        const double faktor = std::min(papier.width() / liegend.width(), papier.height() / liegend.height());
        const QSizeF ziel = liegend * faktor;
        // The page rendered no finer than 300 dpi of the size it is printed at.
        const double bildFaktor = faktor * bildDpi / aufloesung;
        const QSize bildGroesse(std::max(1, int(std::lround(punkte.width() * bildFaktor))),
                                std::max(1, int(std::lround(punkte.height() * bildFaktor))));
        const QImage roh = dokument->zeichnen(seite, bildGroesse);
        QImage bild(bildGroesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter weiss(&bild);
            weiss.drawImage(0, 0, roh);
        }
        // In grey where the dialog asked for it: the PDF file and a printer without a colour
        // setting of their own get grey too.
        if (grau) bild = bild.convertToFormat(QImage::Format_Grayscale8);
        if (drehen) bild = bild.transformed(QTransform().rotate(90));
        const QRectF platz(papier.x() + (papier.width() - ziel.width()) / 2,
                           papier.y() + (papier.height() - ziel.height()) / 2, ziel.width(), ziel.height());
        maler.drawImage(platz, bild);
    }
    return maler.end();
}

// Qt's GStreamer backend crashes on a machine without GStreamer's base plugins; the FFmpeg
// backend ships with Qt Multimedia itself. A backend the user chose stays.
void backendWaehlen() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// QMediaPlayer with an audio output of its own.
class QtTonSpieler final : public TonSpieler {
public:
    QtTonSpieler() {
        backendWaehlen();
        m_spieler = std::make_unique<QMediaPlayer>();
        m_ausgabe = std::make_unique<QAudioOutput>();
        m_spieler->setAudioOutput(m_ausgabe.get());
        QObject::connect(m_spieler.get(), &QMediaPlayer::durationChanged, m_spieler.get(), [this](qint64 ms) {
            if (ms > 0 && dauerBekannt) dauerBekannt(double(ms) / 1000.0);
        });
    }
    ~QtTonSpieler() override {
        m_spieler->stop();
        m_spieler->setAudioOutput(nullptr);
    }
    void setzeQuelle(const QUrl& adresse) override { m_spieler->setSource(adresse); }
    void spielen() override { m_spieler->play(); }
    void pausieren() override { m_spieler->pause(); }
    double position() const override { return double(m_spieler->position()) / 1000.0; }
    double dauer() const override {
        const qint64 ms = m_spieler->duration();
        return ms > 0 ? double(ms) / 1000.0 : std::numeric_limits<double>::quiet_NaN();
    }
    void zumAnfang() override { m_spieler->setPosition(0); }

private:
    std::unique_ptr<QMediaPlayer> m_spieler;
    std::unique_ptr<QAudioOutput> m_ausgabe;
};

// The PDF view with a soft shadow under each page, drawn around the page on the background
// after the view drew its pages. The pages stand where the view lays them out: scaled to the
// width inside the margins, one below the other, centred.
class SchattenPdfAnsicht final : public QPdfView {
public:
    explicit SchattenPdfAnsicht(QWidget* eltern) : QPdfView(eltern) {
        connect(this, &QPdfView::documentChanged, this, [this] { m_punkte.clear(); });
    }

    // Each page's rectangle in the viewport, as the view lays it out at its current scroll.
    QList<QRect> seiten() const {
        QList<QRect> rechtecke;
        QPdfDocument* dokument = document();
        if (!dokument || dokument->status() != QPdfDocument::Status::Ready) return rechtecke;
        // The pages' sizes in points, asked of the document once: each answer goes through the
        // PDF library, and a paint asked for all of them again (0.7 ms for 60 pages).
        if (m_punkte.size() != dokument->pageCount()) {
            m_punkte.clear();
            for (int i = 0; i < dokument->pageCount(); ++i) m_punkte.append(dokument->pagePointSize(i));
        }
        const QMargins r = documentMargins();
        const qreal aufloesung = logicalDpiY() / 72.0;
        const int breite = viewport()->width() - r.left() - r.right();
        QList<QSize> groessen;
        int breiteste = 0;
        for (const QSizeF& punkte : m_punkte) {
            QSize g = QSizeF(punkte * aufloesung).toSize();
            if (g.width() > 0) g = QSizeF(QSizeF(g) * (qreal(breite) / g.width())).toSize();
            breiteste = std::max(breiteste, g.width());
            groessen.append(g);
        }
        const int gesamt = breiteste + r.left() + r.right();
        int y = r.top();
        const QPoint rollen(horizontalScrollBar()->value(), verticalScrollBar()->value());
        for (const QSize& g : groessen) {
            const int x = (std::max(gesamt, viewport()->width()) - g.width()) / 2;
            rechtecke.append(QRect(QPoint(x, y) - rollen, g));
            y += g.height() + pageSpacing();
        }
        return rechtecke;
    }

protected:
    // The view paints its background and each page's picture in one call each, which Qt's raster
    // engine hands to its GUI thread pool (see kern/Baender.h); waking those threads took longer
    // than the painting, and on a busy machine the painting waited for them. So the view paints in
    // bands of rows: the paint engine's system clip is narrowed to one band at a time, which clips
    // every call inside the view's painting as well. Each pixel gets the same calls in the same
    // order as unbanded.
    void paintEvent(QPaintEvent* e) override {
        QPaintEngine* geraet = nullptr;
        QTransform zuGeraet;
        {
            QPainter probe(viewport());
            geraet = probe.paintEngine();
            zuGeraet = probe.deviceTransform();
        }
        const QRegion ganz = geraet ? geraet->systemClip() : QRegion();
        if (ganz.isEmpty() || !zuGeraet.isInvertible()) {
            malen(e);
            return;
        }
        const QTransform zurueck = zuGeraet.inverted();
        const QRect flaeche = zuGeraet.mapRect(QRectF(e->rect())).toAlignedRect() & ganz.boundingRect();
        const QList<QRect> rechtecke = seiten();
        Baender::jeBand(flaeche, [&](const QRect& band) {
            const QRegion teil = ganz & band;
            if (teil.isEmpty()) return;
            geraet->setSystemClip(teil);
            QPaintEvent bandEreignis(zurueck.mapRect(QRectF(band)).toAlignedRect() & e->rect());
            malen(&bandEreignis, rechtecke);
        });
        geraet->setSystemClip(ganz);
    }

private:
    void malen(QPaintEvent* e) { malen(e, seiten()); }
    void malen(QPaintEvent* e, const QList<QRect>& rechtecke) {
        QPdfView::paintEvent(e);
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRegion flaeche(viewport()->rect());
        for (const QRect& seite : rechtecke) {
            if (!seite.adjusted(-8, -8, 8, 8).intersects(e->rect())) continue;
            p.setClipRegion(flaeche.subtracted(QRegion(seite)));
            // Layers growing outwards, each fainter: a shadow a few pixels deep, a little lower
            // than the page.
            for (int stufe = 1; stufe <= 6; ++stufe) {
                p.setBrush(QColor(0, 0, 0, 10 - stufe));
                p.drawRoundedRect(QRectF(seite).adjusted(-stufe, -stufe + 2, stufe, stufe + 2), stufe, stufe);
            }
        }
    }

    mutable QList<QSizeF> m_punkte;
};

class QtMedien final : public Medien {
public:
    std::unique_ptr<PdfDokument> pdf(const QByteArray& bytes) override {
        return std::make_unique<QtPdfDokument>(bytes);
    }
    std::unique_ptr<PdfDokument> pdfDatei(const QString& pfad) override {
        return std::make_unique<QtPdfDokument>(pfad);
    }
    QAbstractScrollArea* pdfAnsicht(QWidget* eltern, int abstand, QMargins raender) override {
        auto* ansicht = new SchattenPdfAnsicht(eltern);
        ansicht->setPageMode(QPdfView::PageMode::MultiPage);
        ansicht->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        ansicht->setPageSpacing(abstand);
        ansicht->setDocumentMargins(raender);
        return ansicht;
    }
    void pdfZeigen(QAbstractScrollArea* ansicht, PdfDokument* dokument) override {
        auto* pdfAnsicht = qobject_cast<QPdfView*>(ansicht);
        if (!pdfAnsicht) return;
        auto* qt = dynamic_cast<QtPdfDokument*>(dokument);
        pdfAnsicht->setDocument(qt ? qt->qt() : nullptr);
    }
    void druckDialog(QWidget* eltern, QObject* kontext, const QString& titel, int seiten,
                     std::function<void(QPrinter&)> drucken) override {
        // The application's one printer; it goes when the application does.
        static QPrinter* geteilt = [] {
            auto* p = new QPrinter(QPrinter::HighResolution);
            qAddPostRoutine([] {
                delete geteilt;
                geteilt = nullptr;
            });
            return p;
        }();
        QPrinter* drucker = geteilt;
        // A page range belongs to the document it was chosen for: each print starts at all pages.
        drucker->setPrintRange(QPrinter::AllPages);
        drucker->setFromTo(0, 0);
        auto* d = new QPrintDialog(drucker, eltern);
        // The range, copies, their order and the colour are honoured by the painting; a selection
        // or a current page the document has not.
        d->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        if (seiten > 0) d->setMinMax(1, seiten);
        d->setObjectName(QStringLiteral("drucken"));
        d->setWindowTitle(titel);
        d->setAttribute(Qt::WA_DeleteOnClose);
        // The pages are painted once the dialog has finished, from the event loop: inside one of
        // its signals the dialog's done() is still running, and the dialog deletes itself.
        QObject* ziel = kontext ? kontext : QCoreApplication::instance();
        QObject::connect(d, &QDialog::finished, ziel, [ziel, drucker, drucken = std::move(drucken)](int ergebnis) {
            if (ergebnis != QDialog::Accepted || !drucken) return;
            QMetaObject::invokeMethod(
                ziel, [drucker, drucken] { drucken(*drucker); }, Qt::QueuedConnection);
        });
        d->open();
    }
    void druckInDatei(const QString& pdfDatei, std::function<void(QPrinter&)> drucken) override {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdfDatei);
        if (drucken) drucken(drucker);
    }
    bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker) override {
        QtPdfDokument dokument(pdf);
        return seitenDrucken(dokument, jobName, drucker);
    }
    std::unique_ptr<TonSpieler> tonSpieler() override { return std::make_unique<QtTonSpieler>(); }
    bool tonAusgabeDa() override {
        backendWaehlen();
        return !QMediaDevices::defaultAudioOutput().isNull();
    }
    std::unique_ptr<Tonaufnahme> tonaufnahme() override { return std::make_unique<LinuxTonaufnahme>(); }
};

}  // namespace

extern "C" Q_DECL_EXPORT Medien* rivurMedien1() {
    static QtMedien medien;
    return &medien;
}
