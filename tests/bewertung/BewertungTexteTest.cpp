/*
 * Checks three parts of the valuation code: looking up texts in a JSON catalogue, formatting
 * numbers and amounts by currency, and the demo valuation with its fixed figures. The demo cases
 * run against a fixed time and read their results back by JSON path, so each expected figure can
 * be written out literally. Formatted strings pass through leer where the locale may insert
 * special spaces.
 */
#include "support/Test.h"

#include "bewertung/BewertungTexte.h"
#include "demo/DemoBewertung.h"

#include <QTimeZone>

namespace {

// Locale formatting puts a no-break or narrow no-break space before signs such as % and €; both
// become plain spaces so that the expected strings stay readable.
QString leer(QString s) { return s.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' '); }

Katalog::BewertungsKatalog katalog(const char* texte) {
    Katalog::BewertungsKatalog k;
    k.texte = JSONWert::lesen(texte);
    return k;
}

TEST(BewertungTexte, findetNurTexteAmPfad) {
    const BewertungTexte x{
        katalog(R"({"pdf":{"button":"PDF erstellen","zahl":3,"liste":[],"unter":{}},"hinweis":"{delta} über {x}"})")};
    EXPECT_EQ(x.text(u"pdf.button"), "PDF erstellen");
    // An empty path segment is skipped.
    EXPECT_EQ(x.text(u"pdf..button"), "PDF erstellen");
    // Numbers, lists, objects, a path that continues past a text and an unknown key all give the
    // empty string.
    for (const char16_t* nichts : {u"pdf.zahl", u"pdf.liste", u"pdf.unter", u"pdf", u"hinweis.weiter", u"fehlt"})
        EXPECT_EQ(x.text(nichts), "") << QString::fromUtf16(nichts).toStdString();
    // Only placeholders with a supplied value are replaced; {x} has none and stays as written.
    EXPECT_EQ(x.text(u"hinweis", {{"delta", "12 %"}}), "12 % über {x}");
    EXPECT_EQ(x.text(u"hinweis", {}), "{delta} über {x}");
    const BewertungTexte ohne{std::nullopt};
    EXPECT_EQ(ohne.text(u"pdf.button"), "");
    EXPECT_EQ(ohne.text(u"hinweis", {{"delta", "1"}}), "");
}

TEST(BewertungFormat, zahlenProzentUndBetraegeJeWaehrung) {
    const BewertungFormat eur{"EUR"};
    EXPECT_EQ(eur.zahl(3), "3");
    // 3.25 is exact in binary, so this is a true tie and pins rounding away from zero; rounding to
    // even would give 3,2.
    EXPECT_EQ(eur.zahl(3.25), "3,3");
    EXPECT_EQ(eur.zahl(1234.5), "1.234,5");
    EXPECT_EQ(leer(eur.prozent(12.34)), "+12,3 %");
    EXPECT_EQ(leer(eur.prozent(10)), "+10 %");
    EXPECT_EQ(leer(eur.prozent(-7.5)), "\u22127,5 %") << "the minus sign, not the hyphen";
    // 0.04 rounds to zero at one decimal and must then lose its plus sign too; NaN and the
    // infinities are shown as zero as well.
    for (double kein : {0.0, -0.0, 0.04, std::nan(""), double(INFINITY), -double(INFINITY)})
        EXPECT_EQ(leer(eur.prozent(kein)), "0 %") << kein;
    EXPECT_EQ(leer(eur.betrag(648000.4)), "648.000 €");
    EXPECT_EQ(BewertungFormat{"CHF"}.gebiet().territory(), QLocale::Switzerland);
    // The currency code is matched case-sensitively; anything but the exact "CHF" tried here falls
    // back to Germany.
    EXPECT_EQ(BewertungFormat{"chf"}.gebiet().territory(), QLocale::Germany);
    EXPECT_EQ(BewertungFormat{""}.gebiet().territory(), QLocale::Germany);
    const QString chf = leer(BewertungFormat{"CHF"}.betrag(648000.4));
    EXPECT_TRUE(chf.contains("CHF")) << chf.toStdString();
    EXPECT_FALSE(chf.contains(u',')) << chf.toStdString();
    EXPECT_NE(BewertungFormat{"CHF"}.zahl(1234.5), eur.zahl(1234.5));
}

// ---- the demo valuation's figures ----

double zahl(const JSONWert& w, const char* pfad) {
    // The path must exist. A value that is no number becomes -1, which no case expects, so the
    // comparison fails.
    return w.wertAmPfad(QString::fromLatin1(pfad))->zahlWert().value_or(-1);
}

BewertungsEingabe eingabe(const char* typ, const char* plz, const char* zustand, std::optional<double> flaeche) {
    BewertungsEingabe e;
    e.propertyType = typ;
    e.postalCode = plz;
    e.condition = zustand;
    e.livingArea = flaeche;
    return e;
}

