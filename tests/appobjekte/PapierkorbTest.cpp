/*
 * Exercises the trash for listings, first through PapierkorbModell alone, then through the
 * PapierkorbAnsicht sheet with its list, menu and question. Every test builds its own Umgebung,
 * where ObjekteModell reaches the demo data through MitschnittObjekte; tests read its log
 * `aufrufe` and make calls fail with `vorAufruf`. Listings enter the trash through ObjekteModell,
 * and the trash model works on that same object, so changes travel both ways. Restoring and
 * deleting finish asynchronously, so their results are read after a wait.
 */
#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "backend/BildLader.h"
#include "backend/offline/BildAblage.h"
#include "teile/ObjektListeModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBilder.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "zustand/ObjekteModell.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QListView>
#include <QMenu>
#include "design/Blatt.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {
// Members are built in the order declared and the later ones take the earlier ones as arguments:
// `daten` wraps `demo`, and `modell` takes `daten`, `termine` and `uhr`. Moving one up would hand
// out an object that does not exist yet.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    DemoTermine termine{bestand};
    ObjekteModell modell{daten, termine, uhr};
    DemoBilder bilder;
    BildAblage ablage{testOrdner() + QStringLiteral("/papierkorb-ablage")};
    BildLader lader{{&ablage, [] { return false; }, nullptr}};
    // Loads the list before a test body runs; wegwerfen() indexes into it.
    Umgebung() { warteAuf(modell.ladenAusfuehren({})); }
    // Deletes the first `anzahl` listings into the trash.
    void wegwerfen(int anzahl) {
        // A copy, because deleting takes listings out of the model's own list: indexing that with
        // i = 1 after the first deletion would skip one. `anzahl` must not exceed the list's size.
        const QList<Objekt> liste = modell.liste();
        for (int i = 0; i < anzahl; ++i) warteAuf(modell.loeschen(liste[i], false, false, {}));
        // Drops the setup's own calls, so that a test can compare the whole log with what it
        // caused itself.
        daten.aufrufe.clear();
    }
};

void fertigWarten(PapierkorbModell& m) { QTRY_VERIFY_WITH_TIMEOUT(!m.arbeitet(), 5000); }
QString seite(PapierkorbAnsicht& blatt) { return blatt.findChild<QStackedWidget*>()->currentWidget()->objectName(); }
}  // namespace

TEST(Papierkorb, WiederherstellenLandetImArchiv) {
    Umgebung u;
    u.wegwerfen(2);
    PapierkorbModell m(u.modell, u.uhr);
    ASSERT_EQ(m.objekte().size(), 2);
    // Copied, since the entry leaves m.objekte() on restoring and its id is still needed
    // afterwards.
    const Objekt o = m.objekte().first();
    EXPECT_TRUE(m.geloeschtText(o).startsWith(QStringLiteral("Gelöscht ")));
    QSignalSpy gelungen(&m, &PapierkorbModell::gelungen);
    m.wiederherstellen(o);
    fertigWarten(m);
    EXPECT_EQ(gelungen.count(), 1);
    EXPECT_EQ(m.erledigt(), 1);
    EXPECT_EQ(m.objekte().size(), 1);
    // Read back from ObjekteModell, not from the trash model: the listing has to return there,
    // archived and without its trash date.
    const auto zurueck = u.modell.objekt(o.id());
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
    EXPECT_FALSE(zurueck->imPapierkorbSeit);
}

TEST(Papierkorb, FehlerBleibtBisZumNaechstenVersuch) {
    Umgebung u;
    u.wegwerfen(1);
    PapierkorbModell m(u.modell, u.uhr);
    const Objekt o = m.objekte().first();
    // Throws whatever the call's name, so the deletion fails and the listing has to stay.
    u.daten.vorAufruf = [](const QString&) { throw RivurFehler::keinNetz(); };
    QSignalSpy gelungen(&m, &PapierkorbModell::gelungen);
    m.endgueltigLoeschen(o);
    fertigWarten(m);
    EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(gelungen.count(), 0);
    EXPECT_EQ(m.objekte().size(), 1);  // stays where it was
    EXPECT_FALSE(m.zeilen().index(0).data(PapierkorbZeilen::ArbeitetRolle).toBool());

    u.daten.vorAufruf = {};
    m.endgueltigLoeschen(o);
    EXPECT_TRUE(m.meldung().isEmpty());  // cleared as the next one starts
    fertigWarten(m);
    EXPECT_EQ(u.daten.aufrufe.last(), QStringLiteral("loeschen 0 1"));
    EXPECT_TRUE(m.objekte().isEmpty());
    EXPECT_EQ(m.zeilen().anzahl(), 0);
    // The failed first attempt is not counted.
    EXPECT_EQ(m.erledigt(), 1);
}

