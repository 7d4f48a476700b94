#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/angaben/AbschnittBearbeiten.h"
#include "bereiche/objekte/FotoLeiste.h"
#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "bereiche/objekte/ObjektDetailSpalte.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"
#include "bereiche/unterlagen/ObjektUnterlagenKarteModell.h"
#include "aufbau/ObjekteFabrik.h"
#include "teile/VerlaufKarteModell.h"
#include "bereiche/suche/SuchAnsicht.h"
#include "bereiche/suche/SuchModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/FormatierterText.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include "design/Zustandsknopf.h"
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>

#include <functional>
#include <QTimer>
#include <QToolButton>

namespace {

// Processes events until the condition holds or `ms` pass. QTRY_* would return quietly from a
// GoogleTest body on a time-out, so the waits assert on this instead.
struct Demo {
    explicit Demo(const QString& name, DemoBestand::Optionen optionen = {})
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(40), QDateTime::currentDateTimeUtc(), optionen),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)) {}
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    TestUhr uhr;

    // The first sample listing: photos, a formatted description and a checklist.
    QUuid erstes() const {
        for (const Objekt& o : bestand.objekteListe())
            if (o.titel.startsWith(QStringLiteral("Lichtdurchflutete"))) return o.id();
        return bestand.objekteListe().first().id();
    }
};

template <class T>
T* kind(QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
}
}  // namespace

// The first sample listing opened from the listings model: photos, the formatted
// description, the checklist and the history header; a section jump waits for the complete
// listing and then scrolls; an unknown name is dropped.
TEST(ObjektDetailSeite, ErstesBeispielMitAbschnittSprung) {
    Demo d(QStringLiteral("detailSeite"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), d.erstes());
    d.zustand.navigation().setzeObjektAbschnitt(QStringLiteral("daten"));
    seite.resize(1000, 700);
    seite.show();
    EXPECT_EQ(d.zustand.navigation().objektAbschnitt(),
              QStringLiteral("daten"));  // pending until the listing is complete
    ASSERT_TRUE(bis([&] { return bool(seite.modell().geladen().has_value()); }));
    EXPECT_FALSE(d.zustand.navigation().objektAbschnitt());
    // The complete listing's cards fade in on the page's clock.
    auto* abschnitte = kind<QWidget>(seite, QStringLiteral("abschnitte"));
    ASSERT_TRUE(abschnitte);
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(abschnitte->graphicsEffect());
    ASSERT_TRUE(blende && blende->isEnabled());
    EXPECT_LT(blende->opacity(), 1);
    EXPECT_EQ(kind<QLabel>(seite, QStringLiteral("detailNavTitel"))->text(), seite.modell().titel());

    const QString zaehler = seite.fotoLeiste()->zaehlerText();
    EXPECT_TRUE(zaehler.startsWith(QStringLiteral("1 / "))) << zaehler.toStdString();
    auto* beschreibung = kind<QWidget>(seite, QStringLiteral("anker-beschreibung"));
    ASSERT_TRUE(beschreibung && beschreibung->isVisible());
    auto* text = beschreibung->findChild<FormatierterText*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->findChild<QLabel*>(QStringLiteral("block1marke2"))->text(), QStringLiteral("3."));
    EXPECT_TRUE(
        text->findChild<QLabel*>(QStringLiteral("block0"))->text().contains(QStringLiteral("<i>Allgäuer Alpen</i>")));
    ASSERT_TRUE(kind<QLabel>(seite, QStringLiteral("checkZaehler")));
    EXPECT_EQ(kind<QLabel>(seite, QStringLiteral("checkZaehler"))->text(), QStringLiteral("3/5 erledigt"));
    EXPECT_TRUE(kind<QPushButton>(seite, QStringLiteral("verlaufKopf"))->isVisible());
    EXPECT_FALSE(kind<QWidget>(seite, QStringLiteral("angabenPlatzhalter"))->isVisible());

    QScrollBar* leiste = seite.rolle()->verticalScrollBar();
    EXPECT_EQ(leiste->value(), 0);
    d.uhr.vorstellen(std::chrono::milliseconds(349));
    EXPECT_EQ(leiste->value(), 0);
    d.uhr.vorstellen(std::chrono::milliseconds(1));
    ASSERT_TRUE(bis([&] { return bool(leiste->value() > 0); }));
    const int beiAngaben = leiste->value();
    d.zustand.navigation().setzeObjektAbschnitt(QStringLiteral("grundriss-unbekannt"));
    EXPECT_FALSE(d.zustand.navigation().objektAbschnitt());
    d.uhr.vorstellen(std::chrono::milliseconds(400));
    QTest::qWait(10);
    EXPECT_EQ(leiste->value(), beiAngaben);
    ASSERT_TRUE(bis([&] { return !blende->isEnabled(); }));

    // A narrow column keeps the rounded 3:2 photo inside its margins.
    seite.resize(600, 700);
    const int innen = seite.rolle()->viewport()->width() - 64;
    ASSERT_TRUE(bis([&] { return bool(seite.fotoLeiste()->width() == innen); }));
    EXPECT_EQ(seite.fotoLeiste()->height(), innen * 2 / 3);
    EXPECT_EQ(seite.fotoLeiste()->radius(), 28);
}

