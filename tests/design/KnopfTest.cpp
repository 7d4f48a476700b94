#include "DesignTest.h"

#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Scheibenknopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Zustandsknopf.h"

#include <QPushButton>
#include <QToolButton>

#include <QTest>

using namespace std::chrono_literals;

namespace {

class KnopfTest : public DesignTest {
protected:
    TestUhr uhr;
};

TEST_F(KnopfTest, PressStyleShrinksOrUnderReduceMotionDims) {
    RivurKnopf k(RivurKnopf::Stil::druck, QStringLiteral("Filter"), uhr);
    k.resize(100, 30);
    QTest::mousePress(&k, Qt::LeftButton);
    uhr.vorstellen(20ms);
    EXPECT_LT(k.skala(), 1.0);
    EXPECT_GT(k.skala(), 0.97);  // on its way on the press spring
    uhr.vorstellen(500ms);
    EXPECT_DOUBLE_EQ(k.skala(), 0.97);
    EXPECT_EQ(k.deckkraft(), 1.0);
    darstellung().setzeWenigerBewegung(true);
    EXPECT_EQ(k.skala(), 1.0);
    EXPECT_DOUBLE_EQ(k.deckkraft(), 0.7);
    QTest::mouseRelease(&k, Qt::LeftButton);
    uhr.vorstellen(500ms);
    EXPECT_EQ(k.deckkraft(), 1.0);
}

TEST_F(KnopfTest, MainStyleDisabledHalfOpaqueAndPressedNeitherShrinksNorDimsUnderReduceMotion) {
    RivurKnopf k(RivurKnopf::Stil::haupt, QStringLiteral("Speichern"), uhr);
    EXPECT_EQ(k.sizeHint().height(), 50);
    EXPECT_EQ(k.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(k.font().weight(), QFont::DemiBold);
    k.resize(240, 50);
    QTest::mousePress(&k, Qt::LeftButton);
    uhr.vorstellen(500ms);
    EXPECT_DOUBLE_EQ(k.skala(), 0.97);
    darstellung().setzeWenigerBewegung(true);
    EXPECT_EQ(k.skala(), 1.0);
    EXPECT_EQ(k.deckkraft(), 1.0);
    QTest::mouseRelease(&k, Qt::LeftButton);
    k.setEnabled(false);
    EXPECT_EQ(k.deckkraft(), 0.5);
    int klicks = 0;
    QObject::connect(&k, &QAbstractButton::clicked, [&] { ++klicks; });
    QTest::mouseClick(&k, Qt::LeftButton);
    EXPECT_EQ(klicks, 0);
}

TEST_F(KnopfTest, MainStylePaintsATintedGlassCapsuleWithItsLabel) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        darstellung().setzeWenigerTransparenz(false);
        RivurKnopf k(RivurKnopf::Stil::haupt, QStringLiteral("Speichern"), uhr);
        const QColor hinten = RivurFarbe::grund.fuer(d);
        const QImage normal = malenAuf(k, QSize(240, 50), hinten);
        EXPECT_EQ(pixel(normal, 0, 0), hinten);  // outside the capsule
        EXPECT_NE(pixel(normal, 30, 25), hinten);
        // Some pixels of the label carry the text colour.
        int text = 0;
        for (int y = 10; y < 40; ++y)
            for (int x = 60; x < 180; ++x) text += abstand(pixel(normal, x, y), RivurFarbe::text.fuer(d)) < 40;
        EXPECT_GT(text, 20);
        k.setEnabled(false);
        const QImage aus = malenAuf(k, QSize(240, 50), hinten);
        EXPECT_LT(abstand(pixel(aus, 30, 25), hinten), abstand(pixel(normal, 30, 25), hinten));
        // Pressed and settled: the capsule shrinks to 0.97 around the centre.
        k.setEnabled(true);
        QTest::mousePress(&k, Qt::LeftButton);
        uhr.vorstellen(500ms);
        const QImage gedrueckt = malenAuf(k, QSize(240, 50), hinten);
        EXPECT_NE(pixel(normal, 2, 25), hinten);
        EXPECT_EQ(pixel(gedrueckt, 2, 25), hinten);
        QTest::mouseRelease(&k, Qt::LeftButton);
    }
}

TEST_F(KnopfTest, MainStyleOpaqueUnderReduceTransparency) {
    darstellung().setzeWenigerTransparenz(true);
    RivurKnopf k(RivurKnopf::Stil::haupt, QString(), uhr);
    const QImage bild = malenAuf(k, QSize(240, 50), QColor(0, 0, 255));
    EXPECT_EQ(pixel(bild, 60, 25), RivurFarbe::flaeche.fuer(false));  // no tint in the opaque form
}

