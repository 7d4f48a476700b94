/*
 * Pins the colour values of the design system and the rules by which the appearance layer picks
 * between them. The colour tests ask a token either for a given scheme through fuer or for the
 * current one through jetzt, which follows the layer that the fixture made current. The layer
 * tests cover precedence and storage of settings, then what anwenden does to the application's
 * style and palette. The application object is shared and outlives a single test, so what anwenden
 * changes there does not vanish with the fixture.
 */
#include "DesignTest.h"

#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

namespace {

// The expected values are plain 0xRRGGBB. QColor::rgb() sets the top byte to 0xFF, so the
// comparisons mask it: 0xFFFBFAF8 becomes 0xFBFAF8.
struct Token {
    const char* name;
    Farbe farbe;
    QRgb hell;
    QRgb dunkel;
};

class FarbeTest : public DesignTest {};

TEST_F(FarbeTest, AdaptiveTokensResolveToTheirTwoValues) {
    // Tokens that look alike are still separate: neutral and textBlass share 0x706D68 in light but
    // end in 8B and 8D in dark.
    const Token tabelle[] = {
        {"grund", RivurFarbe::grund, 0xFBFAF8, 0x0B0D11},
        {"flaeche", RivurFarbe::flaeche, 0xF4F2EE, 0x1B1F26},
        {"karte", RivurFarbe::karte, 0xFFFFFF, 0x14171C},
        {"feld", RivurFarbe::feld, 0xEDE9E1, 0x1A1E25},
        {"text", RivurFarbe::text, 0x1B1A18, 0xF2F1EE},
        {"textLeise", RivurFarbe::textLeise, 0x5D5A55, 0xA9A7A2},
        {"textBlass", RivurFarbe::textBlass, 0x706D68, 0x95928D},
        {"neutral", RivurFarbe::neutral, 0x706D68, 0x95928B},
        {"gold", RivurFarbe::gold, 0x91650C, 0xF9D71C},
        {"goldSchimmer", RivurFarbe::goldSchimmer, 0xF9D71C, 0xF4B84A},
        {"fehler", RivurFarbe::fehler, 0xC2362B, 0xF07167},
        {"erfolg", RivurFarbe::erfolg, 0x1C7D45, 0x4CC383},
        {"warnung", RivurFarbe::warnung, 0x9F5E00, 0xE5A54B},
    };
    for (const auto& t : tabelle) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.farbe.jetzt().rgb() & 0xFFFFFF, t.hell);
        dunkel();
        EXPECT_EQ(t.farbe.jetzt().rgb() & 0xFFFFFF, t.dunkel);
        // The next pass reads its light value first. Without this step flaeche would give 0x1B1F26
        // where 0xF4F2EE is expected.
        dunkel(false);
    }
}

TEST_F(FarbeTest, HairlineAndShadowCarryTheirAlpha) {
    // The hairline is the text colour of the same scheme, thinned by alpha. As rgb() drops the
    // alpha, that is checked separately.
    EXPECT_EQ(RivurFarbe::linie.fuer(false).rgb() & 0xFFFFFF, 0x1B1A18u);
    // QColor keeps alpha in 16 bits, so 0.08 is stored as 5243/65535, well inside the tolerance.
    // An alpha rounded to 8 bits, 20/255 or about 0.0784, would fail.
    EXPECT_NEAR(RivurFarbe::linie.fuer(false).alphaF(), 0.08, 1e-4);
    EXPECT_EQ(RivurFarbe::linie.fuer(true).rgb() & 0xFFFFFF, 0xF2F1EEu);
    EXPECT_NEAR(RivurFarbe::linie.fuer(true).alphaF(), 0.08, 1e-4);
    EXPECT_NEAR(RivurFarbe::schatten.fuer(false).alphaF(), 0.08, 1e-4);
    EXPECT_EQ(RivurFarbe::schatten.fuer(true).alpha(), 0);  // no shadows in dark
}

