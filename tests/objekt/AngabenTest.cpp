/*
 * Checks how loosely typed property values become numbers, display text, relevance and sections,
 * and how edited input is compared with the stored state and turned into a patch. The values start
 * as JSON text; reading and formatting rules are called statically, while rules that depend on the
 * catalog go through an instance built by `angaben()` on the small catalog below.
 * `EingabeWert::aus` makes editor values from stored ones, and `aenderungen` compares two sets of
 * them field by field. Many rules sit in tables whose input is printed on failure, so a new edge
 * case usually needs just a new row.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "model/AngabenEingabe.h"
#include "model/ObjektAngaben.h"

namespace {

using Feld = KatalogObjektAbschnitt::Feld;
using E = KatalogObjektAbschnitt::Eingabe;
using A = ObjektAngaben;

// No-break space expected between a number and its unit or currency. In failure output it looks
// like a plain blank, so a formatter that used an ordinary space would fail here without a visible
// difference.
const QString nbsp = QString(QChar(0x00A0));

// Builds a field whose title is derived from its key, so expected rows can be spelled out:
// "deposit" gives "Titel deposit". Arguments left out stay `std::nullopt`, which means no format,
// no unit and no choices, not empty ones.
Feld feld(const char* schluessel, E eingabe, std::optional<QString> format = std::nullopt,
          std::optional<QString> einheit = std::nullopt, std::optional<KatalogTexte> auswahl = std::nullopt) {
    Feld f(QString::fromUtf8(schluessel), QStringLiteral("Titel ") + QString::fromUtf8(schluessel), eingabe);
    f.format = std::move(format);
    f.einheit = std::move(einheit);
    f.auswahl = std::move(auswahl);
    return f;
}

// A small catalog with the shapes the rules read.
Katalog testKatalog() {
    Katalog k;
    // Only the yes text is set here. The "Nein" expected by later tests does not come from this
    // function.
    k.objektAnsicht.ja = QStringLiteral("Ja");
    // States that hold while an object has no usable value of its own. With no data at all
    // "aufzug" is therefore on and "keller" off; a key outside this list, such as "rooms", has no
    // switch state.
    k.objektAnsicht.schalter = {
        {QStringLiteral("aufzug"), true}, {QStringLiteral("keller"), false}, {QStringLiteral("garten"), false}};
    // These keys mark the price rows. In the expected rows of the section test just these two
    // carry the last flag while the price is on request; "deposit" is in the same section but
    // stays unmarked.
    k.objektAnsicht.angebotspreis = {QStringLiteral("purchasePrice"), QStringLiteral("coldRent")};
    // Each condition names the keys that are hidden when it does not hold. A Swiss rental without
    // leasehold thus loses purchasePrice, energyDE, hwb and groundRent, and keeps coldRent and
    // geak.
    k.relevanz = {{QStringLiteral("nurKauf"), {QStringLiteral("purchasePrice")}},
                  {QStringLiteral("nurMiete"), {QStringLiteral("coldRent")}},
                  {QStringLiteral("nurErbbaurecht"), {QStringLiteral("groundRent")}},
                  {QStringLiteral("energieDE"), {QStringLiteral("energyDE")}},
                  {QStringLiteral("energieAT"), {QStringLiteral("hwb")}},
                  {QStringLiteral("energieCH"), {QStringLiteral("geak")}}};
    KatalogObjekttyp wohnung;
    // The type can be found by this key or by its main category: the tests below reach the same
    // type with "etagenwohnung" and with "wohnung".
    wohnung.schluessel = QStringLiteral("etagenwohnung");
    wohnung.hauptkategorie = QStringLiteral("wohnung");
    // Hidden for this type only while empty. A stored plot area brings the field back, as the last
    // check of the section test shows.
    wohnung.ausgeblendet = {QStringLiteral("plotArea")};
    wohnung.pflicht = {QStringLiteral("rooms")};
    // Hides and requires nothing, so it shows the type lookup without side effects on relevance.
    KatalogObjekttyp haus;
    haus.schluessel = QStringLiteral("reihenhaus");
    haus.hauptkategorie = QStringLiteral("haus");
    k.objekttypen = {wohnung, haus};
    KatalogObjektAbschnitt preise{QStringLiteral("pricing"),
                                  QStringLiteral("Preise"),
                                  {feld("purchasePrice", E::zahl, QStringLiteral("eur")),
                                   feld("coldRent", E::zahl, QStringLiteral("eur")), feld("deposit", E::text)}};
    // "keller" and "garten" are both off by default and differ only in the format. That format
    // decides whether an off switch gets a row or counts as empty.
    KatalogObjektAbschnitt ausstattung{QStringLiteral("ausstattung"),
                                       QStringLiteral("Ausstattung"),
                                       {feld("aufzug", E::schalter), feld("keller", E::schalter),
                                        feld("garten", E::schalter, QStringLiteral("jaNein")),
                                        feld("rooms", E::zahl, std::nullopt, QStringLiteral("Zimmer")),
                                        feld("livingArea", E::zahl, QStringLiteral("dezimal"), QStringLiteral("m²"))}};
    // The two fields are hidden for different reasons, plotArea by the object type and groundRent
    // by the lack of leasehold. The section drops out only when both apply.
    KatalogObjektAbschnitt grund{QStringLiteral("grund"),
                                 QStringLiteral("Grundstück"),
                                 {feld("plotArea", E::zahl), feld("groundRent", E::zahl)}};
    // A section without fields must still be listed, but as not relevant and with a total of zero.
    KatalogObjektAbschnitt leer{QStringLiteral("leer"), QStringLiteral("Leer"), {}};
    // The order matters: the section test picks its sections by position, for example index 2 for
    // the ground section, both in the result and in the catalog itself.
    k.objektAbschnitte = {preise, ausstattung, grund, leer};
    return k;
}

// Every call builds its own catalog. The shared pointer is handed over with it, so the data stays
// alive after this function returns.
A angaben() { return A(std::make_shared<const Katalog>(testKatalog())); }

}  // namespace

// Cleaning and judging are separate steps. Cleaning normalises what it can and hands the rest on,
// so "12a" comes back unchanged and only `zahlLesbar` rejects it. Input that is empty after
// cleaning counts as readable.
TEST(ObjektAngaben, ZahlBereinigtUndLesen) {
    struct Fall {
        const char* getippt;
        const char* bereinigt;
        bool lesbar;
    };
    // With a comma present, dots are grouping: "1.234,56" loses the dot, then the comma turns into
    // one, giving "1234.56". Without a comma a dot before exactly three digits is grouping too, so
    // "1.234" is 1234 while "3.5" and "1.2345" stay decimals. A lone comma is a decimal sign even
    // before three digits: "1,234" becomes "1.234". Only the first comma is replaced, which leaves
    // "1,2,3" as the unreadable "1.2,3".
    const Fall faelle[] = {
        {"1.000.000 €", "1000000", true},
        {"85,5 m²", "85.5", true},
        {"1.234,56", "1234.56", true},
        {"2.345.678,9", "2345678.9", true},
        {"3.5", "3.5", true},
        {"CHF 1'200", "1200", true},
        {"12 %", "12", true},
        {"QM 80", "80", true},
        {"-1.000", "-1000", true},
        {"1.2345", "1.2345", true},
        {"1.5.2024", "1.5.2024", false},
        {"1,2,3", "1.2,3", false},
        {"   ", "", true},
        {"€", "", true},
        {"1.234", "1234", true},
        {"1,234", "1.234", true},
        {"1\u202F000", "1000", true},
        {"12a", "12a", false},
        {"1.234,5", "1234.5", true},
        {"ca. 80", "ca.80", false},
        {"inf", "inf", false},
    };
    for (const Fall& f : faelle) {
        // Signs such as € and the narrow no-break space take several bytes, so the table text has
        // to be decoded as UTF-8 before the rules see it.
        const QString t = QString::fromUtf8(f.getippt);
        EXPECT_EQ(A::zahlBereinigt(t), QString::fromUtf8(f.bereinigt)) << f.getippt;
        EXPECT_EQ(AngabenEingabe::zahlLesbar(t), f.lesbar) << f.getippt;
    }
    // Blanks around the digits are tolerated. The word "nan" is refused although common number
    // parsers accept it, so no undefined number enters later sums or comparisons.
    EXPECT_EQ(A::zahlLesen(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_FALSE(A::zahlLesen(QStringLiteral("nan")));
}

TEST(ObjektAngaben, WerteLesen) {
    // Wraps the parsed JSON in an optional, the form the readers take. A missing key is then
    // tested with `std::nullopt`, which is a different input from a JSON null.
    auto w = [](const char* t) { return std::optional<JSONWert>(json(t)); };
    EXPECT_EQ(A::anzeigeZahl(w("'85,5 m²'")), 85.5);
    EXPECT_EQ(A::anzeigeZahl(w("3")), 3.0);
    // A boolean must not slip through as 1.
    EXPECT_FALSE(A::anzeigeZahl(w("true")));
    // The sign alone cleans to an empty text. That is acceptable as typed input but still yields
    // no number.
    EXPECT_FALSE(A::anzeigeZahl(w("'€'")));
    EXPECT_FALSE(A::anzeigeZahl(std::nullopt));
    // Currency letters are dropped along with the grouping: "1.200,50 EUR" becomes 1200.50.
    EXPECT_EQ(A::zahlAusWert(w("'1.200,50 EUR'")), 1200.5);
    EXPECT_FALSE(A::zahlAusWert(w("'ja'")));
    // A date starts with digits but must not be read as the number 2080.
    EXPECT_FALSE(A::zahlAusWert(w("'2080-12-31'")));
    EXPECT_FALSE(A::zahlAusWert(w("''")));
    EXPECT_EQ(A::zahlAusWert(w("'1.000.000'")), 1000000.0);
    // Outer blanks are trimmed here, and a text of blanks alone counts as missing. `anzeigeText`
    // differs and keeps such a text as it is.
    EXPECT_EQ(A::textWert(w("' Text '")), QStringLiteral("Text"));
    EXPECT_EQ(A::textWert(w("12")), QStringLiteral("12"));
    EXPECT_FALSE(A::textWert(w("['a']")));
    EXPECT_FALSE(A::textWert(w("'  '")));

    // Two separate expectations are needed because no is not the opposite of yes: 2, null and an
    // empty list are neither, and callers then fall back to a default or to another field.
    struct JaNein {
        const char* wert;
        bool ja;
        bool nein;
    };
    // Texts are compared without regard to case or outer blanks, so 'TRUE ' is a yes. Of the
    // numbers only 1 and 0 decide, and minus zero counts as zero.
    const JaNein faelle[] = {{"'TRUE '", true, false}, {"'Nein'", false, true}, {"2", false, false},
                             {"1", true, false},       {"0", false, true},      {"-0", false, true},
                             {"false", false, true},   {"'t'", true, false},    {"null", false, false},
                             {"[]", false, false}};
    for (const auto& f : faelle) {
        EXPECT_EQ(A::istJa(w(f.wert)), f.ja) << f.wert;
        EXPECT_EQ(A::istNein(w(f.wert)), f.nein) << f.wert;
    }
    // A missing value is neither yes nor no, just like null.
    EXPECT_FALSE(A::istJa(std::nullopt));
    EXPECT_FALSE(A::istNein(std::nullopt));
}

TEST(ObjektAngaben, ZahlenUndBetraege) {
    struct Zahl {
        double x;
        const char* text;
    };
    // Two decimals at most, halves rounded away from zero, trailing zeros dropped: 0.125 gives
    // "0,13" and 1000 gives "1.000" with no decimals. A negative value that rounds to zero loses
    // its sign, so -0.004 is "0" and not "-0". The zero inside "7,05" must survive.
    const Zahl zahlen[] = {{2345678.9, "2.345.678,9"},
                           {1234.5, "1.234,5"},
                           {1000, "1.000"},
                           {7.05, "7,05"},
                           {0.125, "0,13"},
                           {0.004, "0"},
                           {-0.004, "0"},
                           {-12.3, "-12,3"},
                           {999, "999"},
                           {123456, "123.456"}};
    for (const auto& z : zahlen)
        EXPECT_EQ(A::zahlText(z.x, QStringLiteral("."), QStringLiteral(",")), QString::fromUtf8(z.text)) << z.x;
    // The value is beyond the range of a 64-bit integer, about 9.2e18. Only some text is demanded
    // here, not its exact digits.
    EXPECT_FALSE(A::zahlText(1e20, QStringLiteral("."), QStringLiteral(",")).isEmpty());

    struct Betrag {
        double x;
        std::optional<JSONWert> waehrung;
        QString text;
    };
    // A code of three letters in either case is used, and one without a known sign is shown as
    // itself, like NOK. Anything else falls back to euro: a number, a missing value, four letters
    // or a digit in the code. The franc puts its code in front and swaps the separators, so 1250.5
    // becomes CHF 1'250.5. The row with a blank after "eur" cannot tell trimming from the
    // fallback, since both end in euro.
    const Betrag betraege[] = {
        {450000, JSONWert(u"EUR"), QStringLiteral("450.000") + nbsp + QStringLiteral("€")},
        {1250.5, JSONWert(u"chf"), QStringLiteral("CHF") + nbsp + QStringLiteral("1'250.5")},
        {99.9, JSONWert(u"USD"), QStringLiteral("99,9") + nbsp + QStringLiteral("$")},
        {10, JSONWert(u"NOK"), QStringLiteral("10") + nbsp + QStringLiteral("NOK")},
        {10, std::nullopt, QStringLiteral("10") + nbsp + QStringLiteral("€")},
        {10, JSONWert(u"Euro"), QStringLiteral("10") + nbsp + QStringLiteral("€")},
        {10, JSONWert(3), QStringLiteral("10") + nbsp + QStringLiteral("€")},
        {10, JSONWert(u"eur "), QStringLiteral("10") + nbsp + QStringLiteral("€")},
        {10, JSONWert(u"CH1"), QStringLiteral("10") + nbsp + QStringLiteral("€")},
        {0.125, JSONWert(u"EUR"), QStringLiteral("0,13") + nbsp + QStringLiteral("€")},
        {-0.125, JSONWert(u"EUR"), QStringLiteral("-0,13") + nbsp + QStringLiteral("€")},
        {0.004, JSONWert(u"EUR"), QStringLiteral("0") + nbsp + QStringLiteral("€")},
        {5, JSONWert(u"gbp"), QStringLiteral("5") + nbsp + QStringLiteral("£")},
    };
    for (const auto& b : betraege) EXPECT_EQ(A::betragText(b.x, b.waehrung), b.text) << b.x;

    // Day and month lose their leading zeros, and a time after the date is dropped. Text not in
    // year-month-day order gives no result instead of a guess, even if it is already in German
    // form.
    EXPECT_EQ(A::datumAnzeige(QStringLiteral("2024-03-05")), QStringLiteral("5.3.2024"));
    EXPECT_EQ(A::datumAnzeige(QStringLiteral("2024-03-05T10:15:00Z")), QStringLiteral("5.3.2024"));
    EXPECT_FALSE(A::datumAnzeige(QStringLiteral("05.03.2024")));
}

// Booleans depend on the format: false gives no text by default, "Nein" with jaNein, and the
// field's own label for "false" or "true" comes before both. A unit is not added to a plain yes,
// so true with unit "x" is just "Ja".
TEST(ObjektAngaben, AnzeigeText) {
    const A a = angaben();
    // The second choice has an empty label on purpose: the key "leer" must then be shown instead
    // of nothing.
    const KatalogTexte optionen{{QStringLiteral("balkon"), QStringLiteral("Balkon")},
                                {QStringLiteral("leer"), QString()}};
    struct Fall {
        const char* wert;
        Feld feld;
        // Empty means there is nothing to show. Null, empty text, an empty list and an object with
        // only null members all lead here, but a text of blanks does not.
        std::optional<QString> anzeige;
    };
    // Without a format a number keeps its stored digits, 85.5, and only the format turns it into
    // 85,5. Text that is no number passes a money format unchanged, so "ca. 80" gets no euro sign.
    // In a list each key is looked up by itself; a null adds an empty piece, hence the trailing
    // comma in "Balkon, garten, ". Objects are shown in key order with capitalised keys, leaving
    // out null and empty members: {'b':1,'a':2} gives "A 2 · B 1".
    const Fall faelle[] = {
        {"3", feld("rooms", E::zahl, std::nullopt, QStringLiteral("Zimmer")),
         QStringLiteral("3") + nbsp + QStringLiteral("Zimmer")},
        {"85.5", feld("a", E::zahl, std::nullopt, QStringLiteral("m²")),
         QStringLiteral("85.5") + nbsp + QStringLiteral("m²")},
        {"85.5", feld("a", E::zahl, QStringLiteral("dezimal"), QStringLiteral("m²")),
         QStringLiteral("85,5") + nbsp + QStringLiteral("m²")},
        {"'1.250.000'", feld("p", E::zahl, QStringLiteral("eur")),
         QStringLiteral("1.250.000") + nbsp + QStringLiteral("€")},
        {"'ca. 80'", feld("p", E::zahl, QStringLiteral("eur")), QStringLiteral("ca. 80")},
        {"'2023-07-01'", feld("d", E::datum, QStringLiteral("datum")), QStringLiteral("1.7.2023")},
        {"2024", feld("d", E::datum, QStringLiteral("datum")), QStringLiteral("2024")},
        {"['balkon','garten',null]", feld("m", E::mehrfach, std::nullopt, std::nullopt, optionen),
         QStringLiteral("Balkon, garten, ")},
        {"['leer']", feld("m", E::mehrfach, std::nullopt, std::nullopt, optionen), QStringLiteral("leer")},
        {"'leer'", feld("m", E::auswahl, std::nullopt, std::nullopt, optionen), QStringLiteral("leer")},
        {"'balkon'", feld("m", E::auswahl, std::nullopt, QStringLiteral("x"), optionen),
         QStringLiteral("Balkon") + nbsp + QStringLiteral("x")},
        // Only the key as it stands is a choice.
        {"'Balkon'", feld("m", E::auswahl, std::nullopt, std::nullopt, optionen), QStringLiteral("Balkon")},
        {"'BALKON'", feld("m", E::auswahl, std::nullopt, std::nullopt, optionen), QStringLiteral("BALKON")},
        {"' balkon'", feld("m", E::auswahl, std::nullopt, std::nullopt, optionen), QStringLiteral(" balkon")},
        {"['BALKON','balkon']", feld("m", E::mehrfach, std::nullopt, std::nullopt, optionen),
         QStringLiteral("BALKON, Balkon")},
        {"{'warm':null,'kalt':12.5,'nk':''}", feld("o", E::text, std::nullopt, QStringLiteral("€")),
         QStringLiteral("Kalt 12.5") + nbsp + QStringLiteral("€")},
        {"{'b':1,'a':2}", feld("o", E::text), QStringLiteral("A 2 · B 1")},
        {"{'warm':null}", feld("o", E::text), std::nullopt},
        {"false", feld("f", E::jaNein), std::nullopt},
        {"false", feld("f", E::jaNein, QStringLiteral("jaNein")), QStringLiteral("Nein")},
        {"false", feld("f", E::jaNein, QStringLiteral("jaNein"), std::nullopt, KatalogTexte{{"false", "Keiner"}}),
         QStringLiteral("Keiner")},
        {"true", feld("f", E::jaNein, QStringLiteral("jaNein"), std::nullopt, KatalogTexte{{"true", "Vorhanden"}}),
         QStringLiteral("Vorhanden")},
        {"true", feld("f", E::jaNein, std::nullopt, QStringLiteral("x")), QStringLiteral("Ja")},
        {"''", feld("t", E::text), std::nullopt},
        {"'  '", feld("t", E::text), QStringLiteral("  ")},
        {"[]", feld("m", E::mehrfach), std::nullopt},
        {"null", feld("t", E::text), std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(a.anzeigeText(json(f.wert), f.feld), f.anzeige) << f.wert;
    // A key that is not there behaves like a stored null.
    EXPECT_FALSE(a.anzeigeText(std::nullopt, feld("t", E::text)));
}

TEST(ObjektAngaben, Relevanz) {
    const A a = angaben();
    struct Fall {
        const char* werte;
        // Empty when no type matches, as with "schloss". The key is compared, so a lookup by main
        // category "haus" has to end at "reihenhaus".
        std::optional<QString> typ;
        bool miete;
        // Lower case input is raised to upper case. A missing country and one outside the three
        // supported, such as FR, both become DE.
        const char* land;
        // A clear yes or no in groundLease decides first: 'nein' wins over a ground rent of 120,
        // and false over a named grantor.
        bool erbbau;
    };
    // If groundLease is unclear, like 2, other fields are asked: '120 €' reads as 120 and means
    // leasehold, as does a grantor. An expiry date alone does not. The marketing type can also
    // settle it, and when it is null transaction_type is read in its place.
    const Fall faelle[] = {
        {"{'mainCategory':'etagenwohnung','marketingType':'RENT','country':'ch'}", QStringLiteral("etagenwohnung"),
         true, "CH", false},
        {"{'mainCategory':'haus','marketingType':'Miete','country':'FR'}", QStringLiteral("reihenhaus"), true, "DE",
         false},
        {"{'mainCategory':'wohnung','marketingType':'Kauf'}", QStringLiteral("etagenwohnung"), false, "DE", false},
        {"{'mainCategory':'schloss','country':'at'}", std::nullopt, false, "AT", false},
        {"{'groundLease':'nein','groundRent':120}", std::nullopt, false, "DE", false},
        {"{'groundLease':' JA '}", std::nullopt, false, "DE", true},
        {"{'groundLease':1}", std::nullopt, false, "DE", true},
        {"{'groundLease':2,'groundRent':'120 €'}", std::nullopt, false, "DE", true},
        {"{'groundLeaseExpiry':'2080-12-31'}", std::nullopt, false, "DE", false},
        {"{'marketingType':' Erbpacht '}", std::nullopt, false, "DE", true},
        {"{'marketingType':null,'transaction_type':'lease'}", std::nullopt, false, "DE", true},
        {"{'groundLeaseGrantor':'Kirche'}", std::nullopt, false, "DE", true},
        {"{'groundLease':false,'groundLeaseGrantor':'Kirche'}", std::nullopt, false, "DE", false},
    };
    for (const auto& f : faelle) {
        // Names the input for all four checks of the row, which by themselves would not show which
        // case failed.
        SCOPED_TRACE(f.werte);
        const ObjektRelevanz r = a.relevanz(json(f.werte).alsObjekt());
        EXPECT_EQ(r.objekttyp ? std::optional(r.objekttyp->schluessel) : std::nullopt, f.typ);
        EXPECT_EQ(r.miete, f.miete);
        EXPECT_EQ(r.land, QString::fromUtf8(f.land));
        EXPECT_EQ(r.erbbaurecht, f.erbbau);
    }
    const ObjektRelevanz ch =
        a.relevanz(json("{'mainCategory':'etagenwohnung','marketingType':'rent','country':'CH'}").alsObjekt());
    // Each hidden key has its own cause: plotArea comes from the flat, purchasePrice from renting,
    // energyDE and hwb from the country, and groundRent from the missing leasehold.
    EXPECT_EQ(ch.versteckt, (QSet<QString>{"plotArea", "purchasePrice", "energyDE", "hwb", "groundRent"}));
    EXPECT_EQ(ch.pflicht, QSet<QString>{"rooms"});
    // A group of keys is relevant once one of them is visible or holds a value, so an empty group
    // is not.
    EXPECT_FALSE(ch.relevant({}, {}));
    EXPECT_FALSE(ch.relevant({"plotArea", "groundRent"}, {}));
    // Zero is a value and keeps a hidden key relevant; the empty text in the next check is not.
    EXPECT_TRUE(ch.relevant({"plotArea", "groundRent"}, json("{'plotArea':0}").alsObjekt()));
    EXPECT_FALSE(ch.relevant({"plotArea"}, json("{'plotArea':''}").alsObjekt()));
    // One key that is not hidden is enough, even without any data.
    EXPECT_TRUE(ch.relevant({"plotArea", "rooms"}, {}));
}

TEST(ObjektAngaben, PreisAufAnfrageUndSchalter) {
    const A a = angaben();
    struct Fall {
        const char* werte;
        bool aufAnfrage;
    };
    // The comparison is stricter than `istJa`: only true, 1, 'true' and '1' count, with no
    // trimming and no change of case, so 'TRUE' and ' true' fail. The flag may also sit one level
    // down in formFields, provided that is an object and not a text.
    const Fall faelle[] = {{"{'priceOnRequest':'TRUE'}", false},
                           {"{'priceOnRequest':'true'}", true},
                           {"{'priceOnRequest':'1'}", true},
                           {"{'priceOnRequest':1}", true},
                           {"{'bidOnly':true}", true},
                           {"{'formFields':{'bidOnly':'1'}}", true},
                           {"{'formFields':'bidOnly'}", false},
                           {"{'priceOnRequest':' true'}", false},
                           {"{}", false}};
    for (const auto& f : faelle) EXPECT_EQ(a.preisAufAnfrage(json(f.werte).alsObjekt()), f.aufAnfrage) << f.werte;

    EXPECT_EQ(a.schalterStand(QStringLiteral("aufzug"), {}), true);
    EXPECT_EQ(a.schalterStand(QStringLiteral("aufzug"), json("{'aufzug':'nein'}").alsObjekt()), false);
    // A list is neither yes nor no, so the default applies again, which is on for this key.
    EXPECT_EQ(a.schalterStand(QStringLiteral("aufzug"), json("{'aufzug':[0]}").alsObjekt()), true);
    EXPECT_EQ(a.schalterStand(QStringLiteral("keller"), {}), false);
    EXPECT_EQ(a.schalterStand(QStringLiteral("keller"), json("{'keller':'yes'}").alsObjekt()), true);
    // This asks whether the optional is empty. The checks above compare with true or false
    // explicitly, because an optional that holds false would itself test as true.
    EXPECT_FALSE(a.schalterStand(QStringLiteral("rooms"), {}));
}

TEST(ObjektAngaben, Abschnitte) {
    const A a = angaben();
    // A rental that still has a purchase price: the rule for rentals hides that key, but the
    // stored value must keep its row. The cold rent is text, and "1.480" has to be read as 1480
    // before it is formatted.
    const auto werte =
        json(
            "{'marketingType':'rent','coldRent':'1.480','purchasePrice':300000,'deposit':'3 Monatsmieten',"
            "'priceOnRequest':true,'keller':'nein','garten':'nein','rooms':3,'livingArea':'78,5'}")
            .alsObjekt();
    const QList<AngabenAbschnitt> liste = a.abschnitte(werte, JSONWert(u"CHF"));
    // Stops the test when the count is wrong, since the lines below index into the list.
    ASSERT_EQ(liste.size(), 4);
    const AngabenAbschnitt& preise = liste[0];
    // After key, title and text come the switch state, empty for fields that are no switch, and
    // the flag for a price on request. The amounts remain in the row; only the flag tells that
    // they should not be shown as a plain price.
    EXPECT_EQ(preise.zeilen, (QList<AngabenZeile>{
                                 {"purchasePrice", "Titel purchasePrice", "CHF" + nbsp + "300'000", std::nullopt, true},
                                 {"coldRent", "Titel coldRent", "CHF" + nbsp + "1'480", std::nullopt, true},
                                 {"deposit", "Titel deposit", "3 Monatsmieten", std::nullopt, false}}));
    EXPECT_EQ(preise.gefuellt, 3);
    EXPECT_EQ(preise.gesamt, 3);
    EXPECT_TRUE(preise.relevant);

    const AngabenAbschnitt& ausstattung = liste[1];
    // The lift defaults to on; the cellar is off and has no yes/no format; the garden shows "Nein".
    EXPECT_EQ(ausstattung.zeilen,
              (QList<AngabenZeile>{{"aufzug", "Titel aufzug", "Ja", true, false},
                                   {"garten", "Titel garten", "Nein", false, false},
                                   {"rooms", "Titel rooms", "3" + nbsp + "Zimmer", std::nullopt, false},
                                   {"livingArea", "Titel livingArea", "78,5" + nbsp + "m²", std::nullopt, false}}));
    // An off switch without the yes/no format moves from the rows to the list of empty fields.
    ASSERT_EQ(ausstattung.leer.size(), 1);
    EXPECT_EQ(ausstattung.leer.first().schluessel, QStringLiteral("keller"));
    // Switches do not take part in the counts. Of five fields only rooms and livingArea are
    // counted, giving two of two.
    EXPECT_EQ(ausstattung.gefuellt, 2);
    EXPECT_EQ(ausstattung.gesamt, 2);

    // Without an object type only the ground rent is hidden (no leasehold), so the plot area keeps
    // the section relevant; a flat hides the plot area too.
    const AngabenAbschnitt& grund = liste[2];
    EXPECT_TRUE(grund.zeilen.isEmpty());
    // The total includes the hidden ground rent as well; relevance is judged separately from the
    // counts.
    EXPECT_EQ(grund.gesamt, 2);
    EXPECT_TRUE(grund.relevant);
    const auto wohnung = json("{'mainCategory':'wohnung'}").alsObjekt();
    EXPECT_FALSE(a.abschnitte(wohnung)[2].relevant);
    EXPECT_FALSE(liste[3].relevant);
    EXPECT_EQ(liste[3].gesamt, 0);
    EXPECT_TRUE(liste[3].leer.isEmpty());

    // Rows of other sections are never dimmed; without a currency money shows in euro.
    EXPECT_EQ(a.abschnitte(json("{'purchasePrice':1000}").alsObjekt())[0].zeilen.first().anzeige, "1.000" + nbsp + "€");
    // Sections come from the catalog alone, so with an empty one the stored values produce
    // nothing.
    EXPECT_TRUE(A(std::make_shared<const Katalog>()).abschnitte(werte).isEmpty());

    // Shown fields of the editor: a hidden field stays while it holds a value.
    const KatalogObjektAbschnitt& grundKatalog = a.katalog().objektAbschnitte[2];
    // Both fields are hidden here, the plot area by the flat and the ground rent by the missing
    // leasehold. With a plot area of 500 just that one returns.
    EXPECT_EQ(a.sichtbareFelder(grundKatalog, wohnung).size(), 0);
    EXPECT_EQ(a.sichtbareFelder(grundKatalog, json("{'mainCategory':'wohnung','plotArea':500}").alsObjekt()).size(), 1);
}

TEST(AngabenEingabe, EingabeWerte) {
    const A a = angaben();
    struct Fall {
        Feld feld;
        const char* werte;
        EingabeWert erwartet;
    };
    // A switch without a value takes the catalog default, and an unknown one is off. Stored text
    // stays as it was typed, while a JSON number is formatted: 85.5 opens as "85,5" and 1000000 as
    // "1.000.000". For a list field a single text becomes one entry and is not split at its comma;
    // null and empty entries are dropped, and 3 becomes "3".
    const Fall faelle[] = {
        {feld("aufzug", E::schalter), "{}", EingabeWert::wahr(true)},
        {feld("unbekannt", E::schalter), "{}", EingabeWert::wahr(false)},
        {feld("j", E::jaNein), "{'j':'Ja '}", EingabeWert::wahr(true)},
        {feld("j", E::jaNein), "{'j':2}", EingabeWert::wahr(false)},
        {feld("z", E::zahl), "{'z':'85,5'}", EingabeWert::text(QStringLiteral("85,5"))},
        {feld("z", E::zahl), "{'z':85.5}", EingabeWert::text(QStringLiteral("85,5"))},
        {feld("z", E::zahl), "{'z':1000000}", EingabeWert::text(QStringLiteral("1.000.000"))},
        {feld("z", E::zahl), "{'z':'ca. 80'}", EingabeWert::text(QStringLiteral("ca. 80"))},
        // A year reads in plain digits; every other number keeps its grouping.
        {feld("yearBuilt", E::zahl), "{'yearBuilt':2004}", EingabeWert::text(QStringLiteral("2004"))},
        {feld("modernizedIn", E::zahl), "{'modernizedIn':'2022'}", EingabeWert::text(QStringLiteral("2022"))},
        {feld("heatingYear", E::zahl), "{'heatingYear':2019.0}", EingabeWert::text(QStringLiteral("2019"))},
        {feld("energyPassYear", E::zahl), "{'energyPassYear':2015}", EingabeWert::text(QStringLiteral("2015"))},
        {feld("livingArea", E::zahl), "{'livingArea':2004}", EingabeWert::text(QStringLiteral("2.004"))},
        {feld("z", E::zahl), "{'z':true}", EingabeWert::text(QStringLiteral("true"))},
        {feld("z", E::zahl), "{}", EingabeWert::text(QString())},
        {feld("d", E::datum), "{'d':'2024-01-01'}", EingabeWert::text(QStringLiteral("2024-01-01"))},
        {feld("t", E::text), "{'t':null}", EingabeWert::text(QString())},
        {feld("t", E::langtext), "{'t':[1,2]}", EingabeWert::text(QStringLiteral("1,2"))},
        {feld("m", E::mehrfach), "{'m':'Balkon'}", EingabeWert::liste({"Balkon"})},
        {feld("m", E::mehrfach), "{'m':['Balkon','',null,3]}", EingabeWert::liste({"Balkon", "3"})},
        {feld("m", E::mehrfach), "{'m':''}", EingabeWert::liste({})},
        {feld("m", E::mehrfach), "{'m':'a, b'}", EingabeWert::liste({"a, b"})},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(EingabeWert::aus(a, f.feld, json(f.werte).alsObjekt()), f.erwartet) << f.werte;
    // The kind takes part in the comparison, so a text and a list with the same content differ.
    EXPECT_NE(EingabeWert::text(QStringLiteral("1")), EingabeWert::liste({"1"}));
    // Equal values must have equal hashes, otherwise lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(EingabeWert::liste({"a"})), qHash(EingabeWert::liste({"a"})));
    // Asking for the wrong kind gives an empty result instead of failing, so callers need not
    // check the kind first.
    EXPECT_EQ(EingabeWert::wahr(true).textWert(), QString());
    EXPECT_TRUE(EingabeWert::text(QStringLiteral("x")).listenWerte().isEmpty());
}

TEST(AngabenEingabe, Aenderungen) {
    const AngabenEingabe e(angaben());
    const QList<Feld> felder{feld("preis", E::zahl),    feld("flaeche", E::zahl),  feld("notiz", E::text),
                             feld("neu", E::text),      feld("leerZahl", E::zahl), feld("merkmale", E::mehrfach),
                             feld("lift", E::schalter), feld("weg", E::text)};
    using W = EingabeWert;
    // "neu" and "leerZahl" are missing here on purpose, to test fields that had no earlier input.
    const AngabenEingabe::Werte vorher{{"preis", W::text("1.000.000")}, {"flaeche", W::text("85,5")},
                                       {"notiz", W::text("Alt")},       {"merkmale", W::liste({"a"})},
                                       {"lift", W::wahr(true)},         {"weg", W::text("bleibt")}};
    // "weg" is missing from the current input. A field that is not there was not edited, so it
    // must not be cleared in the patch.
    const AngabenEingabe::Werte jetzt{{"preis", W::text("1.000.000 €")},
                                      {"flaeche", W::text("2.000.000")},
                                      {"notiz", W::text("")},
                                      {"neu", W::text("")},
                                      {"leerZahl", W::text("")},
                                      {"merkmale", W::liste({"a", "b"})},
                                      {"lift", W::wahr(true)}};
    const auto patch = e.aenderungen(felder, vorher, jetzt);
    // Numbers are compared and written in cleaned form: "1.000.000 €" equals "1.000.000" and is
    // left out, while "2.000.000" is stored as the text "2000000". An empty text field without an
    // earlier value is written as empty, but an empty number field in the same position is no
    // change.
    EXPECT_EQ(patch, (DatenPatch{{"flaeche", JSONWert(u"2000000")},
                                 {"notiz", JSONWert(u"")},
                                 {"neu", JSONWert(u"")},
                                 {"merkmale", json("['a','b']")}}));
    EXPECT_FALSE(e.aenderungen(felder, vorher, vorher));
    // A number typed differently is still the same number text.
    EXPECT_FALSE(e.aenderungen({feld("z", E::zahl)}, {{"z", W::text("1000000")}}, {{"z", W::text("1.000.000")}}));
    // Texts are compared exactly, so a leading blank is a change and is saved untrimmed.
    EXPECT_EQ(e.aenderungen({feld("t", E::text)}, {{"t", W::text("a")}}, {{"t", W::text(" a")}}),
              (DatenPatch{{"t", JSONWert(u" a")}}));
    // A changed kind counts as a change even if the content looks alike.
    EXPECT_EQ(e.aenderungen({feld("t", E::text)}, {{"t", W::liste({"a"})}}, {{"t", W::text("a")}}),
              (DatenPatch{{"t", JSONWert(u"a")}}));

    // Only number fields that hold a text are checked. "notiz" is a text field and "leerZahl"
    // holds a list here, so neither is reported.
    EXPECT_EQ(e.unlesbareZahlen(felder, {{"preis", W::text("ca. 80")},
                                         {"flaeche", W::text("80")},
                                         {"notiz", W::text("x")},
                                         {"leerZahl", W::liste({"1"})}}),
              QStringList{"preis"});
}

TEST(AngabenEingabe, DatumUndZahlen) {
    const auto tag = AngabenEingabe::datumLesen(QStringLiteral("2024-02-29"));
    ASSERT_TRUE(tag);
    // The day is placed at noon so that a shift of an hour, as at a clock change, cannot move it
    // to a neighbouring day.
    EXPECT_EQ(tag->time(), QTime(12, 0));
    EXPECT_EQ(AngabenEingabe::datumText(*tag), QStringLiteral("2024-02-29"));
    // Just ten characters of the form yyyy-MM-dd with ASCII digits pass, and the day must exist:
    // 2023 has no 29 February. Blanks used as padding and Arabic digits are refused too.
    for (const char* falsch : {"2023-02-29", "2024-4-1", "2024-02-30", "2024/02/01", "20240201ab", "", "2024-13-01",
                               "2024-03- 5", "2024- 3-05", " 2024-3-05", "2024-03-5 ", "2024-03-0x", "2024-03-٠٥"})
        EXPECT_FALSE(AngabenEingabe::datumLesen(QString::fromUtf8(falsch))) << falsch;
    // Around the change to summer time the noon stays on its day.
    EXPECT_EQ(AngabenEingabe::datumText(*AngabenEingabe::datumLesen(QStringLiteral("2026-03-29"))),
              QStringLiteral("2026-03-29"));
    // The day is taken in the time of the value itself. Converted to UTC, half past midnight in
    // German winter time would fall on 4 March.
    EXPECT_EQ(AngabenEingabe::datumText(QDateTime(QDate(2024, 3, 5), QTime(0, 30))), QStringLiteral("2024-03-05"));

    EXPECT_EQ(AngabenEingabe::zahlFormatiert(1234.5), QStringLiteral("1.234,5"));
    EXPECT_EQ(AngabenEingabe::zahlFormatiert(0.25), QStringLiteral("0,25"));
    EXPECT_EQ(AngabenEingabe::zahlFormatiert(1000000), QStringLiteral("1.000.000"));
    EXPECT_EQ(AngabenEingabe::zahlFormatiert(-12.5), QStringLiteral("-12,5"));
    // Stored text reaches the input field untouched, even if it is only blanks, so nothing changes
    // merely by opening the form. A list is joined with commas, and null or a missing value gives
    // an empty field.
    EXPECT_EQ(AngabenEingabe::zahlEingabeText(json("'12,5'")), QStringLiteral("12,5"));
    EXPECT_EQ(AngabenEingabe::zahlEingabeText(json("'  '")), QStringLiteral("  "));
    EXPECT_EQ(AngabenEingabe::zahlEingabeText(json("[1,2]")), QStringLiteral("1,2"));
    EXPECT_EQ(AngabenEingabe::zahlEingabeText(json("null")), QString());
    EXPECT_EQ(AngabenEingabe::zahlEingabeText(std::nullopt), QString());
    // Opened and saved without typing: no change.
    const AngabenEingabe e(angaben());
    const auto werte = json("{'z':1000000.5}").alsObjekt();
    const EingabeWert geoeffnet = EingabeWert::aus(e.angaben, feld("z", E::zahl), werte);
    // The stored number opens as "1.000.000,5", which cleans back to 1000000.5. Comparing the raw
    // texts would report a change nobody made.
    EXPECT_FALSE(e.aenderungen({feld("z", E::zahl)}, {{"z", EingabeWert::text("1000000.5")}}, {{"z", geoeffnet}}));
}
