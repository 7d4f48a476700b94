#include "DesignTest.h"
#include "support/Kontrast.h"

#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Tabelle.h"

#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

class TabelleTest : public DesignTest {
protected:
    // The table in the application's style and the current appearance's palette.
    void gestalten(Tabelle& t) {
        t.setStyle(&stil);
        t.setPalette(darstellung().palette());
    }
    RivurStil stil;
};

// Three columns; the last one's cells and title stand trailing.
struct Modell : QStandardItemModel {
    Modell() : QStandardItemModel(4, 3) {
        setHorizontalHeaderLabels({QStringLiteral("Objekt"), QStringLiteral("Ort"), QStringLiteral("Preis")});
        for (int r = 0; r < 4; ++r)
            for (int s = 0; s < 3; ++s) setItem(r, s, new QStandardItem(QStringLiteral("Zeile %1").arg(r)));
    }
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override {
        if (o == Qt::Horizontal && rolle == Qt::TextAlignmentRole)
            return int((s == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return QStandardItemModel::headerData(s, o, rolle);
    }
};

// Columns at x in [links, rechts) of `bild` that hold a pixel away from `grund` between the rows
// oben and unten.
bool tinteIn(const QImage& bild, int links, int rechts, int oben, int unten, const QColor& grund) {
    for (int x = std::max(0, links); x < std::min(bild.width(), rechts); ++x)
        for (int y = oben; y < unten; ++y)
            if (abstand(pixel(bild, x, y), grund) > 24) return true;
    return false;
}

}  // namespace

// The kit's header: titles aligned as their cells, the sorted column's chevron beside its title,
// nothing drawn between the columns, and the same picture whatever rows are selected.
TEST_F(TabelleTest, KopfOhneTrennerMitChevronUndGleichBeiAuswahl) {
    for (bool d : {false, true}) {
        dunkel(d);
        const QColor grund = RivurFarbe::grund.jetzt();
        Modell modell;
        Tabelle tabelle;
        gestalten(tabelle);
        tabelle.setModel(&modell);
        tabelle.setzeSpalten({{120, 160}, {80, 120}, {80, 120}}, 0);
        tabelle.resize(500, 300);
        tabelle.show();
        QCoreApplication::processEvents();
        TabellenKopf* kopf = tabelle.kopf();
        ASSERT_EQ(tabelle.horizontalHeader(), kopf);
        kopf->setSortIndicatorShown(true);
        kopf->setSortIndicator(2, Qt::DescendingOrder);
        const QRect titel0 = kopf->titelRechteck(0);
        const QRect titel2 = kopf->titelRechteck(2);
        const int ende2 = kopf->sectionViewportPosition(2) + kopf->sectionSize(2);
        EXPECT_EQ(titel0.left(), kopf->sectionViewportPosition(0) + TabellenKopf::rand);
        EXPECT_EQ(titel2.right() + 1, ende2 - TabellenKopf::rand);
        // The trailing title's chevron stands before it; the unsorted columns have none.
        const QRect chevron = kopf->chevronRechteck(2);
        ASSERT_TRUE(chevron.isValid());
        EXPECT_LT(chevron.right(), titel2.left());
        EXPECT_FALSE(kopf->chevronRechteck(0).isValid());

        const QImage bild = malenAuf(*kopf, kopf->size(), grund);
        const int mitte = bild.height() / 2;
        // Between "Objekt" and "Ort" nothing but the backdrop: no band, no separator.
        const int grenze = kopf->sectionViewportPosition(1);
        EXPECT_FALSE(tinteIn(bild, grenze - 3, grenze + 3, 2, bild.height() - 2, grund)) << d;
        EXPECT_TRUE(tinteIn(bild, titel0.left(), titel0.right(), 2, bild.height() - 2, grund)) << d;
        EXPECT_TRUE(tinteIn(bild, chevron.left(), chevron.right() + 1, mitte - 4, mitte + 4, grund)) << d;
        // A hairline under all of it.
        EXPECT_GT(abstand(pixel(bild, grenze, bild.height() - 1), grund), 8) << d;

        tabelle.selectRow(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(malenAuf(*kopf, kopf->size(), grund), bild) << d;
    }
}

// A chosen row, in a table and in a plain list, lies on the light selection fill, not a band of
// the tint: its text and dots keep their own colours, and each reads on it (text at 4.5:1, a
// dot at 3:1); unselected rows carry no fill.
TEST_F(TabelleTest, AuswahlLaesstTextUndPunkteLesbar) {
    for (bool d : {false, true}) {
        dunkel(d);
        const QColor karte = RivurFarbe::karte.jetzt();
        const QColor auswahl = ueber(auswahlFlaeche(), karte);
        EXPECT_GT(abstand(auswahl, karte), 12) << d;
        for (const Farbe& text : {RivurFarbe::text, RivurFarbe::textLeise, RivurFarbe::textBlass, RivurFarbe::warnung,
                                  RivurFarbe::fehler, RivurFarbe::erfolg})
            EXPECT_GE(kontrast(text.jetzt(), auswahl), 4.5) << d << ' ' << text.jetzt().name().toStdString();
        for (const Farbe& punkt : {RivurFarbe::neutral, RivurFarbe::gold, RivurFarbe::warnung, RivurFarbe::erfolg})
            EXPECT_GE(kontrast(punkt.jetzt(), auswahl), 3.0) << d << ' ' << punkt.jetzt().name().toStdString();

        Modell modell;
        Tabelle tabelle;
        gestalten(tabelle);
        tabelle.setModel(&modell);
        tabelle.setzeSpalten({{120, 160}, {80, 120}, {80, 120}}, 0);
        tabelle.resize(500, 300);
        tabelle.show();
        tabelle.selectRow(1);
        QCoreApplication::processEvents();
        const QRect zeile = tabelle.visualRect(modell.index(1, 0));
        const QImage bild = malenAuf(*tabelle.viewport(), tabelle.viewport()->size(), RivurFarbe::grund.jetzt());
        EXPECT_LE(abstand(pixel(bild, zeile.left() + 1, zeile.top() + 1), auswahl), 2) << d;
        const QRect andere = tabelle.visualRect(modell.index(2, 0));
        EXPECT_EQ(pixel(bild, andere.left() + 1, andere.top() + 1), karte) << d;
        EXPECT_GE(staerksterKontrast(bild, zeile.adjusted(2, 2, -2, -2), auswahl), 4.5) << d;

        // A list with the item delegate of Qt: the same fill, the row's text in the text colour.
        QStandardItemModel eintraege;
        for (const char* t : {"Exposé-Einleitung", "Lagebeschreibung", "Ausstattung"})
            eintraege.appendRow(new QStandardItem(QString::fromUtf8(t)));
        QListView liste;
        liste.setStyle(&stil);
        liste.setPalette(darstellung().palette());
        liste.setModel(&eintraege);
        liste.resize(300, 200);
        liste.show();
        liste.setCurrentIndex(eintraege.index(1, 0));
        QCoreApplication::processEvents();
        const QRect listenZeile = liste.visualRect(eintraege.index(1, 0));
        const QImage listenBild = malenAuf(*liste.viewport(), liste.viewport()->size(), RivurFarbe::grund.jetzt());
        const QColor listenAuswahl = pixel(listenBild, listenZeile.right() - 1, listenZeile.top() + 1);
        EXPECT_LE(abstand(listenAuswahl, auswahl), 2) << d;
        EXPECT_GE(staerksterKontrast(listenBild, listenZeile, listenAuswahl), 4.5) << d;
        // The darkest (lightest in dark) ink of the row is the text colour, not a colour for the tint.
        double naechster = 21;
        for (int y = listenZeile.top(); y <= listenZeile.bottom(); ++y)
            for (int x = listenZeile.left(); x <= listenZeile.right(); ++x)
                if (kontrast(pixel(listenBild, x, y), listenAuswahl) > 4)
                    naechster = std::min(naechster, kontrast(pixel(listenBild, x, y), RivurFarbe::text.jetzt()));
        EXPECT_LT(naechster, 1.3) << d;
    }
}

// The widths for a width: each column its wish and the rest to the filling one; narrower, every
// column gives up the same share above its minimum, then above its floor; below the floors
// each keeps its floor (the table scrolls). Fitting, the widths fill the room exactly.
TEST(TabellenVerteilung, WunschMindestBoden) {
    const QList<Tabelle::Bedarf> spalten{{100, 200, 300}, {40, 80, 120}, {40, 60, 100}};
    struct Fall {
        int platz;
        QList<int> breiten;
    };
    for (const Fall& f : {Fall{700, {480, 120, 100}},   // room beyond every wish goes to the filling one
                          Fall{520, {300, 120, 100}},   // exactly the wishes
                          Fall{340, {200, 80, 60}},     // exactly the minimums
                          Fall{430, {250, 100, 80}},    // halfway between wishes and minimums
                          Fall{260, {150, 60, 50}},     // halfway between minimums and floors
                          Fall{100, {100, 40, 40}}}) {  // below the floors
        const QList<int> breiten = Tabelle::verteilen(spalten, 0, f.platz);
        EXPECT_EQ(breiten, f.breiten) << f.platz;
        int summe = 0;
        for (int b : breiten) summe += b;
        if (f.platz >= 180) {
            EXPECT_EQ(summe, f.platz) << f.platz;
        }
    }
    // Uneven shares still add up to the room, the remainder with the filling column.
    const QList<int> schief = Tabelle::verteilen(spalten, 2, 437);
    EXPECT_EQ(schief[0] + schief[1] + schief[2], 437);
    EXPECT_GE(schief[0], 200);
    EXPECT_LE(schief[0], 300);
}

// A column asks for what its longest text needs (at least its minimum), so a long text is not
// cut where there is room; a width the user drags stays asked for, also hidden and shown again,
// and goes with the stored arrangement. A bare header state (of fitted widths) gives its order
// but none of its widths: the same rows in the same width come out the same.
TEST_F(TabelleTest, BreitenAusDenZeilenUndVomNutzer) {
    Modell modell;
    modell.setItem(2, 1, new QStandardItem(QStringLiteral("87435 Kempten-Sankt Mang im Allgäu")));
    auto tabelle = std::make_unique<Tabelle>();
    tabelle->setModel(&modell);
    tabelle->setzeSpalten({{120, 160}, {80, 120}, {60, 100}}, 0);
    tabelle->resize(900, 300);
    tabelle->show();
    QCoreApplication::processEvents();
    TabellenKopf* kopf = tabelle->kopf();
    const int lang = QFontMetrics(RivurSchrift::klein()).horizontalAdvance(modell.item(2, 1)->text());
    EXPECT_GE(kopf->sectionSize(1), lang + 2 * TabellenKopf::rand);
    EXPECT_EQ(kopf->sectionSize(2), 60);  // short texts: the minimum
    EXPECT_EQ(kopf->length(), tabelle->viewport()->width());
    const QList<int> frisch{kopf->sectionSize(0), kopf->sectionSize(1), kopf->sectionSize(2)};

    // Narrow, then stored as the header's state alone (as before, with the fitted widths).
    tabelle->resize(300, 300);
    QCoreApplication::processEvents();
    ASSERT_LT(kopf->sectionSize(1), frisch[1]);
    const QByteArray kopfStand = kopf->saveState();
    tabelle = std::make_unique<Tabelle>();
    tabelle->setModel(&modell);
    tabelle->setzeSpalten({{120, 160}, {80, 120}, {60, 100}}, 0);
    ASSERT_TRUE(tabelle->anordnungLaden(kopfStand));
    tabelle->resize(900, 300);
    tabelle->show();
    QCoreApplication::processEvents();
    kopf = tabelle->kopf();
    EXPECT_EQ((QList<int>{kopf->sectionSize(0), kopf->sectionSize(1), kopf->sectionSize(2)}), frisch);

    // The user drags "Preis" wider (the header's pressed mouse marks the resize as the user's).
    const int x = kopf->sectionViewportPosition(2) + kopf->sectionSize(2) - 1;
    QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseMove(kopf->viewport(), QPoint(x + 90, 5));
    QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, QPoint(x + 90, 5));
    QCoreApplication::processEvents();
    const int gezogen = tabelle->wunsch(2);
    EXPECT_GT(gezogen, 100);
    EXPECT_EQ(kopf->sectionSize(2), gezogen);
    EXPECT_EQ(kopf->length(), tabelle->viewport()->width());
    kopf->hideSection(2);
    QCoreApplication::processEvents();
    kopf->showSection(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(kopf->sectionSize(2), gezogen);
    const QByteArray stand = tabelle->anordnung();
    tabelle = std::make_unique<Tabelle>();
    tabelle->setModel(&modell);
    tabelle->setzeSpalten({{120, 160}, {80, 120}, {60, 100}}, 0);
    EXPECT_FALSE(tabelle->anordnungLaden(QByteArray("kein Zustand")));
    ASSERT_TRUE(tabelle->anordnungLaden(stand));
    tabelle->resize(900, 300);
    tabelle->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabelle->kopf()->sectionSize(2), gezogen);
}

// A key column ("Ort" here) keeps what its text needs in a narrow table while the others give
// up width down to their titles; without the mark it narrows with them.
TEST_F(TabelleTest, SchluesselspalteBleibtLesbar) {
    Modell modell;
    modell.insertColumn(3);
    modell.setHeaderData(3, Qt::Horizontal, QStringLiteral("Zimmer"));
    const QString ort = QStringLiteral("87435 Kempten (Allgäu)");
    for (int r = 0; r < 4; ++r) {
        modell.setItem(r, 1, new QStandardItem(ort));
        modell.setItem(r, 3, new QStandardItem(QStringLiteral("3,5 Zimmer mit Balkon")));
    }
    const int ortBreite = QFontMetrics(RivurSchrift::klein()).horizontalAdvance(ort) + 2 * TabellenKopf::rand;
    for (const bool haelt : {true, false}) {
        SCOPED_TRACE(haelt ? "Schlüssel" : "ohne");
        Tabelle tabelle;
        tabelle.setModel(&modell);
        tabelle.setzeSpalten({{120, 160}, {80, 120, 0, haelt}, {60, 100}, {80, 160}}, 0);
        // Less than the minimums together (340), more than the titles and "Ort" whole.
        tabelle.resize(330, 300);
        tabelle.show();
        QCoreApplication::processEvents();
        TabellenKopf* kopf = tabelle.kopf();
        EXPECT_EQ(kopf->length(), tabelle.viewport()->width());
        if (haelt) {
            EXPECT_GE(kopf->sectionSize(1), ortBreite);
            EXPECT_NEAR(kopf->sectionSize(3), kopf->titelBreite(3), 1);
        } else {
            EXPECT_LT(kopf->sectionSize(1), ortBreite);
            EXPECT_GT(kopf->sectionSize(3), kopf->titelBreite(3));
        }
    }
}

// The empty state lies over the rows and leaves the header in view.
TEST_F(TabelleTest, UeberlageLaesstDenKopfFrei) {
    QStandardItemModel leer(0, 3);
    leer.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Art"), QStringLiteral("E-Mail")});
    Tabelle tabelle;
    tabelle.setModel(&leer);
    tabelle.setzeSpalten({{100, 150}, {80, 100}, {100, 150}});
    auto* hinweis = new QWidget;
    tabelle.setzeUeberlage(hinweis);
    tabelle.resize(600, 300);
    tabelle.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabelle.kopf()->isVisible());
    EXPECT_GT(tabelle.kopf()->height(), 0);
    EXPECT_EQ(hinweis->parentWidget(), &tabelle);
    EXPECT_EQ(hinweis->geometry(), tabelle.viewport()->geometry());
    EXPECT_GE(hinweis->geometry().top(), tabelle.kopf()->geometry().bottom());
    EXPECT_TRUE(hinweis->testAttribute(Qt::WA_TransparentForMouseEvents));
    tabelle.resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(hinweis->geometry(), tabelle.viewport()->geometry());
}
