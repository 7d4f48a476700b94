#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/AnlageEinheitenKarteModell.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "bereiche/objekte/VerkaufsArtWahlModell.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/WohnungenKarteModell.h"
#include "demo/DemoBestand.h"
#include "design/AuswahlPille.h"
#include "design/Kennzahl.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "demo/DemoDienste.h"
#include "katalog/Katalog.h"
#include "kern/Format.h"
#include "kern/Aufgaben.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

QUuid nummer(int n) { return DemoBestand::kennung(DemoBestand::Kennungsart::nutzerUndObjekt, n); }

struct Demo {
    explicit Demo(const QString& name, std::chrono::milliseconds pause = std::chrono::milliseconds(0))
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), pause, QDateTime::currentDateTimeUtc(), {.projekt = true}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)) {
        warteAuf(zustand.objekte().ladenAusfuehren({}));
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    TestUhr uhr;

    Objekt westhang() { return *zustand.objekte().objekt(nummer(201)); }
    std::unique_ptr<WohnungenKarteModell> karte() {
        return std::make_unique<WohnungenKarteModell>(westhang(), zustand.objekte(), dienste.dienste().objekte,
                                                      Katalog::standard().projekt, zustand.aufgaben());
    }
    Verkaufsstand stand(int n) { return zustand.objekte().objekt(nummer(n))->verkaufsstand(); }
};

QString reserviert() { return Katalog::standard().projekt.verkaufsstandTitel(QStringLiteral("reserved")); }

}  // namespace

// Counts, rows in order, the bar's segments and the filter with a state without units.
TEST(WohnungenKarte, ZaehlenFilternBalken) {
    Demo d(QStringLiteral("wohnungenZaehlen"));
    auto m = d.karte();
    const WohnungZaehlung z = m->zaehlung();
    EXPECT_EQ(z, (WohnungZaehlung{6, 4, 1, 1, 5}));
    const QList<WohnungZeile> zeilen = m->wohnungen();
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_EQ(zeilen.first().id, nummer(211));
    EXPECT_EQ(zeilen.last().id, nummer(216)) << "B 10 after B 2: digits by value";
    EXPECT_EQ(m->filterTitel(std::nullopt), QStringLiteral("Alle 6"));
    EXPECT_TRUE(m->offlineHinweis() == !m->projekt().istAktiv);

    // States with count 0 left out; 3, 0, 1 in the ratio 3 : 1 of the width after the gap.
    const auto s = WohnungenKarteModell::segmente(WohnungZaehlung{4, 3, 0, 1, 0}, 202);
    ASSERT_EQ(s.size(), 2);
    EXPECT_DOUBLE_EQ(s[0].breite, 150);
    EXPECT_DOUBLE_EQ(s[1].x, 152);
    EXPECT_DOUBLE_EQ(s[1].breite, 50);
    EXPECT_TRUE(WohnungenKarteModell::segmente(WohnungZaehlung{}, 100).isEmpty());

    m->setzeFilter(Verkaufsstand::reserviert);
    EXPECT_EQ(m->sichtbar().size(), 1);
    EXPECT_EQ(m->zaehlung().gesamt, 6) << "counts ignore the filter";
    // Sell the one reserved unit elsewhere: the filter stays on a state without units.
    Objekt verkauft = *d.zustand.objekte().objekt(nummer(212));
    verkauft.daten = JSONWert(JSONWert::Objekt{});
    d.zustand.objekte().ersetzen(verkauft);
    EXPECT_EQ(m->filter(), Verkaufsstand::reserviert);

    // Details and price rules.
    WohnungZeile ohne;
    EXPECT_EQ(WohnungenKarteModell::details(ohne), QString());
    ohne.preis = 0;
    EXPECT_FALSE(WohnungenKarteModell::preis(ohne));
    ohne.preis = 100000;
    ohne.stand = Verkaufsstand::verkauft;
    EXPECT_FALSE(WohnungenKarteModell::preis(ohne));
}

