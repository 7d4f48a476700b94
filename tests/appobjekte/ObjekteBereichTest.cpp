#include "support/Test.h"

#include "bereiche/objekte/ObjektDetailSpalte.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "aufbau/ObjekteFabrik.h"
#include "bereiche/objekte/ObjektEntfernen.h"
#include "bereiche/objekte/ObjektListe.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/PreisFuerMehrere.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/AuswahlPille.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/ObjektFenster.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"
#include "ansicht/FehlerKarte.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QPointer>
#include <QTest>

namespace {
// A demo state with its listings loaded, settings in a test file.
struct Aufbau {
    explicit Aufbau(const QString& name, std::chrono::milliseconds verzoegerung = std::chrono::milliseconds(0))
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), verzoegerung, QDateTime::currentDateTimeUtc(), {.menge = 12}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)) {
        warteAuf(zustand.objekte().ladenAusfuehren({}));
    }
    // Listings the demo reports on no portal (the portal check then needs no choice).
    QList<Objekt> ohnePortale(int anzahl) {
        QList<Objekt> ergebnis;
        for (const Objekt& o : zustand.objekte().liste())
            if (o.sichtbarkeit.art() != Sichtbarkeit::Art::oeffentlich && o.stand() != Objekt::Stand::archiviert &&
                ergebnis.size() < anzahl)
                ergebnis << o;
        return ergebnis;
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
};

QList<QUuid> ids(const QList<Objekt>& objekte) {
    QList<QUuid> ergebnis;
    for (const Objekt& o : objekte) ergebnis << o.id();
    return ergebnis;
}

// Runs the archive-or-delete sheet on show once its portal check has answered.
void entfernenLaufen(ObjekteBereich& bereich) {
    auto* blatt = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(blatt);
    auto* los = blatt->findChild<QPushButton*>(QStringLiteral("los"));
    QTRY_VERIFY_WITH_TIMEOUT(los->isEnabled(), 5000);
    los->click();
    QTRY_VERIFY_WITH_TIMEOUT(!bereich.blatt(), 5000);
}
}  // namespace

// The selection bar's buttons open their sheets with the marked listings in the list's order;
// a cancel keeps the selection mode and the marks, a run without failures ends them.
TEST(ObjekteBereich, ListeOeffnetBlaetterUndBeendetAuswahlNachErfolg) {
    Aufbau u(QStringLiteral("bereich-liste"));
    ObjekteBereich bereich(objekteTeile(u.zustand), false);
    bereich.resize(500, 900);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));
    ObjektListe* liste = bereich.liste();
    ASSERT_TRUE(liste);
    auto knopf = [&](const char* name) { return liste->findChild<QAbstractButton*>(QLatin1String(name)); };
    ASSERT_TRUE(knopf("preisAendern") && knopf("archivieren") && knopf("loeschen"));
    EXPECT_FALSE(knopf("preisAendern")->isVisible());

    QTest::mouseClick(knopf("auswaehlen"), Qt::LeftButton);
    for (const char* name : {"preisAendern", "archivieren", "loeschen"}) {
        EXPECT_TRUE(knopf(name)->isVisible()) << name;
        EXPECT_FALSE(knopf(name)->isEnabled()) << name;
    }
    const QList<Objekt> zwei = u.ohnePortale(2);
    ASSERT_EQ(zwei.size(), 2);
    // Marked in reverse: the sheet still gets them in the list's order.
    bereich.modell().markierungUmschalten(zwei[1].id());
    bereich.modell().markierungUmschalten(zwei[0].id());
    ASSERT_TRUE(knopf("archivieren")->isEnabled());

    QTest::mouseClick(knopf("archivieren"), Qt::LeftButton);
    auto* archiv = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(archiv);
    EXPECT_EQ(archiv->modell().art(), ObjektEntfernenModell::Art::archivieren);
    EXPECT_EQ(ids(archiv->modell().objekte()), ids(zwei));
    // Only one sheet at a time.
    QTest::mouseClick(knopf("loeschen"), Qt::LeftButton);
    EXPECT_EQ(bereich.blatt(), archiv);
    archiv->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!bereich.blatt(), 5000);
    EXPECT_TRUE(bereich.modell().waehlen());
    EXPECT_EQ(bereich.modell().markiert().size(), 2);

    QTest::mouseClick(knopf("preisAendern"), Qt::LeftButton);
    auto* preis = qobject_cast<PreisFuerMehrere*>(bereich.blatt());
    ASSERT_TRUE(preis);
    preis->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!bereich.blatt(), 5000);
    EXPECT_EQ(bereich.modell().markiert().size(), 2);

    // Under "Archiv" the bar offers no archiving.
    auto* filter = liste->findChild<AuswahlPille*>(QStringLiteral("filter"));
    filter->waehlen(int(ObjektFilter::archiv));
    EXPECT_FALSE(knopf("archivieren")->isVisible());
    EXPECT_TRUE(knopf("preisAendern")->isVisible() && knopf("loeschen")->isVisible());
    filter->waehlen(int(ObjektFilter::alle));
    for (const Objekt& o : zwei)
        if (!bereich.modell().markiert().contains(o.id())) bereich.modell().markierungUmschalten(o.id());

    QTest::mouseClick(knopf("loeschen"), Qt::LeftButton);
    auto* loeschen = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(loeschen);
    EXPECT_EQ(loeschen->modell().art(), ObjektEntfernenModell::Art::loeschen);
    entfernenLaufen(bereich);
    EXPECT_FALSE(bereich.modell().waehlen());
    EXPECT_TRUE(bereich.modell().markiert().isEmpty());
    for (const Objekt& o : zwei) EXPECT_FALSE(u.zustand.objekte().objekt(o.id())) << o.id().toString().toStdString();
}