TEST_F(FarbeTest, DarkRuleOverAppearances) {
    struct Fall {
        Erscheinung e;
        bool dunkel;
    } faelle[] = {{Erscheinung::hell, false},          {Erscheinung::hellLebendig, false},
                  {Erscheinung::kontrastHell, false},  {Erscheinung::dunkel, true},
                  {Erscheinung::dunkelLebendig, true}, {Erscheinung::kontrastDunkel, true}};
    // The vivid and high contrast appearances have no third value here: grund gives the same
    // colour as for the bare dark flag.
    for (const auto& f : faelle) EXPECT_EQ(RivurFarbe::grund.fuer(f.e), RivurFarbe::grund.fuer(f.dunkel));
    // Increased contrast in dark still takes the dark values.
    dunkel();
    darstellung().setzeMehrKontrast(true);
    EXPECT_EQ(darstellung().erscheinung(), Erscheinung::kontrastDunkel);
    EXPECT_EQ(RivurFarbe::karte.jetzt().rgb() & 0xFFFFFF, 0x14171Cu);
}

TEST_F(FarbeTest, FixedTokensAreTheSameInBothSchemes) {
    for (const Farbe& f : {RivurFarbe::goldHell, RivurFarbe::aufGold, RivurFarbe::schwarz, RivurFarbe::weiss,
                           RivurFarbe::weissFlaeche, RivurFarbe::nacht, RivurFarbe::textBlassFest})
        EXPECT_EQ(f.fuer(false), f.fuer(true));
    // This is the light value of textBlass, kept in dark too, where textBlass itself turns to
    // 0x95928D.
    EXPECT_EQ(RivurFarbe::textBlassFest.fuer(true).rgb() & 0xFFFFFF, 0x706D68u);
    EXPECT_EQ(RivurFarbe::aufGold.fuer(false).rgb() & 0xFFFFFF, 0x2A2108u);
}

// The position in grundNetz matters. Light entries 0, 2 and 8 are equal, so a swap among them
// shows up only in the dark row, whose nine values all differ.
TEST_F(FarbeTest, MeshColoursInOrder) {
    const QRgb hell[] = {0xFBFAF8, 0xF8F5EF, 0xFBFAF8, 0xF7F4EE, 0xFCFAF6, 0xF6F3EC, 0xFBF8F1, 0xF9F6F0, 0xFBFAF8};
    const QRgb dunkel[] = {0x0A0C10, 0x10131A, 0x0B0D12, 0x121620, 0x161A23, 0x0F1218, 0x0C0E13, 0x11141B, 0x090B0F};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(RivurFarbe::grundNetz[i].fuer(false).rgb() & 0xFFFFFF, hell[i]) << i;
        EXPECT_EQ(RivurFarbe::grundNetz[i].fuer(true).rgb() & 0xFFFFFF, dunkel[i]) << i;
    }
}

TEST_F(FarbeTest, TopicAreaColours) {
    EXPECT_EQ(RivurFarbe::bereich(QStringLiteral("recht")), (Farbe{0xA87412, 0xE0B050}));
    EXPECT_EQ(RivurFarbe::bereich(QStringLiteral("netzwerk")), (Farbe{0x1E7F8C, 0x55C2CF}));
    EXPECT_EQ(RivurFarbe::bereich(QStringLiteral("termine")).fuer(true).rgb() & 0xFFFFFF, 0xEC7E9Cu);
    // The key must match exactly, case included: "recht" has a colour, "Recht" does not. No key, a
    // null string and an unknown name all end at neutral instead of failing.
    for (const std::optional<QString>& k :
         {std::optional<QString>{}, std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("Objekte")), std::optional<QString>(QStringLiteral("Recht")),
          std::optional<QString>(QStringLiteral("sonstiges"))})
        EXPECT_EQ(RivurFarbe::bereich(k), RivurFarbe::neutral) << k.value_or(QStringLiteral("<nichts>")).toStdString();
}

// The label tests expect the same pairing from StandEtikett::fuer; here standFarbe is asked
// directly.
TEST_F(FarbeTest, ListingStateColours) {
    EXPECT_EQ(standFarbe(TestStand::online), RivurFarbe::erfolg);
    EXPECT_EQ(standFarbe(TestStand::entwurf), RivurFarbe::neutral);
    EXPECT_EQ(standFarbe(TestStand::offMarket), RivurFarbe::gold);
    EXPECT_EQ(standFarbe(TestStand::archiviert), RivurFarbe::neutral);
    EXPECT_EQ(standFarbe(TestStand::gesperrt), RivurFarbe::warnung);  // amber, not red
}

