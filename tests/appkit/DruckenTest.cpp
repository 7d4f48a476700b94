// Printing through Qt's own print dialog as a user sets it up: what the dialog asks for (the
// range, copies and their order, the colour) is what lands on the paper.

#include "support/Test.h"
#include "support/Warten.h"

#include "kern/Medien.h"
#include "modell/Dialoge.h"
#include "teile/PdfAktionen.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

const QList<QColor> seitenFarben{QColor(220, 0, 0), QColor(0, 170, 0), QColor(0, 0, 220)};

// Three pages, each filled with its colour: a page of the printed file tells which it was.
QByteArray dreiSeiten() {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&puffer);
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    for (qsizetype i = 0; i < seitenFarben.size(); ++i) {
        if (i > 0) w.newPage();
        p.fillRect(p.viewport(), seitenFarben.at(i));
    }
    p.end();
    return daten;
}

int seitenZahl(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    const auto treffer =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : -1;
}

// Which source page each printed page shows (1-based), by its colour; 0 for none, -1 for grey.
QList<int> gedruckteSeiten(const QString& pdf) {
    QList<int> seiten;
    const std::unique_ptr<PdfDokument> d = Medien::modul()->pdfDatei(pdf);
    for (int i = 0; i < d->seiten(); ++i) {
        const QColor mitte = d->zeichnen(i, QSize(60, 85)).pixelColor(30, 42);
        int welche = 0;
        if (mitte.red() == mitte.green() && mitte.green() == mitte.blue() && mitte.red() < 240) welche = -1;
        for (qsizetype f = 0; f < seitenFarben.size(); ++f) {
            const QColor c = seitenFarben.at(f);
            if (std::abs(c.red() - mitte.red()) + std::abs(c.green() - mitte.green()) +
                    std::abs(c.blue() - mitte.blue()) <
                60)
                welche = int(f) + 1;
        }
        seiten.append(welche);
    }
    return seiten;
}

template <class T>
T* kind(QWidget& dialog, const char* name) {
    auto* w = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// What a user sets in the dialog; every field is set, since the printer keeps the last choices.
struct Fall {
    const char* name;
    int von = 0;  // 0: all pages
    int bis = 0;
    int kopien = 1;
    bool sortiert = true;
    bool rueckwaerts = false;
    bool grau = false;
    QList<int> seiten;
};

void einstellen(QPrintDialog& d, const Fall& f) {
    kind<QRadioButton>(d, f.von > 0 ? "printRange" : "printAll")->setChecked(true);
    if (f.von > 0) {
        kind<QSpinBox>(d, "to")->setValue(f.bis);
        kind<QSpinBox>(d, "from")->setValue(f.von);
    }
    kind<QSpinBox>(d, "copies")->setValue(f.kopien);
    kind<QAbstractButton>(d, "collate")->setChecked(f.sortiert);
    kind<QAbstractButton>(d, "reverse")->setChecked(f.rueckwaerts);
    kind<QRadioButton>(d, f.grau ? "grayscale" : "color")->setChecked(true);
}

}  // namespace

TEST(Drucken, DerDialogBestimmtSeitenKopienFolgeUndFarbe) {
    ASSERT_TRUE(Medien::modul()) << Medien::fehler().toStdString();
    const QByteArray quelle = dreiSeiten();
    const QList<Fall> faelle{
        {.name = "Seiten 2 bis 2", .von = 2, .bis = 2, .seiten = {2}},
        {.name = "Seiten 2 bis 3 rückwärts", .von = 2, .bis = 3, .rueckwaerts = true, .seiten = {3, 2}},
        {.name = "zwei Kopien sortiert", .kopien = 2, .seiten = {1, 2, 3, 1, 2, 3}},
        {.name = "zwei Kopien je Seite", .kopien = 2, .sortiert = false, .seiten = {1, 1, 2, 2, 3, 3}},
        {.name = "Seite 1 in Graustufen", .von = 1, .bis = 1, .grau = true, .seiten = {-1}},
        {.name = "alles in Farbe", .seiten = {1, 2, 3}},
    };
    QTemporaryDir ordner;
    QWidget fenster;
    fenster.show();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        int gedruckt = 0;
        Dialoge::drucken(
            &fenster, QStringLiteral("Exposé drucken"),
            [&](QPrinter& drucker) {
                if (pdfDrucken(quelle, QStringLiteral("Exposé"), drucker)) ++gedruckt;
            },
            3);
        QPointer<QPrintDialog> dialog = fenster.findChild<QPrintDialog*>(QStringLiteral("drucken"));
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // The range cannot leave the document's pages; every print starts at all pages.
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        EXPECT_TRUE(kind<QRadioButton>(*dialog, "printAll")->isChecked());
        ASSERT_EQ(kind<QComboBox>(*dialog, "printers")->currentText(), QStringLiteral("Print to File (PDF)"));
        const QString pdf = ordner.filePath(QString::fromLatin1(fall.name) + QStringLiteral(".pdf"));
        kind<QLineEdit>(*dialog, "filename")->setText(pdf);
        einstellen(*dialog, fall);
        QPushButton* annehmen = nullptr;
        for (auto* kasten : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* k : kasten->buttons())
                if (kasten->buttonRole(k) == QDialogButtonBox::AcceptRole) annehmen = qobject_cast<QPushButton*>(k);
        ASSERT_TRUE(annehmen);
        QTest::mouseClick(annehmen, Qt::LeftButton);
        ASSERT_TRUE(bis([&] { return gedruckt == 1 && !dialog; }));
        EXPECT_EQ(seitenZahl(pdf), fall.seiten.size());
        EXPECT_EQ(gedruckteSeiten(pdf), fall.seiten);
    }
}

// The paper's orientation is the printer's: a portrait page on landscape paper is turned onto
// it, so the printed pages are as wide as the paper asks.
TEST(Drucken, DieAusrichtungDesPapiersGilt) {
    ASSERT_TRUE(Medien::modul()) << Medien::fehler().toStdString();
    QTemporaryDir ordner;
    for (const auto ausrichtung : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QString ziel = ordner.filePath(QStringLiteral("a%1.pdf").arg(int(ausrichtung)));
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ziel);
        drucker.setPageOrientation(ausrichtung);
        ASSERT_TRUE(pdfDrucken(dreiSeiten(), QStringLiteral("Exposé"), drucker));
        const std::unique_ptr<PdfDokument> aus = Medien::modul()->pdfDatei(ziel);
        ASSERT_EQ(aus->seiten(), 3);
        const QSizeF s = aus->seitenGroesse(0);
        EXPECT_EQ(s.width() > s.height(), ausrichtung == QPageLayout::Landscape);
        EXPECT_EQ(gedruckteSeiten(ziel), (QList<int>{1, 2, 3}));
    }
    // A range past the document prints nothing and says so.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.filePath(QStringLiteral("leer.pdf")));
    drucker.setPrintRange(QPrinter::PageRange);
    drucker.setFromTo(4, 5);
    EXPECT_FALSE(pdfDrucken(dreiSeiten(), QStringLiteral("Exposé"), drucker));
}
