/*
 * Pins how listings are read as a project and its units: whether a project is sold as a whole, the
 * sale state, the row shown for a unit, its names, the sort order and the totals. The tests build
 * small listings from inline JSON, or fill a WohnungZeile by hand where reading is not the point.
 * Values may sit in formular or in listing_data, and much of the tables is about which of the two
 * wins. The sale state falls back to listing_data when formular lacks the key, while a row ignores
 * listing_data as soon as a formular exists.
 */
#include "support/Test.h"

#include "Fixtures.h"
#include "katalog/Katalog.h"
#include "model/Anlage.h"
#include "model/Objekt.h"
#include "model/ObjektKatalogTexte.h"

namespace {

Objekt objekt(const QString& mitglieder = {}) {
    QString text = QStringLiteral("{\"id\":\"5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d\"");
    // Single quotes stand for double quotes to keep the tables readable, so a value cannot contain
    // an apostrophe. The copy is needed because replace changes the string in place and mitglieder
    // is const.
    if (!mitglieder.isEmpty()) text += u',' + QString(mitglieder).replace(u'\'', u'"');
    return Objekt::lesen(JSONWert::lesen((text + u'}').toUtf8()));
}

WohnungZeile zeile(const char* haus, const char* nr, const char* titel = "") {
    WohnungZeile z;
    z.haus = QString::fromUtf8(haus);
    z.nr = QString::fromUtf8(nr);
    z.titel = QString::fromUtf8(titel);
    return z;
}

}  // namespace

TEST(Anlage, GesamtverkaufUndVerkaufsstand) {
    struct Fall {
        const char* mitglieder;
        bool gesamt;
    };
    // A sale as a whole needs the role projekt and einzelverkauf being false or exactly the text
    // 'false'; 0, 'False' and a missing value do not count. formular wins when it has the key. An
    // empty one, or one with just rooms, leaves the value of listing_data in force.
    const Fall faelle[] = {
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':false}", true},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':true}", false},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':'false'}", true},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':'False'}", false},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':0}", false},
        {"'objekt_rolle':'projekt'", false},
        {"'objekt_rolle':'einzel','listing_data':{'einzelverkauf':false}", false},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':true},'formular':{'einzelverkauf':false}", true},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':false},'formular':{}", true},
        {"'objekt_rolle':'projekt','listing_data':{'einzelverkauf':false},'formular':{'rooms':1}", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(objekt(QString::fromUtf8(f.mitglieder)).gesamtverkauf(), f.gesamt) << f.mitglieder;
    // The stored key has the opposite sense: true for the whole sale is written as einzelverkauf
    // false.
    EXPECT_EQ(Anlage::gesamtverkaufPatch(true), (DatenPatch{{"einzelverkauf", JSONWert(false)}}));
    EXPECT_EQ(Anlage::verkaufsstandPatch(Verkaufsstand::reserviert),
              (DatenPatch{{"saleStatus", JSONWert(u"reserved")}}));

    struct Stand {
        const char* mitglieder;
        Verkaufsstand stand;
    };
    // The spelling must match exactly, so 'Sold' gives frei, as a number or a missing value does.
    // formFields inside listing_data is a further place the state is read from. In the last row an
    // explicit 'open' in formular beats 'sold'.
    const Stand staende[] = {
        {"'listing_data':{'saleStatus':'Sold'}", Verkaufsstand::frei},
        {"'listing_data':{'saleStatus':2}", Verkaufsstand::frei},
        {"'listing_data':{}", Verkaufsstand::frei},
        {"'listing_data':{'saleStatus':'sold'},'formular':{'rooms':2}", Verkaufsstand::verkauft},
        {"'listing_data':{'formFields':{'saleStatus':'reserved'}}", Verkaufsstand::reserviert},
        {"'listing_data':{'saleStatus':'sold'},'formular':{'saleStatus':'open'}", Verkaufsstand::frei},
    };
    for (const auto& s : staende)
        EXPECT_EQ(objekt(QString::fromUtf8(s.mitglieder)).verkaufsstand(), s.stand) << s.mitglieder;
    EXPECT_EQ(verkaufsstandAus(QStringLiteral("sold")), Verkaufsstand::verkauft);
    // The parser reports an unknown spelling as no value; the fallback to frei belongs to
    // verkaufsstand() of the listing.
    EXPECT_FALSE(verkaufsstandAus(QStringLiteral("Sold")));
    EXPECT_EQ(titel(Verkaufsstand::frei), ObjektKatalogTexte::verkaufsstandTitel(QStringLiteral("open")));

    EXPECT_TRUE(objekt(QStringLiteral("'objekt_rolle':'projekt'")).geerbteFelder().isEmpty());
    // Compared as sets, since the order in the catalogue does not matter here.
    const QSet<QString> geerbt = objekt(QStringLiteral("'objekt_rolle':'einheit'")).geerbteFelder();
    const QStringList katalog = Katalog::standard().projekt.geerbteFelder;
    EXPECT_EQ(geerbt, QSet<QString>(katalog.cbegin(), katalog.cend()));
}

