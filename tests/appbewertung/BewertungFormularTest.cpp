// The valuation form's rules: renovation share and parts, comparables, number fields, chips,
// listing names and the progress view's placeholders.

#include "Aufbau.h"

#include "bereiche/bewertung/BewertungsChips.h"
#include "bereiche/bewertung/DeutscheZahl.h"

#include <QApplication>
#include <QTest>

#include <limits>

namespace {

// Fixture shared by the tests that need a form. The members build on each other from top to
// bottom: the sheet comes from the setup and the form works on that sheet, so reordering them
// would let the form bind to a sheet that does not exist yet.
struct Form {
    Aufbau a;
    std::unique_ptr<BewertungBlattModell> blatt = a.blatt(std::nullopt);
    BewertungFormularModell form{*blatt, a.objekte};
    // Reads the sheet's input, not the form's, so each check sees what a form call has really
    // stored.
    const BewertungsEingabe& e() const { return blatt->eingabe(); }
};

}  // namespace

// The share follows the parts only while it is empty or equal to the suggestion for the parts
// chosen before. The steps build on each other, since each one starts from the share and parts the
// last one left.
TEST(BewertungFormular, Sanierung) {
    Form f;
    // Catalog weights: roof 0.15, heating 0.2, kitchen 0.05, windows 0.15.
    EXPECT_EQ(f.form.teileHinweis(), f.form.x().text(u"renovationPartsHint"));
    f.form.teileSetzen({QStringLiteral("roof")});
    EXPECT_EQ(f.e().renovationPercent, 15.0);  // the empty share follows the first part
    EXPECT_EQ(f.form.teileHinweis(), QStringLiteral("Vorschlag: 15 %"));
    // The share of 15 equals the suggestion for the roof alone, so it moves on to 0.15 + 0.2 = 35
    // %. Suggestions are rounded to steps of 5, which is why exact comparison of the doubles works
    // here.
    f.form.teileSetzen({QStringLiteral("roof"), QStringLiteral("heating")});
    EXPECT_EQ(f.e().renovationPercent, 35.0);  // still on the former suggestion
    // The slider counts in steps of 5 percent, so position 8 means 40. The suggestion for roof and
    // heating is 35, so from here the share counts as the user's own.
    f.form.sliderSetzen(8);
    EXPECT_EQ(f.e().renovationPercent, 40.0);
    f.form.teileSetzen({QStringLiteral("heating")});
    EXPECT_EQ(f.e().renovationPercent, 40.0);  // a moved slider stays
    f.form.sliderSetzen(4);                    // back on the suggestion (20)
    f.form.teileSetzen({QStringLiteral("heating"), QStringLiteral("kitchen")});
    EXPECT_EQ(f.e().renovationPercent, 25.0);  // follows again
    // Catalog order, whatever the order of the taps.
    EXPECT_EQ(f.e().renovatedParts, (QStringList{QStringLiteral("heating"), QStringLiteral("kitchen")}));
    // The share of 25 is still the suggestion for heating and kitchen, so clearing the parts takes
    // it along to 0.
    f.form.teileSetzen({});
    EXPECT_EQ(f.e().renovationPercent, 0.0);  // 0, not empty
    // The share of 0 matches the suggestion for no parts, so choosing the whole catalog moves it
    // to the full 100.
    f.form.teileSetzen(f.form.x().k->teile);
    EXPECT_EQ(f.e().renovationPercent, 100.0);

    // An unknown stored key stays until the next change.
    BewertungsEingabe e = f.e();
    e.renovatedParts = {QStringLiteral("pool"), QStringLiteral("roof")};
    // Setting the input directly bypasses the form's filter by catalog, so the unknown key is
    // stored as it is. The next teileSetzen drops it, even though the caller passes it in again.
    f.blatt->setzeEingabe(e);
    EXPECT_EQ(f.e().renovatedParts.size(), 2);
    f.form.teileSetzen({QStringLiteral("pool"), QStringLiteral("roof"), QStringLiteral("windows")});
    EXPECT_EQ(f.e().renovatedParts, (QStringList{QStringLiteral("roof"), QStringLiteral("windows")}));
}

