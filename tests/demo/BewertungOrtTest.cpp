// The demo valuation's neighbourhood lies where the listing lies: its offers, comparables and
// sources name the listing's place, never another city's quarters.

#include "DemoHilfe.h"

#include "demo/DemoBewertung.h"

#include <QRegularExpression>

namespace {

// Every place the valuation names: the offers' places, the comparables and the sources.
QStringList orteIn(const BewertungsErgebnis& e) {
    QStringList orte;
    if (e.analysis.umkreis)
        for (const auto& o : e.analysis.umkreis->objekte) orte << o.ort;
    for (const auto& v : e.analysis.marketComparables) orte << v.description;
    orte << e.analysis.dataSources;
    return orte;
}

}  // namespace

TEST(DemoBewertung, UmkreisFolgtDemOrtDesObjekts) {
    DemoUmgebung u;
    DemoBewertung daten{u.bestand};
    std::optional<Objekt> kempten;
    for (const Objekt& o : u.bestand.objekte.kopie())
        if (o.ort == QStringLiteral("Kempten")) kempten = o;
    ASSERT_TRUE(kempten);
    const BewertungsEingabe e = DemoBewertung::eingabeAmObjekt(*kempten);
    for (const std::optional<QUuid>& id : {std::optional(kempten->id()), std::optional<QUuid>()}) {
        SCOPED_TRACE(id ? "am Objekt" : "nur Postleitzahl");
        const BewertungsAntwort a = warteAuf(daten.bewerten(e, std::nullopt, id, false, {}));
        const QStringList orte = orteIn(a.ergebnis);
        ASSERT_FALSE(orte.isEmpty());
        for (const QString& o : orte)
            for (const char* fremd : {"München", "Bogenhausen", "Haidhausen", "Au"})
                EXPECT_FALSE(o.split(QRegularExpression(QStringLiteral("[ ,]+"))).contains(QString::fromUtf8(fremd)))
                    << o.toStdString();
        EXPECT_TRUE(orte.contains(QStringLiteral("Gutachterausschuss Kempten")));
        EXPECT_TRUE(orte.contains(QStringLiteral("Kempten Nord")));
    }

    // A Munich postal code without a listing keeps Munich's quarters.
    BewertungsEingabe muenchen = e;
    muenchen.postalCode = QStringLiteral("80331");
    const QStringList orte = orteIn(warteAuf(daten.bewerten(muenchen, std::nullopt, std::nullopt, false, {})).ergebnis);
    EXPECT_TRUE(orte.contains(QStringLiteral("Gutachterausschuss München")));
    EXPECT_TRUE(orte.contains(QStringLiteral("Haidhausen")));
}

// The agent's own comparables stand among the neighbourhood's offers, marked as their own; one
// without a price or an area is left out.
TEST(DemoBewertung, EigeneVergleicheImUmkreis) {
    BewertungsEingabe e;
    e.propertyType = QStringLiteral("apartment");
    e.postalCode = QStringLiteral("87435");
    e.livingArea = 85;
    BewertungsEingabe::Vergleichsobjekt v;
    v.ort = QStringLiteral("Kempten Nord");
    v.wohnflaeche = 80;
    v.preis = 420000;
    v.verkauft = true;
    BewertungsEingabe::Vergleichsobjekt ohnePreis;
    ohnePreis.wohnflaeche = 70;
    e.vergleichsobjekte = QList{v, ohnePreis};
    const auto r = DemoBewertung::rechnen(e, seeding(), QStringLiteral("Kempten"));
    const auto a = BewertungsAntwort::lesen(JSONWert(JSONWert::Objekt{
        {QStringLiteral("ergebnis"), r.ergebnis}, {QStringLiteral("schnappschuss"), r.schnappschuss}}));
    ASSERT_TRUE(a && a->ergebnis.analysis.umkreis);
    const auto& u = *a->ergebnis.analysis.umkreis;
    QList<BewertungsErgebnis::Umkreis::Angebot> eigene;
    for (const auto& o : u.objekte)
        if (o.eigen.value_or(false)) eigene << o;
    ASSERT_EQ(eigene.size(), 1);
    EXPECT_EQ(eigene[0].ort, QStringLiteral("Kempten Nord"));
    EXPECT_EQ(eigene[0].preis, 420000);
    EXPECT_EQ(eigene[0].verkauft, true);
    EXPECT_EQ(u.anzahl, u.objekte.size());
}