// "Alle"/"Keine" with selections hidden by the filter.
TEST(WohnungenKarte, AlleUndKeine) {
    Demo d(QStringLiteral("wohnungenAlle"));
    auto m = d.karte();
    m->waehlenUmschalten();
    m->umschalten(nummer(211));  // sold: hidden by the filter below
    m->setzeFilter(Verkaufsstand::frei);
    m->umschalten(nummer(213));
    EXPECT_EQ(m->sichtbareAuswahl(), QList<QUuid>{nummer(213)});
    EXPECT_EQ(m->alleText(), QStringLiteral("Alle"));
    m->alleOderKeine();
    EXPECT_EQ(m->sichtbareAuswahl().size(), 4);
    EXPECT_FALSE(m->gewaehlt(nummer(211))) << "hidden selections dropped";
    EXPECT_EQ(m->alleText(), QStringLiteral("Keine"));
    m->umschalten(nummer(211));
    m->alleOderKeine();
    EXPECT_TRUE(m->auswahl().isEmpty()) << "hidden ones too";
    m->setzeFilter(Verkaufsstand::verkauft);
    m->setzeFilter(std::nullopt);
    m->waehlenUmschalten();
    EXPECT_FALSE(m->waehlt());
}

// A bulk change: three units, one already reserved (two saves, one after another), the
// result, selection mode off; a context-menu change during the run does nothing.
TEST(WohnungenKarte, SammelAenderung) {
    Demo d(QStringLiteral("wohnungenSammel"), std::chrono::milliseconds(10));
    auto m = d.karte();
    m->waehlenUmschalten();
    for (int n : {212, 213, 214}) m->umschalten(nummer(n));
    m->standSetzen(Verkaufsstand::reserviert, m->sichtbareAuswahl());
    EXPECT_TRUE(m->arbeitet());
    m->standSetzen(Verkaufsstand::verkauft, {nummer(215)});  // ignored while running
    ASSERT_TRUE(bis([&] { return !m->arbeitet(); }));
    ASSERT_TRUE(m->meldung());
    EXPECT_EQ(m->meldung()->text, QStringLiteral("3 Wohnungen auf »") + reserviert() + QStringLiteral("« gesetzt."));
    EXPECT_FALSE(m->meldung()->fehler);
    for (int n : {212, 213, 214}) EXPECT_EQ(d.stand(n), Verkaufsstand::reserviert) << n;
    EXPECT_EQ(d.stand(215), Verkaufsstand::frei);
    EXPECT_FALSE(m->waehlt());
    EXPECT_TRUE(m->auswahl().isEmpty());
    EXPECT_EQ(m->erfolg(), 1);
    EXPECT_EQ(m->zaehlung().reserviert, 3) << "the counts follow at once";

    // A unit that left the model is skipped: zero changed, still a success.
    m->standSetzen(Verkaufsstand::frei, {QUuid::createUuid()});
    ASSERT_TRUE(bis([&] { return !m->arbeitet(); }));
    EXPECT_TRUE(m->meldung()->text.startsWith(QStringLiteral("0 Wohnungen auf »")));
}

// A failing unit through the demo's failure switch: named with its sentence, the model
// reloaded, the selection kept.
TEST(WohnungenKarte, EineScheitert) {
    Demo d(QStringLiteral("wohnungenFehler"));
    auto m = d.karte();
    m->waehlenUmschalten();
    for (int n : {213, 214}) m->umschalten(nummer(n));
    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    m->standSetzen(Verkaufsstand::verkauft, m->sichtbareAuswahl());
    ASSERT_TRUE(bis([&] { return !m->arbeitet(); }));
    ASSERT_TRUE(m->meldung());
    EXPECT_TRUE(m->meldung()->fehler);
    EXPECT_EQ(m->meldung()->text,
              QStringLiteral("1 geändert, 1 nicht. Haus A · WE 3: ") + RivurFehler::keinNetz().meldung());
    EXPECT_TRUE(m->waehlt());
    EXPECT_EQ(m->auswahl().size(), 2);
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_EQ(d.stand(214), Verkaufsstand::verkauft);
}

