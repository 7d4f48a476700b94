/*
 * Runs an AppZustand on demo data and checks the contacts' loading state against the calls a
 * recording search index received. The general reload comes before the first explicit contacts
 * load, so the test can tell the two apart. The search is refreshed by hand before the index is
 * read.
 */
#include "support/Test.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Aufgaben.h"
#include "services/AufzeichnenderSuchIndex.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

// The state's part of the contacts: a list nobody asked for is not reloaded, the first load feeds
// the desktop search's contacts group, a reload follows the store, a reset empties it.
TEST(KontakteZustand, LadenNurNachAnfrageUndLeerNachDemZuruecksetzen) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/kontakte-zustand.json"));
    einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    AufzeichnenderSuchIndex index;
    zustand.desktopSuche().setzeIndex(index);
    zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));

    warteAuf(zustand.allesNeuLaden());
    EXPECT_TRUE(zustand.kontakte().laden().istNochNicht());
    warteAuf(zustand.desktopSuche().aktualisieren());
    EXPECT_FALSE(index.aufrufe.contains(QStringLiteral("löschen kontakte")));

    warteAuf(zustand.kontakte().neuLaden(zustand.dienste().kontakte));
    ASSERT_TRUE(zustand.kontakte().laden().istFertig());
    // Taken from the loaded list instead of written as a number, so a change to the demo data
    // leaves the expectations below intact.
    const qsizetype anzahl = zustand.kontakte().liste().size();
    EXPECT_GT(anzahl, 0);
    warteAuf(zustand.desktopSuche().aktualisieren());
    EXPECT_TRUE(index.aufrufe.contains(QStringLiteral("löschen kontakte")));
    EXPECT_TRUE(index.aufrufe.contains(QStringLiteral("hinzufügen %1").arg(anzahl)));

    // Removes the contact in the store, behind the model's back. The list can then reach anzahl -
    // 1 only by reading the store again.
    bestand.kontakte.mit([](QList<Kontakt>& k) { k.removeFirst(); });
    warteAuf(zustand.allesNeuLaden());
    EXPECT_EQ(zustand.kontakte().liste().size(), anzahl - 1);

    zustand.zuruecksetzen();
    EXPECT_TRUE(zustand.kontakte().liste().isEmpty());
    EXPECT_TRUE(zustand.kontakte().laden().istNochNicht());
}
