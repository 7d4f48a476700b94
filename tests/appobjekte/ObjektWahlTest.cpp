/*
 * Tests the picker for choosing one listing, first its model alone, then the whole sheet. The
 * model tests set queries and compare the hit ids, in order, with what the listings store holds,
 * while QAbstractItemModelTester aborts on inconsistent row signals. The sheet test drives the
 * widgets with key and mouse events and collects what the callback hands over. Umgebung supplies
 * the demo store; the model tests load it themselves, the sheet test does not.
 */
#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "bereiche/objekte/ObjektWahl.h"
#include "design/Blatt.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "zustand/ObjekteModell.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QAbstractItemModelTester>
#include <QTest>

namespace {
// The member order matters, since members are built from top to bottom: the demo data needs the
// clock, the services need the data, the model needs both services, and the loader takes the
// address of the image store declared before it.
struct Umgebung {
    explicit Umgebung(int menge = 0)
        : bestand(uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false, .menge = menge}) {}
    TestUhr uhr;
    DemoBestand bestand;
    DemoObjekte demo{bestand};
    DemoTermine termine{bestand};
    ObjekteModell modell{demo, termine, uhr};
    DemoBilder bilder;
    BildAblage ablage{testOrdner() + QStringLiteral("/wahl-ablage")};
    BildLader lader{{&ablage, [] { return false; }, nullptr}};

    // Added in front of the demo listings.
    Objekt hinzu(QString titel, std::optional<QString> strasse, std::optional<QString> plz, std::optional<QString> ort,
                 ObjektRolle rolle = ObjektRolle::einzel) {
        // With a fresh id the store cannot hold this listing yet, so ersetzen() adds it instead of
        // replacing one.
        Objekt o = Objekt::leer(QUuid::createUuid());
        o.titel = std::move(titel);
        o.strasse = std::move(strasse);
        o.plz = std::move(plz);
        o.ort = std::move(ort);
        o.rolle = rolle;
        modell.ersetzen(o);
        return o;
    }
};

QList<QUuid> ids(const QList<const Objekt*>& objekte) {
    QList<QUuid> ergebnis;
    for (const Objekt* o : objekte) ergebnis << o->id();
    return ergebnis;
}
}  // namespace

// Trimmed, lower-cased queries over title, street, postcode and place joined by blanks; the
// excluded listing and the units of projects are never offered.
TEST(ObjektWahl, TrefferNachSuche) {
    Umgebung u;
    warteAuf(u.modell.ladenAusfuehren({}));
    const Objekt berg = u.hinzu(QStringLiteral("Haus am Zauberhang"), QStringLiteral("Quittenweg 3"),
                                QStringLiteral("99999"), QStringLiteral("Zwergstadt"));
    const Objekt ohneTitel =
        u.hinzu(QStringLiteral("  "), QStringLiteral("Ulmenpfad 9"), std::nullopt, QStringLiteral("Nirgendwo"));
    // No field holds any text, yet "objekt ohne" has to find it, so the searched text must carry a
    // placeholder title here.
    const Objekt namenlos = u.hinzu(QString(), std::nullopt, std::nullopt, std::nullopt);
    const Objekt aus = u.hinzu(QStringLiteral("Haus am Zauberhangsee"), std::nullopt, std::nullopt, std::nullopt);
    const Objekt einheit = u.hinzu(QStringLiteral("Wohnung am Zauberhang"), std::nullopt, std::nullopt, std::nullopt,
                                   ObjektRolle::einheit);
    // Shows that the store did take the unit; otherwise its absence from the hits would prove
    // nothing.
    ASSERT_TRUE(std::any_of(u.modell.wohnungen().begin(), u.modell.wohnungen().end(),
                            [&](const Objekt& o) { return o.id() == einheit.id(); }));

    ObjektWahlModell m(u.modell, {aus.id()});
    QAbstractItemModelTester pruefer(
        &m, QAbstractItemModelTester::FailureReportingMode::Fatal);  // row changes stay consistent
    EXPECT_EQ(m.treffer().size(), u.modell.liste().size() - 1);
    EXPECT_FALSE(ids(m.treffer()).contains(aus.id()));
    struct Fall {
        QString suche;
        QList<QUuid> erwartet;
    };
    // The first query becomes "zauberhang", which three added titles contain; the exclusion and
    // the unit's role leave one. The second spans postcode and place, so it matches only because a
    // blank joins them. The query without hits has to stay last, as the text check after the loop
    // depends on it.
    const QList<Fall> faelle{
        {QStringLiteral("  ZAUBERHANG \n"), {berg.id()}},  // neither the excluded listing nor the unit
        {QStringLiteral("99999 zwergstadt"), {berg.id()}},
        {QStringLiteral("ulmenpfad"), {ohneTitel.id()}},
        {QStringLiteral("nirgendwo"), {ohneTitel.id()}},
        {QStringLiteral("OBJEKT OHNE"), {namenlos.id()}},
        {QStringLiteral("zauberhangsee"), {}},
    };
    for (const Fall& f : faelle) {
        m.setzeSuche(f.suche);
        EXPECT_EQ(ids(m.treffer()), f.erwartet) << f.suche.toStdString();
        EXPECT_EQ(m.rowCount(), f.erwartet.size());
    }
    EXPECT_EQ(m.keineTrefferText(), QStringLiteral("Keine Ergebnisse für „zauberhangsee“"));
    m.setzeSuche(QString());
    EXPECT_EQ(m.rowCount(), u.modell.liste().size() - 1);
}

