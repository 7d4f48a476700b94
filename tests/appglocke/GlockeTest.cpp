// The bell's list and the push card and switch: the model's badge counts, the list's view
// model, and the real bell in a window driven by objectName on demo data.

#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "aufbau/GlockeFabrik.h"
#include "bereiche/mitteilungen/GlockeListe.h"
#include "bereiche/mitteilungen/PushErklaerung.h"
#include "bereiche/mitteilungen/PushSchalterModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoMitteilungen.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "push/PushDienst.h"
#include "services/DesktopMitteilungen.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QUuid nummer(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar('0')));
}

// The process's resident memory in MiB.
qint64 residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLongLong() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024) : 0;
}

Mitteilung mitteilung(int n, std::optional<QString> bezug = QStringLiteral("listing_inquiry"), bool gelesen = false) {
    Mitteilung m;
    m.id = nummer(n);
    m.typ = QStringLiteral("MESSAGE_RECEIVED");
    m.titel = QStringLiteral("Mitteilung %1").arg(n);
    m.dringlichkeit = QStringLiteral("NORMAL");
    m.bezug = bezug;
    if (bezug) m.bezugID = nummer(100 + n);
    m.gelesen = gelesen;
    m.erstellt = QDateTime::fromSecsSinceEpoch(1'700'000'000 - n * 60);
    return m;
}

// Notifications the test sets; every call is counted and answers after `pause` on the clock.
class ZaehlendeMitteilungen final : public MitteilungsDaten {
public:
    explicit ZaehlendeMitteilungen(Uhr& uhr) : m_uhr(uhr) {}
    QList<Mitteilung> liste;
    QStringList aufrufe;
    std::chrono::milliseconds pause{0};
    std::optional<QString> scheitert;  // the operation that fails next

    QCoro::Task<QList<Mitteilung>> mitteilungenLaden(Abbruch ab) override {
        co_await schritt(QStringLiteral("laden"), ab);
        co_return QList<Mitteilung>(liste);
    }
    QCoro::Task<void> alsGelesenMarkieren(QUuid, Abbruch ab) override {
        co_await schritt(QStringLiteral("gelesen"), ab);
    }
    QCoro::Task<void> alleAlsGelesenMarkieren(Abbruch ab) override {
        co_await schritt(QStringLiteral("alleGelesen"), ab);
    }
    QCoro::Task<void> erledigtSetzen(QUuid, bool, Abbruch ab) override {
        co_await schritt(QStringLiteral("erledigt"), ab);
    }
    QCoro::Task<void> alleErledigen(Abbruch ab) override { co_await schritt(QStringLiteral("alleErledigen"), ab); }
    QCoro::Task<void> mitteilungLoeschen(QUuid, Abbruch ab) override {
        co_await schritt(QStringLiteral("loeschen"), ab);
    }
    Strom<Neu> neueMitteilungen() override {
        return Strom<Neu>::aus([](Strom<Neu>::Sender&, Abbruch) -> QCoro::Task<void> { co_return; });
    }
    QCoro::Task<void> geraetMelden(PushGeraet, Abbruch) override { co_return; }
    QCoro::Task<void> geraetAbmelden(QString, Abbruch) override { co_return; }

private:
    QCoro::Task<void> schritt(QString name, Abbruch ab) {
        aufrufe << name;
        if (pause.count() > 0) co_await m_uhr.warten(pause, ab);
        if (scheitert == name) {
            scheitert.reset();
            throw RivurFehler::server(std::nullopt, QStringLiteral("Nicht gespeichert."));
        }
    }
    Uhr& m_uhr;
};

void warten(QCoro::Task<void> t) { warteAuf(std::move(t)); }

}  // namespace

