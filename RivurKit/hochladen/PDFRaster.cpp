/*
 * Turns the bytes of a PDF into PNG pictures of its first pages. seiten opens the document through
 * the media module and hands its pages one by one to seitenbild, which takes the pixel size from
 * bildGroesse, lays the drawn page over white and encodes it. Failures end as empty results, not
 * as exceptions raised here.
 */
#include "hochladen/PDFRaster.h"

#include "kern/Medien.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PDFRaster {

bool istPDF(const QByteArray& bytes) { return bytes.left(1024).contains("%PDF-"); }

std::optional<QSize> bildGroesse(QSizeF punkte) {
    if (!(punkte.width() > 0) || !(punkte.height() > 0)) return std::nullopt;
    // The smaller factor wins: a page of 595 x 842 points could grow 4.86 times but is held at 2,
    // giving 1190 x 1684; one of 8192 x 1000 is halved to 4096 x 500.
    const double s = std::min(laengsteKante / std::max(punkte.width(), punkte.height()), hoechstVergroesserung);
    // Rounding down keeps the longer side within the limit; the lower bound of 1 saves the short
    // side of a very thin page from becoming 0.
    const auto seite = [s](double punkte) { return std::max(1, static_cast<int>(std::floor(punkte * s))); };
    return QSize(seite(punkte.width()), seite(punkte.height()));
}

std::optional<QByteArray> seitenbild(PdfDokument* dokument, int seite) {
    if (!dokument || seite < 0 || seite >= dokument->seiten()) return std::nullopt;
    // The page size Qt reports already stands as the page is shown (its rotation applied),
    // and so does the page it draws.
    const std::optional<QSize> groesse = bildGroesse(dokument->seitenGroesse(seite));
    if (!groesse) return std::nullopt;
    const QImage seitenBild = dokument->zeichnen(seite, *groesse);
    if (seitenBild.isNull()) return std::nullopt;
    // This format has no alpha channel, so the PNG is opaque whatever the drawn page holds.
    QImage bild(*groesse, QImage::Format_RGB32);
    if (bild.isNull()) return std::nullopt;
    bild.setColorSpace(QColorSpace::SRgb);
    bild.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is encoded.
        QPainter maler(&bild);
        maler.drawImage(QPoint(0, 0), seitenBild);
    }
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    if (!schreiber.write(bild)) return std::nullopt;
    return png;
}

Seiten seiten(const QByteArray& bytes) {
    Medien* medien = Medien::modul();
    if (!medien) return {{}, false, Medien::fehler()};
    const std::unique_ptr<PdfDokument> dokument = medien->pdf(bytes);
    // A document that needs a password ends here too.
    if (!dokument->offen()) return {};
    Seiten ergebnis;
    const int anzahl = dokument->seiten();
    for (int i = 0; i < std::min(anzahl, hoechstSeiten); ++i)
        if (std::optional<QByteArray> png = seitenbild(dokument.get(), i)) ergebnis.bilder.append(std::move(*png));
    // Goes by the page count, not by the pictures made: 15 pages set it even if some of the first
    // 12 could not be drawn.
    ergebnis.mehr = anzahl > hoechstSeiten;
    return ergebnis;
}

}  // namespace PDFRaster
