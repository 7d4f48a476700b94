#include "DesignTest.h"

#include "design/AuswahlPille.h"
#include "design/Schrift.h"
#include "support/Warten.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QTimer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Counts the paint events of the widgets it filters.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(int& zahl) : m_zahl(zahl) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++m_zahl;
        return false;
    }

private:
    int& m_zahl;
};

class AuswahlPilleTest : public DesignTest {
protected:
    TestUhr uhr;
    static QList<AuswahlPille::Option> vier() {
        return {{1, QStringLiteral("Tag")},
                {2, QStringLiteral("Woche")},
                {3, QStringLiteral("Monat")},
                {4, QStringLiteral("Liste")}};
    }
};

TEST_F(AuswahlPilleTest, GeometryFollowsEveryResizeAtOnce) {
    AuswahlPille p(vier(), 2, uhr);
    EXPECT_EQ(p.pille().width(), 0);  // nothing measured yet
    p.resize(406, 44);
    EXPECT_DOUBLE_EQ(p.segmentBreite(), 100);
    EXPECT_EQ(p.pille(), QRectF(103, 3, 100, 38));
    p.resize(206, 60);
    EXPECT_DOUBLE_EQ(p.segmentBreite(), 50);
    EXPECT_EQ(p.pille(), QRectF(53, 11, 50, 38));  // centred vertically, no animation
    EXPECT_GE(p.minimumSizeHint().height(), 44);
}

// A picker of symbols squeezed by its row keeps a 36-pt segment for each symbol, its chosen
// pill as wide as its segment; titles still give way.
TEST_F(AuswahlPilleTest, SymbolsKeepTheirSegmentsInANarrowRow) {
    QWidget reihe;
    auto* layout = new QHBoxLayout(&reihe);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* symbole = new AuswahlPille({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                                      {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                                     true, uhr);
    auto* titel = new AuswahlPille(vier(), 1, uhr);
    layout->addWidget(symbole);
    layout->addWidget(titel);
    reihe.resize(120, 44);
    reihe.show();
    layout->activate();
    EXPECT_EQ(symbole->width(), 78);
    EXPECT_DOUBLE_EQ(symbole->segmentBreite(), 36);
    EXPECT_EQ(symbole->pille(), QRectF(39, 3, 36, 38));
    EXPECT_LT(titel->minimumSizeHint().width(), 4 * 44);
}

TEST_F(AuswahlPilleTest, EdgeCasesOfSelectionAndOptions) {
    AuswahlPille leer({}, 1, uhr);
    leer.resize(200, 44);
    EXPECT_EQ(leer.segmentBreite(), 0);
    EXPECT_EQ(leer.pille().width(), 0);

    AuswahlPille fremd(vier(), 99, uhr);  // matches no option: first position
    fremd.resize(406, 44);
    EXPECT_EQ(fremd.pille().left(), 3);

    AuswahlPille doppelt({{7, QStringLiteral("A")}, {8, QStringLiteral("B")}, {8, QStringLiteral("C")}}, 8, uhr);
    doppelt.resize(306, 44);
    EXPECT_EQ(doppelt.pille().left(), 103);  // the first of the two
}

TEST_F(AuswahlPilleTest, PickingTheSelectedOptionDoesNothing) {
    AuswahlPille p(vier(), 1, uhr);
    p.resize(406, 44);
    QSignalSpy spy(&p, &AuswahlPille::auswahlGeaendert);
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(50, 22));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(haptik.empty());
    EXPECT_EQ(p.pille().left(), 3);
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(250, 22));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 3);
    EXPECT_EQ(p.auswahl().toInt(), 3);
    EXPECT_EQ(haptik, std::vector<Haptik>{Haptik::auswahl});
}