// The page goes while a card's save waits: the cards go first, while their models still stand,
// then the models; the save ends without them.
TEST(ObjektDetailSeite, GehtWaehrendEineKarteSpeichert) {
    Demo d(QStringLiteral("detailSeiteGeht"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    auto* seite = new ObjektDetail(objektDetailTeile(d.zustand, d.uhr), d.erstes());
    seite->resize(1000, 700);
    seite->show();
    ASSERT_TRUE(bis([&] { return seite->modell().geladen().has_value() && seite->checkliste(); }));
    QPointer<ObjektChecklisteModell> liste = seite->checkliste();
    auto* unterlagen = seite->findChild<ObjektUnterlagenKarte*>();
    ASSERT_TRUE(unterlagen);
    QPointer<ObjektUnterlagenKarteModell> unterlagenModell = &unterlagen->modell();
    bool modelleStandenNoch = false;
    QObject::connect(unterlagen, &QObject::destroyed, [&] { modelleStandenNoch = liste && unterlagenModell; });
    ASSERT_TRUE(liste->hinzufuegen(QStringLiteral("Schlüssel übergeben")));
    ASSERT_TRUE(liste->laeuft());
    delete seite;
    EXPECT_TRUE(modelleStandenNoch);
    EXPECT_FALSE(liste);
    EXPECT_FALSE(unterlagenModell);
    // The demo answers after 40 ms; nothing resumes into the gone models.
    QTest::qWait(150);
}

// The state menu over the loaded listing: the current state sends nothing; another shows the
// spinner and a disabled menu while saving; the toolbar follows the complete listing.
TEST(ObjektDetailSeite, StandMenueUndWerkzeuge) {
    Demo d(QStringLiteral("detailStand"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), d.erstes());
    seite.resize(1000, 700);
    EXPECT_FALSE(kind<QToolButton>(seite, QStringLiteral("expose"))->isEnabled());
    EXPECT_FALSE(kind<QToolButton>(seite, QStringLiteral("loeschen"))->isEnabled());
    seite.show();
    ASSERT_TRUE(bis([&] { return bool(seite.modell().geladen().has_value()); }));
    EXPECT_TRUE(kind<QToolButton>(seite, QStringLiteral("expose"))->isEnabled());
    EXPECT_TRUE(kind<QToolButton>(seite, QStringLiteral("bearbeiten"))->isEnabled());
    EXPECT_EQ(kind<QToolButton>(seite, QStringLiteral("archivieren"))->text(), QStringLiteral("Archivieren"));

    auto* menue = kind<QToolButton>(seite, QStringLiteral("standMenue"));
    ASSERT_TRUE(menue);
    const auto jetzt = seite.modell().geladen()->vermarktungsstand();
    ASSERT_TRUE(jetzt);
    menue->menu()->findChild<QAction*>(QStringLiteral("stand-") + rohText(*jetzt))->trigger();
    EXPECT_FALSE(seite.modell().standArbeitet());
    const Vermarktungsstand neu =
        *jetzt == Vermarktungsstand::verkauft ? Vermarktungsstand::reserviert : Vermarktungsstand::verkauft;
    menue->menu()->findChild<QAction*>(QStringLiteral("stand-") + rohText(neu))->trigger();
    auto* jetztMenue = kind<QToolButton>(seite, QStringLiteral("standMenue"));
    EXPECT_FALSE(jetztMenue->isEnabled());
    EXPECT_TRUE(kind<KreiselAnsicht>(seite, QStringLiteral("standKreisel"))->isVisible());
    // The spinner takes the chevron's place: the button shows none while it turns.
    EXPECT_FALSE(jetztMenue->menu());
    ASSERT_TRUE(bis([&] { return bool(!seite.modell().standArbeitet()); }));
    ASSERT_TRUE(bis([&] { return bool(kind<QToolButton>(seite, QStringLiteral("standMenue"))->isEnabled()); }));
    EXPECT_EQ(kind<QToolButton>(seite, QStringLiteral("standMenue"))->text(), titel(neu));
    EXPECT_EQ(
        d.zustand.objekte().objekt(d.erstes()) ? d.zustand.objekte().objekt(d.erstes())->vermarktungsstand() : neu,
        neu);

    // The edit menu: photo order, the base section, titles and texts, the relevant sections;
    // a choice asks for the section editor, which opens over the page.
    QSignalSpy bearbeiten(&seite, &ObjektDetail::bearbeiten);
    QMenu* bearbeitenMenue = kind<QToolButton>(seite, QStringLiteral("bearbeiten"))->menu();
    emit bearbeitenMenue->aboutToShow();
    ASSERT_TRUE(bearbeitenMenue->findChild<QAction*>(QStringLiteral("fotosOrdnen")));
    bearbeitenMenue->findChild<QAction*>(QStringLiteral("texte"))->trigger();
    ASSERT_EQ(bearbeiten.count(), 1);
    EXPECT_EQ(bearbeiten.first().first().value<Katalog::ObjektAbschnitt>().id, QStringLiteral("texte"));
    auto* blatt = seite.findChild<AbschnittBearbeiten*>();
    ASSERT_TRUE(blatt);
    blatt->reject();

    // A task typed into the checklist shows at once and is saved.
    auto* feld = kind<QLineEdit>(seite, QStringLiteral("checkNeu"));
    feld->setText(QStringLiteral("Schilder aufstellen"));
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_TRUE(feld->text().isEmpty());
    EXPECT_EQ(kind<QLabel>(seite, QStringLiteral("checkZaehler"))->text(), QStringLiteral("3/6 erledigt"));
    ASSERT_TRUE(bis([&] { return bool(!seite.checkliste()->laeuft()); }));
    EXPECT_EQ(ObjektChecklisteModell::gespeicherteListe(*seite.modell().geladen()).size(), 6);
}

// A refused state change is told through the question seam; on a stale version its "Neu
// laden" loads the listing again.
TEST(ObjektDetailSeite, StandFehlerUeberDieFrage) {
    Demo d(QStringLiteral("detailStandFehler"));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), d.erstes());
    seite.resize(1000, 700);
    seite.show();
    ASSERT_TRUE(bis([&] { return bool(seite.modell().geladen().has_value()); }));
    const auto jetzt = seite.modell().geladen()->vermarktungsstand();
    ASSERT_TRUE(jetzt);
    const Vermarktungsstand neu =
        *jetzt == Vermarktungsstand::verkauft ? Vermarktungsstand::reserviert : Vermarktungsstand::verkauft;
    d.bestand.naechsterAufrufScheitert(
        RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("Inzwischen geändert.")),
        QStringLiteral("formularAendern"));
    Dialoge::Vorgabe::zuruecksetzen();
    Dialoge::Vorgabe::antwort(QStringLiteral("neuLaden"));
    kind<QToolButton>(seite, QStringLiteral("standMenue"))
        ->menu()
        ->findChild<QAction*>(QStringLiteral("stand-") + rohText(neu))
        ->trigger();
    ASSERT_TRUE(bis([&] { return Dialoge::Vorgabe::letzteFrage().has_value(); }));
    const Dialoge::Frage frage = *Dialoge::Vorgabe::letzteFrage();
    EXPECT_EQ(frage.titel, QStringLiteral("Vermarktung nicht geändert"));
    EXPECT_EQ(frage.text, QStringLiteral("Inzwischen geändert."));
    ASSERT_EQ(frage.knoepfe.size(), 2);
    EXPECT_EQ(frage.knoepfe.first().text, QStringLiteral("Neu laden"));
    EXPECT_FALSE(seite.modell().standFehler());
    EXPECT_EQ(seite.modell().geladen()->vermarktungsstand(), jetzt);  // nothing was saved
    Dialoge::Vorgabe::zuruecksetzen();
}

