// The neighbourhood statistics: the axis, bands, headlines, callouts and axis marks as tables,
// and the strip's elements on screen.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/bewertung/BewertungUmkreis.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>

namespace {

using Aktiv = BewertungUmkreisRechnung::Aktiv;
using Angebot = BewertungsErgebnis::Umkreis::Angebot;

// In both series the outer figures are the lowest and highest bound, and the second and fourth
// enclose the middle band. The statistics stay unset, so a test that wants them in the headline
// has to add them. The members are public, and tests change single values after construction.
BewertungUmkreisRechnung rechnung(QList<Angebot> objekte = {}, BewertungTexte x = {}) {
    BewertungsErgebnis::Umkreis u;
    u.basis = QStringLiteral("angebote");
    u.anzahl = 12345;
    u.radiusKm = 2.5;
    u.preis = {300000, 380000, 420000, 460000, 540000};
    u.proQm = {3500, 4400, 4900, 5400, 6300};
    u.perzentil = 48.6;
    u.wert = 430000;
    u.spanneMin = 400000;
    u.spanneMax = 470000;
    u.begruendung = QStringLiteral("Begründung");
    u.objekte = std::move(objekte);
    return {u, BewertungFormat{QStringLiteral("EUR")}, QStringLiteral("Wohnungen"), std::move(x)};
}

// Place and source are filled in, while state and year of construction stay unset. A test changes
// only the field it is about.
Angebot angebot(double preis, double flaeche = 80) {
    Angebot a;
    a.ort = QStringLiteral("Kempten");
    a.preis = preis;
    a.wohnflaeche = flaeche;
    a.quelle = QStringLiteral("Portal");
    return a;
}

}  // namespace

// Offers beyond half the lowest and twice the highest bound leave the axis alone; a margin that
// reaches below 0 starts the axis at 0.
TEST(BewertungUmkreis, Achse) {
    // The limits are 150000 (half of 300000) and 1080000 (twice 540000), so 100000 and 1100000
    // drop out. 560000 counts and becomes the upper end. The span is then 260000 and its 2 %
    // margin 5200, which gives an axis from 294800 to 565200.
    auto r = rechnung({angebot(100000), angebot(1100000), angebot(560000)});
    auto [unten, oben] = r.achsenbereich();
    EXPECT_DOUBLE_EQ(unten, 300000 - 0.02 * 260000);
    EXPECT_DOUBLE_EQ(oben, 560000 + 0.02 * 260000);
    EXPECT_FALSE(r.aufDerAchse(0));
    EXPECT_FALSE(r.aufDerAchse(1));
    EXPECT_TRUE(r.aufDerAchse(2));
    // There are only three offers; an index past the end answers false instead of reading beyond
    // the list.
    EXPECT_FALSE(r.aufDerAchse(3));
    EXPECT_DOUBLE_EQ(r.achsenPosition(unten), 0);
    EXPECT_DOUBLE_EQ(r.achsenPosition(oben), 100);

    // The margin is now 2 % of 559000, or 11180, more than the lowest price of 1000. Without the
    // stop at 0 the axis would begin at a negative price.
    r.umkreis.preis.min = 1000;
    r.umkreis.spanneMin = 1000;
    EXPECT_EQ(r.achsenbereich().first, 0);

    const auto b = rechnung().bereiche();
    ASSERT_EQ(b.size(), 3);
    // Neighbouring bands share their border: 380000 ends the first and starts the middle one, and
    // 460000 does the same for the middle and the last.
    EXPECT_EQ(b[1], (BewertungUmkreisRechnung::Bereich{380000, 460000, 4400, 5400, QStringLiteral("Mitte"), 0.55}));
    EXPECT_EQ(b[0].deckung, 0.3);
    EXPECT_EQ(b[2].von, 460000);
}