// The trash entry shows under "Archiv" only, with the trash's count; it opens the trash, and a
// restore still running when the sheet closes ends in the listings model.
TEST(ObjekteBereich, PapierkorbEintragUndWiederherstellenNachSchliessen) {
    // Each demo answer takes a moment, so the restore is still on its way when the sheet closes.
    Aufbau u(QStringLiteral("bereich-papierkorb"), std::chrono::milliseconds(150));
    for (const Objekt& o : u.ohnePortale(2)) warteAuf(u.zustand.objekte().loeschen(o, false, false, {}));
    ASSERT_EQ(u.zustand.objekte().papierkorb().size(), 2);
    ObjekteBereich bereich(objekteTeile(u.zustand), false);
    bereich.resize(500, 900);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));
    auto* eintrag = bereich.liste()->findChild<QPushButton*>(QStringLiteral("papierkorbEintrag"));
    ASSERT_TRUE(eintrag);
    auto* filter = bereich.liste()->findChild<AuswahlPille*>(QStringLiteral("filter"));
    for (ObjektFilter f : {ObjektFilter::alle, ObjektFilter::online, ObjektFilter::entwurf}) {
        filter->waehlen(int(f));
        EXPECT_FALSE(eintrag->isVisible()) << int(f);
    }
    filter->waehlen(int(ObjektFilter::archiv));
    EXPECT_TRUE(eintrag->isVisible());
    EXPECT_EQ(eintrag->findChild<QLabel*>(QStringLiteral("papierkorbZahl"))->text(), QStringLiteral("2"));
    EXPECT_EQ(eintrag->accessibleName(), QStringLiteral("Papierkorb, 2 Objekte"));

    QTest::mouseClick(eintrag, Qt::LeftButton);
    auto* korb = qobject_cast<PapierkorbAnsicht*>(bereich.blatt());
    ASSERT_TRUE(korb);
    const Objekt zurueck = u.zustand.objekte().papierkorb().first();
    ASSERT_EQ(korb->modell().zeilen().zeileVon(zurueck.id()), 0);
    QMenu* menue = korb->aktionenMenue(0, korb);
    auto* wiederherstellen = menue->findChild<QAction*>(QStringLiteral("wiederherstellen"));
    ASSERT_TRUE(wiederherstellen);
    wiederherstellen->trigger();
    QPointer<PapierkorbAnsicht> offen = korb;
    korb->findChild<QPushButton*>(QStringLiteral("fertig"))->click();
    EXPECT_FALSE(bereich.blatt());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // what the main loop does at once
    QTRY_COMPARE_WITH_TIMEOUT(u.zustand.objekte().papierkorb().size(), 1, 5000);
    const auto archiviert = u.zustand.objekte().objekt(zurueck.id());
    ASSERT_TRUE(archiviert);
    EXPECT_EQ(archiviert->sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
    EXPECT_EQ(eintrag->findChild<QLabel*>(QStringLiteral("papierkorbZahl"))->text(), QStringLiteral("1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(offen);  // gone once its work was done
}

// The table opens the sheets for the chosen rows (menu and Delete key) and empties its selection
// after a run without failures.
TEST(ObjekteBereich, TabelleOeffnetBlaetterUndLeertAuswahlNachErfolg) {
    Aufbau u(QStringLiteral("bereich-tabelle"));
    ObjekteBereich bereich(objekteTeile(u.zustand), true);
    bereich.resize(1200, 700);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));
    ObjektTabelle* tabelle = bereich.tabelle();
    ASSERT_TRUE(tabelle);
    const QList<Objekt> zwei = u.ohnePortale(2);
    ASSERT_EQ(zwei.size(), 2);

    // Selected in reverse: the sheets get the listings in the model's order.
    tabelle->setzeAuswahl({zwei[1].id(), zwei[0].id()});
    std::unique_ptr<QMenu> menu(tabelle->kontextMenu(ids(zwei), nullptr));
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Preis ändern …")) a->trigger();
    auto* preis = qobject_cast<PreisFuerMehrere*>(bereich.blatt());
    ASSERT_TRUE(preis);
    EXPECT_EQ(preis->modell().frageTitel(),
              PreisFuerMehrereModell(zwei, u.zustand.dienste().objekte, Katalog::standard(), {}).frageTitel());
    preis->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!bereich.blatt(), 5000);
    EXPECT_EQ(tabelle->auswahl().size(), 2);

    auto* ansicht = tabelle->findChild<QTableView*>(QStringLiteral("tabelle"));
    ansicht->setFocus();
    QTest::keyClick(ansicht, Qt::Key_Delete);
    auto* loeschen = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(loeschen);
    EXPECT_EQ(loeschen->modell().art(), ObjektEntfernenModell::Art::loeschen);
    EXPECT_EQ(ids(loeschen->modell().objekte()), ids(zwei));
    entfernenLaufen(bereich);
    EXPECT_TRUE(tabelle->auswahl().isEmpty());
    EXPECT_EQ(tabelle->modell().rowCount(), int(bereich.modell().zeilen().sichtbar().size()));
}