TEST(MitteilungenModell, ZaehlerFuerDasAbzeichen) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    MitteilungenModell modell(uhr);
    QSignalSpy zaehler(&modell, &MitteilungenModell::zaehlerGesetzt);

    // All read on an empty list still asks the data source and hands 0 on.
    warten(modell.alleGelesen(daten, {}));
    EXPECT_EQ(daten.aufrufe, QStringList{QStringLiteral("alleGelesen")});
    ASSERT_EQ(zaehler.count(), 1);
    EXPECT_EQ(zaehler.takeFirst().at(0).toInt(), 0);

    daten.liste = {mitteilung(1), mitteilung(2), mitteilung(3, QStringLiteral("contact"), true)};
    warten(modell.ladenAusfuehren(daten, {}));
    zaehler.clear();

    // All handled gives 0 before the answer comes.
    daten.pause = 100ms;
    bool fertig = false;
    auto lauf = [&]() -> QCoro::Task<void> {
        co_await modell.alleErledigen(daten, {});
        fertig = true;
    };
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch) { return lauf(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(fertig);
    ASSERT_EQ(zaehler.count(), 1);
    EXPECT_EQ(zaehler.takeFirst().at(0).toInt(), 0);
    uhr.vorstellen(100ms);
    QTRY_VERIFY(fertig);
    daten.pause = 0ms;

    // Restoring a refused one brings the unread notification back with its count.
    daten.scheitert = QStringLiteral("erledigt");
    warten(modell.erledigen(nummer(1), false, daten, {}));
    EXPECT_EQ(modell.ungelesen(), 0);
    EXPECT_TRUE(modell.meldung());
    warten(modell.erledigen(nummer(1), false, daten, {}));
    EXPECT_EQ(modell.ungelesen(), 1);
    EXPECT_EQ(zaehler.last().at(0).toInt(), 1);
}

TEST(MitteilungenModell, ZuruecksetzenGibtDemAbzeichenNull) {
    TestUhr uhr;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/glocke-reset.json"));
    AufzeichnendeMitteilungsAnzeige anzeige;
    AufzeichnenderMitteilungsServer server;
    AufzeichnenderStartzaehler startzaehler;
    PushDienst push(einstellungen, anzeige, server, startzaehler);
    DemoBestand bestand(uhr, 0ms, uhr.jetzt(), {});
    DemoDienste dienste(bestand);
    AppZustand z(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    z.setzePush(push);
    ASSERT_TRUE(warteAuf(push.einschalten()));
    warten(z.mitteilungen().ladenAusfuehren(dienste.dienste().mitteilungen, {}));
    push.zaehlerSetzen(z.mitteilungen().ungelesen());
    ASSERT_GT(startzaehler.werte.last(), 0);
    z.zuruecksetzen();
    EXPECT_EQ(startzaehler.werte.last(), 0);
}

TEST(GlockeListeModell, SymbolJeBezug) {
    struct Fall {
        std::optional<QString> bezug;
        QString typ;
        QString symbol;
    };
    const QList<Fall> faelle{
        {std::nullopt, QStringLiteral("LISTING_INCOMPLETE"), QStringLiteral("bell")},
        {QStringLiteral("listing_inquiry"), {}, QStringLiteral("tray")},
        {QStringLiteral("appointment"), {}, QStringLiteral("calendar")},
        {QStringLiteral("contact"), QStringLiteral("LISTING_INCOMPLETE"), QStringLiteral("person")},
        {QStringLiteral("contact_import"), {}, QStringLiteral("person")},
        {QStringLiteral("listing"), QStringLiteral("LISTING_INCOMPLETE"), QStringLiteral("exclamationmark.circle")},
        {QStringLiteral("listing"), QStringLiteral("listing_incomplete"), QStringLiteral("house")},
        {QStringLiteral("Listing"), QStringLiteral("LISTING_INCOMPLETE"), QStringLiteral("bell")},
        {QStringLiteral("import_job"), {}, QStringLiteral("house")},
        {QStringLiteral("etwas"), {}, QStringLiteral("bell")},
    };
    for (const Fall& f : faelle) {
        Mitteilung m = mitteilung(1, f.bezug);
        m.typ = f.typ;
        EXPECT_EQ(GlockeListeModell::symbol(m), f.symbol) << f.bezug.value_or(QStringLiteral("-")).toStdString();
    }
}

TEST(GlockeListeModell, ReiterZaehlerMengenaktionenUndKarte) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    MitteilungenModell modell(uhr);
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/glocke-karte-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"));
    AufzeichnendeMitteilungsAnzeige anzeige;
    AufzeichnenderMitteilungsServer server;
    AufzeichnenderStartzaehler startzaehler;
    PushDienst push(einstellungen, anzeige, server, startzaehler);
    AufgabenBereich aktionen;
    GlockeListeModell liste(modell, daten, &push, aktionen, Katalog::standard());
    using R = GlockeListeModell::Reiter;

    EXPECT_EQ(liste.leer(), GlockeListeModell::Leer::laedt);
    // Before the first check the card does not show.
    EXPECT_FALSE(liste.karteZeigen());
    daten.liste = {mitteilung(1), mitteilung(2, QStringLiteral("contact"), true), mitteilung(3)};
    liste.erscheinen();
    QTRY_COMPARE(modell.laden().art(), Ladestand::Art::fertig);
    EXPECT_EQ(push.erlaubnis(), PushDienst::Erlaubnis::offen);
    EXPECT_TRUE(liste.karteZeigen());
    EXPECT_TRUE(liste.reiterTitel(R::aktiv).endsWith(QStringLiteral(" (3)")));
    EXPECT_TRUE(liste.reiterTitel(R::erledigt).endsWith(QStringLiteral(" (0)")));
    EXPECT_EQ(liste.zeilen().anzahl(), 3);
    EXPECT_TRUE(liste.kannAlleGelesen());
    EXPECT_TRUE(liste.kannAlleErledigen());

    // The handled tab: no card, its empty state, the bulk menu as in the other tab.
    liste.setzeReiter(R::erledigt);
    EXPECT_FALSE(liste.karteZeigen());
    EXPECT_EQ(liste.leer(), GlockeListeModell::Leer::leer);
    EXPECT_EQ(liste.leerText(), glockeText(QStringLiteral("noDismissed"), QStringLiteral("Nichts erledigt")));
    EXPECT_TRUE(liste.kannAlleGelesen());

    liste.alleGelesen();
    QTRY_COMPARE(daten.aufrufe.last(), QStringLiteral("alleGelesen"));
    EXPECT_FALSE(liste.kannAlleGelesen());
    EXPECT_TRUE(liste.kannAlleErledigen());
    liste.alleErledigen();
    QTRY_COMPARE(daten.aufrufe.last(), QStringLiteral("alleErledigen"));
    EXPECT_FALSE(liste.kannAlleErledigen());
    EXPECT_EQ(liste.zeilen().anzahl(), 3);
    EXPECT_TRUE(liste.reiterTitel(R::erledigt).endsWith(QStringLiteral(" (3)")));

    // The card goes when dismissed, for good.
    liste.setzeReiter(R::aktiv);
    push.erklaerungAusblenden();
    EXPECT_FALSE(liste.karteZeigen());

    // A failed first load shows the error; its retry loads again.
    MitteilungenModell neu(uhr);
    GlockeListeModell zweite(neu, daten, nullptr, aktionen, Katalog::standard());
    daten.scheitert = QStringLiteral("laden");
    zweite.erneutLaden();
    QTRY_COMPARE(zweite.leer(), GlockeListeModell::Leer::fehler);
    EXPECT_EQ(zweite.leerText(), RivurFehler::server(std::nullopt, QStringLiteral("Nicht gespeichert.")).meldung());
    EXPECT_FALSE(zweite.leerText().isEmpty());
    zweite.erneutLaden();
    QTRY_COMPARE(zweite.leer(), GlockeListeModell::Leer::keiner);
}

namespace {

// A signed-in demo state with the push service over recording fakes, and a window with the
// bell at its top edge.
struct Fenster {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/glocke-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    AufzeichnendeMitteilungsAnzeige anzeige;
    AufzeichnenderMitteilungsServer server;
    AufzeichnenderStartzaehler startzaehler;
    PushDienst push{einstellungen, anzeige, server, startzaehler};
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand z{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    QWidget fenster;
    GlockeKnopf* glocke;

    explicit Fenster(QSize groesse = {1280, 820}) {
        z.setzePush(push);
        z.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
        auto* l = new QVBoxLayout(&fenster);
        glocke = glockeBauen(z, &fenster);
        l->addWidget(glocke, 0, Qt::AlignRight | Qt::AlignTop);
        l->addStretch(1);
        fenster.resize(groesse);
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    }
    GlockeListe* oeffnen() {
        QTest::mouseClick(glocke, Qt::LeftButton);
        EXPECT_TRUE(glocke->offen());
        auto* liste = qobject_cast<GlockeListe*>(glocke->liste());
        EXPECT_NE(liste, nullptr);
        if (liste) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return liste->modell().leer() != GlockeListeModell::Leer::laedt; }));
        }
        return liste;
    }
    int zeileVon(GlockeListe* l, const QUuid& id) { return l->modell().zeilen().zeileVon(id); }
};

}  // namespace