// Covers the choice of text by percentile and by basis, and what is left when the texts are
// absent.
TEST(BewertungUmkreis, LageUndUeberschrift) {
    const BewertungTexte x;
    // Pairs around the borders: 25 already belongs to the lower midfield, 45 and 55 both to the
    // middle, 75 still to the upper midfield. Only values below 25 or above 75 reach the outer
    // texts.
    const QList<std::pair<double, const char16_t*>> lagen = {
        {24.9, u"umkreis.lageUnten"}, {25, u"umkreis.lageUnteresMittelfeld"}, {45, u"umkreis.lageMitte"},
        {55, u"umkreis.lageMitte"},   {75, u"umkreis.lageOberesMittelfeld"},  {75.1, u"umkreis.lageOben"},
    };
    for (const auto& [p, schluessel] : lagen) {
        auto r = rechnung();
        r.umkreis.perzentil = p;
        EXPECT_EQ(r.lageText(), x.text(schluessel)) << p;
    }

    auto r = rechnung();
    // The count appears without a thousands separator, the radius with a decimal comma.
    EXPECT_EQ(r.ueberschrift(), QStringLiteral("12345 Wohnungen im Umkreis von 2,5 km"));
    r.umkreis.basis = QStringLiteral("makler");
    EXPECT_EQ(r.ueberschrift(), QStringLiteral("12345 eigene Wohnungen"));
    // The statistics are still unset here, so the level falls back to "Region" and the source
    // stays empty instead of the headline failing.
    r.umkreis.basis = QStringLiteral("gemeinde");
    EXPECT_EQ(r.ueberschrift(), QStringLiteral("Wohnungen: Marktstatistik (Region, Quelle: )"));
    r.umkreis.statistik =
        BewertungsErgebnis::Umkreis::Statistik{0, 0, 0, QStringLiteral("Stadt"), QStringLiteral("Amt")};
    EXPECT_EQ(r.ueberschrift(), QStringLiteral("Wohnungen: Marktstatistik (Stadt, Quelle: Amt)"));
    EXPECT_EQ(BewertungUmkreis::artPlural(QString(), x), QStringLiteral("Objekte"));
    EXPECT_EQ(BewertungUmkreis::artPlural(QStringLiteral("house"), x), QStringLiteral("Häuser"));

    // Without the catalog's section: empty texts, amounts still there.
    auto ohne = rechnung({}, BewertungTexte{std::nullopt});
    EXPECT_EQ(ohne.ueberschrift(), QString());
    // The separator comes from the code and not from the catalog, so it remains when the words
    // around it are empty.
    EXPECT_EQ(ohne.baujahrText(1998), QStringLiteral(" · "));
    EXPECT_EQ(ohne.info(Aktiv::wert()).zeilen.size(), 3);
    EXPECT_EQ(ohne.info(Aktiv::wert()).zeilen[0], ohne.format.betrag(430000));
}

