/*
 * Checks the demo's two building projects, once through a seeded store and twice on the lists they
 * are built from. The first test seeds one DemoUmgebung without the switch and one with it, then
 * looks at order, counts and the link from unit to project. The other two call the DemoBeispiel
 * functions with a fixed time and read the result by position: index 0 is the project, its units
 * follow. Reordering a list therefore breaks these tests even when its content is unchanged.
 */
#include "DemoHilfe.h"

#include "demo/DemoBeispielProjekte.h"
#include "model/Anlage.h"

namespace {

QUuid nummer(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, n); }

bool istProjektNummer(const QUuid& id) {
    for (int n = 201; n <= 226; ++n)
        if (id == nummer(n)) return true;
    return false;
}

// A missing key and a value that is not text both give the empty string, so a wrong listing fails
// the comparison instead of ending the test run.
QString text(const Objekt& o, const char* schluessel) {
    const auto w = o.daten.alsObjekt().wert(QString::fromLatin1(schluessel));
    return w ? w->alsText().value_or(QString()) : QString();
}

}  // namespace

// The switch: off, no listing of the developments; on, two projects and eleven units after the
// sample listings, each unit pointing to its project.
TEST(DemoBeispielProjekte, SchalterUndReihenfolge) {
    DemoUmgebung aus;
    for (const Objekt& o : aus.bestand.objekteListe()) EXPECT_FALSE(istProjektNummer(o.id())) << o.titel.toStdString();

    DemoUmgebung an({.projekt = true});
    const QList<Objekt> liste = an.bestand.objekteListe();
    ASSERT_EQ(liste.size(), 8 + 13);
    EXPECT_EQ(liste[8].id(), nummer(201));
    // The first project and its six units fill positions 8 to 14, so the second project starts at
    // 15.
    EXPECT_EQ(liste[15].id(), nummer(221));
    int projekte = 0, einheiten = 0;
    for (const Objekt& o : liste.mid(8)) {
        if (o.istProjekt()) ++projekte;
        if (o.istEinheit()) {
            ++einheiten;
            // Comparing the ids as text works because the number stands zero-padded at their end:
            // 213 sorts before 221 and belongs to 201, while 222 belongs to 221.
            EXPECT_EQ(o.projektID, o.id().toString() < nummer(221).toString() ? nummer(201) : nummer(221));
        }
    }
    EXPECT_EQ(projekte, 2);
    EXPECT_EQ(einheiten, 11);
}

// Westhang: titles with en dash and middle dot, the sale states, unit 216 offline, unit 213
// alone with a floor plan, the project's address and currency with each unit's own price.
TEST(DemoBeispielProjekte, Westhang) {
    const QDateTime jetzt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const QList<Objekt> w = DemoBeispiel::projektWesthang(jetzt);
    ASSERT_EQ(w.size(), 7);
    const Objekt& p = w[0];
    EXPECT_EQ(p.titel, QStringLiteral("Westhang, Neubau mit sechs Wohnungen"));
    EXPECT_FALSE(p.preis);
    EXPECT_FALSE(p.daten.alsObjekt().enthaelt(QStringLiteral("einzelverkauf")));
    EXPECT_EQ(p.geaendertAm, jetzt.addSecs(-4320));
    EXPECT_EQ(w[1].titel, QStringLiteral("Westhang – Haus A · WE 1"));
    EXPECT_EQ(w[6].titel, QStringLiteral("Westhang – Haus B · WE 10"));
    QMap<QString, int> staende;
    int oeffentlich = 0;
    for (const Objekt& o : w.mid(1)) {
        // A new key starts at zero. A unit without a state would be counted under the empty text
        // and make the map comparison below fail.
        ++staende[text(o, "saleStatus")];
        if (o.sichtbarkeit == Sichtbarkeit::oeffentlich() && o.istAktiv) ++oeffentlich;
        EXPECT_EQ(o.strasse, QStringLiteral("Am Westhang 4"));
        EXPECT_EQ(o.waehrung, QStringLiteral("EUR"));
        // One comparison checks both directions: the key is there for 213 and absent for the other
        // units.
        EXPECT_EQ(o.daten.alsObjekt().enthaelt(QStringLiteral("floorplans")), o.id() == nummer(213));
        EXPECT_EQ(o.erstelltAm, jetzt.addSecs(-14 * 86400));
        EXPECT_EQ(o.geaendertAm, jetzt.addSecs(-17280));
    }
    EXPECT_EQ(staende, (QMap<QString, int>{{"sold", 1}, {"reserved", 1}, {"open", 4}}));
    EXPECT_EQ(oeffentlich, 5);
    EXPECT_EQ(w[3].preis, 468000);
    EXPECT_EQ(w[3].zimmer, 3.5);
    const Objekt& b10 = w[6];
    EXPECT_EQ(b10.id(), nummer(216));
    EXPECT_FALSE(b10.istAktiv);
    EXPECT_EQ(b10.sichtbarkeit, Sichtbarkeit::privat());
    EXPECT_FALSE(b10.veroeffentlichtAm);
}

// Kaufbeuren: sold as a whole, unit names without a second prefix, the shop without rooms,
// unit 225 without rent and not let, no prices on the units.
TEST(DemoBeispielProjekte, Kaufbeuren) {
    const QDateTime jetzt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    const QList<Objekt> k = DemoBeispiel::projektKaufbeuren(jetzt);
    ASSERT_EQ(k.size(), 6);
    EXPECT_EQ(k[0].titel, QStringLiteral("Mehrfamilienhaus mit Laden in Kaufbeuren"));
    EXPECT_EQ(k[0].preis, 890000);
    // Present and false here, whereas the Westhang project lacks the key altogether.
    EXPECT_EQ(k[0].daten.alsObjekt().wert(QStringLiteral("einzelverkauf"))->wahrWert(), false);
    EXPECT_EQ(k[0].veroeffentlichtAm, jetzt.addSecs(-6 * 86400));
    const QStringList titel{QStringLiteral("Lindenallee 12 – Wohnung 1"), QStringLiteral("Lindenallee 12 – Wohnung 2"),
                            QStringLiteral("Lindenallee 12 – Wohnung 3"), QStringLiteral("Lindenallee 12 – Wohnung 4"),
                            QStringLiteral("Lindenallee 12 – Laden 1")};
    for (int i = 0; i < 5; ++i) {
        const Objekt& o = k[i + 1];
        EXPECT_EQ(o.titel, titel[i]);
        EXPECT_FALSE(o.preis);
        EXPECT_EQ(o.sichtbarkeit, Sichtbarkeit::privat());
        EXPECT_TRUE(o.istAktiv);
        // 51840 seconds are 14 hours 24 minutes, so the change falls on the previous day at 18:36.
        EXPECT_EQ(o.geaendertAm, jetzt.addSecs(-51840));
    }
    EXPECT_FALSE(k[5].zimmer);
    EXPECT_EQ(text(k[5], "einheitNr"), QStringLiteral("Laden 1"));
    const JSONWert::Objekt vier = k[4].daten.alsObjekt();
    // Without rent means that the key is absent, not zero; the let state is stored as an explicit
    // false.
    EXPECT_FALSE(vier.enthaelt(QStringLiteral("coldRent")));
    EXPECT_EQ(vier.wert(QStringLiteral("rented"))->wahrWert(), false);
    EXPECT_EQ(k[1].daten.alsObjekt().wert(QStringLiteral("coldRent"))->alsZahl(), 540);
}