TEST_F(AuswahlPilleTest, FrontEdgeLeadsOnTheQuickSpring) {
    AuswahlPille p(vier(), 1, uhr);
    p.resize(406, 44);
    p.waehlen(3);  // to the trailing side: trailing edge quick, leading edge slow
    uhr.vorstellen(120ms);
    const qreal rechtsWeg = (p.rechts() - 100) / 200, linksWeg = p.links() / 200;
    EXPECT_GT(rechtsWeg, linksWeg + 0.1);
    EXPECT_GT(p.pille().width(), 100);  // stretched
    uhr.vorstellen(2000ms);
    EXPECT_DOUBLE_EQ(p.links(), 200);
    EXPECT_DOUBLE_EQ(p.rechts(), 300);

    p.waehlen(1);  // back: the roles swap
    uhr.vorstellen(120ms);
    const qreal linksZurueck = (200 - p.links()) / 200, rechtsZurueck = (300 - p.rechts()) / 200;
    EXPECT_GT(linksZurueck, rechtsZurueck + 0.1);
    uhr.vorstellen(2000ms);
    EXPECT_EQ(p.pille(), QRectF(3, 3, 100, 38));
}

TEST_F(AuswahlPilleTest, ReduceMotionMovesBothEdgesTogetherOverTheShortCurve) {
    darstellung().setzeWenigerBewegung(true);
    AuswahlPille p(vier(), 1, uhr);
    p.resize(406, 44);
    p.waehlen(4);
    uhr.vorstellen(60ms);
    EXPECT_DOUBLE_EQ(p.pille().width(), 100);  // no stretch
    EXPECT_GT(p.links(), 0);
    uhr.vorstellen(120ms);
    EXPECT_EQ(p.links(), 300);
}

TEST_F(AuswahlPilleTest, SelectionFromOutsideMovesThePillWithoutAnimation) {
    AuswahlPille p(vier(), 1, uhr);
    p.resize(406, 44);
    p.setzeAuswahl(2);
    EXPECT_EQ(p.pille().left(), 103);
    EXPECT_EQ(haptik, std::vector<Haptik>{Haptik::auswahl});
}

// A pill put in place without animation (a resize, a choice from outside) paints once: no frame
// clock wakes the thread a frame later for a repaint that changes nothing.
TEST_F(AuswahlPilleTest, PlacementWithoutAnimationPaintsOnceAndStartsNoFrameClock) {
    AuswahlPille p(vier(), 1, uhr);
    p.resize(406, 44);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    int gemalt = 0;
    Malzaehler zaehler(gemalt);
    p.installEventFilter(&zaehler);
    for (const auto& schritt :
         std::vector<std::function<void()>>{[&] { p.resize(306, 44); }, [&] { p.setzeAuswahl(3); }}) {
        gemalt = 0;
        schritt();
        ASSERT_TRUE(bis([&] { return gemalt > 0; }));
        // Three frames of the frame clock.
        QEventLoop schleife;
        QTimer::singleShot(60, &schleife, &QEventLoop::quit);
        schleife.exec();
        EXPECT_EQ(gemalt, 1);
    }
}

TEST_F(AuswahlPilleTest, PaintsThePillInCardColourUnderTheSelection) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        darstellung().setzeWenigerTransparenz(true);
        AuswahlPille p({{1, QString()}, {2, QString()}}, 2, uhr);
        const QImage bild = malenAuf(p, QSize(206, 44), RivurFarbe::grund.fuer(d));
        EXPECT_EQ(pixel(bild, 150, 22), AuswahlPille::pillenFarbe());  // the pill
        EXPECT_EQ(pixel(bild, 50, 22), RivurFarbe::flaeche.fuer(d));   // opaque glass beside it
        darstellung().setzeWenigerTransparenz(false);
    }
}

// The chosen option is the card's colour in both appearances (not a grey of its own in dark),
// and its edge stands out from the track in dark, where the card's value lies close to the glass.
TEST_F(AuswahlPilleTest, ChosenOptionInCardColourWithAVisibleEdge) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        EXPECT_EQ(AuswahlPille::pillenFarbe(), RivurFarbe::karte.fuer(d));
        AuswahlPille p({{1, QString()}, {2, QString()}}, 2, uhr);
        const QImage bild = malenAuf(p, QSize(206, 44), RivurFarbe::grund.fuer(d));
        EXPECT_LE(abstand(pixel(bild, 150, 22), RivurFarbe::karte.fuer(d)), 2);
        const QRectF pil = p.pille();
        int rand = 0;
        for (int x = int(pil.left()) - 1; x <= int(pil.left()) + 2; ++x)
            rand = std::max(rand, abstand(pixel(bild, x, 22), pixel(bild, 50, 22)));
        EXPECT_GE(rand, d ? 20 : 8);
    }
}