// Fixed and in UTC, so that valuedAt can be compared as text.
const QDateTime jetzt(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc());

TEST(DemoBewertung, rechnetDieFestenFaktoren) {
    struct Fall {
        BewertungsEingabe e;
        double b, r, m, p;
    };
    BewertungsEingabe grundstueck = eingabe("land", "87435", "", std::nullopt);
    // Sale prices fit price times area, rounded to thousands: 8100 × 80 = 648000, and 5290 × 140 =
    // 740600 becomes 741000. Monthly rents fit rounding to tens: 19.3 × 80 = 1544 becomes 1540.
    // Without an area the figures correspond to 80 for the empty input and 500 for land, as 620 ×
    // 500 = 310000.
    const Fall faelle[] = {
        {eingabe("apartment", "80331", "good", 80), 8100, 19.3, 1540, 648000},
        {eingabe("", "", "", std::nullopt), 5300, 12.6, 1010, 424000},
        {grundstueck, 620, 0, 0, 310000},
        {eingabe("house", "87435", "very_good", 140), 5290, 12.6, 1760, 741000},
    };
    for (const Fall& f : faelle) {
        const auto r = DemoBewertung::rechnen(f.e, jetzt);
        EXPECT_EQ(zahl(r.ergebnis, "salePricePerSqm"), f.b) << f.e.propertyType.toStdString();
        EXPECT_DOUBLE_EQ(zahl(r.ergebnis, "rentPricePerSqm"), f.r);
        EXPECT_EQ(zahl(r.ergebnis, "rentPriceMonthly"), f.m);
        EXPECT_EQ(zahl(r.ergebnis, "salePrice"), f.p);
        EXPECT_EQ(zahl(r.schnappschuss, "salePrice"), f.p);
        EXPECT_EQ(r.schnappschuss.wertAmPfad(u"valuedAt")->textWert(), "2026-12-20T10:00:00Z");
        // Both parts together must also be readable as a regular answer, not just contain the
        // right numbers.
        EXPECT_TRUE(BewertungsAntwort::lesen(
            JSONWert(JSONWert::Objekt{{"ergebnis", r.ergebnis}, {"schnappschuss", r.schnappschuss}})));
    }
    const auto wohnung = DemoBewertung::rechnen(faelle[0].e, jetzt);
    // The sale range fits 7 percent either way: 602640 and 693360, rounded to thousands. The rent
    // range fits 8 percent around the rounded 1540: 1416.8 and 1663.2, rounded to tens.
    EXPECT_EQ(zahl(wohnung.ergebnis, "saleRangeMin"), 603000);
    EXPECT_EQ(zahl(wohnung.ergebnis, "saleRangeMax"), 693000);
    EXPECT_EQ(zahl(wohnung.ergebnis, "anchorSalePrice"), 629000);
    EXPECT_EQ(zahl(wohnung.ergebnis, "rentRangeMin"), 1420);
    EXPECT_EQ(zahl(wohnung.ergebnis, "rentRangeMax"), 1660);
    const JSONWert::Liste angebote = wohnung.ergebnis.wertAmPfad(u"analysis.umkreis.objekte")->alsListe();
    ASSERT_EQ(angebote.size(), 8);
    // Compared as a whole object, including the null condition; the second offer is checked by
    // single fields.
    EXPECT_EQ(
        angebote[0],
        JSONWert::lesen(
            R"({"ort":"Bogenhausen","wohnflaeche":64,"preis":425000,"baujahr":1960,"zustand":null,"quelle":"immowelt.de"})"));
    EXPECT_EQ(zahl(angebote[1], "wohnflaeche"), 69);
    EXPECT_EQ(zahl(angebote[1], "preis"), 485000);
    EXPECT_EQ(zahl(angebote[1], "baujahr"), 1967);
    EXPECT_EQ(wohnung.ergebnis.wertAmPfad(u"currency")->textWert(), "EUR");

    const auto land = DemoBewertung::rechnen(grundstueck, jetzt);
    // Land has no rent: the flag is false and the rent figures are zero rather than absent.
    EXPECT_EQ(land.ergebnis.wertAmPfad(u"supportsRent")->wahrWert(), false);
    EXPECT_EQ(zahl(land.ergebnis, "rentRangeMax"), 0);
    // Only the country differs from the first case, so the change of currency comes from it alone.
    BewertungsEingabe schweiz = faelle[0].e;
    schweiz.countryProfile = "CH";
    EXPECT_EQ(DemoBewertung::rechnen(schweiz, jetzt).ergebnis.wertAmPfad(u"currency")->textWert(), "CHF");
    EXPECT_TRUE(DemoBewertung::demoPdf().startsWith("%PDF-"));
}

}  // namespace
