#pragma once

#include "fotostudio/FotoVorbereitung.h"
#include "kern/Medien.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One PDF document kept on the one thread that draws PDF pages (a document of the media module
// must not be used from several threads at once). Every job runs there in the order given; the document is
// made there from the bytes and also removed there. A job runs to its end even when the caller
// has gone; its result then falls on nobody.
class PDFSeitenWerk {
public:
    // How a page becomes PNG bytes on white (PDFRaster::seitenbild; tests put in their own).
    using Rasterer = std::function<std::optional<QByteArray>(PdfDokument*, int)>;
    // The size of a page's thumbnail, drawn over the whole page.
    static inline const QSize miniaturGroesse{360, 500};
    // A page's thumbnail and, once the cells' size is known (`setzeZellgroesse`), the same drawn
    // down to it on the PDF thread (premultiplied, transparent where the page is blank; null
    // otherwise): the cell then only lays it on white.
    struct Miniatur {
        QImage bild;
        QImage zelle;
    };
    // The page count `oeffnen` gives for a file that cannot be read.
    static constexpr int nichtLesbar = -1;
    // The page count `oeffnen` gives without the media module (`Medien::fehler` says so).
    static constexpr int ohneModul = -2;

    explicit PDFSeitenWerk(QByteArray bytes);
    // The bytes are read from the local file on the PDF thread, just before loading.
    static std::shared_ptr<PDFSeitenWerk> ausDatei(const QString& pfad);
    ~PDFSeitenWerk();
    PDFSeitenWerk(const PDFSeitenWerk&) = delete;
    PDFSeitenWerk& operator=(const PDFSeitenWerk&) = delete;

    // Loads the document; its page count, 0 when the bytes hold no PDF that opens or one
    // without pages, `nichtLesbar` when its file cannot be read, `ohneModul` without the module.
    QFuture<int> oeffnen();
    // The thumbnail of a page as the module draws it, transparent where the page is blank (the cell
    // puts it on white); a null image when the page cannot be drawn.
    QFuture<Miniatur> miniatur(int seite);
    // The size in device pixels at which the cells show a page: thumbnails drawn from now on (also
    // those asked for already) come drawn down to it as well. An empty size stops that.
    void setzeZellgroesse(QSize pixel);
    // `bild` drawn over `pixel` as a cell shows it (smoothly, in bands, on any thread).
    static QImage verkleinern(const QImage& bild, QSize pixel);
    // Starts drawing a page's thumbnail before anyone asks for it (queued behind the jobs
    // given so far, such as the loading): the page's next `miniatur` takes this job.
    void vorab(int seite);
    // The page drawn and prepared for the listing storage (the floor-plan bound with
    // `grundriss`); none when it cannot be drawn or prepared.
    QFuture<std::optional<VorbereitetesFoto>> umwandeln(int seite, bool grundriss, Rasterer rasterer);

    // The thumbnail of a page of an open document, on the calling thread.
    static QImage miniaturVon(PdfDokument& dokument, int seite);

private:
    struct Dokument;
    std::shared_ptr<Dokument> m_dokument;
    QHash<int, QFuture<Miniatur>> m_vorab;
};