// The card on the Westhang page: counts and rows, selecting two free units and reserving
// them; a row click opens the unit.
TEST(WohnungenKarte, AufDerSeite) {
    Demo d(QStringLiteral("wohnungenSeite"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(201));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.wohnungen() != nullptr; }));
    auto* karte = seite.findChild<WohnungenKarte*>(QStringLiteral("wohnungenKarte"));
    ASSERT_TRUE(karte && karte->isVisible());
    EXPECT_EQ(karte->zeilen().rowCount(), 6);
    auto* zeile = karte->findChild<QLabel*>(QStringLiteral("wohnungenZeile"));
    EXPECT_TRUE(zeile->text().endsWith(QStringLiteral("5 online")));
    // The clicks land where the controls are on screen.
    auto* waehlen = karte->findChild<QPushButton*>(QStringLiteral("wohnungenWaehlen"));
    seite.rolle()->ensureWidgetVisible(waehlen);
    QCoreApplication::processEvents();
    QTest::mouseClick(waehlen, Qt::LeftButton);
    QListView* liste = karte->liste();
    seite.rolle()->ensureWidgetVisible(liste, 0, 0);
    QCoreApplication::processEvents();
    for (int row : {2, 3})
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(karte->zeilen().index(row)).center());
    EXPECT_EQ(seite.wohnungen()->sichtbareAuswahl().size(), 2);
    // Each row reads as its unit, the chosen ones as selected.
    QAccessibleInterface* listeZugang = QAccessible::queryAccessibleInterface(liste);
    ASSERT_TRUE(listeZugang);
    QStringList gewaehlt, alle;
    for (int i = 0; i < listeZugang->childCount(); ++i) {
        QAccessibleInterface* z = listeZugang->child(i);
        if (!z || z->role() != QAccessible::ListItem) continue;
        alle << z->text(QAccessible::Name);
        if (z->state().selected) gewaehlt << z->text(QAccessible::Name);
    }
    EXPECT_EQ(alle.size(), 6);
    EXPECT_EQ(gewaehlt,
              (QStringList{karte->zeilen().eintrag(2).bezeichnung(), karte->zeilen().eintrag(3).bezeichnung()}));
    karte->findChild<QAction*>(QStringLiteral("wohnungenStand-reserved"))->trigger();
    ASSERT_TRUE(bis([&] { return seite.wohnungen()->meldung().has_value(); }));
    EXPECT_EQ(seite.wohnungen()->meldung()->text,
              QStringLiteral("2 Wohnungen auf »") + reserviert() + QStringLiteral("« gesetzt."));
    EXPECT_EQ(seite.wohnungen()->zaehlung().reserviert, 3);

    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(karte->zeilen().index(0)).center());
    EXPECT_EQ(d.zustand.navigation().objektPfad().value(d.zustand.navigation().objektPfad().size() - 1), nummer(211));
    std::unique_ptr<QMenu> menue(karte->zeilenMenue(nummer(214), nullptr));
    menue->findChild<QAction*>(QStringLiteral("wohnungStand-sold"))->trigger();
    ASSERT_TRUE(bis([&] { return d.stand(214) == Verkaufsstand::verkauft; }));
}