TEST(GlockeListe, ImPopover) {
    Fenster f;
    GlockeListe* liste = f.oeffnen();
    ASSERT_TRUE(liste);
    EXPECT_EQ(f.glocke->popover()->size(), QSize(420, 560));
    auto* reiter = liste->findChild<AuswahlPille*>(QStringLiteral("glockeReiter"));
    ASSERT_TRUE(reiter);
    const QString aktiv = glockeText(QStringLiteral("tabActive"), QStringLiteral("Aktiv"));
    const QString erledigt = glockeText(QStringLiteral("tabDone"), QStringLiteral("Erledigt"));
    EXPECT_EQ(reiter->optionen().at(0).titel, aktiv + QStringLiteral(" (4)"));
    EXPECT_EQ(reiter->optionen().at(1).titel, erledigt + QStringLiteral(" (1)"));
    // The push card stands above the rows while the desktop was never asked.
    EXPECT_TRUE(liste->findChild<QWidget*>(QStringLiteral("pushKarte"))->isVisible());
    QListView* zeilen = liste->zeilen();
    ASSERT_EQ(zeilen->model()->rowCount(), 4);
    EXPECT_GT(zeilen->height(), 4 * 40);

    // A handled button marks, the count follows at once; in the other tab it restores.
    const QUuid erste = liste->modell().zeilen().schluessel(0);
    const int vorher = f.z.mitteilungen().ungelesen();
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {},
                      GlockeZeileMaler::erledigtKnopf(zeilen->visualRect(zeilen->model()->index(0, 0))).center());
    QTRY_COMPARE(zeilen->model()->rowCount(), 3);
    EXPECT_EQ(f.z.mitteilungen().ungelesen(), vorher - 1);
    EXPECT_EQ(reiter->optionen().at(1).titel, erledigt + QStringLiteral(" (2)"));
    reiter->waehlen(QVariant::fromValue(int(GlockeListeModell::Reiter::erledigt)));
    EXPECT_FALSE(liste->findChild<QWidget*>(QStringLiteral("pushKarte"))->isVisible());
    const int zeile = f.zeileVon(liste, erste);
    ASSERT_GE(zeile, 0);
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {},
                      GlockeZeileMaler::erledigtKnopf(zeilen->visualRect(zeilen->model()->index(zeile, 0))).center());
    QTRY_COMPARE(f.zeileVon(liste, erste), -1);
    EXPECT_EQ(f.z.mitteilungen().ungelesen(), vorher);

    // Reopened, the list is new and on "Aktiv".
    f.glocke->popover()->hide();
    EXPECT_FALSE(f.glocke->offen());
    QCoreApplication::processEvents();
    liste = f.oeffnen();
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->modell().reiter(), GlockeListeModell::Reiter::aktiv);
    zeilen = liste->zeilen();

    // Delete by the context menu and by the Delete key.
    const int anzahl = zeilen->model()->rowCount();
    QMenu* menue = liste->zeilenMenue(zeilen->model()->index(0, 0));
    auto* loeschen = menue->findChild<QAction*>(QStringLiteral("glockeLoeschen"));
    ASSERT_TRUE(loeschen);
    EXPECT_EQ(loeschen->text(), glockeText(QStringLiteral("delete"), QStringLiteral("Löschen")));
    loeschen->trigger();
    QTRY_COMPARE(zeilen->model()->rowCount(), anzahl - 1);
    zeilen->setFocus();
    zeilen->setCurrentIndex(zeilen->model()->index(0, 0));
    QTest::keyClick(zeilen, Qt::Key_Delete);
    QTRY_COMPARE(zeilen->model()->rowCount(), anzahl - 2);

    // A row with a target closes the popover and hands the target on.
    const QUuid offen = liste->modell().zeilen().schluessel(0);
    const auto ziel = liste->modell().zeilen().anzeige(0).ziel;
    ASSERT_TRUE(ziel);
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {},
                      zeilen->visualRect(zeilen->model()->index(0, 0)).topLeft() + QPoint(60, 14));
    EXPECT_FALSE(f.glocke->offen());
    EXPECT_EQ(f.z.navigation().offenesZiel(), ziel);
    QTRY_VERIFY(std::any_of(f.z.mitteilungen().liste().begin(), f.z.mitteilungen().liste().end(),
                            [&](const Mitteilung& m) { return m.id == offen && m.gelesen; }));
}