// Every option's title in one size: shrunk together just as far as the longest needs (not below
// 85 %), elided only where even that is too wide; choosing another option changes no size.
TEST_F(AuswahlPilleTest, TitlesShareOneSizeAndAreElidedOnlyWhenTheyCannotFit) {
    const QList<AuswahlPille::Option> arten{{1, QStringLiteral("Berufserfahrung")},
                                            {2, QStringLiteral("Ausbildung")},
                                            {3, QStringLiteral("Zertifizierung")},
                                            {4, QStringLiteral("Mitgliedschaft")},
                                            {5, QStringLiteral("Auszeichnung")}};
    AuswahlPille p(arten, 1, uhr);
    const int voll = p.sizeHint().width();
    p.resize(voll, 44);
    const int ganz = p.beschriftungsGroesse();
    // At its wish the longest fits in the chosen weight, at its full size.
    QFont f = RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold);
    f.setPixelSize(ganz);
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(QStringLiteral("Berufserfahrung")), p.segmentBreite() - 8);
    // Narrower: smaller, one size for all, whichever is chosen.
    const qreal lang = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Berufserfahrung"));
    p.resize(int(5 * (0.92 * lang + 8) + 2 * AuswahlPille::innen), 44);
    const int kleiner = p.beschriftungsGroesse();
    EXPECT_LT(kleiner, ganz);
    EXPECT_GE(kleiner, int(std::floor(ganz * AuswahlPille::kleinsteSkala)));
    f.setPixelSize(kleiner);
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(QStringLiteral("Berufserfahrung")), p.segmentBreite() - 8);
    p.waehlen(3);
    EXPECT_EQ(p.beschriftungsGroesse(), kleiner);
    // Far too narrow: no smaller than 85 %.
    p.resize(voll / 3, 44);
    EXPECT_EQ(p.beschriftungsGroesse(), int(std::floor(ganz * AuswahlPille::kleinsteSkala)));
}

// Titles of different lengths that equal widths would shrink, though widths after the titles
// fit them all: each option takes its title's width and a share of the rest, every title keeps
// its full size, the segments cover the track without gap, and the pill stands under the chosen
// one. Where equal widths fit, they stay.
TEST_F(AuswahlPilleTest, UnequalTitlesKeepTheirSizeInSegmentsAfterTheirWidths) {
    AuswahlPille p({{1, QStringLiteral("Alle 6")},
                    {2, QStringLiteral("Frei 4")},
                    {3, QStringLiteral("Reserviert 1")},
                    {4, QStringLiteral("Verkauft 1")}},
                   3, uhr);
    QFont voll = RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold);
    p.resize(p.sizeHint().width(), 44);
    const int ganz = p.beschriftungsGroesse();
    voll.setPixelSize(ganz);
    const QFontMetricsF fm(voll);
    qreal summe = 0;
    for (const auto& o : p.optionen()) summe += fm.horizontalAdvance(o.titel) + 16;
    // Too narrow for four equal segments of the longest title, wide enough after the titles.
    const int breite = int(std::ceil(summe + 2 * AuswahlPille::innen)) + 4;
    ASSERT_LT((breite - 2 * AuswahlPille::innen) / 4 - 8, fm.horizontalAdvance(QStringLiteral("Reserviert 1")));
    p.resize(breite, 44);
    EXPECT_EQ(p.beschriftungsGroesse(), ganz);
    qreal rand = 0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRectF o = p.optionsRechteck(i);
        EXPECT_DOUBLE_EQ(o.left(), AuswahlPille::innen + rand);
        EXPECT_LE(fm.horizontalAdvance(p.optionen()[i].titel), o.width() - 8);
        rand += o.width();
    }
    EXPECT_NEAR(rand, breite - 2 * AuswahlPille::innen, 0.01);
    EXPECT_GT(p.segmentBreite(2), p.segmentBreite(0));
    EXPECT_EQ(p.pille().left(), p.optionsRechteck(2).left());
    EXPECT_EQ(p.pille().width(), p.optionsRechteck(2).width());
    // Picked elsewhere, the pill ends under that option.
    p.waehlen(1);
    uhr.vorstellen(2s);
    EXPECT_EQ(p.pille().left(), p.optionsRechteck(0).left());
    EXPECT_EQ(p.pille().width(), p.optionsRechteck(0).width());
    // Wide enough for equal segments: equal they stay.
    p.resize(p.sizeHint().width(), 44);
    EXPECT_DOUBLE_EQ(p.segmentBreite(0), p.segmentBreite(2));
}

