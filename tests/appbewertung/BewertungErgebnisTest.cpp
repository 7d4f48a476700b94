// The valuation result page: the price blocks' markers, counts and texts, the range bar's
// placement, summary and first frame, the page's sections by object name, and the PDF.

#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "bereiche/bewertung/BewertungErgebnisAnsicht.h"
#include "bereiche/bewertung/BewertungErgebnisModell.h"
#include "bereiche/bewertung/BewertungPreisBlock.h"
#include "bereiche/bewertung/BewertungPreisSpiel.h"
#include "bereiche/bewertung/BewertungProQm.h"
#include "bereiche/bewertung/BewertungSpannenbalken.h"
#include "daten/BewertungDaten.h"
#include "demo/DemoBewertung.h"
#include "design/DokumentVorschau.h"
#include "kern/Medien.h"
#include "modell/Dialoge.h"
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMenu>
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfDocument>
#include <QSlider>
#include <QWheelEvent>
#include <QApplication>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <cmath>
#include <limits>

namespace {

// Baseline answer the page tests start from and then change in a copy of their own. The price is
// the middle of its range, and 5294 is 450000 over the 85 m² that modell() sets, rounded. The five
// factors exceed the three that become reasons, and `none` as the fallback mode keeps the fallback
// notice away.
BewertungsErgebnis ergebnis() {
    BewertungsErgebnis e;
    e.salePrice = 450000;
    e.saleRangeMin = 400000;
    e.saleRangeMax = 500000;
    e.salePricePerSqm = 5294;
    e.rentPriceMonthly = 1450;
    e.rentRangeMin = 1300;
    e.rentRangeMax = 1600;
    e.rentPricePerSqm = 17.1;
    e.confidence = QStringLiteral("high");
    e.currency = QStringLiteral("EUR");
    e.fallbackMode = QStringLiteral("none");
    e.factors = {QStringLiteral("location"), QStringLiteral("size"), QStringLiteral("condition"),
                 QStringLiteral("market"), QStringLiteral("rooms")};
    return e;
}

// Wraps a result in a model without any data source. The living area of 85 matters beyond this
// helper: the price explorer divides by it, so its expected texts (450000 / 85 = 5.294,1) change
// with it.
BewertungErgebnisModell modell(const BewertungsErgebnis& e, std::optional<JSONWert> kontext = std::nullopt,
                               BewertungTexte x = {}) {
    BewertungsEingabe eingabe;
    eingabe.livingArea = 85;
    // Only the parsed result is filled; the two JSON values beside it stay empty, so what these
    // tests expect has to come from the typed fields.
    return BewertungErgebnisModell(BewertungsAntwort{e, JSONWert(), JSONWert()}, eingabe, std::move(kontext),
                                   std::move(x));
}

// The amount is a JSONWert and not a number so that cases can pass text such as "12,5". Without
// `art` the kind key is absent, which is a case of its own and not the same as a null value.
JSONWert kontext(JSONWert betrag, std::optional<QString> art) {
    JSONWert::Objekt o{{QStringLiteral("listedPriceAmount"), betrag}};
    if (art) o.setzen(QStringLiteral("listedPriceKind"), JSONWert(*art));
    return JSONWert(o);
}

// Switches reduce motion on for the rest of the scope, also when an ASSERT leaves the test early.
// The setting is shared by the whole program, and the destructor sets it to false instead of the
// value before, so scopes of this type must not be nested.
struct ReduzierteBewegung {
    ReduzierteBewegung() { Darstellung::aktuell().setzeWenigerBewegung(true); }
    ~ReduzierteBewegung() { Darstellung::aktuell().setzeWenigerBewegung(false); }
};

}  // namespace

// One data object is changed step by step, so each check relies on the values set above it; moving
// a block changes what the later ones test.
TEST(BewertungPreisBlock, MarkerUndTexte) {
    BewertungPreisDaten d;
    d.preis = 400000;
    d.min = 350000;
    d.max = 450000;
    d.primaer = true;
    d.vergleichswerte = {380000, 420000};
    // Collects the ids in the order marker() gives them, so the comparisons below check the order
    // as well as the presence.
    auto arten = [](const BewertungPreisDaten& daten) {
        QStringList a;
        for (const auto& m : daten.marker()) a << m.id;
        return a;
    };
    // An anchor this near to the price gets no marker: 1600 / 400000 is 0.4 %. At 404000, which is
    // 1 %, it appears, so the limit lies between the two.
    d.anker = 401600;  // 0.4 %
    // Zero stands for no listed price and gives no marker.
    d.gelistet = 0;
    EXPECT_EQ(arten(d), (QStringList{QStringLiteral("comparable-0"), QStringLiteral("comparable-1")}));
    d.anker = 404000;  // 1 %
    d.gelistet = 430000;
    EXPECT_EQ(arten(d), (QStringList{QStringLiteral("anchor"), QStringLiteral("listed"), QStringLiteral("comparable-0"),
                                     QStringLiteral("comparable-1")}));
    // A block that is not the primary one drops the comparables but keeps anchor and listed price.
    d.primaer = false;
    EXPECT_EQ(arten(d), (QStringList{QStringLiteral("anchor"), QStringLiteral("listed")}));

    const BewertungTexte x;
    // The delta is relative to the estimated price: (430000 - 400000) / 400000 = 7.5 %.
    EXPECT_EQ(
        d.abstandText(BewertungFormat{QStringLiteral("EUR")}, x),
        x.text(u"listedPriceDelta", {{QStringLiteral("delta"), BewertungFormat{QStringLiteral("EUR")}.prozent(7.5)}}));
    // With a price of 0 the relative delta has no divisor; the text is expected to show 0 %
    // instead of an infinite value.
    d.preis = 0;
    EXPECT_TRUE(d.abstandText(BewertungFormat{QStringLiteral("EUR")}, x)
                    .contains(BewertungFormat{QStringLiteral("EUR")}.prozent(0)));
    // A negative listed price counts as none, so there is no sentence at all.
    d.gelistet = -1;
    EXPECT_EQ(d.abstandText(BewertungFormat{QStringLiteral("EUR")}, x), QString());

    // The count starts at 96 % of the price, brought to a whole thousand: 350000 gives exactly
    // 336000, 1450 gives 1392 and so 1000, and 400 gives 384 and so 0. Small amounts therefore
    // start far below 96 %.
    EXPECT_EQ(BewertungPreisDaten::startBetrag(350000), 336000);
    EXPECT_EQ(BewertungPreisDaten::startBetrag(1450), 1000);
    EXPECT_EQ(BewertungPreisDaten::startBetrag(400), 0);

    d.proQmTitel = QStringLiteral("pro m²");
    d.proQm = 5294.44;
    // German grouping and decimal comma, cut to one fraction digit: 5294.44 becomes 5.294,4.
    EXPECT_EQ(d.proQmText(BewertungFormat{QStringLiteral("EUR")}), QStringLiteral("pro m²: 5.294,4 €/m²"));
    EXPECT_TRUE(d.proQmText(BewertungFormat{QStringLiteral("CHF")}).endsWith(QStringLiteral(" CHF/m²")));
    EXPECT_NE(BewertungFormat{QStringLiteral("CHF")}.betrag(1234567),
              BewertungFormat{QStringLiteral("EUR")}.betrag(1234567));
    d.min = 1;
    d.max = 2;
    // Without the catalog the label in front is empty, but the colon and blank that follow it
    // remain.
    EXPECT_EQ(d.spannenText(BewertungFormat{QStringLiteral("EUR")}, BewertungTexte{std::nullopt}).left(2),
              QStringLiteral(": "));
    // A value that is not finite shows a dash instead of a number.
    EXPECT_EQ(BewertungFormat{QStringLiteral("EUR")}.betrag(std::numeric_limits<double>::infinity()),
              QStringLiteral("–"));
}