// Many scattered changes at once (one reset instead of row signals) give the same hits.
TEST(ObjektWahl, VieleAenderungenAufEinmal) {
    Umgebung u(600);
    warteAuf(u.modell.ladenAusfuehren({}));
    ObjektWahlModell m(u.modell, {});
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Going from "garten" to the shorter "gart" can only add hits, "wohnung" sets an unrelated
    // filter, and the empty string, contained in every text, brings back the whole list.
    for (const QString& suche :
         {QStringLiteral("garten"), QStringLiteral("gart"), QStringLiteral("wohnung"), QString()}) {
        m.setzeSuche(suche);
        QList<QUuid> erwartet;
        // The expected hits come from a plain scan in store order. These queries are already
        // trimmed and lower case, so contains() takes them as they are.
        for (const Objekt& o : u.modell.liste())
            if (wahlSuchtext(o).contains(suche)) erwartet << o.id();
        EXPECT_EQ(ids(m.treffer()), erwartet) << suche.toStdString();
    }
}

// The sheet waits for the first load, then lists; a chosen row is handed over once and closes
// the sheet, "Abbrechen" hands nothing over.
TEST(ObjektWahl, BlattLaedtWaehltUndSchliesst) {
    Umgebung u;
    // Both sheets below append to this one list, so a final size of 1 shows that the cancelled
    // sheet added nothing.
    QList<Objekt> gewaehlt;
    ObjektWahl blatt(
        u.modell, {}, [&](Objekt o) { gewaehlt << o; }, u.bilder, u.lader, Uhr::system());
    auto* seiten = blatt.findChild<QStackedWidget*>();
    auto* liste = blatt.findChild<QListView*>(QStringLiteral("treffer"));
    auto* suche = blatt.findChild<QLineEdit*>(QStringLiteral("suche"));
    ASSERT_TRUE(seiten && liste && suche);
    // The kit's sheet head: the title centred, "Abbrechen" at the cancel place.
    auto* kopf = blatt.findChild<BlattKopf*>();
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->accessibleName(), QStringLiteral("Objekt verknüpfen"));
    EXPECT_EQ(blatt.findChild<QAbstractButton*>(QStringLiteral("abbrechen"))->parentWidget(), kopf);
    EXPECT_TRUE(seiten->currentWidget()->findChild<QWidget*>(QStringLiteral("laedt")));  // nothing loaded yet
    blatt.show();
    EXPECT_EQ(BlattKopf::versetzt(&blatt), std::nullopt);
    // The test never loads the store itself, so this page change also shows that the sheet had the
    // listings loaded.
    QTRY_COMPARE_WITH_TIMEOUT(seiten->currentWidget(), liste, 5000);
    EXPECT_EQ(liste->model()->rowCount(), u.modell.liste().size());

    QTest::keyClicks(suche, QStringLiteral("zzz-nichts"));
    EXPECT_EQ(seiten->currentWidget()->objectName(), QStringLiteral("keineTreffer"));
    EXPECT_EQ(blatt.findChild<QLabel*>(QStringLiteral("keineTreffer"))->text(),
              QStringLiteral("Keine Ergebnisse für „zzz-nichts“"));
    suche->clear();
    ASSERT_EQ(seiten->currentWidget(), liste);

    // The second row, not the first, so that handing over the top row whatever was clicked would
    // fail.
    const Objekt zweites = u.modell.liste()[1];
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(1, 0)).center());
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.first().id(), zweites.id());
    EXPECT_FALSE(blatt.isVisible());

    ObjektWahl abbruch(
        u.modell, {}, [&](Objekt o) { gewaehlt << o; }, u.bilder, u.lader, Uhr::system());
    abbruch.show();
    abbruch.findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    EXPECT_FALSE(abbruch.isVisible());
    EXPECT_EQ(gewaehlt.size(), 1);
}