// The four offers lose one detail after another, so each shows which line or part disappears with
// its value.
TEST(BewertungUmkreis, Info) {
    const BewertungTexte x;
    Angebot verkauft = angebot(450000, 90);
    verkauft.eigen = true;
    verkauft.verkauft = true;
    // The fraction is cut off, not rounded: the callout says 1998, not 1999.
    verkauft.baujahr = 1998.7;
    Angebot angeboten = verkauft;
    angeboten.verkauft = false;
    // Without a living area there is no price per square metre, as that would divide by zero. The
    // first line still states 0 m², and for the first offer 450000 / 90 gives the 5.000 €/m².
    Angebot ohneFlaeche = angebot(400000, 0);
    ohneFlaeche.ort.clear();
    ohneFlaeche.zustand = QStringLiteral("gepflegt");
    Angebot nichts = ohneFlaeche;
    // With source and state gone too, the line for them is dropped altogether, leaving only the
    // price line.
    nichts.quelle.clear();
    nichts.zustand.reset();
    auto r = rechnung({verkauft, angeboten, ohneFlaeche, nichts});
    const BewertungFormat f{QStringLiteral("EUR")};

    auto i = r.info(Aktiv::objekt(0));
    EXPECT_EQ(i.titel, QStringLiteral("Kempten"));
    EXPECT_EQ(i.zeilen,
              (QStringList{f.betrag(450000) + QStringLiteral(" · 90 m²"), QStringLiteral("5.000 €/m² · Baujahr 1998"),
                           QStringLiteral("eigen · Eigene Verkäufe")}));
    EXPECT_DOUBLE_EQ(i.position, r.achsenPosition(450000));
    EXPECT_EQ(r.info(Aktiv::objekt(1)).zeilen.last(), QStringLiteral("eigen · Eigene Angebote"));
    i = r.info(Aktiv::objekt(2));
    EXPECT_EQ(i.titel, x.text(u"umkreis.vergleichsangebot"));
    EXPECT_EQ(i.zeilen,
              (QStringList{f.betrag(400000) + QStringLiteral(" · 0 m²"), QStringLiteral("gepflegt · Portal")}));
    EXPECT_EQ(r.info(Aktiv::objekt(3)).zeilen.size(), 1);

    i = r.info(Aktiv::wert());
    EXPECT_EQ(i.titel, x.text(u"umkreis.diesesObjekt"));
    // The percentile of 48.6 is rounded to a whole number for the sentence.
    EXPECT_EQ(i.zeilen[2], QStringLiteral("Günstiger als 49 % der Angebote"));
    i = r.info(Aktiv::bereich(0));
    EXPECT_EQ(i.zeilen,
              (QStringList{f.betrag(300000) + QStringLiteral(" – ") + f.betrag(380000),
                           QStringLiteral("3.500 €/m² – 4.400 €/m²"), x.text(u"umkreis.bereichHinweisAngebote")}));
    // Only the hint in the third line depends on the basis.
    r.umkreis.basis = QStringLiteral("statistik");
    EXPECT_EQ(r.info(Aktiv::bereich(2)).zeilen[2], x.text(u"umkreis.bereichHinweisStatistik"));
    // An element that no longer exists shows the listing's own valuation.
    EXPECT_EQ(r.info(Aktiv::objekt(9)), r.info(Aktiv::wert()));
    EXPECT_EQ(r.info(Aktiv::bereich(3)), r.info(Aktiv::wert()));
    // The letter keeps a band and an offer with the same index apart.
    EXPECT_EQ(BewertungUmkreisRechnung::infoKennung(Aktiv::bereich(1)), QStringLiteral("b1"));
    EXPECT_EQ(BewertungUmkreisRechnung::infoKennung(Aktiv::objekt(4)), QStringLiteral("o4"));
    EXPECT_EQ(BewertungUmkreisRechnung::infoKennung(Aktiv::wert()), QStringLiteral("wert"));
    EXPECT_EQ(r.zugangsName(Aktiv::bereich(0)),
              QStringLiteral("günstig: ") + f.betrag(300000) + QStringLiteral(" bis ") + f.betrag(380000));

    // Near the ends the callout keeps to the chart's edges.
    EXPECT_EQ(BewertungUmkreisRechnung::infoLinks(19.9, 500, 120), 0);
    // Arguments are the position in percent, the chart's width and the callout's width. From 20 to
    // 80 the callout is centred: 20 % of 500 is 100, less half of 120 gives 40, and 80 % gives 400
    // - 60 = 340. Outside that range it sticks to an edge, at 0 or at 500 - 120 = 380.
    EXPECT_EQ(BewertungUmkreisRechnung::infoLinks(20, 500, 120), 40);
    EXPECT_EQ(BewertungUmkreisRechnung::infoLinks(80, 500, 120), 340);
    EXPECT_EQ(BewertungUmkreisRechnung::infoLinks(80.1, 500, 120), 380);
    EXPECT_EQ(BewertungUmkreisRechnung::infoLinks(-5, 500, 120), 0);
}