// The search screen: the empty-query hint, the no-match line with the typed blanks, and a
// click that opens the listing in the listings area.
TEST(ObjektDetailSeite, SucheOeffnetObjekt) {
    Demo d(QStringLiteral("detailSuche"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    SuchModell modell(d.zustand.objekte(), d.zustand.navigation());
    SuchAnsicht suche(modell, d.dienste.dienste().bilder, d.dienste.dienste().bildLader);
    suche.resize(1000, 600);
    suche.show();
    suche.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&suche));
    auto* feld = kind<QLineEdit>(suche, QStringLiteral("suchFeld"));
    auto* hinweis = kind<QLabel>(suche, QStringLiteral("suchHinweis"));
    EXPECT_EQ(hinweis->text(), QStringLiteral("Suche nach Titel, Straße, Ort oder Postleitzahl."));
    // Typing alone searches: the field has the keyboard from the start.
    EXPECT_EQ(QApplication::focusWidget(), feld);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lech"));
    EXPECT_EQ(modell.eingabe(), QStringLiteral("Lech"));
    feld->setText(QStringLiteral(" xyz "));
    EXPECT_EQ(hinweis->text(), QStringLiteral("Kein Objekt passt zu „ xyz “."));
    feld->setText(QStringLiteral(" Oberstdorf "));
    EXPECT_FALSE(hinweis->isVisible());
    auto* liste = kind<QListView>(suche, QStringLiteral("treffer"));
    ASSERT_EQ(liste->model()->rowCount(), 1);
    d.zustand.navigation().setzeObjektPfad({QUuid::createUuid(), QUuid::createUuid()});
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
    EXPECT_EQ(d.zustand.navigation().bereich(), Navigation::Bereich::objekte);
    ASSERT_EQ(d.zustand.navigation().objektPfad().size(), 1);
    EXPECT_EQ(d.zustand.objekte().objekt(d.zustand.navigation().objektPfad().first())->ort,
              QStringLiteral("Oberstdorf"));
    // The results stand in a column of at most 760 pixels, centred.
    EXPECT_LE(liste->width(), SuchAnsicht::spalteBreit - 40);
    const QRect spalte = kind<QWidget>(suche, QStringLiteral("suchSpalte"))->geometry();
    EXPECT_EQ(spalte.width(), SuchAnsicht::spalteBreit);
    EXPECT_NEAR(spalte.center().x(), suche.rect().center().x(), 2);
}

