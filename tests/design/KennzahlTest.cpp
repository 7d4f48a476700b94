/*
 * Checks how Kennzahl formats, sizes, animates and paints a number, and how KleineKennzahl
 * arranges one with a title and a symbol. The widgets take the fixture's clock, and the animation
 * test moves it by hand between setting a value and reading the progress. Text size, scheme and
 * reduced motion are switched through the fixture, and the widgets are then read again.
 */
#include "DesignTest.h"

#include "design/Kennzahl.h"

#include <QBoxLayout>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

class KennzahlTest : public DesignTest {
protected:
    // As a fixture member it outlives the widgets that the test bodies build on it.
    TestUhr uhr;
};

TEST_F(KennzahlTest, NumbersAreWrittenTheGermanWay) {
    const std::pair<std::optional<qint64>, const char*> tabelle[] = {
        {std::nullopt, "\u2013"}, {0, "0"}, {999, "999"}, {1234, "1.234"}, {2500000, "2.500.000"}, {-1234, "-1.234"}};
    // With an American default, a formatter that relied on the default locale would write 1,234
    // and fail here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& [wert, text] : tabelle) EXPECT_EQ(Kennzahl::formatiert(wert), QString::fromUtf8(text));
    // The default locale is process-wide, so it is set to German again for whatever runs next.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

TEST_F(KennzahlTest, UnitSizeAndSpacing) {
    Kennzahl ohne(5, std::nullopt, 76, uhr);
    EXPECT_EQ(ohne.abstand(), 0);
    Kennzahl vierzig(5, QStringLiteral("Objekte"), 40, uhr);
    EXPECT_EQ(vierzig.einheitGroesse(), 13);
    Kennzahl gross(5, QStringLiteral("Objekte"), 76, uhr);
    // 19.76 is 76 * 0.26; the same share of 40 would be 10.4, not the 13 expected above.
    EXPECT_NEAR(gross.einheitGroesse(), 19.76, 1e-9);
    // 76 * 0.08.
    EXPECT_NEAR(gross.abstand(), 6.08, 1e-9);
    EXPECT_GT(gross.sizeHint().width(), ohne.sizeHint().width());
    EXPECT_EQ(gross.accessibleName(), QStringLiteral("5 Objekte"));
}

TEST_F(KennzahlTest, ChangesRollOnTheSpringOrCrossFadeUnderReduceMotion) {
    Kennzahl k(std::nullopt, std::nullopt, 56, uhr);
    k.setzeWert(5);  // from absent (counts as 0): rolls upward
    EXPECT_TRUE(k.rollt());
    // Progress runs from 0 to 1 and stays at 0 until the clock moves.
    EXPECT_EQ(k.wechsel(), 0);
    uhr.vorstellen(100ms);
    EXPECT_GT(k.wechsel(), 0.3);
    uhr.vorstellen(2000ms);
    EXPECT_EQ(k.wechsel(), 1);
    // From here a change fades instead of rolling: past half after 90 ms, finished after 180 ms.
    darstellung().setzeWenigerBewegung(true);
    k.setzeWert(6);
    EXPECT_FALSE(k.rollt());
    uhr.vorstellen(90ms);
    EXPECT_GT(k.wechsel(), 0.5);
    EXPECT_LT(k.wechsel(), 1);
    uhr.vorstellen(90ms);
    EXPECT_EQ(k.wechsel(), 1);
    k.setzeWert(6);  // same value: nothing
    EXPECT_EQ(k.wechsel(), 1);
}

TEST_F(KennzahlTest, DigitsTakeEqualCellsAndTheNumberIsInTextColour) {
    for (bool d : {false, true}) {
        dunkel(d);
        Kennzahl eins(111, std::nullopt, 40, uhr), acht(888, std::nullopt, 40, uhr);
        // In a proportional font 111 could be narrower than 888, and a changing number would shift
        // its neighbours.
        EXPECT_EQ(eins.sizeHint().width(), acht.sizeHint().width());
        const QImage bild = malenAuf(acht, acht.sizeHint(), RivurFarbe::karte.fuer(d));
        int text = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) text += abstand(pixel(bild, x, y), RivurFarbe::text.fuer(d)) < 50;
        EXPECT_GT(text, 10);
    }
}

TEST_F(KennzahlTest, SmallTileStacksOrLaysOutSideBySideAtAccessibilitySizes) {
    KleineKennzahl kachel(QStringLiteral("Online"), 12, QStringLiteral("checkmark.circle"),
                          QStringLiteral("Zeigt die Objekte"), uhr);
    EXPECT_EQ(kachel.kennzahl()->groesse(), 28);
    EXPECT_FALSE(kachel.kennzahl()->einheit().has_value());
    EXPECT_EQ(kachel.accessibleDescription(), QStringLiteral("Zeigt die Objekte"));
    EXPECT_FALSE(kachel.nebeneinander());
    EXPECT_EQ(kachel.symbolHoehe(), 16);
    // Fetched once and read again after the text size changes, so the tile has to turn this same
    // layout rather than install a new one.
    auto* anordnung = qobject_cast<QBoxLayout*>(kachel.layout());
    ASSERT_NE(anordnung, nullptr);
    EXPECT_EQ(anordnung->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(anordnung->spacing(), 4);
    EXPECT_FALSE(kachel.titelLabel()->wordWrap());
    QWidget* zahl = kachel.kennzahl();
    // No events are processed before the checks below, so the tile must rearrange itself within
    // this call.
    darstellung().setzeTextgroesse(Textgroesse::ax1);
    EXPECT_TRUE(kachel.nebeneinander());
    EXPECT_EQ(anordnung->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(anordnung->spacing(), 12);
    EXPECT_TRUE(kachel.titelLabel()->wordWrap());
    EXPECT_EQ(kachel.kennzahl(), zahl);  // same children
    EXPECT_GT(kachel.symbolHoehe(), 16);
    KleineKennzahl ohneHinweis(QStringLiteral("Entwürfe"), std::nullopt, QStringLiteral("doc"), std::nullopt, uhr);
    EXPECT_EQ(ohneHinweis.accessibleDescription(), QString());
}

}  // namespace