// The marketing choice: unit by unit without the key, the current segment saves nothing,
// "as a whole" sends false and the page's units card goes; a stale version shows the sentence
// and hands over the project loaded afresh.
TEST(VerkaufsArtWahl, WaehlenUndSpeichern) {
    Demo d(QStringLiteral("verkaufsArt"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(201));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.verkaufsArt() != nullptr; }));
    VerkaufsArtWahlModell& m = *seite.verkaufsArt();
    EXPECT_FALSE(m.gesamt());
    EXPECT_EQ(m.satz(), Katalog::standard().projekt.anlage.einzelnSatz);
    m.speichern(false);
    EXPECT_FALSE(m.arbeitet());
    EXPECT_EQ(m.erfolg(), 0);
    auto* karte = seite.findChild<WohnungenKarte*>(QStringLiteral("wohnungenKarte"));
    ASSERT_TRUE(karte && karte->isVisible());

    m.speichern(true);
    ASSERT_TRUE(bis([&] { return m.erfolg() == 1; }));
    EXPECT_TRUE(m.gesamt());
    EXPECT_TRUE(d.zustand.objekte().objekt(nummer(201))->gesamtverkauf());
    EXPECT_FALSE(karte->isVisible()) << "a project sold as a whole has no unit-by-unit card";
    EXPECT_FALSE(m.meldung());

    // A refused save: the sentence, one shake, the choice unchanged; two refusals shake twice.
    for (int i = 1; i <= 2; ++i) {
        d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
        m.speichern(false);
        ASSERT_TRUE(bis([&] { return !m.arbeitet(); }));
        EXPECT_EQ(m.meldung(), RivurFehler::keinNetz().meldung());
        EXPECT_EQ(m.fehlerZaehler(), i);
        EXPECT_TRUE(m.gesamt());
    }
    // One stale refusal: the flow reloads and sends once more, so the save goes through.
    d.bestand.naechsterAufrufScheitert(
        RivurFehler::server(QStringLiteral("STAND_VERALTET"), QStringLiteral("Veraltet.")));
    m.speichern(false);
    ASSERT_TRUE(bis([&] { return !m.arbeitet(); }));
    EXPECT_EQ(m.erfolg(), 2);
    EXPECT_FALSE(m.meldung());
    EXPECT_FALSE(m.gesamt());
    EXPECT_TRUE(karte->isVisible());
}

// The picker itself: a press on "Als Ganzes" leaves it on the stored choice, dimmed, while the
// save runs, and a refused save leaves it there; the sentence below always matches it.
TEST(VerkaufsArtWahl, PickerFolgtDemGespeicherten) {
    Demo d(QStringLiteral("verkaufsArtPicker"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(201));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.verkaufsArt() != nullptr; }));
    VerkaufsArtWahlModell& m = *seite.verkaufsArt();
    auto* wahl = seite.findChild<AuswahlPille*>(QStringLiteral("verkaufsArt"));
    auto* satz = seite.findChild<QLabel*>(QStringLiteral("verkaufsArtSatz"));
    ASSERT_TRUE(wahl && satz);
    ASSERT_TRUE(bis([&] { return wahl->isVisible() && wahl->isEnabled(); }));
    const auto einzeln = std::pair(wahl->links(), wahl->rechts());
    const QImage frei = wahl->grab().toImage();
    const auto& t = Katalog::standard().projekt.anlage;
    const auto stehtAufEinzeln = [&] {
        EXPECT_EQ(wahl->auswahl(), QVariant(false));
        EXPECT_FALSE(m.gesamt());
        EXPECT_EQ(satz->text(), t.einzelnSatz);
        // Also where the pill would only arrive after its slide.
        d.uhr.vorstellen(std::chrono::seconds(2));
        EXPECT_EQ(std::pair(wahl->links(), wahl->rechts()), einzeln);
    };

    d.bestand.naechsterAufrufZoegert(QStringLiteral("formularAendern"));
    wahl->waehlen(QVariant(true));
    EXPECT_TRUE(m.arbeitet());
    EXPECT_FALSE(wahl->isEnabled()) << "no second choice while the save runs";
    stehtAufEinzeln();
    EXPECT_NE(wahl->grab().toImage(), frei) << "the disabled picker is drawn dimmed";
}

TEST(VerkaufsArtWahl, PickerNachFehler) {
    Demo d(QStringLiteral("verkaufsArtPickerFehler"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(201));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.verkaufsArt() != nullptr; }));
    VerkaufsArtWahlModell& m = *seite.verkaufsArt();
    auto* wahl = seite.findChild<AuswahlPille*>(QStringLiteral("verkaufsArt"));
    auto* satz = seite.findChild<QLabel*>(QStringLiteral("verkaufsArtSatz"));
    ASSERT_TRUE(wahl && satz);
    ASSERT_TRUE(bis([&] { return wahl->isVisible() && wahl->isEnabled(); }));
    const auto einzeln = std::pair(wahl->links(), wahl->rechts());

    d.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    wahl->waehlen(QVariant(true));
    ASSERT_TRUE(bis([&] { return m.fehlerZaehler() == 1 && !m.arbeitet(); }));
    EXPECT_TRUE(wahl->isEnabled());
    EXPECT_EQ(wahl->auswahl(), QVariant(false));
    EXPECT_EQ(satz->text(), Katalog::standard().projekt.anlage.einzelnSatz);
    d.uhr.vorstellen(std::chrono::seconds(2));
    EXPECT_EQ(std::pair(wahl->links(), wahl->rechts()), einzeln) << "the pill stays on the stored choice";
}