TEST(GlockeListe, ZugangsaktionenLoeschenUndOeffnen) {
    Fenster f;
    GlockeListe* liste = f.oeffnen();
    ASSERT_TRUE(liste);
    QListView* zeilen = liste->zeilen();
    const int anzahl = zeilen->model()->rowCount();
    ASSERT_GE(anzahl, 2);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(zeilen);
    ASSERT_TRUE(zugang);
    ASSERT_EQ(zugang->childCount(), anzahl);
    QAccessibleInterface* erste = zugang->child(0);
    ASSERT_TRUE(erste && erste->actionInterface());
    EXPECT_EQ(erste->role(), QAccessible::ListItem);
    EXPECT_EQ(erste->text(QAccessible::Name), zeilen->model()->index(0, 0).data(Qt::AccessibleTextRole).toString());
    EXPECT_EQ(zugang->indexOfChild(erste), 0);

    // "Löschen" deletes that row, as the context menu does.
    const QString loeschen = glockeText(QStringLiteral("delete"), QStringLiteral("Löschen"));
    ASSERT_TRUE(erste->actionInterface()->actionNames().contains(loeschen));
    const QUuid weg = liste->modell().zeilen().schluessel(0);
    erste->actionInterface()->doAction(loeschen);
    QTRY_COMPARE(zeilen->model()->rowCount(), anzahl - 1);
    EXPECT_EQ(f.zeileVon(liste, weg), -1);
    EXPECT_EQ(zugang->childCount(), anzahl - 1);

    // Pressing a row with a target opens it like a click.
    int mitZiel = -1;
    for (int i = 0; i < zeilen->model()->rowCount() && mitZiel < 0; ++i)
        if (liste->modell().zeilen().anzeige(i).ziel) mitZiel = i;
    ASSERT_GE(mitZiel, 0);
    const auto ziel = liste->modell().zeilen().anzeige(mitZiel).ziel;
    zugang->child(mitZiel)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(f.glocke->offen());
    EXPECT_EQ(f.z.navigation().offenesZiel(), ziel);
}

TEST(GlockeListe, OhneZielBleibtOffen) {
    Fenster f;
    f.bestand.mitteilungen.setzen(QList<Mitteilung>{mitteilung(7, std::nullopt)});
    GlockeListe* liste = f.oeffnen();
    ASSERT_TRUE(liste);
    QListView* zeilen = liste->zeilen();
    QTRY_COMPARE(zeilen->model()->rowCount(), 1);
    EXPECT_FALSE(liste->modell().zeilen().anzeige(0).ziel);
    QTest::mouseClick(zeilen->viewport(), Qt::LeftButton, {},
                      zeilen->visualRect(zeilen->model()->index(0, 0)).topLeft() + QPoint(60, 14));
    EXPECT_TRUE(f.glocke->offen());
    EXPECT_FALSE(f.z.navigation().offenesZiel());
    QTRY_COMPARE(f.z.mitteilungen().ungelesen(), 0);
}

TEST(GlockeListe, PopoverBleibtImFenster) {
    for (const QSize groesse : {QSize(960, 640), QSize(960, 480)}) {
        Fenster f(groesse);
        f.oeffnen();
        const QRect fenster = f.fenster.geometry();
        const QRect popover = f.glocke->popover()->geometry();
        EXPECT_EQ(popover.width(), 420);
        EXPECT_LE(popover.height(), 560);
        EXPECT_LE(popover.bottom(), fenster.bottom());
        EXPECT_LE(popover.right(), fenster.right());
        if (groesse.height() < 560) {
            EXPECT_LT(popover.height(), 560);
        }
    }
}

// The popover lies on the window's background, so the cards of its list stand out from it.
TEST(GlockeListe, PopoverAufDemFenstergrund) {
    Fenster f;
    ASSERT_TRUE(f.oeffnen());
    QWidget* popover = f.glocke->popover();
    const QImage bild = popover->grab().toImage();
    const QColor grund = RivurFarbe::grund.jetzt();
    EXPECT_NE(grund.rgb(), RivurFarbe::karte.jetzt().rgb());
    // Beside the list's cards, 6 pixels in from the left edge.
    EXPECT_EQ(QColor(bild.pixel(6 * bild.devicePixelRatio(), bild.height() / 2)).rgb(), grund.rgb());
}