TEST_F(FarbeTest, CoreColourIgnoresTheTopByte) {
    // Opacity comes from the second argument alone. If the top byte 0xAB were read as alpha, the
    // result would have alpha 171 instead of 255.
    EXPECT_EQ(RivurFarbe::cgFarbe(0xAB0000FF, 1.0), QColor(0, 0, 255));
    EXPECT_EQ(RivurFarbe::cgFarbe(0xFFFFFF, 1.0), QColor(255, 255, 255));
    EXPECT_NEAR(RivurFarbe::cgFarbe(0x123456, 0.25).alphaF(), 0.25, 1e-3);
    EXPECT_EQ(RivurFarbe::cgFarbe(0x123456, 0.25).rgb() & 0xFFFFFF, 0x123456u);
}

class DarstellungTest : public DesignTest {};

TEST_F(DarstellungTest, ApplicationSettingOverridesTheDesktop) {
    QSignalSpy geaendert(&darstellung(), &Darstellung::geaendert);
    EXPECT_EQ(darstellung().schema(), Schema::hell);  // no preference anywhere
    darstellung().setzeSystemSchema(Schema::dunkel);
    EXPECT_EQ(darstellung().schema(), Schema::dunkel);
    darstellung().setzeVorgabe(Schema::hell);
    EXPECT_EQ(darstellung().schema(), Schema::hell);
    EXPECT_EQ(m_einstellungen->text(QStringLiteral("RivurErscheinung")), QStringLiteral("hell"));
    // Clearing the preference removes the key instead of storing a value for "none", and the
    // desktop's dark scheme, still remembered, applies again.
    darstellung().setzeVorgabe(std::nullopt);
    EXPECT_EQ(darstellung().schema(), Schema::dunkel);
    EXPECT_FALSE(m_einstellungen->enthaelt(QStringLiteral("RivurErscheinung")));
    // The three signals are light to dark by the desktop, dark to light by the preference, and
    // light to dark when it is cleared.
    EXPECT_EQ(geaendert.count(), 3);
    darstellung().setzeSystemSchema(Schema::dunkel);  // no change, no signal
    EXPECT_EQ(geaendert.count(), 3);
}

TEST_F(DarstellungTest, PortalValues) {
    EXPECT_EQ(Darstellung::ausPortalWert(0), std::nullopt);
    EXPECT_EQ(Darstellung::ausPortalWert(1), Schema::dunkel);
    EXPECT_EQ(Darstellung::ausPortalWert(2), Schema::hell);
    // A number outside the known ones counts as no preference, just like 0.
    EXPECT_EQ(Darstellung::ausPortalWert(7), std::nullopt);
}

TEST_F(DarstellungTest, OwnSettingsAreStoredAndAWrongFormIsIgnored) {
    darstellung().setzeWenigerBewegung(true);
    darstellung().setzeWenigerTransparenz(true);
    darstellung().setzeMehrKontrast(true);
    darstellung().setzeTextgroesse(Textgroesse::ax2);
    // A second layer on the same settings object shows that the values come from the store and not
    // from fields of the first layer.
    Darstellung zweite(*m_einstellungen);
    EXPECT_TRUE(zweite.wenigerBewegung());
    EXPECT_TRUE(zweite.wenigerTransparenz());
    EXPECT_TRUE(zweite.mehrKontrast());
    EXPECT_EQ(zweite.textgroesse(), Textgroesse::ax2);
    // These writes bypass the setters while the second layer is alive, and its getters must
    // follow. An unknown size name falls back to l, a text in place of a flag to false although
    // true was stored before, and a number in place of a scheme name to no preference.
    m_einstellungen->setzen(QStringLiteral("RivurTextgroesse"), QStringLiteral("riesig"));
    m_einstellungen->setzen(QStringLiteral("RivurWenigerBewegung"), QStringLiteral("ja"));
    m_einstellungen->setzen(QStringLiteral("RivurErscheinung"), 1);
    EXPECT_EQ(zweite.textgroesse(), Textgroesse::l);
    EXPECT_FALSE(zweite.wenigerBewegung());
    EXPECT_EQ(zweite.vorgabe(), std::nullopt);
}

