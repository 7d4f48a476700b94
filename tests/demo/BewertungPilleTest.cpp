// The valuation a demo listing carries: input and context from the listing, the pill from the
// newest saved valuation in the process-wide store.

#include "DemoHilfe.h"

#include "bewertung/BewertungTexte.h"
#include "demo/DemoBewertung.h"

namespace {

BewertungsEingabe wohnung(const QString& land = QStringLiteral("DE")) {
    BewertungsEingabe e(land);
    e.propertyType = "apartment";
    e.postalCode = "80331";
    e.condition = "good";
    e.livingArea = 80;
    return e;
}

void speichern(DemoBewertung& daten, const QUuid& id, const BewertungsEingabe& e, const QDateTime& jetzt) {
    const auto r = DemoBewertung::rechnen(e, jetzt);
    warteAuf(daten.speichern(id, r.ergebnis, e, r.schnappschuss, {}));
}

// A listing of its own id, so the shared store holds nothing else for it.
Objekt frei(const Objekt& vorlage) { return vorlage.mitId(QUuid::createUuid()); }

}  // namespace

TEST(DemoBewertungPille, LadenZeigtNeuesteGespeicherteBewertung) {
    DemoUmgebung u;
    DemoBewertung daten{u.bestand};
    // The seeded valuation of the first listing is read into its pill.
    const Objekt erstes = u.laden(0);
    ASSERT_TRUE(erstes.bewertung);
    ASSERT_TRUE(erstes.bewertung->pille);
    EXPECT_TRUE(erstes.bewertung->pille->spanne.endsWith(QStringLiteral(" €")));
    EXPECT_EQ(erstes.bewertung->pille->datum, QStringLiteral("11.12.2026"));

    // Listing 2 has none until one is saved; the next read shows it without a store change.
    const Objekt vorher = u.laden(2);
    ASSERT_TRUE(vorher.bewertung);
    EXPECT_FALSE(vorher.bewertung->pille);
    speichern(daten, vorher.id(), wohnung(), seeding());
    const Objekt nachher = u.laden(2);
    ASSERT_TRUE(nachher.bewertung && nachher.bewertung->pille);
    const QString erwartet = nachher.vermarktungsart == QStringLiteral("rent")
                                 ? QStringLiteral("1.420 – 1.660 € / Monat")
                                 : QStringLiteral("603.000 – 693.000 €");
    EXPECT_EQ(nachher.bewertung->pille->spanne, erwartet);
    EXPECT_EQ(nachher.bewertung->pille->datum, QStringLiteral("20.12.2026"));
    EXPECT_EQ(nachher.standRoh, vorher.standRoh);
}

TEST(DemoBewertungPille, SpanneUndAbweichung) {
    DemoUmgebung u;
    DemoBewertung daten{u.bestand};
    const Objekt vorlage = u.bestand.objekteListe().at(1);
    struct Fall {
        const char* art;
        std::optional<double> preis;
        QString land;
        QString spanne;
        std::optional<BewertungAmObjekt::Pille::Abweichung> abweichung;
    };
    using A = BewertungAmObjekt::Pille::Abweichung;
    const Fall faelle[] = {
        // Middle 648000, range 603000 to 693000: 12.4 % above, 7.5 % below (rounded away from zero), inside.
        {"buy", 728352, "DE", "603.000 – 693.000 €", A{"ueber", 12}},
        {"buy", 599400, "DE", "603.000 – 693.000 €", A{"unter", 8}},
        {"buy", 650000, "DE", "603.000 – 693.000 €", std::nullopt},
        {"buy", std::nullopt, "DE", "603.000 – 693.000 €", std::nullopt},
        // The euro sign whatever the currency.
        {"buy", 700000, "CH", "603.000 – 693.000 €", A{"ueber", 8}},
        // Rent: middle 1540, range 1420 to 1660.
        {"rent", 1700, "DE", "1.420 – 1.660 € / Monat", A{"ueber", 10}},
        {"rent", 1400, "DE", "1.420 – 1.660 € / Monat", A{"unter", 9}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << " " << f.preis.value_or(-1) << " " << f.land.toStdString());
        Objekt o = frei(vorlage);
        o.vermarktungsart = QString::fromLatin1(f.art);
        o.preis = f.preis;
        speichern(daten, o.id(), wohnung(f.land), seeding());
        const BewertungAmObjekt b = DemoBewertung::amObjekt(o);
        ASSERT_TRUE(b.pille);
        EXPECT_EQ(b.pille->spanne, f.spanne);
        EXPECT_EQ(b.pille->abweichung, f.abweichung);
        EXPECT_EQ(b.art, QString::fromLatin1(f.art) == QStringLiteral("rent") ? QStringLiteral("rent")
                                                                              : QStringLiteral("sale"));
    }
}

