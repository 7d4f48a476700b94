#include "Aufbau.h"
#include "support/PoolFaeden.h"

#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Uebergang.h"
#include "kern/Einstellungen.h"

#include <QApplication>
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
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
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
    // The pages asked for once the grid stood came drawn down to the cells' pictures on the PDF
    // thread (only the first row may have been drawn before the cells' size was known).
    const int breite = raster->visualRect(raster->model()->index(0, 0)).width();
    const QSize bildPixel =
        (QSizeF(breite, std::round(breite / SeitenBild::seitenVerhaeltnis)) * raster->viewport()->devicePixelRatioF())
            .toSize();
    const auto verkleinert =
        std::count_if(oben.begin(), oben.end(), [&](int s) { return blatt.bilder()->zelle(s, bildPixel) != nullptr; });
    EXPECT_GE(verkleinert, oben.size() - UnterlagenPDFSeitenModell::ersteReihe);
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

TEST(PDFSeitenBlatt, WeggescrollteSeitenKommenZurueck) {
    Aufbau a(pdfMit(60));
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
    blatt.resize(720, 820);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    ASSERT_TRUE(raster);
    const qsizetype oben = sichtbare(*raster).size();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder()->gezeichnet().size() >= oben; }));
    a.ruhen();
    const qsizetype ersteZahl = blatt.bilder()->gezeichnet().size();
    // While the PDF thread is busy, the middle's cells ask for their pages, then the grid goes
    // on to the end: the middle's pages are taken back before they are drawn.
    FadenSperre sperre;
    QScrollBar* leiste = raster->verticalScrollBar();
    leiste->setValue(leiste->maximum() / 2);
    raster->viewport()->repaint();
    const QList<int> mitte = sichtbare(*raster);
    leiste->setValue(leiste->maximum());
    raster->viewport()->repaint();
    const QList<int> unten = sichtbare(*raster);
    ASSERT_FALSE(mitte.isEmpty());
    ASSERT_TRUE(unten.contains(59));
    ASSERT_GT(unten.first(), mitte.last());
    sperre.freigeben();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder()->gezeichnet().size() >= ersteZahl + unten.size(); }));
    a.ruhen();
    QList<int> gezeichnet = blatt.bilder()->gezeichnet().mid(ersteZahl);
    std::sort(gezeichnet.begin(), gezeichnet.end());
    EXPECT_EQ(gezeichnet, unten);
    // Back in the middle, its cells ask again and get their pages.
    leiste->setValue(leiste->maximum() / 2);
    ASSERT_TRUE(a.bis([&] {
        return std::all_of(mitte.begin(), mitte.end(), [&](int s) { return blatt.bilder()->bild(s) != nullptr; });
    }));
}

// The mark stands on the white page: a chosen page's is a dark filled circle with a white
// check in both appearances, an unchosen page's a light circle.
TEST(PDFSeitenBlatt, MarkeAufDerWeissenSeite) {
    for (const Schema schema : {Schema::hell, Schema::dunkel}) {
        Einstellungen einstellungen(testOrdner() + QStringLiteral("/pdf-marke-%1.json").arg(int(schema)));
        Darstellung darstellung(einstellungen);
        Darstellung::setzeAktuell(&darstellung);
        darstellung.setzeVorgabe(schema);
        {
            Aufbau a(pdfMit(2));
            MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
            blatt.resize(720, 820);
            blatt.show();
            ASSERT_TRUE(a.bis([&] { return blatt.bilder() && blatt.bilder()->gezeichnet().size() >= 2; }));
            auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
            const QRect gewaehlt = raster->visualRect(raster->model()->index(0, 0));
            const QRect frei = raster->visualRect(raster->model()->index(1, 0));
            QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, gewaehlt.center());
            ASSERT_EQ(a.m->gewaehlt(), QSet<int>{0});
            Uebergang::alleNachziehen();
            const QImage bild = raster->viewport()->grab().toImage();
            // The mark's frame: 20 square, 6 inside the page's top trailing corner.
            const auto punkt = [&](const QRect& zelle, QPointF imRahmen) {
                const QPointF p(zelle.right() + 1 - 6 - 20 + imRahmen.x(), zelle.top() + 6 + imRahmen.y());
                return QColor(bild.pixel((p * bild.devicePixelRatio()).toPoint()));
            };
            // Inside the circle beside the check dark; the check white; an empty mark light.
            int hellste = 0;
            for (int y = 5; y < 15; ++y)
                for (int x = 5; x < 15; ++x)
                    hellste = std::max(hellste, punkt(gewaehlt, {x + 0.5, y + 0.5}).lightness());
            EXPECT_LT(punkt(gewaehlt, {3.5, 6.5}).lightness(), 80) << int(schema);
            EXPECT_GT(hellste, 220) << int(schema);
            EXPECT_GT(punkt(frei, {10, 10}).lightness(), 200) << int(schema);
        }
        Darstellung::setzeAktuell(nullptr);
    }
}

