// The listings store's one write path: a section save on a shown listing changes that row alone
// in every list model, and answers of a session that ended fill nothing.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/angaben/AbschnittBearbeiten.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "bereiche/objekte/ObjektDetailSpalte.h"
#include "teile/ObjektListeModell.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "aufbau/ObjekteFabrik.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/Einstellungen.h"
#include "start/Umgebungen.h"
#include "katalog/Katalog.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Row signals of one list model, dataChanged as the rows it covered.
struct Zeilensignale {
    QSignalSpy zurueck, eingefuegt, entfernt, verschoben, layout;
    QList<std::pair<int, int>> geaendert;
    explicit Zeilensignale(QAbstractItemModel& m)
        : zurueck(&m, &QAbstractItemModel::modelReset),
          eingefuegt(&m, &QAbstractItemModel::rowsInserted),
          entfernt(&m, &QAbstractItemModel::rowsRemoved),
          verschoben(&m, &QAbstractItemModel::rowsMoved),
          layout(&m, &QAbstractItemModel::layoutChanged) {
        // The lambda writes through this and the connection has no context object, so it lasts as
        // long as the model: the recorder must stay at its address, and the model must emit no
        // dataChanged after the recorder is gone.
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            geaendert.append({a.row(), b.row()});
        });
    }
};

}  // namespace

// Follows one save from the edit sheet on the detail page through the store to the two list
// models, and checks that both report a change of row 0 and nothing else.
TEST(ObjekteSpeichern, AbschnittGespeichertAendertNurSeineZeile) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/speichern.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {.menge = 12});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    warteAuf(zustand.objekte().ladenAusfuehren({}));
    ObjekteBereich bereich(objekteTeile(zustand), false);
    bereich.resize(1000, 800);
    bereich.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bereich));

    // The first listing of the list, so that its row stays where it is after the save.
    ObjektZeilenModell& zeilen = bereich.modell().zeilen();
    ASSERT_GT(zeilen.rowCount(), 3);
    const Objekt vorher = zustand.objekte().liste().first();
    ASSERT_EQ(zeilen.objekt(0)->id(), vorher.id());
    zustand.navigation().setzeObjektPfad({vorher.id()});
    ObjektDetail* seite = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The page may not exist yet or may still be loading, so both are polled and the
            // pointer is fetched anew each time.
            seite = bereich.detailSpalte()->seite();
            return seite && seite->modell().geladen().has_value();
        },
        5000));

    // Attached only now, after loading and opening the page, so that the counts hold just the
    // effects of the save. The store is itself a list model and is watched next to the rows the
    // list shows.
    Zeilensignale imBestand(zustand.objekte());
    Zeilensignale inDerListe(zeilen);
    QSignalSpy listeGeaendert(&zustand.objekte(), &ObjekteModell::listeGeaendert);
    KatalogObjektAbschnitt lage;
    for (const auto& a : Katalog::standard().objektAbschnitte)
        if (a.id == QStringLiteral("lage")) lage = a;
    emit seite->bearbeiten(lage);
    AbschnittBearbeiten* blatt = seite->findChild<AbschnittBearbeiten*>();
    ASSERT_TRUE(blatt);
    auto* ort = blatt->findChild<QLineEdit*>(QStringLiteral("feld_city"));
    ASSERT_TRUE(ort);
    // Typed through key events, since setText() would not emit QLineEdit::textEdited as a user's
    // typing does. The old place is selected and deleted first, leaving exactly "Kiel".
    ort->setFocus();
    ort->selectAll();
    QTest::keyClick(ort, Qt::Key_Backspace);
    QTest::keyClicks(ort, QStringLiteral("Kiel"));
    QTest::mouseClick(blatt->findChild<QPushButton*>(QStringLiteral("sichernKnopf")), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return zustand.objekte().objekt(vorher.id())->ort == QStringLiteral("Kiel"); }, 5000));
    // The wait above ends as soon as the store has the new place; these 20 ms let late or doubled
    // signals arrive, so that the counts below would show them.
    QTest::qWait(20);

    EXPECT_EQ(listeGeaendert.count(), 1);
    for (Zeilensignale* s : {&imBestand, &inDerListe}) {
        EXPECT_EQ(s->zurueck.count(), 0);
        EXPECT_EQ(s->eingefuegt.count(), 0);
        EXPECT_EQ(s->entfernt.count(), 0);
        EXPECT_EQ(s->verschoben.count(), 0);
        EXPECT_EQ(s->layout.count(), 0);
        // A replaced listing goes to the front, and this one is already there, so no move is due:
        // one dataChanged from row 0 to row 0.
        EXPECT_EQ(s->geaendert, (QList<std::pair<int, int>>{{0, 0}}));
    }
    EXPECT_EQ(zeilen.objekt(0)->ort, QStringLiteral("Kiel"));
    EXPECT_EQ(zeilen.index(0).data(ObjektZeilenModell::AdresseRolle).toString().contains(QStringLiteral("Kiel")), true);
}