// A delete that fails for one of three listings: the sheet stays with its summary; after closing
// it the marks stay (the count still says 3) and the next sheet gets the one listing left.
TEST(ObjekteBereich, TeilweiseGescheitertesLoeschenBehaeltMarken) {
    Aufbau u(QStringLiteral("bereich-teilweise"));
    ObjekteBereich bereich(objekteTeile(u.zustand), false);
    bereich.resize(500, 900);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));
    const QList<Objekt> drei = u.ohnePortale(3);
    ASSERT_EQ(drei.size(), 3);
    bereich.modell().setzeWaehlen(true);
    for (const Objekt& o : drei) bereich.modell().markierungUmschalten(o.id());
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektLoeschen"));

    auto* loeschen = bereich.liste()->findChild<QPushButton*>(QStringLiteral("loeschen"));
    QTest::mouseClick(loeschen, Qt::LeftButton);
    auto* blatt = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(blatt);
    auto* los = blatt->findChild<QPushButton*>(QStringLiteral("los"));
    QTRY_VERIFY_WITH_TIMEOUT(los->isEnabled(), 5000);
    los->click();
    QTRY_VERIFY_WITH_TIMEOUT(!blatt->modell().arbeitet(), 5000);
    EXPECT_EQ(bereich.blatt(), blatt);
    EXPECT_TRUE(blatt->modell().meldung().startsWith(QStringLiteral("1 von 3 gingen nicht: ")));
    blatt->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!bereich.blatt(), 5000);

    EXPECT_TRUE(bereich.modell().waehlen());
    EXPECT_EQ(bereich.liste()->findChild<QLabel*>(QStringLiteral("zaehler"))->text(), QStringLiteral("3 gewählt"));
    EXPECT_TRUE(u.zustand.objekte().objekt(drei[0].id()));  // the first delete failed
    QTest::mouseClick(loeschen, Qt::LeftButton);
    auto* naechstes = qobject_cast<ObjektEntfernen*>(bereich.blatt());
    ASSERT_TRUE(naechstes);
    EXPECT_EQ(ids(naechstes->modell().objekte()), QList<QUuid>{drei[0].id()});
}