// Kaufbeuren, sold as a whole: the rent sum, the summary line with the let count, the rows in
// order with their titles and rents; a unit without rent shows none.
TEST(AnlageEinheitenKarte, Kaufbeuren) {
    Demo d(QStringLiteral("anlageKarte"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(221));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.anlage() != nullptr; }));
    AnlageEinheitenKarteModell& m = *seite.anlage();
    EXPECT_EQ(m.mietSumme(), Format::preis(2330, QStringLiteral("EUR"), std::nullopt));
    EXPECT_TRUE(m.mietSumme()->startsWith(QStringLiteral("2.330")));
    EXPECT_EQ(m.summenZeile(),
              QStringLiteral("5 Einheiten · 348\u00A0m² · 4 ") + Katalog::standard().projekt.anlage.vermietet);
    const QList<WohnungZeile> z = m.zeilen();
    ASSERT_EQ(z.size(), 5);
    QStringList titel;
    for (const WohnungZeile& w : z) titel << Anlage::einheitTitel(w);
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Wohnung 1"), QStringLiteral("Wohnung 2"), QStringLiteral("Wohnung 3"),
                                  QStringLiteral("Wohnung 4"), QStringLiteral("Laden 1")}));
    EXPECT_FALSE(m.miete(z[3]));
    EXPECT_EQ(m.miete(z[0]), Format::preis(540, QStringLiteral("EUR"), std::nullopt));
    EXPECT_EQ(AnlageEinheitenKarteModell::untertitel(z[0]), QStringLiteral("EG · 3 Zimmer · ") + *Format::flaeche(78));
    auto* karte = seite.findChild<AnlageEinheitenKarte*>(QStringLiteral("anlageEinheitenKarte"));
    ASSERT_TRUE(karte && karte->isVisible());
    EXPECT_FALSE(seite.findChild<WohnungenKarte*>(QStringLiteral("wohnungenKarte"))->isVisible());
    std::unique_ptr<QMenu> menue(karte->zeilenMenue(z[0].id, nullptr));
    menue->findChild<QAction*>(QStringLiteral("einheitOeffnen"))->trigger();
    EXPECT_EQ(d.zustand.navigation().objektPfad().last(), z[0].id);
}

// A row's subtitle in the room the painter has beside the badge: whole where it fits; otherwise
// the floor goes first, then the rooms, so the area shows; the area alone is handed on to be
// elided. A row without a floor gives up its rooms.
TEST(AnlageEinheitenKarte, UntertitelLaesstDieFlaecheStehen) {
    const QFont schrift = RivurSchrift::klein();
    const QFontMetricsF fm(schrift);
    const QString flaeche = *Format::flaeche(52);
    WohnungZeile mitGeschoss;
    mitGeschoss.geschoss = QStringLiteral("1. OG");
    mitGeschoss.zimmer = 2;
    mitGeschoss.flaeche = 52;
    WohnungZeile ohneGeschoss = mitGeschoss;
    ohneGeschoss.geschoss.clear();
    const QString ganz = QStringLiteral("1. OG · 2 Zimmer · ") + flaeche;
    const QString ohneOg = QStringLiteral("2 Zimmer · ") + flaeche;
    struct Fall {
        const char* name;
        const WohnungZeile& zeile;
        qreal breite;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"Platz für alles", mitGeschoss, fm.horizontalAdvance(ganz), ganz},
        {"ohne Geschoss", mitGeschoss, fm.horizontalAdvance(ganz) - 1, ohneOg},
        {"nur die Fläche", mitGeschoss, fm.horizontalAdvance(ohneOg) - 1, flaeche},
        {"zu schmal selbst für die Fläche", mitGeschoss, fm.horizontalAdvance(flaeche) / 2, flaeche},
        {"keine Etage: die Zimmer gehen", ohneGeschoss, fm.horizontalAdvance(ohneOg) - 1, flaeche},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(AnlageEinheitenKarteModell::untertitel(f.zeile, schrift, f.breite), f.erwartet);
    }
    EXPECT_EQ(AnlageEinheitenKarteModell::untertitel(WohnungZeile{}, schrift, 10), QString());
}