// Suggestions round to the nearest multiple of 5. 0.125 is exact in binary, so 12.5 is a true tie:
// 12.5 / 5 = 2.5 goes up to 3, giving 15, where rounding halves to even would give 10. 0.23 gives
// 4.6, then 5, so 25.
TEST(BewertungFormular, VorschlagRundetHalbeAuf) {
    Form f;
    // 0.125 lies halfway between 10 and 15.
    BewertungTexte x;
    x.k->teile = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Part c deliberately has no weight: a part missing from the weights counts as 0 and is no
    // error.
    x.k->gewichte = {{QStringLiteral("a"), 0.125}, {QStringLiteral("b"), 0.23}};
    // This test needs its own sheet and form, because the fixture's sheet was built without these
    // weights.
    auto blatt = f.a.blatt(std::nullopt, false, x);
    BewertungFormularModell form(*blatt, f.a.objekte);
    EXPECT_EQ(form.vorschlag({QStringLiteral("a")}), 15.0);
    EXPECT_EQ(form.vorschlag({QStringLiteral("b")}), 25.0);
    EXPECT_EQ(form.vorschlag({QStringLiteral("c")}), 0.0);
}

// Percentages are cut, not rounded, so 37.5 shows as 37. A share of 0 is a real answer and stays
// distinct from a missing one, while NaN is shown like a missing value. The flag picks the long
// wording.
TEST(BewertungFormular, ProzentText) {
    struct Fall {
        LeereZahl wert;
        const char* kurz;
        const char* lang;
    };
    for (const Fall& f : {Fall{std::nullopt, "–", "nicht angegeben"}, Fall{35.0, "35 %", "35 Prozent"},
                          Fall{37.5, "37 %", "37 Prozent"}, Fall{0.0, "0 %", "0 Prozent"},
                          Fall{std::numeric_limits<double>::quiet_NaN(), "–", "nicht angegeben"}}) {
        EXPECT_EQ(BewertungFormularModell::prozentText(f.wert, false), QString::fromUtf8(f.kurz));
        EXPECT_EQ(BewertungFormularModell::prozentText(f.wert, true), QString::fromUtf8(f.lang));
    }
}