TEST(GlockeKnopf, HuepfenFolgtWenigerBewegung) {
    for (bool wenig : {false, true}) {
        Fenster f;
        f.einstellungen.setzen(QStringLiteral("RivurWenigerBewegung"), wenig);
        Darstellung darstellung(f.einstellungen);
        Darstellung::setzeAktuell(&darstellung);
        EXPECT_EQ(f.glocke->abzeichenSkala(), 0);
        warten(f.z.mitteilungen().ladenAusfuehren(f.dienste.dienste().mitteilungen, {}));
        ASSERT_GT(f.z.mitteilungen().ungelesen(), 0);
        if (wenig) {
            EXPECT_EQ(f.glocke->huepfen(), 1);
            EXPECT_EQ(f.glocke->abzeichenSkala(), 1);
        } else {
            EXPECT_LT(f.glocke->huepfen(), 1);
            EXPECT_LT(f.glocke->abzeichenSkala(), 1);
            f.uhr.vorstellen(2s);
            // The transitions read the moved clock on the kit's next tick and end at rest.
            ASSERT_TRUE(bis([&] { return f.glocke->huepfen() == 1 && f.glocke->abzeichenSkala() == 1; }));
        }
        Darstellung::setzeAktuell(nullptr);
    }
}

TEST(PushSchalter, FormenUndMeldung) {
    Fenster f;
    QStringList gestartet;
    PushSchalterModell modell(
        f.push, f.z.aufgaben(),
        {[](const QString& p) {
             return p == QStringLiteral("systemsettings") ? QStringLiteral("/usr/bin/systemsettings") : QString();
         },
         [&](const QString& pfad, const QStringList& argumente) {
             gestartet << pfad << argumente;
             return true;
         }});
    PushSchalter schalter(modell, f.uhr);
    schalter.show();
    auto* knopf = schalter.findChild<QCheckBox*>(QStringLiteral("pushSchalterKnopf"));
    auto* beschreibung = schalter.findChild<Beschriftung*>(QStringLiteral("pushBeschreibung"));
    ASSERT_TRUE(knopf && beschreibung);
    // Form B, off, before a decision; switching on asks and then shows on.
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::offen);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_FALSE(knopf->isChecked());
    EXPECT_EQ(beschreibung->text(), PushSchalterModell::beschreibungAn);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_VERIFY(knopf->isChecked());
    EXPECT_EQ(f.push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_VERIFY(f.push.ausgeschaltet());
    EXPECT_FALSE(knopf->isChecked());

    // Without a notification server: form A, which starts the desktop's settings.
    f.server.da = false;
    modell.pruefen();
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::abgelehnt);
    EXPECT_FALSE(knopf->isVisible());
    auto* einstellungen = schalter.findChild<QAbstractButton*>(QStringLiteral("pushEinstellungen"));
    ASSERT_TRUE(einstellungen && einstellungen->isVisible());
    QTest::mouseClick(einstellungen, Qt::LeftButton);
    EXPECT_EQ(gestartet, (QStringList{QStringLiteral("/usr/bin/systemsettings"), QStringLiteral("kcm_notifications")}));

    // Becoming active again reads the permission again.
    f.server.da = true;
    const int fragen = f.server.fragen;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
    EXPECT_GT(f.server.fragen, fragen);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_FALSE(knopf->isChecked());  // still switched off by the agent
}

// Refused without a program for the desktop's settings: the row says where to allow them and
// keeps its switch, so once they are allowed there switching on here asks again and takes.
TEST(PushSchalter, AbgelehntOhneEinstellungsprogramm) {
    Fenster f;
    int gestartet = 0;
    PushSchalterModell modell(f.push, f.z.aufgaben(),
                              {[](const QString&) { return QString(); },
                               [&](const QString&, const QStringList&) {
                                   ++gestartet;
                                   return true;
                               }});
    PushSchalter schalter(modell, f.uhr);
    schalter.show();
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::offen);
    auto* knopf = schalter.findChild<QCheckBox*>(QStringLiteral("pushSchalterKnopf"));
    ASSERT_TRUE(knopf);
    // Switching on without a notification server: refused.
    f.server.da = false;
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::abgelehnt);
    auto* beschreibung = schalter.findChild<Beschriftung*>(QStringLiteral("pushBeschreibung"));
    ASSERT_TRUE(beschreibung);
    EXPECT_TRUE(beschreibung->isVisible());
    EXPECT_EQ(beschreibung->text(), PushSchalterModell::beschreibungAbgelehntOhneProgramm);
    EXPECT_FALSE(schalter.findChild<QWidget*>(QStringLiteral("pushEinstellungen"))->isVisible());
    ASSERT_TRUE(knopf->isVisible());
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_FALSE(knopf->isChecked());
    QTest::mouseClick(beschreibung, Qt::LeftButton);
    EXPECT_EQ(gestartet, 0);

    // Still refused: the desktop is asked again and the switch falls back to off.
    const int fragen = f.server.fragen;
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_VERIFY(f.server.fragen > fragen);
    QTRY_VERIFY(!knopf->isChecked());
    EXPECT_EQ(f.push.erlaubnis(), PushDienst::Erlaubnis::abgelehnt);
    // Allowed in the desktop's settings meanwhile: switching on takes.
    f.server.da = true;
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_COMPARE(f.push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
    QTRY_VERIFY(knopf->isChecked());
    EXPECT_EQ(beschreibung->text(), PushSchalterModell::beschreibungAn);
}

