// The error card's retry link follows the appearance: its tint is the one of the scheme shown,
// also when the scheme changes after the card was made.

#include "ansicht/FehlerKarte.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "kern/Einstellungen.h"

#include "support/Test.h"
#include "support/TestUhr.h"

#include <QAbstractButton>
#include <QImage>

namespace {

// Pixels of `bild` within a small distance of `farbe`.
int nahe(const QImage& bild, const QColor& farbe) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // The comparison yields 0 or 1 and is added as such: channel differences of 10, 8 and
            // 5 sum to 23 and count, while a sum of 24 does not.
            n += std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) +
                     std::abs(c.blue() - farbe.blue()) <
                 24;
        }
    return n;
}

}  // namespace

TEST(FehlerKarte, ErneutVersuchenInDerAkzentfarbeDesGezeigtenSchemas) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/fehlerkarte.json"));
    Darstellung darstellung(einstellungen);
    Darstellung::setzeAktuell(&darstellung);
    darstellung.setzeVorgabe(Schema::hell);
    {
        int erneut = 0;
        TestUhr uhr;
        FehlerKarte karte(
            QStringLiteral("Nicht geladen."), [&erneut] { ++erneut; }, uhr);
        karte.resize(360, 160);
        karte.show();
        const QColor hellesGold = RivurFarbe::gold.jetzt();
        darstellung.setzeVorgabe(Schema::dunkel);
        // Delivers what the scheme change may have posted, so the button is rendered in its
        // updated state.
        QCoreApplication::sendPostedEvents();
        const QColor dunklesGold = RivurFarbe::gold.jetzt();
        // With equal tints the pixel counts below could not tell the schemes apart.
        ASSERT_NE(hellesGold, dunklesGold);
        auto* knopf = karte.findChild<QAbstractButton*>(QStringLiteral("erneutVersuchen"));
        ASSERT_TRUE(knopf);
        QImage bild(knopf->size(), QImage::Format_ARGB32);
        // DrawChildren alone leaves out the window background, so the image gets the card's colour
        // first and smoothed edges blend against it.
        bild.fill(RivurFarbe::karte.jetzt());
        knopf->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_GT(nahe(bild, dunklesGold), 10);
        // Integer division: 43 dark-scheme pixels allow at most 9 of the light tint.
        EXPECT_LT(nahe(bild, hellesGold), nahe(bild, dunklesGold) / 4);
        knopf->click();
        EXPECT_EQ(erneut, 1);
    }
    // The card is already gone with the block above; the pointer is cleared before `darstellung`
    // leaves scope.
    Darstellung::setzeAktuell(nullptr);
}