// A cell without its thumbnail shows the field colour of the appearance its sheet opens in, also
// after a sheet in the other appearance painted its cells (the sheets share those pictures).
TEST(PDFSeitenBlatt, LeereZelleInDerErscheinungDesBlatts) {
    for (const Schema schema : {Schema::hell, Schema::dunkel, Schema::hell}) {
        Einstellungen einstellungen(testOrdner() + QStringLiteral("/pdf-leer-%1.json").arg(int(schema)));
        Darstellung darstellung(einstellungen);
        Darstellung::setzeAktuell(&darstellung);
        darstellung.setzeVorgabe(schema);
        {
            Aufbau a(pdfMit(3));
            MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
            blatt.bilderHalten(true);
            blatt.resize(720, 820);
            blatt.show();
            ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
            auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
            const QRect zelle = raster->visualRect(raster->model()->index(1, 0));
            const QImage bild = raster->viewport()->grab().toImage();
            EXPECT_EQ(QColor(bild.pixel((QPointF(zelle.center()) * bild.devicePixelRatio()).toPoint())),
                      RivurFarbe::feld.jetzt())
                << int(schema);
        }
        Darstellung::setzeAktuell(nullptr);
    }
}

TEST(PDFSeitenBlatt, ZelleWaehlenUndLaufSperrt) {
    Aufbau a(pdfMit(4));
    UnterlagenPDFSeitenModell& m = *a.m;
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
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
        MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
        blatt.show();
        ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
        EXPECT_FALSE(teil<AuswahlPille>(blatt, "pdfSeitenZiel")->isVisible());
        EXPECT_EQ(teil<Beschriftung>(blatt, "pdfSeitenEinleitung")->text(),
                  QStringLiteral("Wähle die Seiten, die als Grundriss an der Wohnung stehen sollen."));
    }
    {
        Aufbau a("kein PDF");
        a.adressen.halten = true;  // held until the first check saw the spinner
        MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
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

// A failed take-over reads right below the pages, not at the sheet's bottom; many pages still
// fill the sheet and scroll.
TEST(PDFSeitenBlatt, FehlerUnterDenSeiten) {
    Aufbau a(pdfMit(2));
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
    blatt.resize(720, 820);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    auto* fehler = teil<Beschriftung>(blatt, "pdfSeitenFehler");
    a.fotos->vorAufruf = [](const QString&) { throw RivurFehler::keinNetz(); };
    teil<QPushButton>(blatt, "pdfSeitenAlle")->click();
    teil<RivurKnopf>(blatt, "pdfSeitenUebernehmen")->click();
    ASSERT_TRUE(a.bis([&] { return fehler->isVisible() && !a.m->laeuft(); }));
    QApplication::processEvents();
    const QRect letzte = raster->visualRect(raster->model()->index(1, 0));
    const int seitenEnde = raster->viewport()->mapTo(&blatt, letzte.bottomLeft()).y();
    const int abstand = fehler->mapTo(&blatt, QPoint()).y() - seitenEnde;
    EXPECT_GE(abstand, 0);
    EXPECT_LE(abstand, 40);

    Aufbau viele(pdfMit(14));
    MitModellen<UnterlagenPDFSeiten> lang(viele.abgeben(), *viele.m, viele.uhr);
    lang.resize(720, 640);
    lang.show();
    ASSERT_TRUE(viele.bis([&] { return lang.bilder() != nullptr; }));
    QApplication::processEvents();
    auto* langRaster = teil<QListView>(lang, "pdfSeitenRaster");
    EXPECT_GT(langRaster->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(langRaster->mapTo(&lang, QPoint(0, langRaster->height())).y(), lang.height() - 40);
}

// The grid takes the height of its rows of pages: in a sheet tall enough for them, whatever its
// width (among them the sheet's own 820, where the viewport holds exactly five cells), every
// page of a short document stands in view and nothing scrolls, none wrapped onto a row the
// grid's height leaves out. The sheet opens large, at least as the photo sheet.
TEST(PDFSeitenBlatt, DasRasterZeigtAlleZeilen) {
    Aufbau a(pdfMit(5));
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
    EXPECT_GE(blatt.width(), 820);
    EXPECT_GE(blatt.height(), 680);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    ASSERT_TRUE(raster);
    for (int breite = 700; breite <= 830; ++breite) {
        SCOPED_TRACE(breite);
        blatt.resize(breite, 1100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(sichtbare(*raster).size(), 5);
        EXPECT_EQ(raster->verticalScrollBar()->maximum(), 0);
    }
}

// A thumbnail that has come fades in on the clock: the fade's steps paint its cell, with no other
// reason to paint it, up to the page at its end.
TEST(PDFSeitenBlatt, EinblendenMaltDieZelle) {
    Aufbau a(pdfMit(1));
    MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
    blatt.resize(720, 820);
    blatt.show();
    ASSERT_TRUE(a.bis([&] { return blatt.bilder() && !blatt.bilder()->gezeichnet().isEmpty(); }));
    auto* raster = teil<QListView>(blatt, "pdfSeitenRaster");
    ASSERT_TRUE(raster);
    const QRect zelle = raster->visualRect(raster->model()->index(0, 0));
    ASSERT_EQ(blatt.bilder()->einblendung(0), 0.0);
    struct Gemalt : QObject {
        QRegion flaeche;
        double einblendung = 0;
        SeitenBilder* bilder = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                flaeche += static_cast<QPaintEvent*>(e)->region();
                einblendung = bilder->einblendung(0);
            }
            return false;
        }
    } gemalt;
    gemalt.bilder = blatt.bilder();
    raster->viewport()->installEventFilter(&gemalt);
    for (const auto schritt : {100ms, 2000ms}) {
        SCOPED_TRACE(schritt.count());
        gemalt.flaeche = QRegion();
        a.uhr.vorstellen(schritt);
        ASSERT_TRUE(a.bis([&] { return gemalt.flaeche.contains(zelle); }));
        EXPECT_GT(gemalt.einblendung, 0.0);
    }
    EXPECT_EQ(gemalt.einblendung, 1.0);
    raster->viewport()->removeEventFilter(&gemalt);
}

// The grid stands at the height of its rows as soon as it has its pages, not only once the sheet
// is laid out again after: a scroll to the last page then (a user's, the tour's) ends where the
// same scroll on the settled sheet ends, at both of the sheet's sizes.
TEST(PDFSeitenBlatt, RasterHatMitDenSeitenSeineHoehe) {
    for (const QSize groesse : {QSize(820, 680), QSize(720, 560)}) {
        SCOPED_TRACE(groesse.height());
        // The document is loaded only once the sheet stands and its change is watched: on a busy
        // machine the PDF thread could bring the pages before.
        FadenSperre sperre;
        Aufbau a(pdfMit(14));
        MitModellen<UnterlagenPDFSeiten> blatt(a.abgeben(), *a.m, a.uhr);
        QListView* raster = blatt.raster();
        int hoeheDabei = -1, wertDabei = -1;
        // After the sheet's own answer to the change that brought the pages.
        QObject::connect(a.m, &UnterlagenPDFSeitenModell::geaendert, &blatt, [&] {
            if (hoeheDabei >= 0 || !raster->model()) return;
            hoeheDabei = raster->viewport()->height();
            raster->scrollTo(raster->model()->index(13, 0), QAbstractItemView::PositionAtBottom);
            wertDabei = raster->verticalScrollBar()->value();
        });
        blatt.resize(groesse);
        blatt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
        sperre.freigeben();
        ASSERT_TRUE(a.bis([&] { return blatt.bilder() != nullptr; }));
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        ASSERT_GE(hoeheDabei, 0);
        EXPECT_EQ(hoeheDabei, raster->viewport()->height());
        EXPECT_GT(raster->verticalScrollBar()->maximum(), 0);
        const int wert = raster->verticalScrollBar()->value();
        raster->verticalScrollBar()->setValue(0);
        raster->scrollTo(raster->model()->index(13, 0), QAbstractItemView::PositionAtBottom);
        EXPECT_EQ(wert, raster->verticalScrollBar()->value());
        EXPECT_EQ(wertDabei, wert);
    }
}