// A listing from further down goes to the front by one move, its row changed once.
TEST(ObjekteSpeichern, ErsetztesObjektRuecktNachVorn) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/vorn.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {.menge = 12});
    DemoDienste dienste(bestand);
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    warteAuf(zustand.objekte().ladenAusfuehren({}));
    ObjekteBereich bereich(objekteTeile(zustand), false);
    ObjektZeilenModell& zeilen = bereich.modell().zeilen();
    ASSERT_GT(zeilen.rowCount(), 3);
    // A copy, as the store's own row must stay unchanged until ersetzen(). Two rows stand before
    // it, so reaching the front takes a real move.
    Objekt o = *zeilen.objekt(2);
    o.titel = QStringLiteral("Neu betitelt");
    Zeilensignale inDerListe(zeilen);
    zustand.objekte().ersetzen(o);
    EXPECT_EQ(inDerListe.zurueck.count(), 0);
    EXPECT_EQ(inDerListe.verschoben.count(), 1);
    // The change is reported at row 0, the place after the move; {2, 2} would mean it was
    // announced at the old place.
    EXPECT_EQ(inDerListe.geaendert, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(zeilen.index(0).data().toString(), QStringLiteral("Neu betitelt"));
    EXPECT_EQ(zeilen.rowCount(), int(zeilen.sichtbar().size()));
}

// Sign-out while the listings load: the answer fills neither the list nor the state, so the
// next sign-in shows nothing of the last user before its own load.
TEST(ObjekteSpeichern, LadenNachAbmeldungFuelltNichts) {
    TestUhr uhr;
    // Answers take 300 ms on the test clock, which the test moves on by hand, so the load is still
    // under way at the reset.
    DemoBestand bestand(uhr, std::chrono::milliseconds(300), uhr.jetzt(), {.menge = 6});
    DemoObjekte objekte(bestand);
    DemoTermine termine(bestand);
    ObjekteModell modell(objekte, termine, uhr);
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await modell.ladenAusfuehren(ab); });
    ASSERT_EQ(modell.laden().art(), Ladestand::Art::laedt);
    // The running task is not cancelled here; its answer can still arrive, and the model itself
    // has to drop it.
    modell.zuruecksetzen();
    // Twenty steps make 20 × 300 ms = 6 s of test time. Events run after each step, so that calls
    // the load makes one after another get their chance to answer.
    for (int i = 0; i < 20; ++i) {
        uhr.vorstellen(std::chrono::milliseconds(300));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(modell.liste().isEmpty());
    EXPECT_TRUE(modell.papierkorb().isEmpty());
    EXPECT_TRUE(modell.termine().isEmpty());
    EXPECT_EQ(modell.laden().art(), Ladestand::Art::nochNicht);

    // A new load must still fill the model: the reset drops the old answer without blocking later
    // ones.
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await modell.ladenAusfuehren(ab); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            uhr.vorstellen(std::chrono::milliseconds(300));
            return modell.laden().art() == Ladestand::Art::fertig;
        },
        5000));
    EXPECT_FALSE(modell.liste().isEmpty());
}

// A saved row makes again only the display values whose members changed: for each kind of
// change the values follow as if made anew.
TEST(ObjekteSpeichern, AnzeigeNachgefuehrtWieNeuGemacht) {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false}};
    const Objekt alt = bestand.objekteListe().first();
    // Without photos at the start, the "keine fotos" case would remove nothing and prove little.
    ASSERT_FALSE(alt.bildPfade().isEmpty());
    const QList<std::pair<const char*, std::function<void(Objekt&)>>> faelle{
        {"titel", [](Objekt& o) { o.titel = QStringLiteral("Neuer Titel"); }},
        {"leerer Titel", [](Objekt& o) { o.titel = QStringLiteral("  "); }},
        {"strasse", [](Objekt& o) { o.strasse = QStringLiteral("Am Hang 3"); }},
        {"ort", [](Objekt& o) { o.ort.reset(); }},
        {"preis", [](Objekt& o) { o.preis = 123456; }},
        {"waehrung", [](Objekt& o) { o.waehrung = QStringLiteral("CHF"); }},
        {"vermarktung", [](Objekt& o) { o.vermarktungsart = QStringLiteral("rent"); }},
        {"flaeche", [](Objekt& o) { o.wohnflaeche = 77; }},
        {"zimmer", [](Objekt& o) { o.zimmer.reset(); }},
        {"fotos",
         [](Objekt& o) {
             o.daten = JSONWert::Objekt{{QStringLiteral("images"), JSONWert::Liste{QStringLiteral("b.jpg")}}};
         }},
        {"keine fotos", [](Objekt& o) { o.daten = JSONWert::Objekt{}; }},
        {"nichts davon", [](Objekt& o) { o.istAktiv = !o.istAktiv; }},
    };
    for (const auto& [name, aendern] : faelle) {
        // Each case starts again from the untouched listing, so a failure points to the one member
        // that case changed.
        Objekt neu = alt;
        aendern(neu);
        // The update gets the new listing, the old one and the old display values. A value it
        // wrongly kept would differ from aus(neu), which is made from scratch.
        EXPECT_EQ(ObjektZeileAnzeige::nachgefuehrt(neu, alt, ObjektZeileAnzeige::aus(alt)),
                  ObjektZeileAnzeige::aus(neu))
            << name;
    }
}