// The list of comparables is optional: it appears with the first row and disappears with the last.
// Row changes go through the form by index, and the status text depends on how many rows are
// complete.
TEST(BewertungFormular, Vergleichsobjekte) {
    Form f;
    const BewertungTexte& x = f.form.x();
    EXPECT_FALSE(f.e().vergleichsobjekte);
    EXPECT_EQ(f.form.vergleichsStatus(), x.text(u"vergleichsobjekte.statusKeins"));
    f.form.vergleichHinzufuegen();
    // These two stop the test on failure, because the next lines dereference the optional and read
    // its first row.
    ASSERT_TRUE(f.e().vergleichsobjekte);
    ASSERT_EQ(f.e().vergleichsobjekte->size(), 1);
    EXPECT_FALSE(f.e().vergleichsobjekte->first().verkauft);
    f.form.vergleichEntfernen(0);
    EXPECT_FALSE(f.e().vergleichsobjekte);  // absent, not an empty list

    // Ten rows are the limit. A further call is ignored, so callers need not ask
    // vergleichHinzufuegbar first.
    for (int i = 0; i < 10; ++i) f.form.vergleichHinzufuegen();
    EXPECT_EQ(f.e().vergleichsobjekte->size(), 10);
    EXPECT_FALSE(f.form.vergleichHinzufuegbar());
    f.form.vergleichHinzufuegen();
    EXPECT_EQ(f.e().vergleichsobjekte->size(), 10);

    // Complete rows by living area and price above 0.
    struct Zeile {
        LeereZahl flaeche, preis;
    };
    // Only rows 0 and 4 are complete. Row 1 has no area above 0, row 2 no price above 0, row 3 no
    // area at all, and rows 5 to 9 stay as they were added. Two complete rows are enough for
    // statusGenug.
    const QList<Zeile> zeilen = {{80, 300000}, {0, 300000}, {80, 0}, {std::nullopt, 1}, {60, 250000}};
    for (int i = 0; i < zeilen.size(); ++i) {
        // A copy, since the input is read-only here. It carries the row's id along, and
        // vergleichAendern writes it back.
        auto v = (*f.e().vergleichsobjekte)[i];
        v.wohnflaeche = zeilen[i].flaeche;
        v.preis = zeilen[i].preis;
        v.ort = QStringLiteral("Ort %1").arg(i);
        f.form.vergleichAendern(i, v);
    }
    EXPECT_EQ(f.form.vergleichsStatus(), x.text(u"vergleichsobjekte.statusGenug"));
    // Removing a middle row keeps the rows below with their values and identities.
    const QUuid vierte = (*f.e().vergleichsobjekte)[4].id;
    f.form.vergleichEntfernen(2);
    EXPECT_TRUE(f.form.vergleichHinzufuegbar());
    EXPECT_EQ((*f.e().vergleichsobjekte)[3].id, vierte);
    EXPECT_EQ((*f.e().vergleichsobjekte)[3].ort, QStringLiteral("Ort 4"));
    EXPECT_EQ((*f.e().vergleichsobjekte)[3].preis, 250000.0);
    // Index 3 now holds the former row 4, so removing it leaves row 0 as the only complete one and
    // the status drops to statusEins.
    f.form.vergleichEntfernen(3);
    EXPECT_EQ(f.form.vergleichsStatus(), x.text(u"vergleichsobjekte.statusEins"));
    f.form.vergleichEntfernen(99);  // outside the list: nothing
    EXPECT_EQ(f.e().vergleichsobjekte->size(), 8);
}

// Covers reading, formatting and the live field. In German notation the dot groups thousands and
// the comma starts the decimals.
TEST(BewertungFormular, DeutscheZahlen) {
    struct Lesen {
        const char* text;
        LeereZahl wert;
    };
    // Text must be a number as a whole: "12a" gives no value instead of 12. 1e400 exceeds the
    // range of a double and gives no value instead of infinity.
    for (const Lesen& l : {Lesen{"1.250", 1250.0}, Lesen{"12,5", 12.5}, Lesen{"2018", 2018.0},
                           Lesen{"350.000", 350000.0}, Lesen{"", std::nullopt}, Lesen{"abc", std::nullopt},
                           Lesen{"12a", std::nullopt}, Lesen{"1e400", std::nullopt}}) {
        EXPECT_EQ(DeutscheZahl::lesen(QString::fromUtf8(l.text)), l.wert) << l.text;
    }
    struct Zeigen {
        double wert;
        int nachkomma;
        bool gruppe;
        const char* text;
    };
    // Decimals are a maximum, so 3 with one decimal stays "3". Trimming must not touch the integer
    // part: 1200 keeps its zeros as "1.200". Grouping can be switched off, as for 2018, which
    // reads as a year.
    for (const Zeigen& z : {Zeigen{1250, 0, true, "1.250"}, Zeigen{85.4, 0, true, "85"}, Zeigen{2018, 0, false, "2018"},
                            Zeigen{3.5, 1, true, "3,5"}, Zeigen{3, 1, true, "3"}, Zeigen{1200, 0, true, "1.200"},
                            Zeigen{1250.5, 1, true, "1.250,5"}}) {
        EXPECT_EQ(DeutscheZahl::formatiert(z.wert, z.nachkomma, z.gruppe), QString::fromUtf8(z.text)) << z.text;
    }
    EXPECT_EQ(DeutscheZahl::formatiert(std::nullopt, 0, true), QString());

    // Typing goes into the value at once; the text is formatted when the field loses focus.
    QWidget fenster;
    auto* feld = new DeutscheZahl(0, true, &fenster);
    // A second field is needed only to take the focus away later. Both fields belong to the
    // window, which deletes them.
    auto* anderes = new QLineEdit(&fenster);
    fenster.show();
    // Qt gives a widget the keyboard focus only in the active window, so without this the focus
    // changes below might not reach the fields.
    QApplication::setActiveWindow(&fenster);
    QList<LeereZahl> gemeldet;
    QObject::connect(feld, &DeutscheZahl::wertGeaendert, [&](const LeereZahl& w) { gemeldet.append(w); });
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("1250"));
    EXPECT_EQ(gemeldet.last(), 1250.0);
    EXPECT_EQ(feld->text(), QStringLiteral("1250"));
    // Formatting now would turn the text into "1.250" under the user's hands, so a focused field
    // keeps what was typed.
    feld->setzeWert(1250.0);  // the owner hands the value back while typing
    EXPECT_EQ(feld->text(), QStringLiteral("1250"));
    anderes->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(feld->text(), QStringLiteral("1.250"));
}

