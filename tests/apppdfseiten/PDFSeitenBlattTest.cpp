#include "Aufbau.h"
#include "support/PoolFaeden.h"

#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Uebergang.h"

#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

template <class T>
T* teil(QWidget& w, const char* name) {
    T* t = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
}

// The pages whose cells stand in the grid's viewport.
QList<int> sichtbare(QListView& raster) {
    QList<int> s;
    for (int i = 0; i < raster.model()->rowCount(); ++i)
        if (raster.visualRect(raster.model()->index(i, 0)).intersects(raster.viewport()->rect())) s << i;
    return s;
}

}  // namespace

TEST(PDFSeitenBlatt, NurSichtbareZellenZeichnen) {
    Aufbau a(pdfMit(60));
    UnterlagenPDFSeiten blatt(a.abgeben(), &a.uhr);
    blatt.resize(720, 820);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->model()->rowCount(), 60);
    EXPECT_FALSE(teil<QWidget>(blatt, "pdfSeitenLaedt")->isVisible());
    EXPECT_EQ(teil<Beschriftung>(blatt, "pdfSeitenZahl")->text(), QStringLiteral("0 von 60 Seiten"));

    const QList<int> oben = sichtbare(*raster);
    ASSERT_GE(oben.size(), 8);
    ASSERT_TRUE(a.bis([&] { return blatt.bilder()->gezeichnet().size() >= oben.size(); }));
    a.ruhen();  // cells that stood on screen while the grid took its width may still come
    const qsizetype ersteZahl = blatt.bilder()->gezeichnet().size();
    QList<int> gezeichnet = blatt.bilder()->gezeichnet();
    std::sort(gezeichnet.begin(), gezeichnet.end());
    for (int s : oben) EXPECT_TRUE(gezeichnet.contains(s)) << s;
    EXPECT_LT(gezeichnet.last(), 20);
    // A thumbnail made fades in over the field colour on the clock; at its end a blank spot of
    // a page shows white (pages draw transparent).
    const QRect zelle = raster->visualRect(raster->model()->index(0, 0));
    const auto farbe = [&] {
        Uebergang::alleNachziehen();
        const QImage bild = raster->viewport()->grab().toImage();
        return QColor(bild.pixel((QPointF(zelle.center()) * bild.devicePixelRatio()).toPoint()));
    };
    EXPECT_EQ(blatt.bilder()->einblendung(0), 0.0);
    EXPECT_NE(farbe(), QColor(Qt::white));
    a.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_EQ(farbe(), QColor(Qt::white));
    EXPECT_EQ(blatt.bilder()->einblendung(0), 1.0);
    // Painting the cells, with a chosen cell's picture made anew, wakes none of the raster
    // engine's pooled threads (they would compete with the PDF thread, idle now).
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(poolFaedenGeweckt([&] { raster->viewport()->grab(); }), 0);

    // At the end only the cells shown there are drawn, none of those scrolled past.
    raster->verticalScrollBar()->setValue(raster->verticalScrollBar()->maximum());
    const QList<int> unten = sichtbare(*raster);
    ASSERT_TRUE(unten.contains(59));
    ASSERT_TRUE(a.bis([&] { return blatt.bilder()->gezeichnet().size() >= ersteZahl + unten.size(); }));
    a.ruhen();  // any further drawing would come in now
    gezeichnet = blatt.bilder()->gezeichnet().mid(ersteZahl);
    std::sort(gezeichnet.begin(), gezeichnet.end());
    EXPECT_EQ(gezeichnet, unten);
}

TEST(PDFSeitenBlatt, ZelleWaehlenUndLaufSperrt) {
    Aufbau a(pdfMit(4));
    UnterlagenPDFSeitenModell& m = *a.m;
    UnterlagenPDFSeiten blatt(a.abgeben(), &a.uhr);
    blatt.resize(720, 820);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    auto* weiter = teil<RivurKnopf>(blatt, "pdfSeitenUebernehmen");
    auto* abbrechen = teil<RivurKnopf>(blatt, "pdfSeitenAbbrechen");
    EXPECT_FALSE(weiter->isEnabled());
    EXPECT_EQ(weiter->text(), QStringLiteral("Übernehmen"));
    EXPECT_TRUE(teil<AuswahlPille>(blatt, "pdfSeitenZiel")->isVisible());

    const QRect zelle = raster->visualRect(raster->model()->index(2, 0));
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(m.gewaehlt(), QSet<int>{2});
    EXPECT_EQ(raster->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(weiter->text(), QStringLiteral("1 übernehmen"));
    teil<QPushButton>(blatt, "pdfSeitenAlle")->click();
    EXPECT_EQ(m.gewaehlt().size(), 4);
    EXPECT_EQ(teil<QPushButton>(blatt, "pdfSeitenAlle")->text(), QStringLiteral("Keine"));

    // While the uploads wait, nothing can be changed and the sheet stays open.
    a.fotos->halten = Versprechen<bool>();
    weiter->click();
    EXPECT_EQ(weiter->text(), QStringLiteral("0/4"));
    EXPECT_FALSE(weiter->isEnabled());
    EXPECT_FALSE(abbrechen->isEnabled());
    EXPECT_FALSE(raster->isEnabled());
    EXPECT_FALSE(teil<QPushButton>(blatt, "pdfSeitenAlle")->isEnabled());
    blatt.reject();
    EXPECT_TRUE(blatt.isVisible());
    a.fotos->halten->erfuellen(true);
    a.fotos->halten.reset();
    ASSERT_TRUE(a.bis([&] { return !blatt.isVisible(); }));
    EXPECT_EQ(blatt.result(), int(QDialog::Accepted));
    EXPECT_EQ(a.gespeichert.size(), 1);
}

TEST(PDFSeitenBlatt, WohnungUndFehlschlag) {
    {
        Aufbau a(pdfMit(2), {.einheit = true});
        UnterlagenPDFSeiten blatt(a.abgeben(), &a.uhr);
        blatt.show();
        ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
        EXPECT_FALSE(teil<AuswahlPille>(blatt, "pdfSeitenZiel")->isVisible());
        EXPECT_EQ(teil<Beschriftung>(blatt, "pdfSeitenEinleitung")->text(),
                  QStringLiteral("Wähle die Seiten, die als Grundriss an der Wohnung stehen sollen."));
    }
    {
        Aufbau a("kein PDF");
        a.adressen.uhr = &a.uhr;  // held until the first check saw the spinner
        UnterlagenPDFSeiten blatt(a.abgeben(), &a.uhr);
        blatt.show();
        EXPECT_TRUE(teil<QWidget>(blatt, "pdfSeitenLaedt")->isVisible());
        auto* fehler = teil<Beschriftung>(blatt, "pdfSeitenFehler");
        ASSERT_TRUE(a.bis([&] { return fehler->isVisible(); }));
        EXPECT_EQ(fehler->text(), UnterlagenPDFSeitenModell::keinPDFText);
        EXPECT_FALSE(teil<QWidget>(blatt, "pdfSeitenLaedt")->isVisible());
        EXPECT_FALSE(teil<QWidget>(blatt, "pdfSeitenRaster")->isVisible());
        EXPECT_TRUE(teil<RivurKnopf>(blatt, "pdfSeitenAbbrechen")->isEnabled());
    }
}
