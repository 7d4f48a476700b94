#include "support/Test.h"

#include "demo/DemoUnterlagen.h"
#include "kern/Medien.h"

#include <QImage>

// The demo's documents are PDFs with text and drawing on every page, so that viewing them and
// their thumbnails show something.
TEST(DemoPDF, SeitenHabenInhalt) {
    const std::pair<const QByteArray*, int> pdfs[] = {{&DemoUnterlagen::energieausweisPDF(), 1},
                                                      {&DemoUnterlagen::grundbuchPDF(), 2},
                                                      {&DemoUnterlagen::grundrissPDF(), 1}};
    for (const auto& [bytes, seiten] : pdfs) {
        ASSERT_TRUE(Medien::modul()) << Medien::fehler().toStdString();
        const std::unique_ptr<PdfDokument> dokument = Medien::modul()->pdf(*bytes);
        ASSERT_TRUE(dokument->offen());
        ASSERT_EQ(dokument->seiten(), seiten);
        for (int s = 0; s < seiten; ++s) {
            SCOPED_TRACE(s);
            const QImage bild = dokument->zeichnen(s, QSize(300, 424)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(bild.isNull());
            int dunkel = 0, farbig = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) {
                    const QRgb p = bild.pixel(x, y);
                    if (qGray(p) < 140) ++dunkel;
                    if (qGray(p) < 250) ++farbig;
                }
            // Text, lines and fills: a few percent of the page, far from blank.
            EXPECT_GT(dunkel, 500);
            EXPECT_GT(farbig, 3000);
        }
    }
}
