#include "support/Test.h"

#include "hochladen/PdfMuster.h"
#include "kern/Medien.h"
#include "support/Warten.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>

namespace {

// The PDF view draws a soft shadow on its background just below and beside each page, darker
// than the background further out.
TEST(MedienModul, PdfAnsichtMitSeitenschatten) {
    ASSERT_NE(Medien::modul(), nullptr) << Medien::fehler().toStdString();
    QWidget fenster;
    fenster.resize(320, 600);
    QAbstractScrollArea* ansicht = Medien::modul()->pdfAnsicht(&fenster, 12, QMargins(12, 12, 12, 12));
    ansicht->setGeometry(fenster.rect());
    const QColor grund(200, 200, 200);
    QPalette palette = ansicht->palette();
    palette.setColor(QPalette::Dark, grund);
    ansicht->setPalette(palette);
    const std::unique_ptr<PdfDokument> pdf = Medien::modul()->pdf(PdfMuster::farbseiten({Qt::red, Qt::red}));
    Medien::modul()->pdfZeigen(ansicht, pdf.get());
    fenster.show();
    // The first page's white below its picture, from the top down the middle column.
    QImage bild;
    int unten = -1;
    ASSERT_TRUE(bis([&] {
        bild = ansicht->viewport()->grab().toImage();
        const int x = bild.width() - 40;
        int y = 0;
        while (y < bild.height() && bild.pixelColor(x, y) != Qt::white) ++y;
        while (y < bild.height() && bild.pixelColor(x, y) == Qt::white) ++y;
        unten = y - 1;
        return unten > 100 && unten < bild.height() - 12;
    }));
    const int x = bild.width() - 40;
    const int draussen = bild.pixelColor(2, unten / 2).lightness();
    EXPECT_EQ(draussen, grund.lightness()) << "no shadow far from the page";
    EXPECT_LT(bild.pixelColor(x, unten + 2).lightness(), draussen) << "a shadow just below the page";
    EXPECT_LT(bild.pixelColor(10, unten / 2).lightness(), draussen) << "and beside it";
}

}  // namespace