// A notification the desktop refused: the device row's description says so in place of its own
// until one shows again, and switching off or on clears it too.
TEST(PushSchalter, VerweigerteMitteilungErsetztBeschreibung) {
    Fenster f;
    PushSchalterModell modell(
        f.push, f.z.aufgaben(),
        {[](const QString&) { return QString(); }, [](const QString&, const QStringList&) { return true; }});
    PushSchalter schalter(modell, f.uhr);
    schalter.show();
    auto* beschreibung = schalter.findChild<Beschriftung*>(QStringLiteral("pushBeschreibung"));
    auto* knopf = schalter.findChild<QCheckBox*>(QStringLiteral("pushSchalterKnopf"));
    ASSERT_TRUE(beschreibung && knopf);
    ASSERT_TRUE(warteAuf(f.push.einschalten()));
    Mitteilung neu;
    neu.id = QUuid::createUuid();
    neu.titel = QStringLiteral("Neue Anfrage");
    neu.erstellt = f.uhr.jetzt();

    f.anzeige.verweigert = true;
    f.push.neueZeigen({}, {neu}, false);
    ASSERT_EQ(f.anzeige.gezeigt.size(), 1);
    EXPECT_EQ(beschreibung->text(), PushDienst::meldungNichtGezeigt);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_TRUE(knopf->isChecked()) << "a refused notification does not switch the row off";

    // The next one shows: the description is the row's own again.
    f.anzeige.verweigert = false;
    f.push.neueZeigen({}, {neu}, false);
    EXPECT_EQ(beschreibung->text(), PushSchalterModell::beschreibungAn);

    f.anzeige.verweigert = true;
    f.push.neueZeigen({}, {neu}, false);
    EXPECT_EQ(beschreibung->text(), PushDienst::meldungNichtGezeigt);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_VERIFY(f.push.ausgeschaltet());
    EXPECT_EQ(beschreibung->text(), PushSchalterModell::beschreibungAn);
}

namespace {
// A notification server that answers after a second on the test clock.
class LangsamerServer final : public MitteilungsServer {
public:
    explicit LangsamerServer(Uhr& uhr) : m_uhr(uhr) {}
    QCoro::Task<bool> vorhanden() override {
        co_await m_uhr.warten(1s, {});
        co_return true;
    }

private:
    Uhr& m_uhr;
};
}  // namespace

TEST(PushErklaerung, EinschaltenUndNichtJetzt) {
    Fenster f;
    LangsamerServer server(f.uhr);
    PushDienst push(f.einstellungen, f.anzeige, server, f.startzaehler);
    PushSchalterModell modell(push, f.z.aufgaben());
    PushErklaerung karte(modell, f.uhr);
    karte.show();
    auto* ein = karte.findChild<QAbstractButton*>(QStringLiteral("pushEinschalten"));
    ASSERT_TRUE(ein);
    QTest::mouseClick(ein, Qt::LeftButton);
    // Disabled until the request returns.
    EXPECT_TRUE(modell.arbeitet());
    EXPECT_FALSE(ein->isEnabled());
    f.uhr.vorstellen(1s);
    QTRY_VERIFY(!modell.arbeitet());
    EXPECT_TRUE(ein->isEnabled());
    EXPECT_EQ(push.erlaubnis(), PushDienst::Erlaubnis::erlaubt);
    QTest::mouseClick(karte.findChild<QAbstractButton*>(QStringLiteral("pushNichtJetzt")), Qt::LeftButton);
    EXPECT_TRUE(push.erklaerungWeg());
    EXPECT_EQ(f.einstellungen.wahr(PushDienst::erklaerungSchluessel), true);
}

TEST(GlockeListe, FehlerKarteLaedtNeu) {
    Fenster f;
    f.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("mitteilungenLaden"));
    GlockeListe* liste = f.oeffnen();
    ASSERT_TRUE(liste);
    QTRY_COMPARE(liste->modell().leer(), GlockeListeModell::Leer::fehler);
    auto* karte = liste->findChild<QWidget*>(QStringLiteral("glockeFehlerKarte"));
    ASSERT_TRUE(karte && karte->isVisible());
    QTest::mouseClick(karte->findChild<QAbstractButton*>(QStringLiteral("erneutVersuchen")), Qt::LeftButton);
    QTRY_COMPARE(liste->modell().leer(), GlockeListeModell::Leer::keiner);
    EXPECT_FALSE(karte->isVisible());
    EXPECT_TRUE(liste->zeilen()->isVisible());
}