// The amount counts up from 96 % after 0.15 s on the clock; under reduce motion it shows the price.
TEST(BewertungPreisBlock, ZaehltEinmalHoch) {
    // Time moves only through vorstellen(), so the frames of the count can be checked at exact
    // moments without waiting.
    TestUhr uhr;
    BewertungPreisDaten d;
    d.preis = 350000;
    d.min = 300000;
    d.max = 400000;
    d.primaer = true;
    BewertungPreisBlock block(d, BewertungFormat{QStringLiteral("EUR")}, uhr);
    block.show();
    ASSERT_TRUE(block.gezeigt());
    // The start amount stands from the moment the block is shown: 96 % of 350000.
    EXPECT_EQ(*block.gezeigt(), 336000);
    // 100 ms is still inside the 150 ms delay, so the amount has not moved yet.
    uhr.vorstellen(std::chrono::milliseconds(100));
    EXPECT_EQ(*block.gezeigt(), 336000);
    // Well past the end of the count, which has to land on the price itself and not on a rounded
    // thousand.
    uhr.vorstellen(std::chrono::milliseconds(3000));
    EXPECT_DOUBLE_EQ(*block.gezeigt(), 350000);
    // Hiding and showing again, as a change of page would do, must not restart the count.
    block.hide();
    block.show();  // once per block
    EXPECT_DOUBLE_EQ(*block.gezeigt(), 350000);

    // Declared after the first block has run, so that only the block below is built and shown
    // under reduce motion.
    ReduzierteBewegung reduziert;
    BewertungPreisBlock ruhig(d, BewertungFormat{QStringLiteral("EUR")}, uhr);
    ruhig.show();
    // No value here means that no count was started; the label carries the final amount directly.
    EXPECT_FALSE(ruhig.gezeigt());
    EXPECT_EQ(ruhig.findChild<QLabel*>(QStringLiteral("preisBetrag"))->text(),
              BewertungFormat{QStringLiteral("EUR")}.betrag(350000));
}

// Label placement first, then how markers at the same or an outlying value are laid out, then the
// texts without a catalog.
TEST(BewertungSpannenbalken, BeschriftungUndMarker) {
    // Arguments are the position in percent, the bar width and the label width. Below 12 % the
    // label sits at the left edge, above 88 % it ends at the right edge (400 - 100 = 300), and
    // both limits themselves still centre it.
    EXPECT_DOUBLE_EQ(BewertungSpannenbalken::beschriftungLinks(11.9, 400, 100), 0);
    // Centred at the limit: 12 % of 400 is 48, less half the label width gives -2, so a centred
    // label may begin slightly left of the bar.
    EXPECT_DOUBLE_EQ(BewertungSpannenbalken::beschriftungLinks(12, 400, 100), 48 - 50);
    EXPECT_DOUBLE_EQ(BewertungSpannenbalken::beschriftungLinks(88, 400, 100), 352 - 50);
    EXPECT_DOUBLE_EQ(BewertungSpannenbalken::beschriftungLinks(88.1, 400, 100), 300);

    const BewertungFormat eur{QStringLiteral("EUR")};
    using M = BewertungMarker;
    {
        // Both named markers have the same value and would cover each other, so they are drawn 4
        // points apart.
        const Bewertungsskala s(400000, 450000, 500000, {430000, 430000});
        BewertungSpannenbalken b(s,
                                 {M{QStringLiteral("anchor"), QStringLiteral("anchor"), 430000},
                                  M{QStringLiteral("listed"), QStringLiteral("listed"), 430000}},
                                 eur, true, 450000, Uhr::system());
        const auto p = b.benanntePositionen();
        ASSERT_EQ(p.size(), 2);
        EXPECT_NEAR(p[1] - p[0], 4, 1e-9);
        // The order given is kept when the markers are moved apart: the anchor stays left of the
        // listed price.
        EXPECT_LT(p[0], p[1]);
    }
    {
        // The scale is not told of the 900000, so all three markers lie beyond its end.
        const Bewertungsskala s(400000, 450000, 500000);
        BewertungSpannenbalken b(s,
                                 {M{QStringLiteral("anchor"), QStringLiteral("anchor"), 900000},
                                  M{QStringLiteral("listed"), QStringLiteral("listed"), 900000},
                                  M{QStringLiteral("comparable-0"), QStringLiteral("comparable"), 900000}},
                                 eur, true, 450000, Uhr::system());
        // Named markers are held at the end of the scale. Both would sit at 100, so the first one
        // moves back to 96 to keep the gap of 4 inside the bar.
        EXPECT_EQ(b.benanntePositionen(), (QList<double>{96, 100}));
        // Comparables outside the scale are dropped and not moved to its end, where they would
        // suggest a price nobody asked; the summary then leaves them out as well.
        EXPECT_TRUE(b.vergleicheImBereich().isEmpty());
        EXPECT_FALSE(b.zusammenfassung().contains(QStringLiteral("Vergleichsobjekte")));
        EXPECT_TRUE(b.zusammenfassung().contains(QStringLiteral("Marktwert")));
    }
    {
        // Without the catalog section every piece is empty and keeps its blank.
        const Bewertungsskala s(400000, 450000, 500000, {430000, 420000});
        BewertungSpannenbalken b(s,
                                 {M{QStringLiteral("anchor"), QStringLiteral("anchor"), 430000},
                                  M{QStringLiteral("comparable-0"), QStringLiteral("comparable"), 420000}},
                                 eur, true, 450000, Uhr::system(), BewertungTexte{std::nullopt});
        EXPECT_EQ(b.zusammenfassung(), QStringLiteral("  "));
        EXPECT_EQ(b.beschriftung(), QStringLiteral(" · "));
        // The drawn bar offers no text to a screen reader, so the summary serves as its accessible
        // name.
        EXPECT_EQ(b.accessibleName(), b.zusammenfassung());
    }
}

// Under reduce motion the first frame already shows the gold marker at the recommended price.
TEST(BewertungSpannenbalken, ReduziertErstesBildFertig) {
    // Has to come before the bar is built and shown, as the setting must already hold for the
    // first frame.
    ReduzierteBewegung reduziert;
    // This clock is not moved in the test, so a marker that still needed time to reach its place
    // would be missing from the picture.
    TestUhr uhr;
    // The price is off the middle of the range on purpose: with 450000 the marker and the middle
    // of the band would coincide and the last check could not tell them apart.
    const Bewertungsskala s(400000, 480000, 500000);
    BewertungSpannenbalken b(s, {}, BewertungFormat{QStringLiteral("EUR")}, true, 480000, uhr);
    b.resize(400, b.heightForWidth(400));
    b.show();
    const QImage bild = b.grab().toImage();
    // Percent of the scale to a pixel column of the 400 wide bar. This takes one image pixel for
    // one widget unit.
    const int x = int(400 * s.recommendedPct / 100);
    const QColor gold = RivurFarbe::gold.jetzt();
    // Compares each channel with a tolerance of 40, so smoothed edges and blending do not fail the
    // check.
    auto nahe = [](QColor a, QColor c) {
        return std::abs(a.red() - c.red()) < 40 && std::abs(a.green() - c.green()) < 40 &&
               std::abs(a.blue() - c.blue()) < 40;
    };
    EXPECT_TRUE(nahe(bild.pixelColor(x, 28), gold));
    // The middle of the band holds no marker then.
    EXPECT_FALSE(nahe(bild.pixelColor(int(400 * (s.bandStartPct + s.bandEndPct) / 200), 28), gold));
}

