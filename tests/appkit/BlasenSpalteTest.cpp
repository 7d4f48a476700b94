#include "support/Test.h"

#include "ansicht/BlasenSpalte.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Bubbles of a fixed height; the column counts what it makes and brings up to date.
struct Spalte {
    static constexpr int blasenHoehe = 60;

    explicit Spalte(int anzahl) {
        for (int i = 0; i < anzahl; ++i) ids.append(QUuid::createUuid());
        spalte = std::make_unique<BlasenSpalte>(
            [this](int zeile, QWidget* eltern) {
                ++gebaut;
                auto* b = new QWidget(eltern);
                b->setFixedHeight(blasenHoehe);
                b->setProperty("zeile", zeile);
                return b;
            },
            [this](QWidget*, int zeile) { erneuert.append(zeile); });
        spalte->resize(400, 300);
    }
    void laufen() {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    int imBild(QWidget* b) const { return b->mapTo(spalte->viewport(), QPoint(0, 0)).y(); }

    QList<QUuid> ids;
    int gebaut = 0;
    QList<int> erneuert;
    std::unique_ptr<BlasenSpalte> spalte;
};

TEST(BlasenSpalte, OeffnetMitDemSichtbarenUndHoltAeltereBeimHochscrollen) {
    Spalte s(200);
    s.spalte->show();
    s.laufen();
    s.spalte->abgleichen(s.ids);
    s.laufen();
    const int sicht = s.spalte->viewport()->height();
    const int proBlase = Spalte::blasenHoehe + s.spalte->spalteLayout()->spacing();
    // Enough to fill the view and scroll a little, not the whole conversation.
    EXPECT_GE(s.gebaut * proBlase, sicht);
    EXPECT_LE(s.gebaut, sicht / proBlase + 3);
    EXPECT_TRUE(s.erneuert.isEmpty()) << "new bubbles are not brought up to date again";
    QScrollBar* bar = s.spalte->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "anchored at the bottom";
    QWidget* neueste = s.spalte->blase(s.ids.last());
    ASSERT_TRUE(neueste);

    // Near the top another screenful comes above, and the view stays where it was: the bubble
    // that stood at the top still stands there.
    const int vorher = s.gebaut;
    QWidget* obersteBisher = s.spalte->blase(s.ids[200 - vorher]);
    ASSERT_TRUE(obersteBisher);
    EXPECT_FALSE(s.spalte->blase(s.ids[200 - vorher - 1]));
    bar->setValue(0);
    s.laufen();
    EXPECT_GT(s.gebaut, vorher);
    EXPECT_LE(s.gebaut - vorher, sicht / proBlase + 2);
    EXPECT_TRUE(s.spalte->blase(s.ids[200 - vorher - 1]));
    EXPECT_EQ(s.spalte->blase(s.ids.last()), neueste) << "kept bubbles are reused";
    EXPECT_EQ(s.spalte->blasenAnzahl(), s.gebaut);
    EXPECT_NEAR(s.imBild(obersteBisher), s.spalte->spalteLayout()->contentsMargins().top(), 1);
    EXPECT_GT(bar->value(), 0);
}

TEST(BlasenSpalte, NeuladenBautNurNeueUndErneuertNurGeaenderte) {
    Spalte s(30);
    s.spalte->show();
    s.laufen();
    s.spalte->abgleichen(s.ids);
    s.laufen();
    const int gebaut = s.gebaut;
    QWidget* neueste = s.spalte->blase(s.ids.last());

    // One changed row: only its bubble hears of it.
    s.spalte->zeileGeaendert(29);
    EXPECT_EQ(s.erneuert, QList<int>{29});
    s.erneuert.clear();
    s.spalte->zeileGeaendert(0);  // no bubble yet: nothing to bring up to date
    s.spalte->zeileGeaendert(99);
    EXPECT_TRUE(s.erneuert.isEmpty());

    // A new message at the end is one new bubble; a removed one loses its bubble.
    s.ids.append(QUuid::createUuid());
    const QUuid weg = s.ids.takeAt(28);
    s.spalte->abgleichen(s.ids);
    EXPECT_EQ(s.gebaut, gebaut + 1);
    EXPECT_FALSE(s.spalte->blase(weg));
    EXPECT_EQ(s.spalte->blase(s.ids[28]), neueste);
    EXPECT_EQ(s.spalte->spalteLayout()->indexOf(s.spalte->blase(s.ids.last())),
              s.spalte->spalteLayout()->indexOf(neueste) + 1)
        << "the new bubble follows the old newest";
}

TEST(BlasenSpalte, OhneGroesseDieNeuestenZwoelf) {
    Spalte s(40);
    s.spalte->abgleichen(s.ids);
    EXPECT_EQ(s.gebaut, BlasenSpalte::schritt);
    EXPECT_TRUE(s.spalte->blase(s.ids.last()));
    EXPECT_FALSE(s.spalte->blase(s.ids[40 - BlasenSpalte::schritt - 1]));
}

}  // namespace