// Ten thousand notifications open at once: only the rows of the screen are laid out to measure
// them, the others count with their estimate until they are seen; the list ends where its last
// row is, reachable by scrolling, and the memory stays small (the background is painted where it
// is seen). The demo source gives at most as many as the live one asks for.
TEST(GlockeListe, ZehntausendMitteilungen) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    for (int i = 1; i <= 10000; ++i) {
        Mitteilung m = mitteilung(i);
        m.text =
            QStringLiteral("Ein Interessent möchte die Wohnung %1 am Samstag besichtigen und fragt nach dem Preis.")
                .arg(i);
        daten.liste.append(m);
    }
    MitteilungenModell modell(uhr);
    AufgabenBereich aktionen;
    GlockeListeModell listenModell(modell, daten, nullptr, aktionen, Katalog::standard());
    const qint64 vorher = residentMiB();
    GlockeListe liste(listenModell, nullptr, {}, uhr);
    liste.resize(420, 560);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    ASSERT_TRUE(bis([&] { return liste.zeilen()->model()->rowCount() == 10000; }));
    QCoreApplication::processEvents();
    (void)liste.grab();
    auto* maler = static_cast<GlockeZeileMaler*>(liste.zeilen()->itemDelegate());
    EXPECT_LE(maler->vermessen(), 40);
    EXPECT_GE(maler->vermessen(), 3);

    // Scrolled to the end: the last row is in view and drawn; still only what was seen is measured.
    auto* rollen = liste.findChild<QScrollArea*>(QStringLiteral("glockeRollen"));
    ASSERT_TRUE(rollen);
    for (int runde = 0; runde < 4; ++runde) {
        rollen->verticalScrollBar()->setValue(rollen->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        (void)liste.grab();
    }
    const QModelIndex letzte = liste.zeilen()->model()->index(9999, 0);
    const QRect r = liste.zeilen()->visualRect(letzte);
    const QPoint imBlick = liste.zeilen()->viewport()->mapTo(rollen->viewport(), r.center());
    EXPECT_TRUE(rollen->viewport()->rect().contains(imBlick));
    EXPECT_EQ(r.height(), maler->messen(letzte, liste.zeilen()->viewport()->width()));
    EXPECT_LE(maler->vermessen(), 80);
    // The sanitizer's shadow memory swells what is resident; the rows measured bound the work there.
    if (!mitAdresspruefer) {
        EXPECT_LT(residentMiB() - vorher, 150);
    }

    // The demo source, asked for them all, gives the newest hundred.
    TestUhr demoUhr;
    DemoBestand bestand{demoUhr, 0ms, demoUhr.jetzt(), {}};
    bestand.mitteilungen.setzen(daten.liste);
    DemoMitteilungen demo(bestand);
    const QList<Mitteilung> geladen = warteAuf(demo.mitteilungenLaden({}));
    ASSERT_EQ(geladen.size(), MitteilungsDaten::hoechstens);
    EXPECT_EQ(geladen.first().id, daten.liste.first().id);
    EXPECT_EQ(geladen.last().id, daten.liste.at(99).id);
}

// A notification's texts come from outside: the row wraps them whole, but a text of a hundred
// thousand characters shows its start, ended with "…", cleaned of what reorders or hides text,
// and its row stays the height of that start.
TEST(GlockeListe, UeberlangerTextZeigtSeinenAnfang) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    Mitteilung m = mitteilung(1);
    m.titel = QStringLiteral("Neue\u202E Anfrage");
    const QString stueck = QStringLiteral("Bitte um R\u200Bückruf wegen der Besichtigung. ");
    m.text = stueck.repeated(100'000 / stueck.size());
    daten.liste.append(m);
    MitteilungenModell modell(uhr);
    AufgabenBereich aktionen;
    GlockeListeModell listenModell(modell, daten, nullptr, aktionen, Katalog::standard());
    warten(modell.ladenAusfuehren(daten, {}));
    ASSERT_EQ(listenModell.zeilen().anzahl(), 1);
    const QModelIndex i = listenModell.zeilen().index(0, 0);
    EXPECT_EQ(i.data(GlockeZeilen::titelRolle).toString(), QStringLiteral("Neue Anfrage"));
    const QString text = i.data(GlockeZeilen::textRolle).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bitte um Rückruf wegen der Besichtigung. Bitte um Rückruf")));
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_FALSE(text.contains(QChar(0x200B)));
    EXPECT_LT(text.size(), 5000);
    EXPECT_EQ(i.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Neue Anfrage, ") + text);
    GlockeListe liste(listenModell, nullptr, {}, uhr);
    liste.resize(420, 560);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    auto* maler = static_cast<GlockeZeileMaler*>(liste.zeilen()->itemDelegate());
    EXPECT_LT(maler->messen(liste.zeilen()->model()->index(0, 0), liste.zeilen()->viewport()->width()), 2000);
}

// A mark of one notification changes it in place: the list is not built again, the change names
// it, the counts follow, and a refused one puts back only that notification (another changed in
// the meantime keeps its change).
TEST(MitteilungenModell, EineMarkeAendertNurIhreMitteilung) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    for (int i = 1; i <= 1000; ++i) daten.liste.append(mitteilung(i, QStringLiteral("listing_inquiry"), i % 2 == 0));
    MitteilungenModell modell(uhr);
    warten(modell.ladenAusfuehren(daten, {}));
    ASSERT_EQ(modell.aktivAnzahl(), 1000);
    ASSERT_EQ(modell.ungelesen(), 500);
    QList<QUuid> genannt;
    QObject::connect(&modell, &MitteilungenModell::listeGeaendert, [&](const QUuid& nur) { genannt << nur; });

    warten(modell.erledigen(nummer(501), true, daten, {}));
    const Mitteilung* vorn = modell.liste().constData();
    warten(modell.erledigen(nummer(501), false, daten, {}));
    warten(modell.erledigen(nummer(501), true, daten, {}));
    EXPECT_EQ(modell.liste().constData(), vorn);
    EXPECT_EQ(genannt, QList<QUuid>(3, nummer(501)));
    EXPECT_EQ(modell.aktivAnzahl(), 999);
    EXPECT_EQ(modell.erledigtAnzahl(), 1);
    EXPECT_EQ(modell.ungelesen(), 499);
    EXPECT_EQ(modell.aktiv().size(), 999);

    // Refused while another was opened: only the refused one comes back.
    daten.pause = 100ms;
    daten.scheitert = QStringLiteral("erledigt");
    bool fertig = false;
    auto lauf = [&]() -> QCoro::Task<void> {
        co_await modell.erledigen(nummer(3), true, daten, {});
        fertig = true;
    };
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch) { return lauf(); });
    EXPECT_EQ(modell.aktivAnzahl(), 998);
    daten.pause = 0ms;
    warten(modell.alsGelesen(nummer(5), daten, {}));
    uhr.vorstellen(100ms);
    ASSERT_TRUE(bis([&] { return fertig; }));
    EXPECT_TRUE(modell.meldung());
    EXPECT_FALSE(modell.mitteilung(nummer(3))->erledigt);
    EXPECT_TRUE(modell.mitteilung(nummer(5))->gelesen);
    EXPECT_TRUE(modell.mitteilung(nummer(501))->erledigt);
    EXPECT_EQ(modell.aktivAnzahl(), 999);
    EXPECT_EQ(modell.ungelesen(), 498);
    EXPECT_EQ(modell.stelle(nummer(1000)), 999);
    EXPECT_EQ(modell.stelle(QUuid::createUuid()), -1);
}