TEST(Anlage, Zeilen) {
    // The blank einheitNr gives way to apartmentNr, whose number 12 becomes text; the 99 in
    // listing_data is not considered. The top-level living_area of 80 wins over the 95 m² in
    // formular. Amounts are in German notation, with the point for thousands and the comma for
    // decimals: '1.200,50' gives 1200.5.
    const WohnungZeile z = WohnungZeile::aus(objekt(
        QStringLiteral("'title':'WE 3','living_area':80,'formular':{'apartmentNr':12,'einheitNr':'  ','haus':' A "
                       "','floor':2.5,'rooms':'3',"
                       "'livingArea':'95 m²','purchasePrice':'350.000 "
                       "€','coldRent':'1.200,50','rented':'true','saleStatus':'reserved'},"
                       "'listing_data':{'einheitNr':'99'},'visibility':'public','verification_status':'verified'")));
    EXPECT_EQ(z.nr, QStringLiteral("12"));
    EXPECT_EQ(z.haus, QStringLiteral("A"));
    EXPECT_EQ(z.geschoss, QStringLiteral("2.5"));
    EXPECT_EQ(z.zimmer, 3.0);
    EXPECT_EQ(z.flaeche, 80.0);
    EXPECT_EQ(z.preis, 350000.0);
    EXPECT_EQ(z.miete, 1200.5);
    EXPECT_EQ(z.vermietet, true);
    EXPECT_EQ(z.stand, Verkaufsstand::reserviert);
    EXPECT_TRUE(z.online);
    EXPECT_FALSE(z.entwurf);

    // With a formular, only the formular is read.
    const WohnungZeile nurFormular = WohnungZeile::aus(
        objekt(QStringLiteral("'formular':{},'listing_data':{'einheitNr':'7','livingArea':'95 m²'}")));
    // The formular is empty but present, so the number 7 and the 95 m² stay unread.
    EXPECT_EQ(nurFormular.nr, QString());
    EXPECT_FALSE(nurFormular.flaeche);
    const WohnungZeile daten = WohnungZeile::aus(
        objekt(QStringLiteral("'listing_data':{'einheitNr':3.5,'livingArea':'95 m²','rented':'yes'}")));
    EXPECT_EQ(daten.nr, QStringLiteral("3.5"));
    EXPECT_EQ(daten.flaeche, 95.0);
    // vermietet is optional: this checks that 'yes' gives no value at all, while the next line
    // expects a known false.
    EXPECT_FALSE(daten.vermietet);
    EXPECT_EQ(WohnungZeile::aus(objekt(QStringLiteral("'listing_data':{'rented':false}"))).vermietet, false);

    struct Entwurf {
        const char* mitglieder;
        bool entwurf;
    };
    // A listing counts as a draft unless it is verified, in whatever letter case, or carries
    // gesperrt_seit. Being public does not change that for a pending one.
    const Entwurf entwuerfe[] = {{"'verification_status':'VeRiFiEd'", false},
                                 {"'verification_status':'pending','visibility':'public'", true},
                                 {"'gesperrt_seit':'2025-01-01T00:00:00Z'", false},
                                 {"'visibility':'private'", true}};
    for (const auto& e : entwuerfe)
        EXPECT_EQ(WohnungZeile::aus(objekt(QString::fromUtf8(e.mitglieder))).entwurf, e.entwurf) << e.mitglieder;

    struct Name {
        WohnungZeile z;
        const char* bezeichnung;
        const char* titel;
    };
    // bezeichnung puts "Haus" and "WE" in front without looking at the text, hence "Haus Haus B".
    // einheitTitel leaves the word out if the text already begins with one, but Hausboot, "Weg 5"
    // and we_1 do not count as such, while whg3 does. With house and number empty, bezeichnung
    // uses the trimmed title and einheitTitel says "Einheit".
    const Name namen[] = {
        {zeile("A", "3"), "Haus A · WE 3", "Haus A · Wohnung 3"},
        {zeile("Haus B", "Laden 1"), "Haus Haus B · WE Laden 1", "Haus B · Laden 1"},
        {zeile("  ", ""), "Wohnung", "Einheit"},
        {zeile("", "", " Penthouse "), "Penthouse", "Einheit"},
        {zeile("haus", "whg3"), "Haus haus · WE whg3", "haus · whg3"},
        {zeile("", "Weg 5"), "WE Weg 5", "Wohnung Weg 5"},
        {zeile("", "BÜRO Nord"), "WE BÜRO Nord", "BÜRO Nord"},
        {zeile("Hausboot", "we_1"), "Haus Hausboot · WE we_1", "Haus Hausboot · Wohnung we_1"},
        {zeile("", "Einheit 4"), "WE Einheit 4", "Einheit 4"},
    };
    for (const auto& n : namen) {
        EXPECT_EQ(n.z.bezeichnung(), QString::fromUtf8(n.bezeichnung)) << n.bezeichnung;
        EXPECT_EQ(Anlage::einheitTitel(n.z), QString::fromUtf8(n.titel)) << n.titel;
    }
}