// Covers which prices are marked, how the marks keep their distance, and how the prices are
// shortened.
TEST(BewertungUmkreis, AchsenMarkenUndTexte) {
    using Marke = BewertungUmkreisRechnung::Marke;
    // The cheapest offer equals the lowest bound: one mark for both.
    auto r = rechnung({angebot(300000), angebot(500000), angebot(1200000)});
    // A mark stays 30 points away from either end, which at a width of 600 means between 5 % and
    // 95 %. The lowest bound would lie at about 1.9 % and is moved to 5 %.
    auto pos = [&](double w) { return std::min(std::max(r.achsenPosition(w), 30 / 600.0 * 100), 100 - 3000 / 600.0); };
    auto breit = r.achsenMarken(600);
    // The order is precedence, not position: the two bounds first, then the offers, then the
    // borders of the middle band. The offer at 1200000 lies beyond 1080000 and gets no mark.
    EXPECT_EQ(breit, (QList<Marke>{{300000, pos(300000)},
                                   {540000, pos(540000)},
                                   {500000, pos(500000)},
                                   {380000, pos(380000)},
                                   {460000, pos(460000)}}));
    // At 582 the gap is 11 %; narrower 64 points.
    for (const double w : {582.0, 400.0, 120.0}) {
        const auto marken = r.achsenMarken(w);
        // 64 points are 16 % of 400 and about 53 % of 120; at 582 they fall just under 11 %, so
        // the fixed minimum applies.
        const double luecke = std::max(64 / w * 100, 11.0);
        for (qsizetype i = 0; i < marken.size(); ++i)
            for (qsizetype j = i + 1; j < marken.size(); ++j)
                EXPECT_GE(std::abs(marken[i].pos - marken[j].pos), luecke) << w;
    }
    // At 60 points the two margins of 30 meet at 50 %, and a gap of 64 points no longer fits. Only
    // the first in precedence, the lowest bound, remains.
    EXPECT_EQ(r.achsenMarken(60), (QList<Marke>{{300000, 50}}));
    EXPECT_EQ(rechnung().achsenMarken(600).size(), 4);

    const BewertungFormat f{QStringLiteral("EUR")};
    // The unit is chosen before rounding: 999500 is still below a million and so reads "1.000
    // Tsd." rather than "1 Mio.". Below 10000 the full amount is shown, and a million without a
    // fraction has no decimal place.
    const QList<std::pair<double, QString>> texte = {
        {9999, f.betrag(9999)},
        {10000, QStringLiteral("10 Tsd.")},
        {999499, QStringLiteral("999 Tsd.")},
        {999500, QStringLiteral("1.000 Tsd.")},
        {1000000, QStringLiteral("1 Mio.")},
        {1250000, QStringLiteral("1,3 Mio.")},
    };
    for (const auto& [wert, text] : texte) EXPECT_EQ(r.achsenText(wert), text) << wert;
}