// The list layout's detail column follows the listings path, and the list's chosen row and
// the path follow each other; the table layout shows the page while the path holds an id.
TEST(ObjektDetailSeite, DetailSpalteFolgtDemPfad) {
    Demo d(QStringLiteral("detailSpalte"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    ObjekteBereich bereich(objekteTeile(d.zustand), false);
    bereich.resize(1400, 800);
    bereich.show();
    ASSERT_TRUE(bereich.detailSpalte());
    EXPECT_FALSE(bereich.detailSpalte()->seite());
    const QUuid erstes = d.erstes();
    bereich.modell().setzeAuswahl(erstes);
    EXPECT_EQ(d.zustand.navigation().objektPfad(), QList<QUuid>{erstes});
    ASSERT_TRUE(bereich.detailSpalte()->seite());
    EXPECT_EQ(bereich.detailSpalte()->seite()->id(), erstes);
    ASSERT_TRUE(bis([&] { return bereich.detailSpalte()->seite()->modell().geladen().has_value(); }));

    const QUuid anderes = d.zustand.objekte().liste().last().id();
    d.zustand.navigation().setzeObjektPfad({anderes});
    EXPECT_EQ(bereich.modell().auswahl(), anderes);
    EXPECT_EQ(bereich.detailSpalte()->seite()->id(), anderes);
    d.zustand.navigation().setzeObjektPfad({});
    EXPECT_FALSE(bereich.detailSpalte()->seite());

    ObjekteBereich tabelle(objekteTeile(d.zustand), true);
    tabelle.show();
    d.zustand.spruenge().objektOeffnen(erstes);
    auto* zurueck = tabelle.findChild<QPushButton*>(QStringLiteral("detailZurueck"));
    ASSERT_TRUE(zurueck);
    ASSERT_TRUE(bis([&] { return zurueck->isVisible(); }));
    zurueck->click();
    EXPECT_TRUE(d.zustand.navigation().objektPfad().isEmpty());
}

// A card that rebuilds or disables the control just pressed keeps the page where it is: the
// documents block opens in place, and a focused control that becomes disabled moves nothing.
TEST(ObjektDetailSeite, RollstandBleibtBeimAufklappen) {
    Demo d(QStringLiteral("detailRollstand"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), d.erstes());
    seite.resize(1000, 500);
    seite.show();
    seite.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&seite));
    QAbstractButton* kopf = nullptr;
    ASSERT_TRUE(bis([&] {
        kopf = seite.findChild<QAbstractButton*>(QStringLiteral("blockKopf-dokumente"));
        return kopf && kopf->isVisible();
    }));
    seite.rolle()->ensureWidgetVisible(kopf);
    QCoreApplication::processEvents();
    QScrollBar* leiste = seite.rolle()->verticalScrollBar();
    const int vorher = leiste->value();
    ASSERT_GT(vorher, 0);
    kopf->setFocus();
    QTest::mouseClick(kopf, Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return seite.findChild<QWidget*>(QStringLiteral("blockInhalt-dokumente")) != nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(leiste->value(), vorher);

    auto* neu = seite.findChild<QAbstractButton*>(QStringLiteral("blockKopf-dokumente"));
    ASSERT_TRUE(neu);
    neu->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), neu);
    neu->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(leiste->value(), vorher);
}