// "In eigenen Fenstern öffnen" opens one window per chosen listing through the main window's
// group, at most eight; opening one again brings its window forward instead of a second one.
TEST(ObjekteBereich, TabelleOeffnetObjekteInEigenenFenstern) {
    Aufbau u(QStringLiteral("bereich-fenster"));
    u.zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{QUuid::createUuid(), QStringLiteral("anna@example.org")}));
    FensterFabrik hauptFabrik(u.zustand);
    Hauptfenster haupt(hauptFabrik);
    ObjekteBereich bereich(objekteTeile(u.zustand), true);
    ObjektTabelle* tabelle = bereich.tabelle();
    ASSERT_TRUE(tabelle);
    const QList<QUuid> alle = tabelle->modell().ids();
    ASSERT_GE(alle.size(), 10);
    auto eintrag = [](QMenu& menu, const QString& text) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->text() == text) return a;
        return nullptr;
    };

    tabelle->setzeAuswahl(alle.mid(0, 10));
    std::unique_ptr<QMenu> menu(tabelle->kontextMenu(tabelle->menuIds(0), nullptr));
    QAction* mehrere = eintrag(*menu, QStringLiteral("In eigenen Fenstern öffnen"));
    ASSERT_TRUE(mehrere);
    mehrere->trigger();
    const QList<ObjektFenster*> offen = haupt.objektFenster().fenster();
    ASSERT_EQ(offen.size(), 8);
    QSet<QUuid> ziele;
    for (ObjektFenster* f : offen) ziele.insert(f->ziel().id);
    EXPECT_EQ(ziele, QSet<QUuid>(alle.begin(), alle.begin() + 8));

    // The same listing again, from a one-row menu: no second window.
    ObjektFenster* erstes = haupt.objektFenster().fenster(alle[2]);
    ASSERT_TRUE(erstes);
    tabelle->setzeAuswahl({});
    menu.reset(tabelle->kontextMenu(tabelle->menuIds(2), nullptr));
    QAction* eines = eintrag(*menu, QStringLiteral("In eigenem Fenster öffnen"));
    ASSERT_TRUE(eines);
    eines->trigger();
    EXPECT_EQ(haupt.objektFenster().fenster().size(), 8);
    EXPECT_EQ(haupt.objektFenster().fenster(alle[2]), erstes);
    EXPECT_TRUE(erstes->isVisible());
}

// The list column keeps 320 to 440 pixels at every width; the detail column takes the rest.
TEST(ObjekteBereich, ListenspalteBleibtInIhrenGrenzen) {
    Aufbau u(QStringLiteral("bereich-breiten"));
    ObjekteBereich bereich(objekteTeile(u.zustand), false);
    bereich.show();
    for (int breite : {740, 1060, 1380}) {
        bereich.resize(breite, 700);
        QCoreApplication::processEvents();
        const int liste = bereich.liste()->width();
        EXPECT_GE(liste, ObjekteBereich::listeMin) << breite;
        EXPECT_LE(liste, ObjekteBereich::listeMax) << breite;
        EXPECT_GE(bereich.detailSpalte()->width(), breite - liste - 1) << breite;
    }
}

// A development sold unit by unit shows its units in the row's price line, not a price.
TEST(ObjekteBereich, ProjektZeileZaehltSeineWohnungen) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/bereich-projekt.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(),
                        {.projekt = true, .menge = 1});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    warteAuf(zustand.objekte().ladenAusfuehren({}));
    ObjekteBereich bereich(objekteTeile(zustand), false);
    int gepruefte = 0;
    ObjektZeilenModell& zeilen = bereich.modell().zeilen();
    for (int r = 0; r < zeilen.rowCount(); ++r) {
        const Objekt* o = zeilen.objekt(r);
        if (o->rolle != ObjektRolle::projekt || o->gesamtverkauf()) continue;
        const QString zeile = zeilen.index(r).data(ObjektZeilenModell::PreisRolle).toString();
        EXPECT_EQ(zeile, zustand.objekte().preisZeile(*o));
        EXPECT_TRUE(zeile.contains(QStringLiteral("frei"))) << zeile.toStdString();
        ++gepruefte;
    }
    EXPECT_GE(gepruefte, 1);
}

// The upcoming appointments only add to the listings: when they fail the listings still show,
// without the error card, and the appointments shown before stay until a load brings new ones.
TEST(ObjekteBereich, ObjekteKommenOhneIhreTermine) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/bereich-ohne-termine.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {.menge = 4});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    ObjekteModell& objekte = zustand.objekte();
    bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kommendeTermine"));
    warteAuf(objekte.ladenAusfuehren({}));
    ObjekteBereich bereich(objekteTeile(zustand), false);
    bereich.show();
    EXPECT_EQ(objekte.laden().art(), Ladestand::Art::fertig);
    EXPECT_FALSE(objekte.liste().isEmpty());
    EXPECT_TRUE(objekte.termine().isEmpty());
    auto* zeilen = bereich.findChild<QListView*>(QStringLiteral("zeilen"));
    ASSERT_TRUE(zeilen);
    QTRY_VERIFY_WITH_TIMEOUT(zeilen->isVisible(), 5000);
    EXPECT_GT(zeilen->model()->rowCount(), 0);
    for (const FehlerKarte* karte : bereich.findChildren<FehlerKarte*>()) EXPECT_FALSE(karte->isVisible());

    // The next load fills them; a later failure of theirs keeps them.
    warteAuf(objekte.ladenAusfuehren({}));
    const QList<Termin> termine = objekte.termine();
    ASSERT_FALSE(termine.isEmpty());
    bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("kommendeTermine"));
    warteAuf(objekte.ladenAusfuehren({}));
    EXPECT_EQ(objekte.laden().art(), Ladestand::Art::fertig);
    EXPECT_EQ(objekte.termine(), termine);
}