// The static rule takes the current choice, the tapped key and whether a choice may be cleared.
// Tapping the chosen key empties the choice only if clearing is allowed; another key replaces it.
TEST(BewertungFormular, Chips) {
    EXPECT_EQ(BewertungsChips::tippen(QStringLiteral("A"), QStringLiteral("A"), true), QString());
    EXPECT_EQ(BewertungsChips::tippen(QString(), QStringLiteral("A"), true), QStringLiteral("A"));
    EXPECT_EQ(BewertungsChips::tippen(QStringLiteral("A"), QStringLiteral("A"), false), QStringLiteral("A"));
    EXPECT_EQ(BewertungsChips::tippen(QStringLiteral("A"), QStringLiteral("B"), false), QStringLiteral("B"));

    const QList<BewertungsChipReihe::Option> abc = {{QStringLiteral("A"), QStringLiteral("a")},
                                                    {QStringLiteral("B"), QStringLiteral("b")},
                                                    {QStringLiteral("C"), QStringLiteral("c")}};
    BewertungsMehrfachChips mehr(abc, Uhr::system());
    QStringList gemeldet;
    QObject::connect(&mehr, &BewertungsMehrfachChips::auswahlGeaendert, [&](const QStringList& l) { gemeldet = l; });
    // The multiple choice reports its whole list after a tap, in the order of the taps and not of
    // the options. The form's teileSetzen sorts into catalog order itself.
    for (const char* s : {"B", "A", "C"}) mehr.chip(QString::fromLatin1(s))->click();
    EXPECT_EQ(gemeldet, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    mehr.chip(QStringLiteral("A"))->click();
    EXPECT_EQ(gemeldet, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    mehr.setzeAuswahl({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")});
    mehr.chip(QStringLiteral("B"))->click();
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("C")});  // both copies go

    BewertungsChips eins(abc, true, Uhr::system());
    QStringList einzeln;
    QObject::connect(&eins, &BewertungsChips::auswahlGeaendert, [&](const QString& s) { einzeln.append(s); });
    // A stored key without a chip marks none of them. It also sends no signal: the connection
    // already exists, yet the list checked below holds just the two taps, "A" and then the cleared
    // choice.
    eins.setzeAuswahl(QStringLiteral("X"));
    for (const char* s : {"A", "B", "C"}) EXPECT_FALSE(eins.chip(QString::fromLatin1(s))->gewaehlt());
    eins.chip(QStringLiteral("A"))->click();
    EXPECT_TRUE(eins.chip(QStringLiteral("A"))->gewaehlt());
    eins.chip(QStringLiteral("A"))->click();
    EXPECT_FALSE(eins.chip(QStringLiteral("A"))->gewaehlt());
    EXPECT_EQ(einzeln, (QStringList{QStringLiteral("A"), QString()}));

    BewertungsChips fest(abc, false, Uhr::system());
    fest.setzeAuswahl(QStringLiteral("B"));
    QStringList festGemeldet;
    QObject::connect(&fest, &BewertungsChips::auswahlGeaendert, [&](const QString& s) { festGemeldet.append(s); });
    // Tapping the chosen chip of a row that cannot be cleared must neither unmark it nor report a
    // change.
    fest.chip(QStringLiteral("B"))->click();
    EXPECT_TRUE(fest.chip(QStringLiteral("B"))->gewaehlt());
    EXPECT_TRUE(festGemeldet.isEmpty());
}

// Names are trimmed, and a title of nothing but white space gets the substitute text. Candidates
// are the loaded listings without the archived ones.
TEST(BewertungFormular, ObjektNameUndKandidaten) {
    Objekt o = Objekt::leer(QUuid::createUuid());
    o.titel = QStringLiteral("  \n ");
    EXPECT_EQ(BewertungFormularModell::objektName(o), QStringLiteral("Objekt ohne Titel"));
    o.titel = QStringLiteral(" Altbau ");
    EXPECT_EQ(BewertungFormularModell::objektName(o), QStringLiteral("Altbau"));

    Form f;
    f.a.objekteLaden();
    // With an empty list the count and the loop below would pass without checking anything.
    ASSERT_FALSE(f.a.objekte.liste().isEmpty());
    int archiviert = 0;
    for (const Objekt& x : f.a.objekte.liste()) archiviert += x.sichtbarkeit.art() == Sichtbarkeit::Art::archiviert;
    // The count shows that no other listing is left out; the loop then shows that no archived one
    // slipped in.
    EXPECT_EQ(f.form.kandidaten().anzahl(), f.a.objekte.liste().size() - archiviert);
    for (int i = 0; i < f.form.kandidaten().anzahl(); ++i)
        EXPECT_NE(f.form.kandidaten().eintrag(i).sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
}

// Missing values become a dash, except the energy class, which has its own pending text. Keys such
// as "house" are replaced by their display text, and the year is cut, so 1987.6 gives 1987.
TEST(BewertungFormular, DenkenPlatzhalter) {
    const BewertungTexte x;
    BewertungsEingabe e;
    e.postalCode = QStringLiteral("87435");
    e.propertyType = QStringLiteral("house");
    e.yearBuilt = 1987.6;
    e.rooms = 3;
    auto w = BewertungBlattModell::platzhalter(e, x);
    EXPECT_EQ(w.value(QStringLiteral("livingArea")), QStringLiteral("–"));
    EXPECT_EQ(w.value(QStringLiteral("condition")), QStringLiteral("–"));
    EXPECT_EQ(w.value(QStringLiteral("energyClass")), x.text(u"energyPending"));
    EXPECT_EQ(w.value(QStringLiteral("yearBuilt")), QStringLiteral("1987"));
    EXPECT_EQ(w.value(QStringLiteral("rooms")), QStringLiteral("3"));
    EXPECT_EQ(w.value(QStringLiteral("propertyType")), x.text(u"propertyTypes.house"));
    e.livingArea = 1250.5;
    // The placeholders are a snapshot of the input, so they must be built again after the living
    // area changes.
    w = BewertungBlattModell::platzhalter(e, x);
    EXPECT_EQ(w.value(QStringLiteral("livingArea")), QStringLiteral("1.250,5"));
    // A mark without a value stays as written.
    EXPECT_EQ(Platzhalter::ersetzen(QStringLiteral("{postalCode} {notes}"), w), QStringLiteral("87435 {notes}"));

    // Converting a double outside the integer's range is undefined in C++, so infinity, NaN and
    // huge values of either sign must end as a dash before any conversion.
    for (const LeereZahl& jahr : {LeereZahl(std::numeric_limits<double>::infinity()), LeereZahl(1e300),
                                  LeereZahl(-1e300), LeereZahl(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_EQ(BewertungBlattModell::jahrText(jahr), QStringLiteral("–"));
    // Cutting goes toward zero, so -0.5 becomes plain "0", neither "-1" nor "-0".
    EXPECT_EQ(BewertungBlattModell::jahrText(-0.5), QStringLiteral("0"));
}