// A change on the page moves gently on the test clock: the count rolls in the same figure,
// the bar's segments go from the old widths to the new, the result line fades in and the bulk
// bar fades out before it hides.
TEST(WohnungenKarte, Bewegung) {
    Demo d(QStringLiteral("wohnungenBewegung"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), nummer(201));
    seite.resize(1100, 900);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.wohnungen() != nullptr; }));
    auto* karte = seite.findChild<WohnungenKarte*>(QStringLiteral("wohnungenKarte"));
    ASSERT_TRUE(karte);
    auto* frei = karte->findChild<Kennzahl*>(QStringLiteral("wohnungenFrei"));
    auto* balken = karte->findChild<StandBalken*>(QStringLiteral("wohnungenBalken"));
    auto* leiste = karte->findChild<QWidget*>(QStringLiteral("wohnungenLeiste"));
    auto* meldung = karte->findChild<QWidget*>(QStringLiteral("wohnungenMeldung"))->parentWidget();
    ASSERT_TRUE(frei && balken && leiste);
    EXPECT_FALSE(meldung->isVisible());
    const auto vorher = balken->segmente();
    ASSERT_EQ(vorher.size(), 3);
    EXPECT_GT(vorher[0].second, 0) << "free units have a segment";

    karte->findChild<QPushButton*>(QStringLiteral("wohnungenWaehlen"))->click();
    EXPECT_TRUE(leiste->isVisible());
    karte->findChild<QPushButton*>(QStringLiteral("wohnungenAlle"))->click();
    karte->findChild<QAction*>(QStringLiteral("wohnungenStand-reserved"))->trigger();
    ASSERT_TRUE(bis([&] { return seite.wohnungen()->meldung().has_value(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(karte->findChild<Kennzahl*>(QStringLiteral("wohnungenFrei")), frei) << "the figure rolls, not rebuilt";
    EXPECT_EQ(frei->wert(), 0);
    EXPECT_TRUE(balken->bewegtSich());
    const auto anfang = balken->segmente();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(anfang[i].second, vorher[i].second, 0.5) << i;
    EXPECT_TRUE(meldung->isVisible());
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(meldung->graphicsEffect());
    ASSERT_TRUE(effekt);
    EXPECT_TRUE(effekt->isEnabled());
    EXPECT_LT(effekt->opacity(), 0.5);
    EXPECT_TRUE(leiste->isVisible()) << "selection mode ended: the bar fades before it goes";

    d.uhr.vorstellen(std::chrono::seconds(1));
    Uebergang::alleNachziehen();
    EXPECT_FALSE(balken->bewegtSich());
    const auto ende = balken->segmente();
    EXPECT_DOUBLE_EQ(ende[int(Verkaufsstand::frei)].second, 0);
    EXPECT_GT(ende[int(Verkaufsstand::reserviert)].second, anfang[int(Verkaufsstand::reserviert)].second);
    EXPECT_FALSE(effekt->isEnabled()) << "at rest the line shows whole";
    EXPECT_FALSE(leiste->isVisible());
}

// A details line too long for its room beside the badge wraps between its parts and its row
// grows; the list grows with it, so no row is cut, and shrinks back when there is room again.
TEST(WohnungenKarte, LangeAngabenWachsen) {
    Demo d(QStringLiteral("wohnungenWachsen"));
    auto modell = d.karte();
    WohnungenKarte karte(*modell, d.uhr);
    karte.resize(900, 1200);
    karte.show();
    ASSERT_TRUE(bis([&] { return karte.zeilen().rowCount() == 6; }));
    QListView* liste = karte.liste();
    const auto hoehen = [&] {
        QList<int> h;
        for (int i = 0; i < karte.zeilen().rowCount(); ++i)
            h.append(liste->visualRect(karte.zeilen().index(i)).height());
        return h;
    };
    const auto zeilenGanz = [&] {
        int unten = 0;
        for (int i = 0; i < karte.zeilen().rowCount(); ++i) {
            const QRect r = liste->visualRect(karte.zeilen().index(i));
            if (r.top() != unten) return false;
            unten = r.bottom() + 1;
        }
        return unten <= liste->viewport()->height();
    };
    ASSERT_TRUE(bis([&] { return hoehen() == QList<int>(6, 64); }));
    EXPECT_TRUE(zeilenGanz());

    modell->waehlenUmschalten();
    karte.resize(300, 1200);
    ASSERT_TRUE(bis([&] { return std::ranges::any_of(hoehen(), [](int h) { return h > 64; }); }));
    EXPECT_TRUE(zeilenGanz());

    karte.resize(900, 1200);
    modell->waehlenUmschalten();
    ASSERT_TRUE(bis([&] { return hoehen() == QList<int>(6, 64); }));
    EXPECT_TRUE(zeilenGanz());
    EXPECT_EQ(liste->height(), 6 * 64 + 2);
}

// A unit's house, number and floor come from outside: its row draws and names them as the same
// texts without what reorders or hides text; a number made only of such characters counts as none.
TEST(WohnungenKarte, FremdeTexteOhneUmkehrzeichen) {
    struct Zeile {
        QImage bild;
        QString name;
    };
    int lauf = 0;
    auto zeigen = [&](const QString& haus, const QString& nr, const QString& geschoss) {
        Demo d(QStringLiteral("wohnungenFremd%1").arg(++lauf));
        Objekt e = *d.zustand.objekte().objekt(nummer(211));
        JSONWert::Objekt felder = e.felder();
        felder.setzen(QStringLiteral("haus"), haus);
        felder.setzen(QStringLiteral("einheitNr"), nr);
        felder.setzen(QStringLiteral("floor"), geschoss);
        e.formular = felder;
        // In the store too: the card loads the units anew.
        d.bestand.objekte.mit([&](QList<Objekt>& l) {
            for (Objekt& o : l)
                if (o.id() == e.id()) o = e;
        });
        d.zustand.objekte().ersetzen(e);
        auto modell = d.karte();
        WohnungenKarte karte(*modell, d.uhr);
        karte.resize(900, 1200);
        karte.show();
        EXPECT_TRUE(bis([&] { return karte.zeilen().rowCount() == 6; }));
        int reihe = -1;
        for (int i = 0; i < karte.zeilen().rowCount(); ++i)
            if (karte.zeilen().eintrag(i).id == nummer(211)) reihe = i;
        EXPECT_GE(reihe, 0);
        if (reihe < 0) return Zeile{};
        const QModelIndex index = karte.zeilen().index(reihe);
        const QRect ort = karte.liste()->visualRect(index);
        return Zeile{karte.liste()->viewport()->grab(ort).toImage(), index.data(Qt::AccessibleTextRole).toString()};
    };
    const Zeile roh =
        zeigen(QStringLiteral("B\u202E2"), QStringLiteral("1\u200B4\U000E0041"), QStringLiteral("2. O\u2067G"));
    const Zeile sauber = zeigen(QStringLiteral("B2"), QStringLiteral("14"), QStringLiteral("2. OG"));
    EXPECT_EQ(sauber.name, QStringLiteral("Haus B2 · WE 14"));
    EXPECT_EQ(roh.name, sauber.name);
    EXPECT_TRUE(roh.bild == sauber.bild);
    EXPECT_FALSE(zeigen(QStringLiteral("B2"), QStringLiteral("14"), QStringLiteral("3. OG")).bild == sauber.bild);
    EXPECT_EQ(zeigen(QStringLiteral("B2"), QStringLiteral("\u3164\u202E"), QStringLiteral("2. OG")).name,
              QStringLiteral("Haus B2"));
}