TEST(Anlage, Sortierung) {
    // The row titled b stands before a here, so merely keeping the input order of equal rows would
    // not give the expected result.
    const QList<WohnungZeile> zeilen{zeile("Haus 10", "1"),        zeile("Haus 2", "WE 10"),    zeile("haus 2", "WE 9"),
                                     zeile("Ärmel", "1"),          zeile("Anbau", "2"),         zeile("B", "1"),
                                     zeile("Haus 2", "we 9", "b"), zeile("Haus 2", "WE 9", "a")};
    QStringList reihe;
    for (const WohnungZeile& z : WohnungZeile::sortiert(zeilen)) reihe << z.haus + u'/' + z.nr + u'/' + z.titel;
    // Ä sorts with A ("Anbau" before "Ärmel" by the following letters), digits by value, case ignored.
    EXPECT_EQ(reihe.mid(0, 3), (QStringList{"Anbau/2/", "Ärmel/1/", "B/1/"}));
    // Within house 2 (either case) WE 9 comes before WE 10; equal house and number: the title decides.
    EXPECT_EQ(reihe.mid(3, 3), (QStringList{"haus 2/WE 9/", "Haus 2/WE 9/a", "Haus 2/we 9/b"}));
    // Compared as plain text, 10 would come before 9, and "Haus 10" before "Haus 2".
    EXPECT_EQ(reihe.at(6), QStringLiteral("Haus 2/WE 10/"));
    EXPECT_EQ(reihe.at(7), QStringLiteral("Haus 10/1/"));
}

TEST(Anlage, ZaehlungUndSumme) {
    // std::nullopt means that a value is not known, which the totals must not confuse with 0 or
    // false.
    auto mit = [](std::optional<double> flaeche, std::optional<double> miete, std::optional<bool> vermietet,
                  Verkaufsstand stand, bool online) {
        WohnungZeile z;
        z.flaeche = flaeche;
        z.miete = miete;
        z.vermietet = vermietet;
        z.stand = stand;
        z.online = online;
        return z;
    };
    const QList<WohnungZeile> zeilen{mit(45.5, 800, true, Verkaufsstand::frei, true),
                                     mit(30.257, std::nullopt, false, Verkaufsstand::verkauft, false),
                                     mit(std::nullopt, 650.255, std::nullopt, Verkaufsstand::reserviert, true)};
    // Unknown values are left out, and the sums are rounded to two places: 45.5 + 30.257 = 75.757
    // gives 75.76, and 800 + 650.255 = 1450.255 gives 1450.26.
    EXPECT_EQ(AnlageSumme::aus(zeilen), (AnlageSumme{3, 75.76, 1450.26, 1, 2}));
    // Without rows the sums have no value; a 0 would claim a known result.
    EXPECT_EQ(AnlageSumme::aus({}), (AnlageSumme{0, std::nullopt, std::nullopt, 0, 0}));
    EXPECT_EQ(WohnungZaehlung::aus(zeilen), (WohnungZaehlung{3, 1, 1, 1, 2}));
}