// A unit's header with its long project link, narrowed after it was laid out wide: the link
// gives way, so the title is measured at the column's width and no row lies over another.
TEST(ObjektDetailSeite, EinheitKopfSchmalOhneUeberlappen) {
    Demo d(QStringLiteral("detailEinheit"), {.projekt = true});
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    std::optional<QUuid> einheit;
    for (const Objekt& o : d.bestand.objekteListe())
        if (o.rolle == ObjektRolle::einheit && !d.zustand.objekte().projektGesamtverkauf(o).value_or(true))
            einheit = o.id();
    ASSERT_TRUE(einheit);
    ObjektDetail seite(objektDetailTeile(d.zustand, d.uhr), *einheit);
    seite.resize(1000, 700);
    seite.show();
    ASSERT_TRUE(bis([&] { return bool(kind<QPushButton>(seite, QStringLiteral("projektVerweis"))); }));
    seite.resize(380, 700);
    // The header builds itself again whenever the listing changes (a new widget each time), so it
    // and its parts are looked up after each wait, never kept across one.
    const auto kopfJetzt = [&] { return kind<QWidget>(seite, QStringLiteral("detailKopf")); };
    ASSERT_TRUE(bis([&] {
        QWidget* kopf = kopfJetzt();
        return kopf && kopf->width() <= seite.rolle()->viewport()->width() - 64;
    }));
    QCoreApplication::processEvents();
    QWidget* kopf = kopfJetzt();
    ASSERT_TRUE(kopf);
    EXPECT_LE(kopf->minimumSizeHint().width(), kopf->width());
    // The title grows to its new height once the header's layout has run again.
    const auto titelJetzt = [&] { return kind<QLabel>(seite, QStringLiteral("detailTitel")); };
    EXPECT_TRUE(bis([&] {
        QLabel* titel = titelJetzt();
        return titel && titel->height() >= titel->heightForWidth(titel->width());
    }));
    QLabel* titel = titelJetzt();
    kopf = kopfJetzt();
    QWidget* stand = kind<QWidget>(seite, QStringLiteral("standMenue"));
    if (!stand) stand = kind<QWidget>(seite, QStringLiteral("standZeile"));
    ASSERT_TRUE(kopf && titel && stand);
    EXPECT_GE(titel->height(), titel->heightForWidth(titel->width()));
    EXPECT_GE(titel->y(), stand->mapTo(kopf, QPoint(0, stand->height())).y());

    // The sale state's dot opens the state's menu as its text does.
    QWidget* punkt = nullptr;
    ASSERT_TRUE(bis([&] {
        punkt = kind<QWidget>(seite, QStringLiteral("standPunkt"));
        auto* knopf = kind<QToolButton>(seite, QStringLiteral("standMenue"));
        return punkt && punkt->isVisible() && knopf && knopf->isEnabled();
    }));
    QMenu* menue = kind<QToolButton>(seite, QStringLiteral("standMenue"))->menu();
    bool offen = false;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, menue, [&] {
        if (!menue->isVisible()) return;
        offen = true;
        menue->close();
    });
    schliessen.start(10);
    QTest::mouseClick(punkt, Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return offen; }));
    EXPECT_FALSE(menue->isVisible());
}