// Handling one notification of a thousand in the open popover moves that row alone: the keyed
// list removes it and later puts it back at its place, the list looks up the heights of that row
// and of the first screen only, and still ends where its last row does.
TEST(GlockeListe, ErledigenLiestNurDieGeaenderteZeile) {
    TestUhr uhr;
    ZaehlendeMitteilungen daten(uhr);
    for (int i = 1; i <= 1000; ++i) {
        Mitteilung m = mitteilung(i);
        if (i % 4 == 0) m.erledigt = m.erstellt;
        daten.liste.append(m);
    }
    MitteilungenModell modell(uhr);
    AufgabenBereich aktionen;
    GlockeListeModell listenModell(modell, daten, nullptr, aktionen, Katalog::standard());
    GlockeListe liste(listenModell, nullptr, {}, uhr);
    liste.resize(420, 560);
    liste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&liste));
    ASSERT_TRUE(bis([&] { return liste.zeilen()->model()->rowCount() == 750; }));
    QCoreApplication::processEvents();
    QListView* ansicht = liste.zeilen();
    const auto gesamt = [&] {
        int h = 0;
        for (int i = 0; i < ansicht->model()->rowCount(); ++i) h += ansicht->sizeHintForRow(i);
        return h;
    };
    const auto reihenfolge = [&] {
        QList<QUuid> ids;
        for (const Mitteilung& m : modell.aktiv()) ids << m.id;
        return ids;
    };
    auto* reiter = liste.findChild<AuswahlPille*>(QStringLiteral("glockeReiter"));
    ASSERT_TRUE(reiter);

    QAbstractItemModel* zeilen = ansicht->model();
    QSignalSpy weg(zeilen, &QAbstractItemModel::rowsRemoved);
    QSignalSpy dazu(zeilen, &QAbstractItemModel::rowsInserted);
    QSignalSpy umgestellt(zeilen, &QAbstractItemModel::layoutChanged);
    QSignalSpy geaendert(zeilen, &QAbstractItemModel::dataChanged);
    const int vorher = liste.hoehenGefragt();
    const int zeile = listenModell.zeilen().zeileVon(nummer(501));
    ASSERT_GT(zeile, 300);
    warten(modell.erledigen(nummer(501), true, daten, {}));
    ASSERT_EQ(weg.count(), 1);
    EXPECT_EQ(weg.at(0).at(1).toInt(), zeile);
    EXPECT_EQ(weg.at(0).at(2).toInt(), zeile);
    EXPECT_EQ(reiter->optionen().at(0).titel,
              glockeText(QStringLiteral("tabActive"), QStringLiteral("Aktiv")) + QStringLiteral(" (749)"));
    EXPECT_EQ(reiter->optionen().at(1).titel,
              glockeText(QStringLiteral("tabDone"), QStringLiteral("Erledigt")) + QStringLiteral(" (251)"));
    warten(modell.erledigen(nummer(501), false, daten, {}));
    ASSERT_EQ(dazu.count(), 1);
    EXPECT_EQ(dazu.at(0).at(1).toInt(), zeile);
    EXPECT_EQ(umgestellt.count(), 0);
    EXPECT_EQ(geaendert.count(), 0);
    EXPECT_EQ(listenModell.zeilen().schluesselListe(), reihenfolge());
    // The first screen holds a handful of rows, measured again at each change; nothing else is read.
    EXPECT_LE(liste.hoehenGefragt() - vorher, 60);
    EXPECT_EQ(ansicht->height(), gesamt());

    // Read in place, a row changes its look and its height with it; the row before the first
    // active one handled and made active again lands in front.
    warten(modell.alsGelesen(nummer(2), daten, {}));
    EXPECT_EQ(geaendert.count(), 1);
    warten(modell.erledigen(nummer(4), false, daten, {}));
    EXPECT_EQ(listenModell.zeilen().zeileVon(nummer(4)), 3);
    warten(modell.erledigen(nummer(1), true, daten, {}));
    warten(modell.erledigen(nummer(1), false, daten, {}));
    EXPECT_EQ(listenModell.zeilen().zeileVon(nummer(1)), 0);
    EXPECT_EQ(listenModell.zeilen().schluesselListe(), reihenfolge());
    QCoreApplication::processEvents();
    EXPECT_EQ(ansicht->height(), gesamt());

    // The handled tab follows the same way.
    listenModell.setzeReiter(GlockeListeModell::Reiter::erledigt);
    warten(modell.erledigen(nummer(999), true, daten, {}));
    warten(modell.erledigen(nummer(8), false, daten, {}));
    QList<QUuid> erledigt;
    for (const Mitteilung& m : modell.erledigt()) erledigt << m.id;
    EXPECT_EQ(listenModell.zeilen().schluesselListe(), erledigt);
    EXPECT_EQ(listenModell.zeilen().zeileVon(nummer(999)), listenModell.zeilen().zeileVon(nummer(1000)) - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ansicht->height(), gesamt());
}