// A named marker at either end of the scale is drawn whole inside the bar, not cut at its edge:
// the glyphs below and above the scale (mirror images) cover the same width.
TEST(BewertungSpannenbalken, MarkerAmRandBleibtGanz) {
    ReduzierteBewegung reduziert;
    TestUhr uhr;
    // The two marker values below lie outside this scale, one on each side, so they are held at
    // its two ends.
    const Bewertungsskala s(400000, 450000, 500000);
    using M = BewertungMarker;
    BewertungSpannenbalken b(s,
                             {M{QStringLiteral("anchor"), QStringLiteral("anchor"), 100000},
                              M{QStringLiteral("listed"), QStringLiteral("listed"), 900000}},
                             BewertungFormat{QStringLiteral("EUR")}, true, 450000, uhr);
    b.resize(400, b.heightForWidth(400));
    b.show();
    const QImage bild = b.grab().toImage();
    // Reference colour from the middle of the row of glyphs, where neither marker is drawn.
    const QColor grund = bild.pixelColor(200, 46);
    // Returns the first and last column between `von` and `bis` that differ from the background in
    // rows 40 to 52, or -1 for both when nothing is drawn there.
    auto spalten = [&](int von, int bis) {
        int links = -1, rechts = -1;
        for (int x = von; x < bis; ++x)
            for (int y = 40; y < 53; ++y)
                if (bild.pixelColor(x, y) != grund) {
                    if (links < 0) links = x;
                    rechts = x;
                }
        return std::pair{links, rechts};
    };
    // 40 columns at each end are searched, enough to hold one glyph without reaching the other.
    const auto [l0, r0] = spalten(0, 40);
    const auto [l1, r1] = spalten(360, 400);
    // A start of -1 would mean that no glyph was found, and the width comparison below would then
    // pass for two empty ends.
    ASSERT_GE(l0, 0);
    ASSERT_GE(l1, 0);
    // Column 0 and column 399 stay background: a glyph touching the outermost column could be cut
    // there.
    EXPECT_GT(l0, 0);
    EXPECT_LT(r1, 399);
    // A glyph cut on one side would be narrower than its mirror image on the other.
    EXPECT_EQ(r0 - l0, r1 - l1);
}

