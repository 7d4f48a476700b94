/*
 * Checks how PDFRaster recognises a PDF, sizes its pages and renders them, using small documents
 * built by PdfMuster. Rendered pages come back as PNG bytes, which bild decodes so that size and
 * single pixels can be compared. Page colours and widths differ within a document where the order
 * of the pages matters.
 */
#include "PdfMuster.h"

#include "hochladen/PDFRaster.h"
#include "support/Test.h"

#include <QImage>

namespace {

QImage bild(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

}  // namespace

TEST(PDFRaster, ErkenntPdfNurImErstenKilobyte) {
    // Puts the marker at offset `lage`. The five bytes of "%PDF-" placed at 1019 end exactly at
    // 1024 and still count; at 1020 the last of them falls outside the first kilobyte.
    const auto mit = [](qsizetype lage) { return QByteArray(lage, 'x') + "%PDF-1.7" + QByteArray(2000, 'y'); };
    EXPECT_TRUE(PDFRaster::istPDF("%PDF-1.4\n"));
    EXPECT_TRUE(PDFRaster::istPDF("%PDF-"));
    EXPECT_TRUE(PDFRaster::istPDF(mit(1019)));
    EXPECT_FALSE(PDFRaster::istPDF(mit(1020)));
    EXPECT_FALSE(PDFRaster::istPDF("%PDF"));
    EXPECT_FALSE(PDFRaster::istPDF(QByteArray()));
    EXPECT_FALSE(PDFRaster::istPDF("\xff\xd8\xff\xe0 JFIF"));
}

TEST(PDFRaster, BildgroesseNachDerSeite) {
    struct Fall {
        QSizeF punkte;
        std::optional<QSize> bild;
    };
    // The factor is 2, or 4096 divided by the longer side if that is smaller, and fractions are
    // cut off: 3000 * 0.8192 = 2457.6 gives 2457. A side that comes out as 0 is raised to 1, while
    // a page with a zero or negative side has no size at all.
    const Fall faelle[] = {
        {{595, 842}, QSize(1190, 1684)},                               // A4 portrait: twice
        {{842, 595}, QSize(1684, 1190)},                               // the same page turned
        {{100, 50}, QSize(200, 100)},                                  // small pages are enlarged at most twice
        {{5000, 3000}, QSize(4096, 2457)},                             // 4096 / 5000 = 0.8192
        {{2048, 10}, QSize(4096, 20)},     {{0.2, 0.2}, QSize(1, 1)},  // at least one pixel
        {{100, 0}, std::nullopt},          {{-5, 100}, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PDFRaster::bildGroesse(f.punkte), f.bild) << f.punkte.width() << "×" << f.punkte.height();
}

TEST(PDFRaster, DreiSeitenInReihenfolgeAufWeiss) {
    const QList<QColor> farben{Qt::red, Qt::green, Qt::blue};
    const PDFRaster::Seiten s = PDFRaster::seiten(PdfMuster::farbseiten(farben));
    EXPECT_FALSE(s.mehr);
    ASSERT_EQ(s.bilder.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage b = bild(s.bilder[i]);
        ASSERT_EQ(b.size(), QSize(1190, 1684)) << i;
        // Without an alpha channel the white below is really painted, not transparency that a
        // viewer happens to show as white.
        EXPECT_FALSE(b.hasAlphaChannel());
        // The coloured quarter covers 595 × 842 of the 1190 × 1684 pixels, so this point lies
        // inside it and (1000, 1500) outside.
        EXPECT_EQ(b.pixelColor(100, 100), farben[i]) << "page " << i;
        // What the page leaves transparent comes out white.
        EXPECT_EQ(b.pixelColor(1000, 1500), QColor(Qt::white)) << "page " << i;
    }
}

TEST(PDFRaster, GedrehteUndLeereSeiten) {
    const PDFRaster::Seiten s = PDFRaster::seiten(PdfMuster::seiten(
        {"/MediaBox [0 0 595 842] /Rotate 90", "/MediaBox [0 0 100 50]", "/MediaBox [0 0 5000 3000]"}));
    ASSERT_EQ(s.bilder.size(), 3);
    const QImage gedreht = bild(s.bilder[0]);
    EXPECT_EQ(gedreht.size(), QSize(1684, 1190));
    // The square at the sheet's bottom left stands at the top left once the page is turned.
    EXPECT_EQ(gedreht.pixelColor(5, 5), QColor(Qt::red));
    // Where the square would be if only the picture's size had been turned and not its content. At
    // factor 2 the square is 20 pixels wide, so (5, 5) lies well within it.
    EXPECT_EQ(gedreht.pixelColor(5, 1185), QColor(Qt::white));
    EXPECT_EQ(bild(s.bilder[1]).size(), QSize(200, 100));
    EXPECT_EQ(bild(s.bilder[2]).size(), QSize(4096, 2457));
}

TEST(PDFRaster, HoechstensZwoelfSeiten) {
    // Page i is 100 + i points wide, so each picture tells its page.
    const auto dokument = [](int anzahl) {
        QList<QByteArray> seiten;
        for (int i = 0; i < anzahl; ++i) seiten.append("/MediaBox [0 0 " + QByteArray::number(100 + i) + " 100]");
        return PdfMuster::seiten(seiten);
    };
    struct Fall {
        int seiten, bilder;
        bool mehr;
    };
    // Twelve pages are the limit, and `mehr` is set only when a page was left out: exactly twelve
    // still give false. All pages are small enough for factor 2, so page i is 2 * (100 + i) pixels
    // wide.
    for (const Fall f : {Fall{1, 1, false}, Fall{12, 12, false}, Fall{13, 12, true}}) {
        const PDFRaster::Seiten s = PDFRaster::seiten(dokument(f.seiten));
        EXPECT_EQ(s.mehr, f.mehr) << f.seiten;
        ASSERT_EQ(s.bilder.size(), f.bilder) << f.seiten;
        for (int i = 0; i < f.bilder; ++i)
            EXPECT_EQ(bild(s.bilder[i]).width(), 2 * (100 + i)) << f.seiten << " page " << i;
    }
}

TEST(PDFRaster, UnlesbaresGibtNichts) {
    QByteArray abgeschnitten = PdfMuster::farbseiten({Qt::red});
    // Keeps the "%PDF-" marker at the start but loses the rest, so recognising the type is not
    // enough to read it.
    abgeschnitten.truncate(40);
    QList<QByteArray> viele;
    for (int i = 0; i < 13; ++i) viele.append("/MediaBox [0 0 100 100]");
    // Thirteen pages, so that a locked document has to report `mehr` as false although it exceeds
    // the limit. The unlocked twin yields twelve pictures, which pins the empty result on the
    // encryption.
    const QByteArray verschlossen = PdfMuster::seiten(viele, true);
    ASSERT_EQ(PDFRaster::seiten(PdfMuster::seiten(viele)).bilder.size(), 12) << "the same document, unlocked";
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("kein pdf"), QByteArray("%PDF-1.4 nichts weiter"), abgeschnitten, verschlossen}) {
        const PDFRaster::Seiten s = PDFRaster::seiten(bytes);
        EXPECT_TRUE(s.bilder.isEmpty()) << bytes.constData();
        EXPECT_FALSE(s.mehr);
    }
    EXPECT_EQ(PDFRaster::seitenbild(nullptr, 0), std::nullopt);
}