TEST(DemoBewertungPille, EingabeUndKontextAusDemObjekt) {
    DemoUmgebung u;
    Objekt o = frei(u.bestand.objekteListe().at(1));
    o.objektart = QStringLiteral("multi_family");
    o.plz = QStringLiteral("87435");
    o.ort = std::nullopt;
    o.preis = 500000;
    o.vermarktungsart = QStringLiteral("buy");
    o.formular = JSONWert::Objekt{{QStringLiteral("condition"), JSONWert(u"modernized")},
                                  {QStringLiteral("yearBuilt"), JSONWert(u"1998")},
                                  {QStringLiteral("plotArea"), JSONWert(u"612,5")},
                                  {QStringLiteral("showInExposeHint"), JSONWert(true)}};
    const BewertungAmObjekt b = DemoBewertung::amObjekt(o);
    EXPECT_EQ(b.eingabe.propertyType, QStringLiteral("house"));
    EXPECT_EQ(b.eingabe.postalCode, QStringLiteral("87435"));
    EXPECT_EQ(b.eingabe.condition, QStringLiteral("very_good"));
    EXPECT_EQ(b.eingabe.yearBuilt, 1998);
    EXPECT_EQ(b.eingabe.plotArea, 612.5);
    EXPECT_TRUE(b.imExpose);
    EXPECT_FALSE(b.pille);
    EXPECT_EQ(b.kontext, JSONWert(JSONWert::Objekt{{QStringLiteral("city"), JSONWert()},
                                                   {QStringLiteral("listedPriceKind"), JSONWert(u"sale")},
                                                   {QStringLiteral("listedPriceAmount"), JSONWert(500000)}}));

    // An unknown type leaves the type empty; land without condition keeps the condition empty.
    o.formular = JSONWert::Objekt{};
    o.objektart = QStringLiteral("castle");
    EXPECT_EQ(DemoBewertung::amObjekt(o).eingabe.propertyType, QString());
    EXPECT_EQ(DemoBewertung::amObjekt(o).eingabe.condition, QStringLiteral("good"));
    o.objektart = QStringLiteral("land");
    EXPECT_EQ(DemoBewertung::amObjekt(o).eingabe.condition, QString());
}

// The exposé switch comes back from the listing: the key the save bar writes wins over the
// older one, which still counts where the switch was never set.
TEST(DemoBewertungPille, ExposeSchalterAusDemObjekt) {
    DemoUmgebung u;
    Objekt o = frei(u.bestand.objekteListe().at(1));
    const struct {
        JSONWert::Objekt felder;
        bool erwartet;
    } faelle[] = {
        {{}, false},
        {{{QStringLiteral("showInExposeHint"), JSONWert(true)}}, true},
        {{{QStringLiteral("valuationInExpose"), JSONWert(true)}}, true},
        {{{QStringLiteral("valuationInExpose"), JSONWert(false)}, {QStringLiteral("showInExposeHint"), JSONWert(true)}},
         false},
        {{{QStringLiteral("valuationInExpose"), JSONWert(u"ja")}, {QStringLiteral("showInExposeHint"), JSONWert(true)}},
         true},
    };
    for (const auto& f : faelle) {
        o.formular = f.felder;
        EXPECT_EQ(DemoBewertung::amObjekt(o).imExpose, f.erwartet) << JSONWert(f.felder).alsJSON().constData();
    }
}

TEST(DemoBewertung, SeltenerFallAntwortetEinmalImRueckfall) {
    DemoUmgebung u;
    DemoBewertung daten{u.bestand};
    u.bestand.naechsterAufrufBesonders(QStringLiteral("bewerten"));
    const BewertungsAntwort rueckfall = warteAuf(daten.bewerten(wohnung(), std::nullopt, std::nullopt, false, {}));
    EXPECT_EQ(rueckfall.ergebnis.fallbackMode, QStringLiteral("regional"));
    // The notice has its sentence in the shipped catalog.
    EXPECT_FALSE(BewertungTexte{}.text(u"fallbackDescriptions.regional").isEmpty());
    EXPECT_EQ(warteAuf(daten.bewerten(wohnung(), std::nullopt, std::nullopt, false, {})).ergebnis.fallbackMode,
              QStringLiteral("none"));
}
