#include "support/Test.h"

#include "hochladen/PdfMuster.h"
#include "kern/Medien.h"
#include "services/Rekorder.h"
#include "support/TestUhr.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The module of this build is found from the test program and reads a PDF through its interface.
TEST(MedienModul, GefundenUndLiestPdf) {
    ASSERT_NE(Medien::modul(), nullptr) << Medien::fehler().toStdString();
    EXPECT_TRUE(Medien::fehler().isEmpty());
    const std::unique_ptr<PdfDokument> pdf = Medien::modul()->pdf(PdfMuster::farbseiten({Qt::red, Qt::blue}));
    ASSERT_TRUE(pdf->offen());
    EXPECT_EQ(pdf->seiten(), 2);
    EXPECT_NEAR(pdf->seitenGroesse(1).width(), 595, 1);
    const QImage bild = pdf->zeichnen(1, QSize(60, 84));
    ASSERT_EQ(bild.size(), QSize(60, 84));
    EXPECT_EQ(bild.pixelColor(5, 5).rgb(), QColor(Qt::blue).rgb());
    // Outside the document and for bytes that are no PDF: nothing, and no crash.
    EXPECT_TRUE(pdf->seitenGroesse(2).isEmpty());
    EXPECT_TRUE(pdf->zeichnen(-1, QSize(60, 84)).isNull());
    const std::unique_ptr<PdfDokument> kaputt = Medien::modul()->pdf("%PDF-1.4 kaputt");
    EXPECT_FALSE(kaputt->offen());
    EXPECT_EQ(kaputt->seiten(), 0);
    EXPECT_TRUE(kaputt->zeichnen(0, QSize(10, 10)).isNull());
    EXPECT_EQ(Medien::modul()->pdfDatei(QStringLiteral("/gibt/es/nicht.pdf"))->seiten(), 0);
}

// A module that is missing or no module at all: the German sentence, no crash; the first
// existing place is the one taken.
TEST(MedienModul, FehltOderKaputt) {
    QTemporaryDir ordner;
    const QString kaputt = ordner.filePath(Medien::dateiName);
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein ELF");
    f.close();
    const QString fehlt = ordner.filePath(QStringLiteral("weg/") + Medien::dateiName);
    const struct {
        const char* name;
        QStringList dateien;
    } faelle[] = {{"nirgends", {}}, {"fehlt", {fehlt}}, {"keine Bibliothek", {fehlt, kaputt}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Medien::Geladen g = Medien::laden(f.dateien);
        EXPECT_EQ(g.medien, nullptr);
        EXPECT_EQ(g.fehler, Medien::fehltText);
    }
    const Medien::Geladen gut = Medien::laden({fehlt, Medien::orte().constLast()});
    EXPECT_EQ(gut.medien, Medien::modul());
    EXPECT_TRUE(gut.fehler.isEmpty());
}

// Without the module a recording never starts and says why.
TEST(MedienModul, AufnahmeOhneModulSagtWarum) {
    TestUhr uhr;
    Rekorder r(Rekorder::modulAufnahme(nullptr), uhr, QStringLiteral("Zu kurz."), 2.0);
    r.starten();
    EXPECT_FALSE(r.nimmtAuf());
    EXPECT_EQ(r.meldung(), Medien::fehltText);
}

}  // namespace