// The amount belongs to either the sale or the rent block. Each case asks for both, so a price
// that showed up in the wrong block or in both is noticed.
TEST(BewertungErgebnis, GelisteterPreis) {
    struct Fall {
        const char* name;
        std::optional<JSONWert> kontext;
        std::optional<double> verkauf, miete;
    };
    // Only the exact kind `rent` makes it a rent: `Rent` and a missing kind both count as sale.
    // Text with a decimal comma is read as a number, while zero, negative amounts, other text and
    // a context that is no object give no price on either side.
    const QList<Fall> faelle = {
        {"ohne Art", kontext(JSONWert(300000.0), std::nullopt), 300000, std::nullopt},
        {"Miete", kontext(JSONWert(1200.0), QStringLiteral("rent")), std::nullopt, 1200},
        {"andere Art", kontext(JSONWert(300000.0), QStringLiteral("Rent")), 300000, std::nullopt},
        {"Komma", kontext(JSONWert(QStringLiteral("12,5")), std::nullopt), 12.5, std::nullopt},
        {"null", kontext(JSONWert(0.0), std::nullopt), std::nullopt, std::nullopt},
        {"negativ", kontext(JSONWert(-5.0), QStringLiteral("rent")), std::nullopt, std::nullopt},
        {"Text", kontext(JSONWert(QStringLiteral("auf Anfrage")), std::nullopt), std::nullopt, std::nullopt},
        {"kein Objekt", JSONWert(QStringLiteral("x")), std::nullopt, std::nullopt},
        {"ohne", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(BewertungErgebnisModell::gelistetFuer(f.kontext, false), f.verkauf) << f.name;
        EXPECT_EQ(BewertungErgebnisModell::gelistetFuer(f.kontext, true), f.miete) << f.name;
    }
}

// The result is changed from block to block and each block builds a new model from it, so later
// expectations depend on the earlier changes.
TEST(BewertungErgebnis, ErklaerungsAbschnitte) {
    const BewertungTexte x;
    BewertungsErgebnis e = ergebnis();
    {
        const auto m = modell(e);
        ASSERT_EQ(m.begruendungen().size(), 3);  // the first three factors
        // With no reasons from the server they are made from the factors' labels; the chips below
        // still show all five factors.
        EXPECT_EQ(m.begruendungen().first(), QStringLiteral("Lage wirkt sich auf den Wert aus."));
        EXPECT_EQ(m.faktorChips().size(), 5);
        EXPECT_TRUE(m.fehlendeAngaben().isEmpty());
        EXPECT_EQ(m.vertrauenTon(), BewertungErgebnisModell::Ton::erfolg);
    }
    // A reason sent by the server replaces the sentences made from the factors and is not added to
    // them.
    e.analysis.reasoningBullets = {QStringLiteral("Gute Lage")};
    // The second adjustment has no text and is left out, whatever its percentage; the third one
    // has 0 % but a text and stays.
    e.analysis.adjustments = {{QStringLiteral("a"), 12.5, QStringLiteral("Balkon")},
                              {QStringLiteral("b"), 3, QString()},
                              {QStringLiteral("c"), 0, QStringLiteral("Keller")}};
    e.analysis.missingSignals = {QStringLiteral("Energieklasse")};
    // Both sources of missing details are now filled. The signals win, so neither floor nor
    // parking count may appear in the line.
    e.missingAccuracyInputs = {QStringLiteral("floor"), QStringLiteral("parkingCount")};
    e.factors.append(QStringLiteral("unbekannt"));
    e.confidence = QStringLiteral("medium");
    {
        const auto m = modell(e);
        EXPECT_EQ(m.begruendungen(), QStringList{QStringLiteral("Gute Lage")});
        EXPECT_EQ(m.anpassungen(), (QList<BewertungErgebnisModell::Anpassung>{
                                       {BewertungFormat{QStringLiteral("EUR")}.prozent(12.5), QStringLiteral("Balkon")},
                                       {BewertungFormat{QStringLiteral("EUR")}.prozent(0), QStringLiteral("Keller")}}));
        EXPECT_EQ(m.fehlendeAngaben(), QStringList{QStringLiteral("Energieklasse")});
        // A key the catalog does not know gets a readable name, never the raw key.
        EXPECT_EQ(m.faktorChips().last(), QStringLiteral("Weiterer Faktor"));
        EXPECT_EQ(m.vertrauenTon(), BewertungErgebnisModell::Ton::warnung);
    }
    // The demo's keys show German labels; two unknown keys show one fallback chip.
    e.factors = {QStringLiteral("postalCode"), QStringLiteral("roomDensity"), QStringLiteral("livingArea"),
                 QStringLiteral("x_y"), QStringLiteral("zzz")};
    EXPECT_EQ(modell(e).faktorChips(), (QStringList{QStringLiteral("Postleitzahl"), QStringLiteral("Raumaufteilung"),
                                                    x.text(u"fields.livingArea"), QStringLiteral("Weiterer Faktor")}));
    e.confidence = QStringLiteral("low");
    e.analysis.missingSignals.clear();
    // High, medium and low confidence map to success, warning and neutral; low is not shown as an
    // error.
    EXPECT_EQ(modell(e).vertrauenTon(), BewertungErgebnisModell::Ton::neutral);
    // Without signals the inputs' hints, those the catalog lacks dropped; none left: no line.
    e.missingAccuracyInputs = {QStringLiteral("energyClass"), QStringLiteral("unbekannt"),
                               QStringLiteral("modernizedIn")};
    EXPECT_EQ(modell(e).fehlendeAngaben(),
              (QStringList{x.text(u"fieldHints.energyClass"), x.text(u"fieldHints.modernizedIn")}));
    e.missingAccuracyInputs = {QStringLiteral("unbekannt")};
    // With no hint left the list has to be empty, so that the page does not show a heading without
    // content.
    EXPECT_TRUE(modell(e).fehlendeAngaben().isEmpty());
}

// The page's sections by object name on answers of their own.
TEST(BewertungErgebnis, SeiteNachObjektnamen) {
    // Builds the whole page once per case. The flags in the table say which optional sections are
    // expected; the sections checked without a flag must be there in every case.
    TestUhr uhr;
    struct Fall {
        const char* name;
        std::function<void(BewertungsErgebnis&)> aendern;
        bool miete, hinweis, trend;
    };
    // Rent needs both the support flag and an amount above 0. The fallback mode is compared
    // exactly, so `None` and an empty mode both bring the notice. A stable trend gets no label, a
    // rising one does.
    const QList<Fall> faelle = {
        {"Standard", [](BewertungsErgebnis&) {}, true, false, false},
        {"ohne Miete", [](BewertungsErgebnis& e) { e.supportsRent = false; }, false, false, false},
        {"Miete 0", [](BewertungsErgebnis& e) { e.rentPriceMonthly = 0; }, false, false, false},
        {"None", [](BewertungsErgebnis& e) { e.fallbackMode = QStringLiteral("None"); }, true, true, false},
        {"leer", [](BewertungsErgebnis& e) { e.fallbackMode.clear(); }, true, true, false},
        {"stabil", [](BewertungsErgebnis& e) { e.analysis.marketTrend = QStringLiteral("stable"); }, true, false,
         false},
        {"steigend", [](BewertungsErgebnis& e) { e.analysis.marketTrend = QStringLiteral("rising"); }, true, false,
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        BewertungsErgebnis e = ergebnis();
        f.aendern(e);
        // Declared before the page, which works on this model, so that it is destroyed after the
        // page.
        auto m = modell(e);
        int neu = 0, anpassen = 0;
        BewertungErgebnisAnsicht seite(
            m, [&] { ++neu; }, [&] { ++anpassen; }, uhr);
        seite.resize(700, 900);
        seite.show();
        // A section counts as missing when it was not built or when it is hidden, so the cases do
        // not depend on which way the page chose. isVisibleTo() asks relative to the page and does
        // not need the section to be scrolled into view.
        auto da = [&](const char* name) {
            auto* w = seite.findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisibleTo(&seite);
        };
        EXPECT_TRUE(da("verkaufKarte"));
        EXPECT_EQ(da("mieteKarte"), f.miete);
        EXPECT_EQ(da("fallbackHinweis"), f.hinweis);
        EXPECT_EQ(da("trendEtikett"), f.trend);
        EXPECT_TRUE(da("vertrauenEtikett"));
        EXPECT_TRUE(da("spannenbalken"));
        // The details start closed; the same header opens and closes them again.
        EXPECT_FALSE(da("detailsInhalt"));
        seite.findChild<QAbstractButton*>(QStringLiteral("detailsKopf"))->click();
        EXPECT_TRUE(da("detailsInhalt"));
        EXPECT_TRUE(da("haftungsHinweis"));
        seite.findChild<QAbstractButton*>(QStringLiteral("detailsKopf"))->click();
        EXPECT_FALSE(da("detailsInhalt"));
        seite.findChild<QAbstractButton*>(QStringLiteral("ergebnisNeu"))->click();
        seite.findChild<QAbstractButton*>(QStringLiteral("ergebnisAnpassen"))->click();
        // Exactly one call for each click: a button connected twice would give 2.
        EXPECT_EQ(neu, 1);
        EXPECT_EQ(anpassen, 1);
    }
}

// Texts from the server stay plain text.
TEST(BewertungErgebnis, ServertexteAlsKlartext) {
    TestUhr uhr;
    BewertungsErgebnis e = ergebnis();
    e.analysis.reasoningBullets = {QStringLiteral("<b>fett</b>")};
    e.analysis.missingSignals = {QStringLiteral("<img src=x>")};
    auto m = modell(e);
    // The two actions are left empty because nothing on the page is clicked here.
    BewertungErgebnisAnsicht seite(m, {}, {}, uhr);
    bool gefunden = false;
    // Several labels share this object name, so the one in question is found by its text;
    // `gefunden` keeps the test from passing when there is none.
    for (auto* l : seite.findChildren<QLabel*>(QStringLiteral("punktText")))
        if (l->text() == QStringLiteral("<b>fett</b>")) {
            gefunden = true;
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(gefunden);
    auto* fehlend = seite.findChild<QLabel*>(QStringLiteral("fehlendeAngaben"));
    ASSERT_TRUE(fehlend);
    // This label holds its text in escaped form, so the tag appears as characters and no image is
    // loaded.
    EXPECT_TRUE(fehlend->text().contains(QStringLiteral("&lt;img src=x&gt;")));
}

namespace {

// A PDF source with a scripted answer.
class PdfQuelle final : public BewertungDaten {
public:
    QString name = QStringLiteral("bewertung.pdf");
    // As long as it is set, pdf() fails with it. A test can therefore let the same button succeed,
    // fail and succeed again.
    std::optional<RivurFehler> fehler;
    // Payloads in the order of the calls, including those that were answered with an error.
    QList<JSONWert::Objekt> gesendet;

    // Contains no co_return and is thus no coroutine: the error is thrown at the call itself, not
    // when the task is awaited.
    QCoro::Task<BewertungsAntwort> bewerten(BewertungsEingabe, std::optional<JSONWert>, std::optional<QUuid>, bool,
                                            Abbruch) override {
        throw RivurFehler::keinNetz();
    }
    QCoro::Task<QList<GespeicherteBewertung>> verlauf(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> speichern(QUuid, JSONWert, BewertungsEingabe, JSONWert, Abbruch) override { co_return; }
    // As a coroutine it delivers the error through the task, so the caller meets it at the await,
    // as with a request that fails on its way. The payload is noted before that.
    QCoro::Task<BewertungsPdf> pdf(JSONWert::Objekt n, Abbruch) override {
        gesendet.append(n);
        if (fehler) throw *fehler;
        co_return BewertungsPdf{DemoBewertung::demoPdf(), name};
    }
};

// Lets queued work of the PDF tasks run. One round may queue the next step, such as the
// continuation after an await, hence several rounds; a longer chain of steps would need more of
// them.
void laufen() {
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

}  // namespace

// Follows one payload through three states: with an id, without an id in mode `none`, and without
// an id in another mode. They differ in whether the input is sent along.
TEST(BewertungPdf, Nutzlast) {
    const BewertungTexte x;
    BewertungsEingabe eingabe;
    eingabe.postalCode = QStringLiteral("87435");
    eingabe.rooms = 3.5;
    eingabe.livingArea = 85;
    BewertungsErgebnis e = ergebnis();
    const JSONWert k = kontext(JSONWert(0.0), std::nullopt);
    JSONWert::Objekt ort = k.alsObjekt();
    ort.setzen(QStringLiteral("city"), JSONWert(QStringLiteral("Kempten")));
    const JSONWert mitOrt(ort);

    e.valuationId = QStringLiteral("v-1");
    e.fallbackMode = QStringLiteral("comparables");
    auto n = BewertungErgebnisModell::pdfNutzlast(e, eingabe, mitOrt, x);
    EXPECT_EQ(n.wert(QStringLiteral("valuationId")), JSONWert(QStringLiteral("v-1")));
    // The id is enough to find the valuation, so the input is not sent although the mode is not
    // `none`.
    EXPECT_FALSE(n.enthaelt(QStringLiteral("input")));
    EXPECT_EQ(n.wert(QStringLiteral("locale")), JSONWert(QStringLiteral("de-DE")));
    EXPECT_EQ(n.wert(QStringLiteral("ort")), JSONWert(QStringLiteral("Kempten")));
    EXPECT_EQ(n.wert(QStringLiteral("listedPrice")), JSONWert(nullptr));  // 0 gives none
    // Rooms, area and place joined by dots, with the decimal comma in 3,5. The place is the
    // input's postal code and the context's city.
    EXPECT_EQ(n.wert(QStringLiteral("propertySummary")),
              JSONWert(QStringLiteral("3,5 Zimmer · 85 m² · 87435 Kempten")));
    EXPECT_EQ(n.wert(QStringLiteral("labels"))->wert(QStringLiteral("confidenceValue")),
              JSONWert(QStringLiteral("Hoch")));

    // Without an id and in mode `none` the id key is still sent as null, while input and listing
    // context are absent altogether.
    e.valuationId.reset();
    e.fallbackMode = QStringLiteral("none");
    n = BewertungErgebnisModell::pdfNutzlast(e, eingabe, std::nullopt, x);
    EXPECT_EQ(n.wert(QStringLiteral("valuationId")), JSONWert(nullptr));
    EXPECT_FALSE(n.enthaelt(QStringLiteral("input")));
    EXPECT_FALSE(n.enthaelt(QStringLiteral("listingContext")));

    e.fallbackMode = QStringLiteral("regional");
    e.currency = QStringLiteral("CHF");
    n = BewertungErgebnisModell::pdfNutzlast(e, eingabe, std::nullopt, BewertungTexte{std::nullopt});
    // Now there is neither an id nor mode `none`, so the input goes along. The context key is
    // present as well, as null because there is no context; a receiver can tell this from the
    // absent key above.
    EXPECT_EQ(n.wert(QStringLiteral("input")), eingabe.jsonWert());
    EXPECT_EQ(n.wert(QStringLiteral("listingContext")), JSONWert(nullptr));
    // The Swiss currency in the result leads to the Swiss locale; the euro results above gave
    // de-DE.
    EXPECT_EQ(n.wert(QStringLiteral("locale")), JSONWert(QStringLiteral("de-CH")));
    // Without the catalog's labels: only the confidence value.
    EXPECT_EQ(n.wert(QStringLiteral("labels"))->alsObjekt(),
              (JSONWert::Objekt{{QStringLiteral("confidenceValue"), JSONWert(QString())}}));

    BewertungsEingabe nurPlz;
    nurPlz.postalCode = QStringLiteral("1010");
    // Parts that are missing leave no separator or blank behind; with nothing filled in, the line
    // is empty.
    EXPECT_EQ(BewertungErgebnisModell::objektZeile(e, nurPlz, std::nullopt, x), QStringLiteral("1010"));
    EXPECT_EQ(BewertungErgebnisModell::objektZeile(e, BewertungsEingabe(), std::nullopt, x), QString());
    // Negative and unreadable amounts are sent as null, like the 0 above, so no meaningless price
    // reaches the document.
    for (const JSONWert& gelistet : {JSONWert(-3.0), JSONWert(QStringLiteral("viel"))})
        EXPECT_EQ(BewertungErgebnisModell::pdfNutzlast(e, eingabe, kontext(gelistet, std::nullopt), x)
                      .wert(QStringLiteral("listedPrice")),
                  JSONWert(nullptr));
}

// The demo's PDF of a valuation it computed shows its figures: the page is not blank and its
// text holds the title, the summary and the sale price.
TEST(BewertungPdf, DemoPdfZeigtDieBewertung) {
    // A set time instead of the current one, so that the figures do not depend on the day of the
    // test run.
    const QDateTime jetzt = QDateTime::fromString(QStringLiteral("2026-03-02T10:00:00Z"), Qt::ISODate);
    BewertungsEingabe eingabe(QStringLiteral("DE"));
    eingabe.propertyType = QStringLiteral("apartment");
    eingabe.postalCode = QStringLiteral("81675");
    eingabe.livingArea = 85;
    eingabe.rooms = 3;
    eingabe.condition = QStringLiteral("good");
    const auto r = DemoBewertung::rechnen(eingabe, jetzt);
    const QString id = *r.ergebnis.wert(QLatin1String("valuationId"))->textWert();
    // The payload names the valuation by its id and carries no figures, so the result has to be in
    // the demo's store before the PDF is made.
    DemoBewertung::ergebnisse().mit([&](auto& alle) { alle.insert(id, r.ergebnis); });
    auto antwort = BewertungsAntwort::lesen(JSONWert(JSONWert::Objekt{
        {QStringLiteral("ergebnis"), r.ergebnis}, {QStringLiteral("schnappschuss"), r.schnappschuss}}));
    ASSERT_TRUE(antwort);
    const BewertungTexte x;
    // Base for the cases below. The two copies change only what identifies the valuation, so the
    // three PDFs with a price should show the same figures.
    const auto nutzlast = BewertungErgebnisModell::pdfNutzlast(antwort->ergebnis, eingabe, std::nullopt, x);

    struct Fall {
        const char* name;
        JSONWert::Objekt nutzlast;
        bool preis;
    };
    JSONWert::Objekt mitEingabe = nutzlast;
    // With the id taken away, the figures can come only from the input set in the next line.
    mitEingabe.setzen(QStringLiteral("valuationId"), JSONWert(nullptr));
    mitEingabe.setzen(QStringLiteral("input"), eingabe.jsonWert());
    // A valuation only among the saved rows (as the seeded one after a restart): its PDF still
    // shows the value and the range.
    const auto gespeichert = DemoBewertung::rechnen(eingabe, jetzt);
    // Saved under a new random listing id, so the rows of the demo listings that other tests count
    // are not touched. The test does not add this result to ergebnisse().
    DemoBewertung::speicher().mit([&](auto& alle) {
        alle[QUuid::createUuid()].append(GespeicherteBewertung{QStringLiteral("zeile"), RivurDatum::iso(jetzt),
                                                               QStringLiteral("EUR"), std::nullopt, std::nullopt,
                                                               gespeichert.ergebnis, eingabe.jsonWert()});
    });
    JSONWert::Objekt ausZeile = nutzlast;
    ausZeile.setzen(QStringLiteral("valuationId"), *gespeichert.ergebnis.wert(QLatin1String("valuationId")));
    const QList<Fall> faelle = {{"gespeicherte Kennung", nutzlast, true},
                                {"gespeicherte Zeile", ausZeile, true},
                                {"aus der Eingabe", mitEingabe, true},
                                {"leer", {}, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // One file for each case, named after it, so the cases do not overwrite each other.
        const QString pfad = testOrdner() + QStringLiteral("/demo-") + QLatin1String(f.name) + QStringLiteral(".pdf");
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(DemoBewertung::demoPdf(f.nutzlast));
        // Closed before loading, as buffered bytes might otherwise not be in the file yet.
        datei.close();
        QPdfDocument dokument;
        ASSERT_EQ(dokument.load(pfad), QPdfDocument::Error::None);
        ASSERT_EQ(dokument.pageCount(), 1);
        const QString text = dokument.getAllText(0).text();
        EXPECT_TRUE(text.contains(QStringLiteral("Marktwerteinschätzung"))) << text.toStdString();
        // Text alone would not prove that something is visible, so the page is also drawn and its
        // dark pixels counted. More than 200 of the 125458 pixels must be darker than grey 160,
        // which a blank page cannot reach.
        const QImage bild = dokument.render(0, QSize(298, 421));
        ASSERT_FALSE(bild.isNull());
        int dunkel = 0;
        for (int py = 0; py < bild.height(); ++py)
            for (int px = 0; px < bild.width(); ++px)
                if (qGray(bild.pixel(px, py)) < 160) ++dunkel;
        EXPECT_GT(dunkel, 200);
        if (f.preis) {
            EXPECT_TRUE(text.contains(QStringLiteral("Kaufpreis"))) << text.toStdString();
            // The figures of `r` serve the saved row too: that one was computed from the same
            // input and time.
            const double preis = *r.ergebnis.wert(QLatin1String("salePrice"))->zahlWert();
            // Formatted as the page should show it, with German grouping and no decimals; the
            // plain digits would not be found in the text.
            EXPECT_TRUE(text.contains(QLocale(QLocale::German, QLocale::Germany).toString(preis, 'f', 0)))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("3 Zimmer"))) << text.toStdString();
            const double tief = *r.ergebnis.wert(QLatin1String("saleRangeMin"))->zahlWert();
            EXPECT_TRUE(text.contains(QLocale(QLocale::German, QLocale::Germany).toString(tief, 'f', 0)))
                << text.toStdString();
        } else {
            // An empty payload still gives a page with the title, but no price.
            EXPECT_FALSE(text.contains(QStringLiteral("Kaufpreis")));
        }
        DokumentVorschau vorschau(pfad, QStringLiteral("demo.pdf"));
        EXPECT_TRUE(vorschau.geladen());
        // Around its pages the view shows the raised surface of the palette, not Qt's grey.
        auto* seiten = vorschau.findChild<QWidget*>(QStringLiteral("vorschauSeiten"));
        ASSERT_TRUE(seiten);
        EXPECT_EQ(seiten->palette().color(QPalette::Dark), RivurFarbe::flaeche.jetzt());
    }
}

// The server's name is reduced to its last part in a private folder; closing the preview removes
// the file; a failure shows its sentence.
TEST(BewertungPdf, DateiVorschauUndFehler) {
    TestUhr uhr;
    PdfQuelle quelle;
    quelle.name = QStringLiteral("../../etc/bewertung.pdf");
    auto m = modell(ergebnis());
    m.setzePdfQuelle(&quelle);
    // The source was set on the model before the page was built; the checks below read from the
    // same model what the page's button has caused.
    BewertungErgebnisAnsicht seite(m, {}, {}, uhr);
    seite.show();
    auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("ergebnisPdf"));
    ASSERT_TRUE(knopf);
    knopf->click();
    // The click only starts the task. The file exists once its steps have run in the event loop.
    laufen();
    ASSERT_TRUE(m.pdfDatei());
    const QString pfad = *m.pdfDatei();
    // The folders in front of the name are dropped, so the name cannot lead out of the temporary
    // folder checked next.
    EXPECT_EQ(QFileInfo(pfad).fileName(), QStringLiteral("bewertung.pdf"));
    EXPECT_TRUE(QFileInfo(pfad).absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/rivur-")));
    EXPECT_TRUE(QFileInfo::exists(pfad));
    EXPECT_FALSE(m.pdfArbeitet());
    auto* vorschau = seite.findChild<DokumentVorschau*>();
    ASSERT_TRUE(vorschau);
    EXPECT_TRUE(vorschau->geladen());
    // The preview prints, saves and hands the file on, as the exposé's result does.
    {
        QFile quelldatei(pfad);
        ASSERT_TRUE(quelldatei.open(QIODevice::ReadOnly));
        // Kept to compare with the saved copy later.
        const QByteArray bytes = quelldatei.readAll();
        QTemporaryDir ordner;
        // The answers for printing and saving are given in advance, so no dialog waits for a user.
        // Each has to be set before the click that needs it.
        Dialoge::Vorgabe::druck(ordner.filePath(QStringLiteral("gedruckt.pdf")));
        auto* drucken = vorschau->findChild<QToolButton*>(QStringLiteral("vorschauDrucken"));
        auto* teilen = vorschau->findChild<QToolButton*>(QStringLiteral("vorschauTeilen"));
        ASSERT_TRUE(drucken && teilen);
        drucken->click();
        EXPECT_EQ(Medien::modul()->pdfDatei(ordner.filePath(QStringLiteral("gedruckt.pdf")))->seiten(), 1);
        teilen->click();
        // A QPointer becomes null when the menu is deleted, which may happen after one of its
        // actions; the close further down asks for that first.
        QPointer<QMenu> menue = vorschau->findChild<QMenu*>(QStringLiteral("vorschauTeilenMenue"));
        ASSERT_TRUE(menue);
        QStringList texte;
        for (QAction* a : menue->actions()) texte << a->text();
        EXPECT_EQ(texte,
                  (QStringList{QStringLiteral("Sichern unter …"), QStringLiteral("Mit Standardprogramm öffnen")}));
        const QString kopie = ordner.filePath(QStringLiteral("kopie.pdf"));
        Dialoge::Vorgabe::speicherort(kopie);
        menue->findChild<QAction*>(QStringLiteral("vorschauSichern"))->trigger();
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Byte for byte: saving copies the file and does not write the document anew.
        EXPECT_EQ(f.readAll(), bytes);
        // A place that cannot be written says so and keeps the preview.
        Dialoge::Vorgabe::speicherort(ordner.filePath(QStringLiteral("fehlt/kopie.pdf")));
        // The folder `fehlt` was not created, so the file cannot be opened for writing.
        menue->findChild<QAction*>(QStringLiteral("vorschauSichern"))->trigger();
        ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
        EXPECT_TRUE(Dialoge::Vorgabe::letzteFrage()->text.startsWith(
            QStringLiteral("Die Bewertung konnte nicht gesichert werden")));
        if (menue) menue->close();
        // The answers given in advance are shared by all tests and would otherwise reach the next
        // one.
        Dialoge::Vorgabe::zuruecksetzen();
    }
    // Closing the preview ends the life of the file: the model forgets the path and the file is
    // gone from the disk. The event rounds let that work finish before the checks.
    vorschau->reject();
    laufen();
    EXPECT_FALSE(m.pdfDatei());
    EXPECT_FALSE(QFileInfo::exists(pfad));

    quelle.fehler = RivurFehler::keinNetz();
    knopf->click();
    laufen();
    EXPECT_EQ(m.pdfFehler(), RivurFehler::keinNetz().meldung());
    auto* fehler = seite.findChild<QLabel*>(QStringLiteral("pdfFehler"));
    ASSERT_TRUE(fehler);
    EXPECT_TRUE(fehler->isVisibleTo(&seite));
    // The button works again after a failure, so the user can try once more.
    EXPECT_TRUE(knopf->isEnabled());

    // A write that fails (the temporary folder is no folder) shows a sentence too.
    quelle.fehler.reset();
    // Kept to be put back below; a null value means the variable was not set, which differs from
    // being set but empty.
    const QByteArray vorher = qgetenv("TMPDIR");
    const QString keinOrdner = testOrdner() + QStringLiteral("/keinOrdner");
    QFile(keinOrdner).open(QIODevice::WriteOnly);
    // The temporary folder now points to an ordinary file, so no folder can be created below it
    // and the write fails before a preview can open.
    qputenv("TMPDIR", QFile::encodeName(keinOrdner));
    knopf->click();
    laufen();
    // Restored before the checks, because a failing ASSERT leaves the test at once and the later
    // tests would inherit the broken folder.
    if (vorher.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", vorher);
    EXPECT_FALSE(m.pdfDatei());
    ASSERT_TRUE(m.pdfFehler());
    EXPECT_FALSE(m.pdfFehler()->isEmpty());
}

// Checks the arithmetic alone, without a widget. The values in braces are price, lower and upper
// end of the range, living area and the chosen price, which is empty at first.
TEST(BewertungPreisSpiel, SchritteUndZonen) {
    BewertungPreisSpielRechnung r{450000, 400000, 500000, 85, std::nullopt};
    EXPECT_TRUE(r.sichtbar());
    // A price that is zero, negative or infinite gives no usable scale, so the explorer is not
    // offered.
    for (const double kaputt : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        BewertungPreisSpielRechnung k = r;
        k.preis = kaputt;
        EXPECT_FALSE(k.sichtbar()) << kaputt;
    }
    BewertungPreisSpielRechnung verkehrt = r;
    // Lower and upper end are now equal, which leaves no range to move in.
    verkehrt.min = 500000;
    EXPECT_FALSE(verkehrt.sichtbar());

    // A scale from 212,300 to 415,800 with a step of 5,000 runs from 210,000 to 420,000.
    // Range ends chosen so that the scale runs from 212,300 to 415,800 (12 % margin each side).
    const double band = 203500 / 1.24;
    // Works back from the wanted scale: range and margins together are 1.24 times the range, so
    // 203500 / 1.24 is about 164113, and the margin is about 19694 on each side.
    BewertungPreisSpielRechnung s{300000, 212300 + 0.12 * band, 415800 - 0.12 * band, 0, std::nullopt};
    ASSERT_NEAR(s.skala().start, 212300, 0.01);
    ASSERT_NEAR(s.skala().end, 415800, 0.01);
    EXPECT_EQ(s.schritt(), 5000);
    // The lower end is rounded down and the upper end up to a multiple of the step, so the whole
    // scale can be reached. From 210000 to 420000 these are 42 steps.
    EXPECT_EQ(s.untereGrenze(), 210000);
    EXPECT_EQ(s.obereGrenze(), 420000);
    // The last index has to hit the upper limit exactly, otherwise the slider would stop short of
    // it or run past it.
    EXPECT_EQ(s.preisBei(s.indexAnzahl() - 1), 420000);
    EXPECT_EQ(s.proQmText(BewertungFormat{QStringLiteral("EUR")}), QString());  // no living area

    // Without a choice the estimated price itself counts, so the deviation is 0 and there is
    // nothing to reset.
    EXPECT_EQ(r.zone(), QStringLiteral("market"));
    EXPECT_FALSE(r.zuruecksetzbar());
    EXPECT_EQ(r.abweichung(), 0);
    r.gewaehlt = 425000;  // the midpoint of min and price
    // The midpoint itself already belongs to the lower zone.
    EXPECT_EQ(r.zone(), QStringLiteral("value"));
    // The midpoint of price and upper end; here too the limit belongs to the outer zone.
    r.gewaehlt = 475000;
    EXPECT_EQ(r.zone(), QStringLiteral("ambitious"));
    EXPECT_TRUE(r.zuruecksetzbar());
    // A choice equal to the estimated price is set but changes nothing, so reset is not offered.
    r.gewaehlt = 450000;
    EXPECT_FALSE(r.zuruecksetzbar());
    EXPECT_TRUE(r.proQmText(BewertungFormat{QStringLiteral("CHF")}).endsWith(QStringLiteral("CHF/m²")));
}

// The explorer on the page: closed at first, the slider moves in steps and names the zone,
// reset goes back; it keeps the choice over closing and reopening.
TEST(BewertungPreisSpiel, AufDerSeite) {
    TestUhr uhr;
    BewertungsErgebnis e = ergebnis();
    e.salePricePerSqm = 5000;  // the server's own figure: the explorer shows the price over the area
    auto m = modell(e);
    BewertungErgebnisAnsicht seite(m, {}, {}, uhr);
    seite.resize(700, 900);
    seite.show();
    auto* spiel = seite.findChild<BewertungPreisSpiel*>();
    ASSERT_TRUE(spiel);
    auto* panel = seite.findChild<QWidget*>(QStringLiteral("preisSpielPanel"));
    EXPECT_FALSE(panel->isVisibleTo(&seite));
    seite.findChild<QAbstractButton*>(QStringLiteral("preisSpielKopf"))->click();
    EXPECT_TRUE(panel->isVisibleTo(&seite));
    auto* schieber = seite.findChild<QSlider*>(QStringLiteral("preisSpielSchieber"));
    auto* zurueck = seite.findChild<QAbstractButton*>(QStringLiteral("preisSpielZurueck"));
    EXPECT_FALSE(zurueck->isEnabled());
    auto* proQm = seite.findChild<QLabel*>(QStringLiteral("preisSpielProQm"));
    // 450000 / 85 = 5294.1, and not the 5000 of the result.
    EXPECT_EQ(proQm->text(), QStringLiteral("5.294,1 €/m²"));
    // Five steps of 5000 lead to 475000, and 475000 / 85 = 5588.2.
    schieber->setValue(schieber->value() + 5);  // +25,000
    EXPECT_EQ(spiel->rechnung().gewaehlt, 475000.0);
    EXPECT_EQ(proQm->text(), QStringLiteral("5.588,2 €/m²"));
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("preisSpielZone"))->text(),
              BewertungTexte().text(u"rangeBar.zoneLabels.ambitious"));
    EXPECT_TRUE(zurueck->isEnabled());
    // Closes and reopens the panel; the choice lives in the calculation and not in the open panel.
    seite.findChild<QAbstractButton*>(QStringLiteral("preisSpielKopf"))->click();
    seite.findChild<QAbstractButton*>(QStringLiteral("preisSpielKopf"))->click();
    EXPECT_EQ(spiel->rechnung().gewaehlt, 475000.0);
    zurueck->click();
    // Reset removes the choice instead of setting it to the price, so the state is the same as
    // before the first move; the slider follows to the matching step.
    EXPECT_FALSE(spiel->rechnung().gewaehlt);
    EXPECT_EQ(spiel->rechnung().preisBei(schieber->value()), 450000);
}

// Scrolling the page over the slider leaves the price; with the focus the wheel moves it.
TEST(BewertungPreisSpiel, RadNurMitFokus) {
    TestUhr uhr;
    auto m = modell(ergebnis());
    BewertungErgebnisAnsicht seite(m, {}, {}, uhr);
    seite.resize(700, 900);
    seite.show();
    // A widget gets the keyboard focus only in the active window, which the second half of the
    // test needs.
    QApplication::setActiveWindow(&seite);
    seite.findChild<QAbstractButton*>(QStringLiteral("preisSpielKopf"))->click();
    auto* schieber = seite.findChild<QSlider*>(QStringLiteral("preisSpielSchieber"));
    ASSERT_TRUE(schieber);
    // Sends the slider one notch of the wheel (120) at its centre and returns whether it took the
    // event. An event not accepted is what lets a surrounding scroll area scroll instead.
    const auto rad = [&] {
        const QPointF mitte = QRectF(schieber->rect()).center();
        QWheelEvent e(mitte, schieber->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(schieber, &e);
        return e.isAccepted();
    };
    const int vorher = schieber->value();
    EXPECT_FALSE(schieber->hasFocus());
    EXPECT_FALSE(rad());  // handed on to the page's scroll area
    EXPECT_EQ(schieber->value(), vorher);
    // The slider's position alone would not show a choice set to the same price, so the
    // calculation is asked too.
    EXPECT_FALSE(seite.findChild<BewertungPreisSpiel*>()->rechnung().gewaehlt);
    schieber->setFocus(Qt::OtherFocusReason);
    // The focus may arrive only after some events, so the test waits for it; turning the wheel
    // earlier would test the wrong state.
    ASSERT_TRUE(bis([&] { return schieber->hasFocus(); }));
    rad();
    EXPECT_NE(schieber->value(), vorher);
}

// Rows, median and note come from one calculation whose offers and own value change on the way;
// the amounts' rounding and the section on the page follow.
TEST(BewertungProQm, ZeilenMedianHinweis) {
    using V = BewertungsErgebnis::Vergleich;
    const BewertungTexte x;
    const BewertungFormat eur{QStringLiteral("EUR")};
    const double nanW = std::numeric_limits<double>::quiet_NaN();
    // 0 and NaN are no valid prices and drop out. The ids count the valid offers only: a is v0, b
    // is v1 and d is v2.
    BewertungProQmRechnung r{
        {V{QStringLiteral("kaputt"), 0, {}}, V{QStringLiteral("a"), 5000, QStringLiteral("q")},
         V{QStringLiteral("b"), 4000, {}}, V{QStringLiteral("c"), nanW, {}}, V{QStringLiteral("d"), 6500, {}}},
        5000};
    const auto zeilen = r.zeilen(x);
    QStringList ids;
    for (const auto& z : zeilen) ids << z.id;
    // Positions among the valid offers; the own row after an offer of its value.
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("v2"), QStringLiteral("v0"), QStringLiteral("eigen"), QStringLiteral("v1")}));
    // The middle of 4000, 5000 and 6500.
    EXPECT_EQ(r.median(), 5000);
    r.vergleiche.append(V{QStringLiteral("e"), 7000, {}});
    // With an even number the two middle values are averaged: (5000 + 6500) / 2 = 5750. The own
    // 5000 is not counted, as it would make five values with 5000 in the middle.
    EXPECT_EQ(r.median(), 5750);
    r.vergleiche.removeLast();
    // 1 over 5000 is 0.02 %, which would be shown as zero, so the text for equal values is used.
    // The 5005 below is 0.1 % and gets the text with the delta.
    r.eigen = 5001;
    EXPECT_EQ(r.hinweis(eur, x), x.text(u"perSqmCompare.medianNoteEqual"));
    r.eigen = 5005;
    EXPECT_EQ(r.hinweis(eur, x), x.text(u"perSqmCompare.medianNote", {{QStringLiteral("delta"), eur.prozent(0.1)}}));
    // The percentage brings its own sign.
    EXPECT_EQ(r.hinweis(eur, x), eur.prozent(0.1) + QStringLiteral(" gegenüber dem Mittelwert der Umgebung"));
    BewertungProQmRechnung eins{{V{QStringLiteral("a"), 5000, {}}}, 5000};
    // One offer still gives its row and the own one, but no note, since a median of a single offer
    // says little.
    EXPECT_EQ(eins.zeilen(x).size(), 2);
    EXPECT_EQ(eins.hinweis(eur, x), QString());
    // Bars have a least length of 4 %, so a small value stays visible: 1 of 100 is drawn as 0.04.
    // Above that the true share is used.
    EXPECT_DOUBLE_EQ(BewertungProQmRechnung::anteil(1, 100), 0.04);
    EXPECT_DOUBLE_EQ(BewertungProQmRechnung::anteil(50, 100), 0.5);
    // The half is rounded up: 4567.5 becomes 4568.
    EXPECT_EQ(BewertungProQmRechnung::wertText(4567.5, eur), eur.zahl(4568) + QStringLiteral(" €/m²"));
    // The block and the explorer show up to one fraction digit, the comparison and the
    // neighbourhood whole units.
    {
        struct Fall {
            double wert;
            const char* ganz;
            const char* genau;
        };
        // The fraction digit appears only when it is not zero after rounding: 99.96 becomes 100
        // and not 100,0. Halves go up in the whole form, so 12.5 shows 13 there and 12,5 in the
        // exact one.
        for (const Fall& f : {Fall{5294.1, "5.294 €/m²", "5.294,1 €/m²"}, Fall{5720, "5.720 €/m²", "5.720 €/m²"},
                              Fall{99.96, "100 €/m²", "100 €/m²"}, Fall{17.06, "17 €/m²", "17,1 €/m²"},
                              Fall{12.5, "13 €/m²", "12,5 €/m²"}}) {
            EXPECT_EQ(BewertungProQmRechnung::wertText(f.wert, eur), QString::fromUtf8(f.ganz)) << f.wert;
            EXPECT_EQ(BewertungProQmRechnung::genauText(f.wert, eur), QString::fromUtf8(f.genau)) << f.wert;
        }
        BewertungPreisDaten block;
        block.proQm = 5718.8;
        // 486098 / 85 is 5718.8, the figure of the block above, so both places should show the
        // same amount. Nothing is chosen, so gezeigt() gives the price.
        BewertungPreisSpielRechnung spiel{486098, 450000, 520000, 85, std::nullopt};
        EXPECT_EQ(block.proQmText(eur), QStringLiteral(": 5.718,8 €/m²"));
        EXPECT_EQ(spiel.proQmText(eur), BewertungProQmRechnung::genauText(spiel.gezeigt() / 85, eur));
    }
    EXPECT_TRUE(BewertungProQmRechnung::wertText(4567.5, BewertungFormat{QStringLiteral("CHF")})
                    .endsWith(QStringLiteral(" CHF/m²")));

    // On the page only with offers and an own price.
    TestUhr uhr;
    BewertungsErgebnis e = ergebnis();
    // The list still holds the two invalid offers; the three valid ones and the result's own 5294
    // are enough for the section.
    e.analysis.marketComparables = r.vergleiche;
    auto m = modell(e);
    BewertungErgebnisAnsicht seite(m, {}, {}, uhr);
    EXPECT_TRUE(seite.findChild<BewertungProQm*>());
    // The baseline has an own price but no offers, so the section is not built at all, not merely
    // hidden.
    auto ohne = modell(ergebnis());
    BewertungErgebnisAnsicht leer(ohne, {}, {}, uhr);
    EXPECT_FALSE(leer.findChild<BewertungProQm*>());
}