TEST_F(KnopfTest, LinkStyleHasA44PixelHitAreaAndDimsWithoutAnimationUnderReduceMotion) {
    RivurKnopf k(RivurKnopf::Stil::verweis, QString(), uhr);
    k.setzeSymbol(QStringLiteral("xmark"));
    k.setFont(RivurSchrift::fussnote());
    EXPECT_GE(k.sizeHint().width(), 44);
    EXPECT_GE(k.sizeHint().height(), 44);
    EXPECT_EQ(k.minimumSizeHint(), QSize(44, 44));
    k.resize(k.sizeHint());
    int klicks = 0;
    QObject::connect(&k, &QAbstractButton::clicked, [&] { ++klicks; });
    QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(1, 1));  // a corner, far from the drawn symbol
    EXPECT_EQ(klicks, 1);
    QTest::mousePress(&k, Qt::LeftButton);
    uhr.vorstellen(30ms);
    EXPECT_GT(k.deckkraft(), 0.6);  // animated
    QTest::mouseRelease(&k, Qt::LeftButton);
    uhr.vorstellen(500ms);
    darstellung().setzeWenigerBewegung(true);
    QTest::mousePress(&k, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(k.deckkraft(), 0.6);  // at once
    EXPECT_EQ(k.skala(), 1.0);
    QTest::mouseRelease(&k, Qt::LeftButton);
}

// Fitted fonts are kept by all their inputs: asked in another order, each answer is still the
// one for its own inputs.
TEST_F(KnopfTest, FittedFontsAreKeptByAllTheirInputs) {
    const QFont f = RivurKnopf::hauptSchrift();
    QFont fett = f;
    fett.setWeight(QFont::Black);
    const QString lang = QStringLiteral("Änderungen übernehmen und weiter");
    const qreal voll = QFontMetricsF(f).horizontalAdvance(lang);
    struct Fall {
        QFont schrift;
        QString text;
        qreal breite, minSkala;
        bool straffen;
    };
    const QList<Fall> faelle = {
        {f, lang, voll * 0.9, 0.8, false},    {f, lang, voll * 0.9, 0.8, true},
        {f, lang, voll * 0.7, 0.8, false},    {f, lang, voll * 0.9, 0.95, false},
        {fett, lang, voll * 0.9, 0.8, false}, {f, lang.left(10), voll * 0.9, 0.8, false},
        {f, lang, voll + 1, 0.8, false},
    };
    QList<QFont> zuerst;
    for (const Fall& c : faelle) zuerst.append(einpassen(c.schrift, c.text, c.breite, c.minSkala, c.straffen));
    for (qsizetype i = faelle.size() - 1; i >= 0; --i) {
        const Fall& c = faelle[i];
        const QFont wieder = einpassen(c.schrift, c.text, c.breite, c.minSkala, c.straffen);
        EXPECT_EQ(wieder, zuerst[i]) << i;
        // Each answer fits its own width, or is at its own smallest size.
        const bool passt = QFontMetricsF(wieder).horizontalAdvance(c.text) <= c.breite;
        const int kleinste = int(std::floor(c.schrift.pixelSize() * c.minSkala));
        EXPECT_TRUE(passt || wieder.pixelSize() == kleinste) << i;
        EXPECT_EQ(wieder.weight(), c.schrift.weight()) << i;
    }
    EXPECT_NE(zuerst[0], zuerst[1]);
    EXPECT_NE(zuerst[0], zuerst[2]);
    EXPECT_NE(zuerst[0], zuerst[3]);
    EXPECT_EQ(zuerst[6], f);
}

TEST_F(KnopfTest, LongMainTitleShrinksToEightyPercentThenTruncates) {
    QFont f = RivurKnopf::hauptSchrift();
    const QString lang = QStringLiteral("Alle ausgewählten Objekte endgültig löschen");
    const qreal voll = QFontMetricsF(f).horizontalAdvance(lang);
    EXPECT_EQ(einpassen(f, lang, voll + 1, 0.8).pixelSize(), f.pixelSize());
    const QFont etwas = einpassen(f, lang, voll * 0.9, 0.8);
    EXPECT_LT(etwas.pixelSize(), f.pixelSize());
    EXPECT_LE(QFontMetricsF(etwas).horizontalAdvance(lang), voll * 0.9 + 1);
    EXPECT_EQ(einpassen(f, lang, voll * 0.3, 0.8).pixelSize(), int(std::floor(f.pixelSize() * 0.8)));
    // Tightening first: a title a little too long keeps its size.
    const QFont straff = einpassen(f, lang, voll - 4, 0.8, true);
    EXPECT_EQ(straff.pixelSize(), f.pixelSize());
    EXPECT_LT(straff.letterSpacing(), 0);
    EXPECT_LE(QFontMetricsF(straff).horizontalAdvance(lang), voll - 4);
    EXPECT_GE(straff.letterSpacing(), -f.pixelSize() * 0.04);
}

}  // namespace

