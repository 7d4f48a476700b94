/*
 * Checks the diameter an InitialenKreis derives from its base size, then the pixels it paints in
 * both schemes. The first test sets the text size on the shared appearance before building each
 * circle; the second passes a factor of 1.0, so the sampled positions do not depend on the text
 * size.
 */
#include "DesignTest.h"

#include "design/InitialenKreis.h"

namespace {

class InitialenKreisTest : public DesignTest {};

TEST_F(InitialenKreisTest, DurchmesserFolgtDerTextgroesseHoechstensAnderthalbfach) {
    struct Fall {
        Textgroesse groesse;
        // ax1 and ax5 both stop at 40 * 1.5 = 60, while xs and xl stay under the cap and scale.
        qreal erwartet;
    } faelle[] = {{Textgroesse::l, 40},
                  {Textgroesse::xs, 40 * 0.82},
                  {Textgroesse::xl, 40 * 1.12},
                  {Textgroesse::ax1, 60},
                  {Textgroesse::ax5, 60}};
    for (const auto& f : faelle) {
        darstellung().setzeTextgroesse(f.groesse);
        InitialenKreis k(QStringLiteral("EM"), 40);
        EXPECT_DOUBLE_EQ(k.durchmesser(), f.erwartet) << int(f.groesse);
        // Whole pixels, rounded up: 32.8 asks for 33.
        EXPECT_EQ(k.sizeHint().width(), int(std::ceil(f.erwartet)));
    }
    // A given factor wins over the text size and is capped the same way.
    EXPECT_DOUBLE_EQ(InitialenKreis(QStringLiteral("?"), 52, 2.0).durchmesser(), 78);
    EXPECT_DOUBLE_EQ(InitialenKreis::durchmesser(64, 0.5), 32);
}

TEST_F(InitialenKreisTest, MaltFlaecheRandUndBuchstaben) {
    for (bool d : {false, true}) {
        SCOPED_TRACE(d ? "dunkel" : "hell");
        dunkel(d);
        InitialenKreis k(QStringLiteral("EM"), 40, 1.0);
        const QImage bild = malenAuf(k, {40, 40}, QColor(0, 0, 255));
        EXPECT_EQ(pixel(bild, 0, 0), QColor(0, 0, 255));  // outside the circle
        // On the centre column, inside the rim and above the letters.
        EXPECT_EQ(pixel(bild, 20, 4), RivurFarbe::flaeche.fuer(d));
        int buchstaben = 0;
        for (int x = 8; x < 32; ++x)
            for (int y = 12; y < 28; ++y) buchstaben += abstand(pixel(bild, x, y), RivurFarbe::textLeise.fuer(d)) < 40;
        EXPECT_GT(buchstaben, 10);
    }
}

}  // namespace