TEST_F(DarstellungTest, PaletteIsRebuiltWhenTheSchemeSwitches) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // Copied before anwenden replaces the palette, so that the shared application can get it back
    // at the end.
    const QPalette vorher = app->palette();
    darstellung().anwenden(*app);
    auto* stil = qobject_cast<QProxyStyle*>(app->style());
    ASSERT_NE(stil, nullptr);
    EXPECT_EQ(stil->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(app->palette().color(QPalette::Window), RivurFarbe::grund.fuer(false));
    EXPECT_EQ(app->palette().color(QPalette::PlaceholderText), RivurFarbe::textLeise.fuer(false));
    // The switch alone has to refresh the palette; anwenden is not called a second time.
    dunkel();
    EXPECT_EQ(app->palette().color(QPalette::Window), RivurFarbe::grund.fuer(true));
    EXPECT_EQ(app->palette().color(QPalette::Text), RivurFarbe::text.fuer(true));
    EXPECT_EQ(app->palette().color(QPalette::Disabled, QPalette::Text), RivurFarbe::textBlass.fuer(true));
    // Cut the layer's connections to the application before restoring, so that a later change of
    // the scheme does not reach it through them and overwrite the restored palette.
    QObject::disconnect(&darstellung(), nullptr, app, nullptr);
    app->setPalette(vorher);
}

// The overflow buttons' icons are made late, and then they are Fusion's own.
TEST_F(DarstellungTest, OverflowIconsAreFusionsOwn) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    darstellung().anwenden(*app);
    // A separate Fusion instance, not wrapped by the application's style, serves as the reference.
    // The caller owns a style made by the factory.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto art : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(int(art));
        const QIcon spaet = app->style()->standardIcon(art);
        const QIcon eigen = fusion->standardIcon(art);
        ASSERT_FALSE(spaet.isNull());
        EXPECT_EQ(spaet.availableSizes(), eigen.availableSizes());
        // Pairs of logical size and device pixel ratio: 16 at 2.0 asks for up to 32 device pixels,
        // 24 at 1.5 for up to 36. The first entry spells out std::pair because the type of the
        // braced ones is deduced from it.
        for (const auto& [groesse, faktor] : {std::pair{16, 1.0}, {32, 1.0}, {16, 2.0}, {24, 1.5}}) {
            SCOPED_TRACE(groesse);
            EXPECT_EQ(spaet.actualSize(QSize(groesse, groesse)), eigen.actualSize(QSize(groesse, groesse)));
            const QImage a = spaet.pixmap(QSize(groesse, groesse), faktor).toImage();
            // Two null images compare equal, so a missing pixmap has to stop the test before the
            // comparison.
            ASSERT_FALSE(a.isNull());
            EXPECT_EQ(a, eigen.pixmap(QSize(groesse, groesse), faktor).toImage());
            EXPECT_EQ(spaet.pixmap(QSize(groesse, groesse), faktor, QIcon::Disabled).toImage(),
                      eigen.pixmap(QSize(groesse, groesse), faktor, QIcon::Disabled).toImage());
        }
        // Painted into a rectangle larger than the icon, as a tool button does.
        QImage gemalt(40, 30, QImage::Format_ARGB32_Premultiplied), erwartet = gemalt;
        for (auto [bild, symbol] : {std::pair{&gemalt, &spaet}, {&erwartet, &eigen}}) {
            // A new QImage has uninitialised pixels, and the comparison below also covers the
            // margin around the painted rectangle. Filling clears it and detaches the two images,
            // which share their data at first.
            bild->fill(Qt::transparent);
            QPainter p(bild);
            symbol->paint(&p, QRect(2, 3, 33, 21));
        }
        EXPECT_EQ(gemalt, erwartet);
    }
    // A menu bar's overflow button carries the late icon, and it draws.
    QMenuBar leiste;
    // The menu bar creates this button as its own child, so it can be found without showing the
    // bar or adding entries.
    auto* knopf = leiste.findChild<QToolButton*>();
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->icon().pixmap(16).isNull());
}

TEST_F(DarstellungTest, TextSizeFactorsRiseAndAccessibilitySizesStartAtAx1) {
    double vorher = 0;
    // Walking the sizes by number relies on the enum running without gaps from 0 to ax5 in rising
    // order.
    for (int i = 0; i <= int(Textgroesse::ax5); ++i) {
        const auto g = static_cast<Textgroesse>(i);
        // Strictly greater, so two sizes may not share a factor; the start at 0 also requires the
        // smallest to be positive.
        EXPECT_GT(Darstellung::faktor(g), vorher);
        vorher = Darstellung::faktor(g);
        EXPECT_EQ(Darstellung::barrierefrei(g), i >= int(Textgroesse::ax1));
    }
    // Size l is the unscaled reference, and also what an unreadable stored size falls back to.
    EXPECT_EQ(Darstellung::faktor(Textgroesse::l), 1.0);
}

}  // namespace