#include "design/Druckeffekt.h"
#include "design/Grund.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

TEST_F(KnopfTest, PressEffectShrinksAnyWidgetWithItsChildren) {
    RivurGrund hinten;
    hinten.resize(300, 160);
    darstellung().setzeWenigerTransparenz(true);
    auto* karte = new Karte(16, 16, &hinten);
    new QVBoxLayout(karte);
    karte->layout()->addWidget(new QLabel(QStringLiteral("Objekt")));
    karte->setGeometry(20, 20, 220, 80);
    auto* effekt = Druckeffekt::anbringen(karte, uhr);
    hinten.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hinten));
    // Bounding box of the card's colour in the painted background.
    auto flaeche = [&] {
        // Painted through the window's backing store, as on screen.
        hinten.repaint();
        const QImage b = QGuiApplication::primaryScreen()->grabWindow(hinten.winId()).toImage();
        QRect r;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (pixel(b, x, y) == RivurFarbe::karte.fuer(false)) r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect normal = flaeche();
    EXPECT_NEAR(normal.width(), 218, 2);
    QTest::mousePress(karte, Qt::LeftButton, {}, QPoint(100, 40));
    uhr.vorstellen(500ms);
    EXPECT_DOUBLE_EQ(effekt->skala(), 0.97);
    const QRect gedrueckt = flaeche();
    EXPECT_NEAR(gedrueckt.width(), normal.width() * 0.97, 2);
    EXPECT_NEAR(gedrueckt.height(), normal.height() * 0.97, 2);
    EXPECT_NEAR(gedrueckt.center().x(), normal.center().x(), 1);
    EXPECT_NEAR(gedrueckt.center().y(), normal.center().y(), 1);
    darstellung().setzeWenigerBewegung(true);
    EXPECT_EQ(effekt->skala(), 1.0);
    EXPECT_DOUBLE_EQ(effekt->deckkraft(), 0.7);
    QTest::mouseRelease(karte, Qt::LeftButton, {}, QPoint(100, 40));
    uhr.vorstellen(500ms);
    EXPECT_EQ(effekt->deckkraft(), 1.0);
    EXPECT_EQ(flaeche(), normal);
}

// The filled looks on any button: a push button and the kit's buttons (the working-state button
// of the main style too) in the destructive look are red with a white label, the prominent look
// gold; the bordered capsule stands out from a card in dark as in light.
TEST_F(KnopfTest, FilledAndBorderedLooksOnEveryKindOfButton) {
    RivurStil stil;
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        const QColor karte = RivurFarbe::karte.jetzt();
        // Fill left of the label, and the label's pixel farthest from the fill.
        const auto messen = [&](QWidget& k, QSize groesse) {
            k.setStyle(&stil);
            const QImage bild = malenAuf(k, groesse, karte);
            const QColor fuellung = pixel(bild, 18, groesse.height() / 2);
            QColor weiteste = fuellung;
            for (int y = 0; y < groesse.height(); ++y)
                for (int x = 30; x < groesse.width() - 30; ++x)
                    if (abstand(pixel(bild, x, y), fuellung) > abstand(weiteste, fuellung))
                        weiteste = pixel(bild, x, y);
            return std::pair{fuellung, weiteste};
        };
        QPushButton push(QStringLiteral("Löschen"));
        knopfStil(&push, KnopfArt::zerstoerend);
        RivurKnopf druck(RivurKnopf::Stil::druck, QStringLiteral("Löschen"), uhr);
        knopfStil(&druck, KnopfArt::zerstoerend);
        Zustandsknopf arbeit(QStringLiteral("Noch einmal"), Knopfzustand::bereit(), {}, uhr);
        knopfStil(&arbeit, KnopfArt::zerstoerend);
        for (auto [k, groesse] :
             {std::pair<QWidget*, QSize>{&push, {160, 36}}, {&druck, {160, 36}}, {&arbeit, {240, 50}}}) {
            SCOPED_TRACE(k->metaObject()->className());
            const auto [fuellung, beschriftung] = messen(*k, groesse);
            EXPECT_LE(abstand(fuellung, RivurFarbe::fehler.jetzt()), 2);
            // White on the red, dark on the dark appearance's light red.
            EXPECT_LE(abstand(beschriftung, (d ? RivurFarbe::nacht : RivurFarbe::weiss).jetzt()), 24);
        }
        Zustandsknopf betont(QStringLiteral("Ausführen"), Knopfzustand::bereit(), {}, uhr);
        knopfStil(&betont, KnopfArt::umrandetBetont);
        EXPECT_LE(abstand(messen(betont, {240, 50}).first, RivurFarbe::gold.jetzt()), 2);
        // A bordered capsule on a card: visibly apart from it in both appearances.
        RivurKnopf umrandet(RivurKnopf::Stil::verweis, QStringLiteral("Verwerfen"), uhr);
        knopfStil(&umrandet, KnopfArt::umrandet);
        EXPECT_GE(abstand(messen(umrandet, {160, 44}).first, karte), 12);
        QPushButton knopf(QStringLiteral("Bearbeiten"));
        EXPECT_GE(abstand(messen(knopf, {160, 36}).first, karte), 12);
    }
}