TEST_F(AuswahlPilleTest, ShadowUnderThePillIsNeverDarkerThanItsColour) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        darstellung().setzeWenigerTransparenz(true);
        AuswahlPille p({{1, QString()}, {2, QString()}}, 2, uhr);
        const QImage bild = malenAuf(p, QSize(206, 44), RivurFarbe::grund.fuer(d));
        // Between the pill's lower edge and outline (y 41) and the glass outline (y 43).
        const QColor flaeche = RivurFarbe::flaeche.fuer(d);
        const QColor voll = ueber(RivurFarbe::schatten.fuer(d), flaeche);
        const QColor c = pixel(bild, 150, 42);
        EXPECT_GE(c.lightness(), voll.lightness() - 1);
        if (d)
            EXPECT_EQ(c, flaeche);  // no shadow in dark
        else
            EXPECT_LT(c.lightness(), flaeche.lightness());
        darstellung().setzeWenigerTransparenz(false);
    }
}

}  // namespace

#include <QAccessible>

namespace {

TEST_F(AuswahlPilleTest, KeyboardAndAssistiveTechnology) {
    AuswahlPille p(vier(), 2, uhr);
    p.resize(406, 44);
    QTest::keyClick(&p, Qt::Key_Right);
    EXPECT_EQ(p.auswahl().toInt(), 3);
    QTest::keyClick(&p, Qt::Key_End);
    QTest::keyClick(&p, Qt::Key_Right);  // stays at the last
    EXPECT_EQ(p.auswahl().toInt(), 4);
    QTest::keyClick(&p, Qt::Key_Home);
    QTest::keyClick(&p, Qt::Key_Left);
    EXPECT_EQ(p.auswahl().toInt(), 1);

    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&p);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::PageTabList);
    ASSERT_EQ(zugang->childCount(), 4);
    EXPECT_EQ(zugang->child(1)->text(QAccessible::Name), QStringLiteral("Woche"));
    EXPECT_TRUE(zugang->child(0)->state().selected);
    EXPECT_FALSE(zugang->child(1)->state().selected);
    p.waehlen(2);
    EXPECT_FALSE(zugang->child(0)->state().selected);
    EXPECT_TRUE(zugang->child(1)->state().selected);
    EXPECT_EQ(zugang->indexOfChild(zugang->child(3)), 3);
}

// Options with a symbol show only it, in a narrow segment, and keep their title as their name.
TEST_F(AuswahlPilleTest, SymbolOptionen) {
    AuswahlPille mitText({{false, QStringLiteral("Liste")}, {true, QStringLiteral("Tabelle")}}, false, uhr);
    AuswahlPille nurSymbol({{false, QStringLiteral("Liste"), QStringLiteral("list.bullet")},
                            {true, QStringLiteral("Tabelle"), QStringLiteral("tablecells")}},
                           false, uhr);
    EXPECT_EQ(nurSymbol.sizeHint().width(), int(2 * 44 + 2 * AuswahlPille::innen));
    for (AuswahlPille* p : {&mitText, &nurSymbol}) p->resize(120, 44);
    EXPECT_NE(mitText.grab().toImage(), nurSymbol.grab().toImage());
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&nurSymbol);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->child(1)->text(QAccessible::Name), QStringLiteral("Tabelle"));
}

}  // namespace