// Without the other areas' builders the page still stands: their cards, buttons and sheets are
// simply absent, the listings' own cards are there and follow a later version.
TEST(ObjektDetailSeite, OhneBauerFehltNurDasFremde) {
    Demo d(QStringLiteral("detailOhneBauer"));
    warteAuf(d.zustand.objekte().ladenAusfuehren({}));
    ObjektDetailTeile teile = objektDetailTeile(d.zustand, d.uhr);
    for (ObjektKartenBauer* bauer :
         {&teile.grundrisseKarte, &teile.portaleKarte, &teile.angabenKarte, &teile.termineKarte, &teile.anfragenKarte,
          &teile.unterlagenKarte, &teile.einblickKarte})
        *bauer = {};
    teile.abschnittBearbeiten = {};
    teile.exposeBlatt = {};
    teile.linksBlatt = {};
    teile.grossansicht = {};
    teile.bewertungBlatt = {};
    teile.chatBlatt = {};
    teile.fotosOrdnenBlatt = {};
    ObjektDetail seite(teile, d.erstes());
    seite.resize(1000, 700);
    seite.show();
    ASSERT_TRUE(bis([&] { return seite.modell().geladen().has_value(); }));

    for (const QString& id : {QStringLiteral("grundrisse"), QStringLiteral("angaben"), QStringLiteral("termine"),
                              QStringLiteral("unterlagen"), QStringLiteral("eigentuemer")})
        EXPECT_FALSE(seite.anker(id)) << id.toStdString();
    EXPECT_FALSE(kind<QWidget>(seite, QStringLiteral("objektAnfragen")));
    EXPECT_FALSE(seite.grundrisse());
    for (const QString& name :
         {QStringLiteral("expose"), QStringLiteral("linkTeilen"), QStringLiteral("chat"), QStringLiteral("sprache")})
        EXPECT_FALSE(kind<QToolButton>(seite, name)->isVisibleTo(&seite)) << name.toStdString();
    EXPECT_TRUE(seite.anker(QStringLiteral("portale")));
    ASSERT_TRUE(seite.anker(QStringLiteral("checkliste")) && seite.checkliste() && seite.importPruefung());

    // Asking for an absent sheet opens nothing.
    emit seite.bearbeiten(Katalog::standard().basis.abschnitt());
    emit seite.exposeGewuenscht();
    emit seite.linksGewuenscht();
    emit seite.chatGewuenscht(false);
    emit seite.fotosOrdnenGewuenscht();
    emit seite.fotoGrossGewuenscht(0);
    seite.modell().setzeBewertungOffen(true);
    QApplication::processEvents();
    EXPECT_TRUE(seite.findChildren<QDialog*>().isEmpty());

    Objekt neu = *seite.modell().geladen();
    neu.titel = QStringLiteral("Neuer Titel");
    seite.modell().uebernehmen(neu);
    EXPECT_EQ(seite.checkliste()->objekt().titel, QStringLiteral("Neuer Titel"));
    EXPECT_EQ(seite.importPruefung()->objekt().titel, QStringLiteral("Neuer Titel"));
}
