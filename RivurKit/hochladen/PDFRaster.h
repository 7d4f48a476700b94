#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class PdfDokument;

// Pictures of the first pages of a PDF, for the upload queue: each page drawn on opaque white
// (PDF pages render transparent, and a transparent page turns black in a JPEG) and encoded as
// PNG. No state; safe on any thread for different documents.
namespace PDFRaster {

inline constexpr int hoechstSeiten = 12;
inline constexpr int laengsteKante = 4096;
inline constexpr double hoechstVergroesserung = 2.0;

struct Seiten {
    QList<QByteArray> bilder;  // PNG bytes in page order, at most `hoechstSeiten`
    bool mehr = false;         // the document has more than `hoechstSeiten` pages
    QString fehler;            // why no page could be read at all (the media module is missing)
};

// "%PDF-" somewhere within the first 1024 bytes.
bool istPDF(const QByteArray& bytes);
// Never fails: a document that cannot be opened or needs a password gives no pictures (and so
// does a missing media module, which `fehler` names); a page that cannot be drawn is left out,
// the others keep their order.
Seiten seiten(const QByteArray& bytes);
// The picture of one page of an opened document as PNG; none without a document, for a page
// outside it or one without area.
std::optional<QByteArray> seitenbild(PdfDokument* dokument, int seite);
// The picture size of a page of `punkte` (as shown, rotation applied): scaled so that the
// longer side is at most 4096 pixels and a small page is enlarged at most twice; each side at
// least 1. None for a page without area.
std::optional<QSize> bildGroesse(QSizeF punkte);

}  // namespace PDFRaster
