#pragma once

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QAbstractScrollArea;
class QImage;
class QObject;
class QPrinter;
class QWidget;

// PDF documents, the PDF page view, printing, audio playback and audio capture live in a module
// of the application of their own (librivur_medien.so, the only code that links Qt Pdf, Qt Print
// Support and Qt Multimedia), opened on first use: a start that shows no PDF, prints nothing and
// plays no sound never loads those libraries. Everything here is the module's side of the contract; the kit and the
// application hold only these interfaces.

// One opened PDF document. Not for several threads at once (one thread may hold it at a time).
class PdfDokument {
public:
    virtual ~PdfDokument() = default;
    // Opened without an error; a document that needs a password is not open.
    virtual bool offen() const = 0;
    virtual int seiten() const = 0;
    // A page's size in points as shown (its rotation applied); empty outside the document.
    virtual QSizeF seitenGroesse(int seite) const = 0;
    // The page drawn over `groesse`, transparent where it is blank; a null image on failure.
    virtual QImage zeichnen(int seite, QSize groesse) = 0;
};

// The player an audio row plays through: a source, play and pause, the position and the length
// in seconds (not a finite number while unknown), and back to the start. No seeking otherwise.
class TonSpieler {
public:
    virtual ~TonSpieler() = default;
    virtual void setzeQuelle(const QUrl& adresse) = 0;
    virtual void spielen() = 0;
    virtual void pausieren() = 0;
    virtual double position() const = 0;
    virtual double dauer() const = 0;
    virtual void zumAnfang() = 0;
    // Called when the length becomes known.
    std::function<void(double)> dauerBekannt;
};

// The platform's capture of one recording into a file (AAC-LC in M4A, 22,050 Hz, one channel).
// The module captures with QAudioSource and encodes with libavcodec; tests use a fake.
class Tonaufnahme {
public:
    virtual ~Tonaufnahme() = default;
    // Starts capturing into `datei` for at most `hoechstens` seconds; false when no input device,
    // the device does not open or the encoder cannot be set up.
    virtual bool starten(const QString& datei, double hoechstens) = 0;
    // False once capture stopped by itself (the limit reached, or the device failed).
    virtual bool nimmtAuf() const = 0;
    // Seconds of captured samples.
    virtual double zeit() const = 0;
    // The RMS level of the samples since the last call, in dB full scale (-160 for silence).
    virtual double pegelDb() = 0;
    // Ends capture and finishes the file (flush and trailer, off the main thread).
    virtual QCoro::Task<void> abschliessen() = 0;
    // Ends capture without finishing the file.
    virtual void abbrechen() = 0;
    // Whether the machine has an audio input to record from.
    virtual bool eingangDa() const { return true; }
    // Why `starten` cannot succeed at all (the module is missing); empty when it can.
    virtual QString grundsatzFehler() const { return {}; }
};

// What the module offers. Its functions may be called from any thread, each object it makes
// belongs to the thread that uses it.
class Medien {
public:
    virtual ~Medien() = default;

    // A document from bytes (kept by the document) or from a file; never null, maybe not open.
    virtual std::unique_ptr<PdfDokument> pdf(const QByteArray& bytes) = 0;
    virtual std::unique_ptr<PdfDokument> pdfDatei(const QString& pfad) = 0;
    // A scrolling view of a document's pages, one below the other, fitted to its width, with
    // `abstand` points between pages and `raender` around them; it paints around the pages with
    // its palette's dark role. Shows `dokument` (made by this module; null shows none).
    virtual QAbstractScrollArea* pdfAnsicht(QWidget* eltern, int abstand, QMargins raender) = 0;
    virtual void pdfZeigen(QAbstractScrollArea* ansicht, PdfDokument* dokument) = 0;

    // The print dialog, window-modal on `eltern`, over the application's one printer (the choices
    // made are kept for the next print); `drucken` paints on it once the dialog has closed
    // accepted, from the event loop and never inside the dialog's own signals (it deletes itself
    // as it closes), unless `kontext` went meanwhile. The dialog's page range runs from 1 to `seiten`
    // (unbounded when 0) and starts at all pages.
    virtual void druckDialog(QWidget* eltern, QObject* kontext, const QString& titel, int seiten,
                             std::function<void(QPrinter&)> drucken) = 0;
    // A high-resolution printer writing into the PDF file `pdfDatei`, handed to `drucken` at once.
    virtual void druckInDatei(const QString& pdfDatei, std::function<void(QPrinter&)> drucken) = 0;
    // Prints a PDF: each page rendered on white at the printer's resolution, capped at 300 dpi,
    // one page at a time, scaled to fit the paper and turned a quarter when its orientation
    // differs from the paper's (the paper's is the printer's orientation); the job's name is
    // `jobName`. The printer's page range, page order, colour mode and copies (those it does not
    // make itself, collated or not) are honoured. Runs no event loop. False when the bytes are no
    // PDF, the range holds none of its pages or the printer cannot be painted on.
    virtual bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker) = 0;

    virtual std::unique_ptr<TonSpieler> tonSpieler() = 0;
    // Whether the system has an audio output device at all.
    virtual bool tonAusgabeDa() = 0;
    virtual std::unique_ptr<Tonaufnahme> tonaufnahme() = 0;

    // The module, opened on the first call from the standard places; null when it cannot be
    // opened (`fehler` says why, in words for the user). Thread-safe.
    static Medien* modul();
    static QString fehler();

    struct Geladen {
        Medien* medien = nullptr;
        QString fehler;  // empty when loaded
    };
    // Opens the first of `dateien` that exists (tests name their own places).
    static Geladen laden(const QStringList& dateien);
    // Where the module is looked for: beside the program, in ../lib/rivur/ (an installed
    // layout), then where this build put it when the program itself lies in the build's folder.
    // Only the file this build made is opened (kern/Modul.h).
    static QStringList orte();

    static inline const QString dateiName = QStringLiteral("librivur_medien.so");
    static inline const QString fehltText = QStringLiteral(
        "PDFs, Drucken und Ton sind nicht verfügbar: Der Programmteil „librivur_medien.so“ fehlt oder ist beschädigt. "
        "Installiere Rivur Zovadadove bitte neu.");
};

// The module's one entry point (an `extern "C"` function of this name returning `Medien*`).
#define RIVUR_MEDIEN_EINSTIEG "rivurMedien1"