// Pointing at an element highlights it, a click too; leaving changes nothing; offers off the
// axis get no element.
TEST(BewertungUmkreis, StreifenElemente) {
    TestUhr uhr;
    // The second offer lies beyond twice the highest bound of 540000, so no button is created for
    // it.
    BewertungUmkreis u(rechnung({angebot(450000), angebot(2000000)}), uhr);
    u.resize(600, 240);
    u.show();
    // Lets pending layout and show events run before the elements are looked up.
    QCoreApplication::processEvents();
    EXPECT_EQ(u.aktiv(), Aktiv::wert());
    EXPECT_FALSE(u.findChild<QAbstractButton*>(QStringLiteral("umkreisObjekt-1")));
    auto* punkt = u.findChild<QAbstractButton*>(QStringLiteral("umkreisObjekt-0"));
    ASSERT_TRUE(punkt);
    EXPECT_EQ(punkt->accessibleName(),
              QStringLiteral("Kempten: ") + BewertungFormat{QStringLiteral("EUR")}.betrag(450000));
    int wechsel = 0;
    QObject::connect(&u, &BewertungUmkreis::aktivGeaendert, [&] { ++wechsel; });
    // The event is sent straight to the button, so the test does not depend on where the real
    // pointer is.
    QEnterEvent rein(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(punkt, &rein);
    EXPECT_EQ(u.aktiv(), Aktiv::objekt(0));
    QEvent raus(QEvent::Leave);
    QCoreApplication::sendEvent(punkt, &raus);
    EXPECT_EQ(u.aktiv(), Aktiv::objekt(0));
    // click() sends no enter event, so this shows that the click alone moves the highlight.
    u.findChild<QAbstractButton*>(QStringLiteral("umkreisBereich-2"))->click();
    EXPECT_EQ(u.aktiv(), Aktiv::bereich(2));
    u.findChild<QAbstractButton*>(QStringLiteral("umkreisWert"))->click();
    EXPECT_EQ(u.aktiv(), Aktiv::wert());
    // Offer, band and own value, one signal each; the leave event added none.
    EXPECT_EQ(wechsel, 3);
    auto* info = u.findChild<QWidget*>(QStringLiteral("umkreisInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->accessibleName().startsWith(BewertungTexte().text(u"umkreis.diesesObjekt")));
    EXPECT_EQ(u.accessibleName(), u.rechnung().ueberschrift());
}

// An offer's place, state and source and the statistics' level and source come from outside:
// the chart with a highlighted offer draws and names them as the same texts without what
// reorders or hides text, and a place made only of such characters reads as one without a place.
TEST(BewertungUmkreis, FremdeTexteOhneUmkehrzeichen) {
    struct Stand {
        QImage bild;
        QStringList namen;
    };
    // Each call builds the same chart on its own clock, so two results can differ only through the
    // four texts. With the statistics as basis, level and source also reach the headline, which is
    // the widget's accessible name.
    auto zeigen = [](const QString& ort, const QString& zustand, const QString& quelle, const QString& ebene) {
        Angebot a = angebot(450000);
        a.ort = ort;
        a.zustand = zustand;
        a.quelle = quelle;
        BewertungUmkreisRechnung r = rechnung({a});
        r.umkreis.basis = QStringLiteral("statistik");
        r.umkreis.statistik = BewertungsErgebnis::Umkreis::Statistik{3500, 4900, 6300, ebene, quelle};
        TestUhr uhr;
        BewertungUmkreis u(r, uhr);
        u.resize(600, 260);
        u.show();
        QCoreApplication::processEvents();
        u.setzeAktiv(Aktiv::objekt(0), false);
        // Moves the test clock well past the change of highlight, so that a transition running on
        // it does not leave the two pictures at different stages.
        uhr.vorstellen(std::chrono::seconds(5));
        QCoreApplication::processEvents();
        Stand s{u.grab().toImage(), {u.accessibleName()}};
        for (const QString& name : {QStringLiteral("umkreisObjekt-0"), QStringLiteral("umkreisInfo")}) {
            auto* w = u.findChild<QWidget*>(name);
            // ASSERT_TRUE cannot be used in a lambda that returns a value, so the check is
            // followed by an explicit null test.
            EXPECT_TRUE(w) << name.toStdString();
            if (w) s.namen << w->accessibleName();
        }
        return s;
    };
    // One hidden character per text: a right-to-left override, a right-to-left isolate, a
    // zero-width space with a tag character, and another override. The tag character lies outside
    // the basic plane and takes two UTF-16 units in a QString, so looking at single units does not
    // recognise it.
    const Stand roh = zeigen(QStringLiteral("Kemp\u202Eten"), QStringLiteral("ge\u2067pflegt"),
                             QStringLiteral("Por\u200Btal\U000E0041"), QStringLiteral("Land\u202Ekreis"));
    const Stand sauber = zeigen(QStringLiteral("Kempten"), QStringLiteral("gepflegt"), QStringLiteral("Portal"),
                                QStringLiteral("Landkreis"));
    EXPECT_EQ(roh.namen, sauber.namen);
    EXPECT_TRUE(roh.bild == sauber.bild);
    // The counter-check: another state must change the picture. Otherwise the equality above would
    // also hold for a chart that never draws these texts.
    EXPECT_FALSE(zeigen(QStringLiteral("Kempten"), QStringLiteral("renoviert"), QStringLiteral("Portal"),
                        QStringLiteral("Landkreis"))
                     .bild == sauber.bild);
    // Nothing of the place shows: the offer is named as one without a place.
    const Stand leer = zeigen(QStringLiteral("\u3164\u202E"), QStringLiteral("gepflegt"), QStringLiteral("Portal"),
                              QStringLiteral("Landkreis"));
    const Stand ohneOrt =
        zeigen(QString(), QStringLiteral("gepflegt"), QStringLiteral("Portal"), QStringLiteral("Landkreis"));
    EXPECT_EQ(leer.namen, ohneOrt.namen);
    EXPECT_TRUE(leer.bild == ohneOrt.bild);
}
