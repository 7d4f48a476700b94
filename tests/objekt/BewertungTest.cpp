/*
 * Checks reading and writing of valuation data: the input form, the result, the answer that
 * carries it, saved rows and the valuation kept with a property. Strictness differs by layer:
 * input members of a wrong type fall back to empty, required result members throw
 * `Dekodierfehler`, and faults inside the analysis empty only the member concerned. The rule tests
 * cover when a valuation may start and how renovated parts become a percentage. Result tests share
 * one complete sample and swap a single piece of its text, so each failure has one cause.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "katalog/Katalog.h"
#include "model/BewertungAmObjekt.h"
#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"

#include <cmath>
#include <limits>

namespace {

QString text(const char* t) { return QString::fromUtf8(t); }

// Returns a complete, readable result, with one piece of its text exchanged on request. Every
// match is replaced, so the search text should occur just once. The sample also holds a key the
// typed result does not need, "extra", and a null "statistik".
JSONWert ergebnisJSON(const QString& ersetzen = {}, const QString& durch = {}) {
    QString t = QStringLiteral(
        "{'salePrice':480000,'saleRangeMin':455000,'saleRangeMax':505000,'salePricePerSqm':5200,'rentPriceMonthly':"
        "1450,"
        "'rentRangeMin':1380,'rentRangeMax':1520,'rentPricePerSqm':15.7,'anchorSalePrice':470000,'confidence':'medium',"
        "'factors':['lage','baujahr'],'missingAccuracyInputs':[],'currency':'EUR','supportsRent':true,'fallbackMode':'"
        "none',"
        "'valuationId':'v-1','extra':{'a':1},'analysis':{'reasoningBullets':['Gute Lage'],"
        "'adjustments':[{'field':'condition','percentDelta':3.5,'reason':'Renoviert'}],'riskFlags':['laerm'],"
        "'missingSignals':[],'confidenceReason':'Viele "
        "Vergleiche','marketComparables':[{'description':'ETW','pricePerSqm':5100,'source':'markt'}],"
        "'marketTrend':'steigend','dataSources':['intern'],'umkreis':{'basis':'angebote','statistik':null,'anzahl':12."
        "0,'radiusKm':2.5,"
        "'preis':{'min':1,'p25':2,'p50':3,'p75':4,'max':5},'proQm':{'min':1,'p25':2,'p50':3,'p75':4,'max':5},'"
        "perzentil':55,"
        "'begruendung':'Mitte','wert':5200,'spanneMin':4900,'spanneMax':5500,'objekte':[{'ort':'Altona','wohnflaeche':"
        "80,'preis':400000,"
        "'quelle':'portal'}]}}}");
    if (!ersetzen.isEmpty()) {
        // Guards against a search text that no longer occurs in the sample. The test would
        // otherwise run on the unchanged result and could pass for the wrong reason.
        EXPECT_TRUE(t.contains(ersetzen)) << ersetzen.toStdString();
        t.replace(ersetzen, durch);
    }
    return json(t.toUtf8().constData());
}

}  // namespace

TEST(BewertungsEingabe, ZahlenLesen) {
    struct Fall {
        const char* wert;
        LeereZahl erwartet;
    };
    // The comma is taken as a decimal sign, but grouping dots are not removed: "1.250,5" becomes
    // "1.250.5" and is no number. Blanks on either side are refused as well. Exponents and
    // hexadecimal forms are read, so '0x10' is 16 and '-0X1p1' is minus 1 times 2, that is -2.
    const Fall faelle[] = {
        {"'12,5'", 12.5},          {"'12.5'", 12.5},     {"'1.250,5'", std::nullopt},
        {"'zwölf'", std::nullopt}, {"''", std::nullopt}, {"' 12'", std::nullopt},
        {"true", std::nullopt},    {"120", 120},         {"null", std::nullopt},
        {"[1]", std::nullopt},     {"'1e3'", 1000},      {"'0x10'", 16},
        {"'-0X1p1'", -2},          {"'+7'", 7},          {"'12 '", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const QString t = QStringLiteral("{'livingArea':%1}").arg(text(f.wert));
        EXPECT_EQ(BewertungsEingabe::lesen(json(t.toUtf8().constData())).livingArea, f.erwartet) << f.wert;
    }
    // A text that reads as infinity stays infinite; then the input cannot be written.
    const BewertungsEingabe unendlich = BewertungsEingabe::lesen(json("{'rooms':'inf'}"));
    // Must stop the test when empty, because the next line reads the value.
    ASSERT_TRUE(unendlich.rooms);
    EXPECT_TRUE(std::isinf(*unendlich.rooms));
    // JSON has no notation for infinity, so there is no text at all. `jsonWert` has to return
    // something and gives an empty object instead.
    EXPECT_FALSE(unendlich.jsonText());
    EXPECT_EQ(unendlich.jsonWert(), JSONWert(JSONWert::Objekt{}));
}

TEST(BewertungsEingabe, LesenUndSchreiben) {
    const BewertungsEingabe leer = BewertungsEingabe::lesen(json("{}"));
    EXPECT_EQ(leer, BewertungsEingabe(QStringLiteral("DE")));
    EXPECT_FALSE(leer.vergleichsobjekte);
    // Only the outermost shape is strict; anything but an object throws.
    EXPECT_THROW(BewertungsEingabe::lesen(json("[]")), Dekodierfehler);

    const BewertungsEingabe falsch = BewertungsEingabe::lesen(
        json("{'countryProfile':'AT','postalCode':10115,'renovatedParts':['dach',3],'notes':null}"));
    // Members of a wrong type do not fail the read. The postal code given as a number becomes
    // empty, and one number among the renovated parts discards the whole list, "dach" included.
    EXPECT_EQ(falsch.countryProfile, QStringLiteral("AT"));
    EXPECT_EQ(falsch.postalCode, QString());
    EXPECT_TRUE(falsch.renovatedParts.isEmpty());

    // All numbers empty: written as the empty text, never null or left out.
    EXPECT_EQ(
        *leer.jsonText(),
        QByteArray(
            "{\"countryProfile\":\"DE\",\"postalCode\":\"\",\"propertyType\":\"\",\"livingArea\":\"\",\"rooms\":\"\","
            "\"yearBuilt\":\"\",\"condition\":\"\",\"renovationPercent\":\"\",\"renovatedParts\":[],\"notes\":\"\","
            "\"plotArea\":\"\",\"energyClass\":\"\",\"modernizedIn\":\"\",\"parkingCount\":\"\",\"balconyTerrace\":"
            "\"\","
            "\"floor\":\"\"}"));
    // The empty texts written for missing numbers must read back as missing, or a saved blank form
    // would differ from a new one.
    EXPECT_EQ(BewertungsEingabe::lesen(leer.jsonWert()), leer);

    BewertungsEingabe mitLeererListe = leer;
    // A missing list and an empty one are two states. Missing leaves the key out of the text,
    // empty writes [], and both have to survive a round trip.
    mitLeererListe.vergleichsobjekte = QList<BewertungsEingabe::Vergleichsobjekt>{};
    EXPECT_TRUE(mitLeererListe.jsonText()->endsWith(",\"vergleichsobjekte\":[]}"));
    const auto zurueck = BewertungsEingabe::lesen(mitLeererListe.jsonWert());
    ASSERT_TRUE(zurueck.vergleichsobjekte);
    EXPECT_TRUE(zurueck.vergleichsobjekte->isEmpty());

    const char* zwei =
        "{'vergleichsobjekte':[{'ort':'Altona','wohnflaeche':'80,5','preis':420000,'verkauft':true,'id':'x'},"
        "{'ort':'Ottensen','verkauft':false}]}";
    const BewertungsEingabe a = BewertungsEingabe::lesen(json(zwei)), b = BewertungsEingabe::lesen(json(zwei));
    ASSERT_TRUE(a.vergleichsobjekte);
    ASSERT_EQ(a.vergleichsobjekte->size(), 2);
    EXPECT_EQ(a.vergleichsobjekte->at(0).wohnflaeche, 80.5);
    EXPECT_FALSE(a.vergleichsobjekte->at(1).preis);
    EXPECT_NE(a, b);  // every read gives new identifiers
    // Without comparison objects there are no new identifiers, so two reads of the same text are
    // equal.
    EXPECT_EQ(BewertungsEingabe::lesen(json("{'notes':'x'}")), BewertungsEingabe::lesen(json("{'notes':'x'}")));
    const JSONWert geschrieben = a.jsonWert();
    const auto vo = geschrieben.wert(QStringLiteral("vergleichsobjekte"))->listenWert()->at(1);
    // The identifier is not written, and missing numbers become empty texts as in the main input.
    EXPECT_EQ(vo, json("{'ort':'Ottensen','wohnflaeche':'','preis':'','baujahr':'','verkauft':false}"));

    // The second entry lacks "verkauft", and that drops the whole list, not just the entry. The
    // result is a missing list, not an empty one.
    EXPECT_FALSE(BewertungsEingabe::lesen(json("{'vergleichsobjekte':[{'ort':'A','verkauft':true},{'ort':'B'}]}"))
                     .vergleichsobjekte);
    EXPECT_FALSE(BewertungsEingabe::lesen(json("{'vergleichsobjekte':{'ort':'A','verkauft':true}}")).vergleichsobjekte);
    EXPECT_FALSE(BewertungsEingabe::lesen(json("{'vergleichsobjekte':[{'ort':1,'verkauft':true}]}")).vergleichsobjekte);
}

TEST(Bewertungsregel, Postleitzahl) {
    struct Fall {
        const char* land;
        const char* plz;
        bool gueltig;
    };
    const Fall faelle[] = {
        {"DE", "10115", true},
        {"DE", "101 15", true},
        {"DE", "D-10115", true},
        {"DE", "1011", false},
        {"DE", "101156", false},
        {"AT", "1010", true},
        {"CH", "80001", false},
        {"", "8000", true},
        {"DE", "１０１１５", false},
        // A digit with a combining mark is no ASCII digit; a line break between digits is nothing.
        {"DE", "1011\u03055", false},
        {"DE", "10115\u0305", false},
        {"AT", "10\r\n10", true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Bewertungsregel::plzGueltig(text(f.land), text(f.plz)), f.gueltig) << f.land << " " << f.plz;
}

TEST(Bewertungsregel, StartbereitUndSanierung) {
    // For land the postal code and a plot area above zero are enough; rooms, year and condition
    // remain unset here.
    BewertungsEingabe land;
    land.propertyType = QStringLiteral("land");
    land.postalCode = QStringLiteral("79100");
    land.plotArea = 0;
    EXPECT_FALSE(Bewertungsregel::startbereit(land));
    land.plotArea = 500;
    EXPECT_TRUE(Bewertungsregel::startbereit(land));
    // Four digits are too few, and a valid plot area does not make up for it.
    land.postalCode = QStringLiteral("7910");
    EXPECT_FALSE(Bewertungsregel::startbereit(land));

    BewertungsEingabe haus;
    haus.propertyType = QStringLiteral("haus");
    haus.postalCode = QStringLiteral("79100");
    haus.condition = QStringLiteral("gut");
    haus.livingArea = 140;
    haus.rooms = 5;
    // The year limit is inclusive: 1799 is refused and 1800 accepted with all other members
    // unchanged.
    haus.yearBuilt = 1799;
    EXPECT_FALSE(Bewertungsregel::startbereit(haus));
    haus.yearBuilt = 1800;
    EXPECT_TRUE(Bewertungsregel::startbereit(haus));
    haus.condition.clear();
    EXPECT_FALSE(Bewertungsregel::startbereit(haus));
    EXPECT_FALSE(Bewertungsregel::startbereit(BewertungsEingabe()));

    const QStringList teile{"dach", "fenster", "heizung", "bad"};
    // "bad" is left without a weight on purpose, and the weights add up to only 0.455.
    const QMap<QString, double> gewichte{{"dach", 0.2}, {"fenster", 0.13}, {"heizung", 0.125}};
    // The result follows the order of the second list, not the order of selection, and drops parts
    // unknown to it.
    EXPECT_EQ(Bewertungsregel::geordneteTeile({"heizung", "dach", "keller"}, teile), (QStringList{"dach", "heizung"}));
    EXPECT_EQ(Bewertungsregel::sanierungsProzent({}, teile, gewichte), 0);
    // Selecting every part gives 100 directly, although the weights alone would come to about 45.
    EXPECT_EQ(Bewertungsregel::sanierungsProzent(teile, teile, gewichte), 100);
    // The sum is rounded to steps of five: 33 divided by 5 is 6.6, which rounds to 7 and gives 35.
    // In the next check 12.5 lies halfway between two steps and goes up to 15; the unknown
    // "keller" adds nothing.
    EXPECT_EQ(Bewertungsregel::sanierungsProzent({"dach", "fenster"}, teile, gewichte), 35);    // 0.33
    EXPECT_EQ(Bewertungsregel::sanierungsProzent({"heizung", "keller"}, teile, gewichte), 15);  // 0.125
    EXPECT_EQ(Bewertungsregel::sanierungsProzent({"bad"}, teile, gewichte), 0);
}

TEST(BewertungsErgebnis, StrengMitNachsichtigerAnalyse) {
    const BewertungsErgebnis e = BewertungsErgebnis::lesen(ergebnisJSON());
    EXPECT_EQ(e.salePrice, 480000);
    EXPECT_EQ(e.anchorSalePrice, 470000.0);
    EXPECT_FALSE(e.anchorRentPriceMonthly);
    EXPECT_EQ(e.analysis.adjustments.size(), 1);
    ASSERT_TRUE(e.analysis.umkreis);
    // The sample writes 12.0, which is accepted as a whole number.
    EXPECT_EQ(e.analysis.umkreis->anzahl, 12);
    EXPECT_FALSE(e.analysis.umkreis->statistik);
    EXPECT_FALSE(e.analysis.umkreis->objekte.first().baujahr);
    // Results are compared by content, so two separate reads are equal. This sets them apart from
    // inputs with comparison objects.
    EXPECT_EQ(BewertungsErgebnis::lesen(ergebnisJSON()), e);

    struct Unlesbar {
        const char* ersetzen;
        const char* durch;
    };
    // The rows on "analysis" rename the original block to "x" so that the text remains valid JSON
    // and only the analysis itself is wrong. A missing list throws as well, even though an empty
    // one is accepted further down.
    const Unlesbar unlesbar[] = {
        {"'salePrice':480000", "'salePrice':'480000'"}, {"'supportsRent':true", "'supportsRent':1"},
        {"'factors':['lage','baujahr'],", ""},          {"'analysis':{", "'analysis':null,'x':{"},
        {"'analysis':{", "'analysis':[],'x':{"},        {"'currency':'EUR'", "'currency':null"},
    };
    for (const auto& u : unlesbar)
        EXPECT_THROW(BewertungsErgebnis::lesen(ergebnisJSON(text(u.ersetzen), text(u.durch))), Dekodierfehler)
            << u.durch;

    // Null is allowed for this member although the number 1 is not. The currency has no such
    // exception.
    EXPECT_FALSE(BewertungsErgebnis::lesen(
                     ergebnisJSON(QStringLiteral("'supportsRent':true"), QStringLiteral("'supportsRent':null")))
                     .supportsRent);
    EXPECT_FALSE(BewertungsErgebnis::lesen(
                     ergebnisJSON(QStringLiteral("'valuationId':'v-1'"), QStringLiteral("'valuationId':null")))
                     .valuationId);
    EXPECT_TRUE(BewertungsErgebnis::lesen(
                    ergebnisJSON(QStringLiteral("'factors':['lage','baujahr']"), QStringLiteral("'factors':[]")))
                    .factors.isEmpty());

    // Faults inside the analysis only empty their member.
    const auto ohneGrund =
        BewertungsErgebnis::lesen(ergebnisJSON(QStringLiteral("'reason':'Renoviert'"), QStringLiteral("'why':1")));
    // One adjustment without its reason empties the whole list, while a neighbour such as
    // riskFlags keeps its content.
    EXPECT_TRUE(ohneGrund.analysis.adjustments.isEmpty());
    EXPECT_EQ(ohneGrund.analysis.riskFlags, QStringList{"laerm"});
    EXPECT_FALSE(BewertungsErgebnis::lesen(
                     ergebnisJSON(QStringLiteral("'marketTrend':'steigend'"), QStringLiteral("'marketTrend':3")))
                     .analysis.marketTrend);
    // A count that is not whole discards all of "umkreis", as does a single object without its
    // source in the next check. No half-read surroundings are returned.
    EXPECT_FALSE(
        BewertungsErgebnis::lesen(ergebnisJSON(QStringLiteral("'anzahl':12.0"), QStringLiteral("'anzahl':12.5")))
            .analysis.umkreis);
    EXPECT_FALSE(
        BewertungsErgebnis::lesen(ergebnisJSON(QStringLiteral("'quelle':'portal'"), QStringLiteral("'q':'portal'")))
            .analysis.umkreis);
    // Null is a valid "statistik", but one that is present and unreadable takes the whole
    // "umkreis" with it.
    EXPECT_FALSE(
        BewertungsErgebnis::lesen(
            ergebnisJSON(QStringLiteral("'statistik':null"),
                         QStringLiteral("'statistik':{'minProQm':1,'mittelProQm':2,'maxProQm':3,'ebene':'plz'}")))
            .analysis.umkreis);
    const auto leer =
        BewertungsErgebnis::lesen(ergebnisJSON(QStringLiteral("'analysis':{"), QStringLiteral("'analysis':{},'x':{")));
    EXPECT_EQ(leer.analysis, BewertungsErgebnis::Analyse{});
    // A change deep inside the analysis has to reach the comparison of the whole result.
    EXPECT_NE(BewertungsErgebnis::lesen(
                  ergebnisJSON(QStringLiteral("'source':'markt'"), QStringLiteral("'source':'anders'"))),
              e);
}

TEST(BewertungsAntwort, Bilden) {
    const JSONWert ergebnis = ergebnisJSON();
    // Wraps the sample in an answer and lets each case append its own snapshot part. The text
    // passed in must therefore start with a comma or be empty.
    auto antwort = [&](const QString& rest) {
        return BewertungsAntwort::lesen(JSONWert::lesen(("{\"ergebnis\":" + ergebnis.alsJSON() + rest.toUtf8() + "}")));
    };
    const auto mit = antwort(QStringLiteral(",\"schnappschuss\":{\"sale_price\":480000}"));
    ASSERT_TRUE(mit);
    // The raw result is kept beside the typed one, so members the typed form does not know, like
    // "extra", are not lost.
    EXPECT_EQ(mit->roh, ergebnis);
    EXPECT_TRUE(mit->roh.wert(QStringLiteral("extra")));
    EXPECT_EQ(mit->schnappschuss, json("{'sale_price':480000}"));
    const auto nullSchnappschuss = antwort(QStringLiteral(",\"schnappschuss\":null"));
    ASSERT_TRUE(nullSchnappschuss);
    // The key has to be present, but its value may be null. Leaving it out, as in the next check,
    // gives no answer at all.
    EXPECT_EQ(nullSchnappschuss->schnappschuss, JSONWert());
    EXPECT_FALSE(antwort({}));
    EXPECT_FALSE(BewertungsAntwort::lesen(json("[]")));
    EXPECT_FALSE(BewertungsAntwort::lesen(json("{}")));
    EXPECT_FALSE(BewertungsAntwort::lesen(json("{'ergebnis':null,'schnappschuss':null}")));
}

TEST(GespeicherteBewertung, ZeileUndDatum) {
    const auto zeile =
        GespeicherteBewertung::lesen(json("{'id':'a','created_at':'2025-01-18T10:15:00.250Z','currency':null,"
                                          "'sale_price':480000,'result':null}"));
    EXPECT_FALSE(zeile.currency);
    EXPECT_FALSE(zeile.input);
    // A null result is kept as a JSON null and the row stays readable; just `ergebnis()` is then
    // empty. Leaving the key out throws, as a check further down shows.
    EXPECT_EQ(zeile.result, JSONWert());
    EXPECT_FALSE(zeile.ergebnis());
    // Fractions of a second must be kept: .250 is 250 milliseconds.
    EXPECT_EQ(zeile.datum(), QDateTime(QDate(2025, 1, 18), QTime(10, 15, 0, 250), Qt::UTC));
    EXPECT_THROW(GespeicherteBewertung::lesen(json("{'id':'a','created_at':'x'}")), Dekodierfehler);
    // Here the price is the only fault. The unreadable date "x" does not stop a row from being
    // read; it matters only when `datum()` is called.
    EXPECT_THROW(GespeicherteBewertung::lesen(json("{'id':'a','created_at':'x','result':{},'sale_price':'1'}")),
                 Dekodierfehler);
    EXPECT_TRUE(GespeicherteBewertung::lesen(
                    JSONWert::lesen("{\"id\":\"a\",\"created_at\":\"x\",\"result\":" + ergebnisJSON().alsJSON() + "}"))
                    .ergebnis());

    auto datum = [](const char* t) {
        // The members are filled by position, so a change in their order would put the time text
        // into the wrong one.
        return GespeicherteBewertung{QStringLiteral("a"), QString::fromUtf8(t), {}, {}, {}, JSONWert(), {}}.datum();
    };
    EXPECT_EQ(datum("2025-01-18T10:15:00Z"), QDateTime(QDate(2025, 1, 18), QTime(10, 15), Qt::UTC));
    // The offset is applied: 10:15 at two hours ahead is 08:15 in UTC. A text without a zone is
    // refused below, since its moment would be unclear.
    EXPECT_EQ(datum("2025-01-18T10:15:00+02:00"), QDateTime(QDate(2025, 1, 18), QTime(8, 15), Qt::UTC));
    EXPECT_FALSE(datum("2025-01-18"));
    EXPECT_FALSE(datum("2025-01-18T10:15:00"));
    // The query has to fetch the columns the reader needs. Without "result" every row would throw,
    // so this text and the reader must change together.
    EXPECT_EQ(GespeicherteBewertung::spalten,
              QStringLiteral("id, created_at, currency, sale_price, rent_price_monthly, result, input"));
}

TEST(BewertungAmObjekt, LesenUndSchreiben) {
    const JSONWert voll = json(
        "{'eingabe':{'postalCode':'79100'},'kontext':{'a':1},'art':'schnell','imExpose':true,"
        "'pille':{'spanne':'1 – 2 €','datum':'18.01.2025','abweichung':{'richtung':'unter','prozent':12}}}");
    const BewertungAmObjekt b = BewertungAmObjekt::lesen(voll);
    EXPECT_FALSE(b.pille->abweichung->istUeber());
    // Writing and reading again must return an equal value, including the nested deviation.
    EXPECT_EQ(BewertungAmObjekt::lesen(JSONWert::lesen(*b.jsonText())), b);

    const BewertungAmObjekt ohne =
        BewertungAmObjekt::lesen(json("{'eingabe':{},'art':'','imExpose':false,'pille':{'spanne':'s','datum':'d'}}"));
    const QByteArray text = *ohne.jsonText();
    // Optional members are left out of the text when they are missing, not written as null.
    EXPECT_FALSE(text.contains("abweichung"));
    EXPECT_FALSE(text.contains("kontext"));
    EXPECT_EQ(BewertungAmObjekt::lesen(JSONWert::lesen(text)), ohne);
    // An unknown or empty direction is accepted and does not count as above.
    EXPECT_FALSE(BewertungAmObjekt::lesen(json("{'eingabe':{},'art':'x','imExpose':false,'pille':{'spanne':'s','datum':"
                                               "'d','abweichung':{'richtung':'','prozent':1}}}"))
                     .pille->abweichung->istUeber());

    // The first rows each lack one required member. The last has a percentage that is not whole:
    // unlike a fault in the analysis of a result, one deep inside "pille" fails the whole read.
    for (const char* falsch : {"{'eingabe':{},'art':'x'}", "{'eingabe':{},'imExpose':true}",
                               "{'art':'x','imExpose':true}", "{'eingabe':null,'art':'x','imExpose':true}",
                               "{'eingabe':{},'art':'x','imExpose':true,'pille':{'spanne':'s','datum':'d','abweichung':"
                               "{'richtung':'u','prozent':12.5}}}"})
        EXPECT_THROW(BewertungAmObjekt::lesen(json(falsch)), Dekodierfehler) << falsch;
}

TEST(Bewertung, StartAusDemKatalog) {
    // The shipped empty input reads as a valuation input: blank numbers are no numbers.
    const BewertungsEingabe start = BewertungsEingabe::start(Katalog::standard());
    EXPECT_EQ(start.countryProfile, u"DE"_qs);
    EXPECT_FALSE(start.livingArea.has_value());
    EXPECT_TRUE(start.renovatedParts.isEmpty());
    // Without the section: an empty input for Germany.
    Katalog ohne = Katalog::standard();
    // Only the local copy loses the section; the standard catalog stays as it is for other tests.
    ohne.bewertung.reset();
    EXPECT_EQ(BewertungsEingabe::start(ohne), BewertungsEingabe(u"DE"_qs));
}