// A bordered button shows its edge on every surface it stands on: the white card, the raised
// fill and the cream background, in both appearances, whichever widget draws it.
TEST_F(KnopfTest, BorderedEdgeShowsOnCardRaisedFillAndBackground) {
    RivurStil stil;
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        QPushButton push(QStringLiteral("Bearbeiten"));
        RivurKnopf druck(RivurKnopf::Stil::druck, QStringLiteral("Zum Haus"), uhr);
        knopfStil(&druck, KnopfArt::umrandet);
        QToolButton werkzeug;
        werkzeug.setText(QStringLiteral("Erneut senden"));
        werkzeug.setToolButtonStyle(Qt::ToolButtonTextOnly);
        knopfStil(&werkzeug, KnopfArt::umrandet);
        for (QWidget* k : std::initializer_list<QWidget*>{&push, &druck, &werkzeug}) {
            SCOPED_TRACE(k->metaObject()->className());
            k->setStyle(&stil);
            for (const Farbe& flaeche : {RivurFarbe::karte, RivurFarbe::flaeche, RivurFarbe::grund}) {
                const QColor hinten = flaeche.jetzt();
                SCOPED_TRACE(hinten.name().toStdString());
                const QImage bild = malenAuf(*k, {160, 36}, hinten);
                // Along the middle row, the capsule's leading edge stands apart from the surface.
                int rand = 0;
                for (int x = 0; x < 6; ++x) rand = std::max(rand, abstand(pixel(bild, x, 18), hinten));
                EXPECT_GE(rand, 24);
            }
        }
    }
}

// The send and stop disc: its symbol in the background colour on a circle of the text colour,
// faded as one layer while there is nothing to send, and only the circle takes a click.
TEST_F(KnopfTest, SendDiscIsOneControlForEveryConversation) {
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        Scheibenknopf k(QStringLiteral("arrow.up"), 16, uhr);
        EXPECT_EQ(k.sizeHint(), QSize(44, 44));
        const QColor hinten = RivurFarbe::grund.jetzt();
        const QImage voll = malenAuf(k, QSize(44, 44), hinten);
        EXPECT_EQ(pixel(voll, 2, 2), hinten);
        EXPECT_LE(abstand(pixel(voll, 22, 7), RivurFarbe::text.jetzt()), 2);  // the disc above the arrow
        k.setzeBlass(true);
        const QImage blass = malenAuf(k, QSize(44, 44), hinten);
        const QColor erwartet =
            ueber(QColor(RivurFarbe::text.jetzt().red(), RivurFarbe::text.jetzt().green(),
                         RivurFarbe::text.jetzt().blue(), qRound(255 * Scheibenknopf::blasseDeckkraft)),
                  hinten);
        EXPECT_LE(abstand(pixel(blass, 22, 7), erwartet), 3);
        // Faded as one layer: where the arrow covers the disc the backdrop shows as it is, not
        // the disc's colour through a faded arrow.
        int frei = 0;
        for (int y = 12; y < 32; ++y)
            for (int x = 12; x < 32; ++x) frei += abstand(pixel(blass, x, y), hinten) <= 12;
        EXPECT_GE(frei, 3);
    }
    Scheibenknopf k(QStringLiteral("stop.fill"), 13, uhr);
    k.resize(44, 44);
    QSignalSpy klicks(&k, &QAbstractButton::clicked);
    QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(klicks.count(), 0);
    QTest::mouseClick(&k, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(klicks.count(), 1);
}

}  // namespace