// The rows follow the model's trash by rows: a listing deleted meanwhile is one inserted row,
// a restored one a removed row; nothing is reset.
TEST(Papierkorb, ZeilenAendernSichZeilenweise) {
    Umgebung u;
    u.wegwerfen(2);
    PapierkorbModell m(u.modell, u.uhr);
    // Checks the model's signals and indexes at every change from here on and aborts on the first
    // inconsistency.
    QAbstractItemModelTester pruefer(&m.zeilen(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies are attached after the model was filled, so they count just the one deletion and
    // the one restoring below.
    QSignalSpy zurueckgesetzt(&m.zeilen(), &QAbstractItemModel::modelReset);
    QSignalSpy eingefuegt(&m.zeilen(), &QAbstractItemModel::rowsInserted);
    QSignalSpy entfernt(&m.zeilen(), &QAbstractItemModel::rowsRemoved);
    const Objekt neu = u.modell.liste().first();
    // Deleted past the trash model, which has to notice by itself: 2 rows become 3, the newest on
    // top.
    warteAuf(u.modell.loeschen(neu, false, false, {}));
    ASSERT_EQ(m.zeilen().anzahl(), 3);
    EXPECT_EQ(m.zeilen().schluessel(0), neu.id());
    m.wiederherstellen(m.objekte().last());
    fertigWarten(m);
    EXPECT_EQ(m.zeilen().anzahl(), 2);
    EXPECT_EQ(eingefuegt.count(), 1);
    EXPECT_EQ(entfernt.count(), 1);
    EXPECT_EQ(zurueckgesetzt.count(), 0);
}

TEST(Papierkorb, BlattLeerUndEndgueltigLoeschenNachFrage) {
    Umgebung u;
    PapierkorbAnsicht leer(u.modell, u.uhr, u.bilder, u.lader);
    leer.show();
    EXPECT_EQ(seite(leer), QStringLiteral("papierkorbLeer"));

    u.wegwerfen(1);
    Objekt o = u.modell.papierkorb().first();
    PapierkorbAnsicht blatt(u.modell, u.uhr, u.bilder, u.lader);
    blatt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
    const QModelIndex zeile = blatt.liste()->model()->index(0, 0);
    EXPECT_EQ(zeile.data().toString(), anzeigeName(o));
    EXPECT_EQ(zeile.data(PapierkorbZeilen::AktionenRolle).toString(), QStringLiteral("Aktionen für ") + anzeigeName(o));
    ASSERT_FALSE(o.bildPfade().isEmpty());
    EXPECT_EQ(zeile.data(PapierkorbZeilen::BildRolle).toString(), o.bildPfade().first());
    EXPECT_GE(blatt.liste()->visualRect(zeile).height(), 56 + 16);
    // The row runs 20 pixels in from the sheet's sides.
    blatt.resize(580, 520);
    // The layout settles some time after the resize, hence the retry; the width is then 580 - 2 *
    // 20 = 540.
    QTRY_COMPARE_WITH_TIMEOUT(blatt.liste()->mapTo(&blatt, QPoint(0, 0)).x(), 20, 5000);
    EXPECT_EQ(blatt.liste()->width(), 580 - 40);

    QMenu* menue = blatt.aktionenMenue(0, &blatt);
    menue->findChild<QAction*>(QStringLiteral("endgueltigLoeschen"))->trigger();
    auto* frage = blatt.findChild<FrageBlatt*>(QStringLiteral("endgueltigFrage"));
    ASSERT_TRUE(frage && frage->isVisible());
    EXPECT_EQ(
        frage->textFeld()->text(),
        QStringLiteral("„") + anzeigeName(o) +
            QStringLiteral("“ wird mit Bildern und Unterlagen gelöscht. Das lässt sich nicht rückgängig machen."));
    frage->findChild<QPushButton*>(QStringLiteral("frageAbbrechen"))->click();
    EXPECT_FALSE(blatt.modell().endgueltigFragen());
    EXPECT_TRUE(u.daten.aufrufe.isEmpty());

    // Asked again at once (the closed question is not yet deleted), answered through the seam.
    Dialoge::Vorgabe::antwort(QStringLiteral("frageLoeschen"));
    blatt.aktionenMenue(0, &blatt)->findChild<QAction*>(QStringLiteral("endgueltigLoeschen"))->trigger();
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Endgültig löschen?"));
    QTRY_VERIFY_WITH_TIMEOUT(u.modell.papierkorb().isEmpty(), 5000);
    // Comparing the whole log shows that the two questions led to exactly one call.
    EXPECT_EQ(u.daten.aufrufe, QStringList{QStringLiteral("loeschen 0 1")});
    QTRY_COMPARE_WITH_TIMEOUT(seite(blatt), QStringLiteral("papierkorbLeer"), 5000);
    // The preset answer is static and would otherwise outlast this test.
    Dialoge::Vorgabe::zuruecksetzen();
}
