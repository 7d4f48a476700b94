#include "support/Test.h"
#include "support/Warten.h"

#include "demo/DemoAnfragen.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoKontakte.h"
#include "bereiche/anfragen/AnfragenListe.h"
#include "bereiche/kontakte/KontaktListe.h"
#include "bereiche/kontakte/KontakteBereich.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "bereiche/objekte/ObjektListe.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "design/AuswahlPille.h"
#include "design/Werkzeugknopf.h"
#include "aufbau/Bereich.h"
#include "fenster/FensterFabrik.h"
#include "fenster/AppRahmen.h"
#include "fenster/Hauptfenster.h"
#include "fenster/KopfKnoepfe.h"
#include "fenster/Wurzel.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "start/AppStart.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace {

using Blatt = Navigation::Blatt;

// The open sheet when it is of kind T.
template <class T>
const T* offen(AppZustand& z) {
    return z.navigation().offen<T>();
}

const QUuid A = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));

// A demo state without a window: its own demo store with no delay, settings in a test file.
struct DemoUmgebung {
    explicit DemoUmgebung(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand) {}
    AppZustand& zustand() {
        if (!m_zustand) m_zustand = std::make_unique<AppZustand>(Umgebungen::demo(dienste.dienste(), einstellungen));
        return *m_zustand;
    }
    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    std::unique_ptr<AppZustand> m_zustand;
};

Sitzungsstand angemeldet(const QString& email = QStringLiteral("anna@example.org")) {
    return Sitzungsstand::angemeldet(Nutzer{A, email});
}

QString seite(Hauptfenster& f) { return f.wurzel().currentWidget()->objectName(); }

}  // namespace

// The real main window in demo mode, signed in by the setting: sidebar rows, their menu
// shortcuts and the demo listings in the listings area.
TEST(Rahmen, DemoStartZeigtSeitenleisteUndObjekte) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/rahmen.json"));
    einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    AppStart start(std::nullopt, einstellungen, &bestand);
    Hauptfenster& fenster = start.hauptfenster();
    start.fensterZeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seite(fenster) == QStringLiteral("appRahmen"); }));

    auto* leiste = fenster.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_NE(leiste, nullptr);
    QStringList titel;
    for (int i = 0; i < leiste->count(); ++i) titel << leiste->item(i)->text();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Übersicht"), QStringLiteral("Objekte"), QStringLiteral("Kontakte"),
                                  QStringLiteral("Anfragen"), QStringLiteral("Termine"), QStringLiteral("Suchen")}));

    AppZustand& z = start.zustand();
    struct Taste {
        int taste;
        Navigation::Bereich bereich;
    };
    for (const Taste& t :
         {Taste{Qt::Key_3, Navigation::Bereich::kontakte}, Taste{Qt::Key_4, Navigation::Bereich::termine},
          Taste{Qt::Key_K, Navigation::Bereich::suche}, Taste{Qt::Key_1, Navigation::Bereich::uebersicht},
          Taste{Qt::Key_2, Navigation::Bereich::objekte}}) {
        QTest::keyClick(&fenster, static_cast<Qt::Key>(t.taste), Qt::ControlModifier);
        EXPECT_EQ(z.navigation().bereich(), t.bereich);
        EXPECT_EQ(leiste->currentRow(), static_cast<int>(t.bereich));
    }
    // The same section again notifies nobody.
    QSignalSpy bereich(&z.navigation(), &Navigation::bereichGeaendert);
    QTest::keyClick(&fenster, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(bereich.count(), 0);

    // The listings list shows the shared model's listings outside the archive.
    auto* liste = fenster.findChild<QListView*>(QStringLiteral("zeilen"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->model()->rowCount() > 0; }));
    const auto ohneArchiv = std::count_if(z.objekte().liste().begin(), z.objekte().liste().end(),
                                          [](const Objekt& o) { return o.stand() != Objekt::Stand::archiviert; });
    EXPECT_EQ(liste->model()->rowCount(), ohneArchiv);

    // A sidebar row switches the section; an empty selection leaves it.
    leiste->setCurrentRow(2);
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::kontakte);
    EXPECT_NE(fenster.findChild<QWidget*>(QStringLiteral("bereich-kontakte")), nullptr);
    leiste->setCurrentRow(-1);
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::kontakte);

    // Ctrl+N opens the new-listing sheet; the guide button opens and closes the inspector.
    QTest::keyClick(&fenster, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(z.navigation().blatt(), Blatt{Blatt::NeuesObjekt{Navigation::NeuWeg::auswahl}});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fenster.findChild<QWidget*>(QStringLiteral("neuesObjektBlatt"))->isVisible(); }));
    QTest::mouseClick(fenster.findChild<QWidget*>(QStringLiteral("neuWerkzeug")), Qt::LeftButton);
    EXPECT_FALSE(offen<Blatt::NeuesObjekt>(z));
    auto* guide = fenster.findChild<QWidget*>(QStringLiteral("guide"));
    EXPECT_FALSE(guide->isVisible());
    QTest::mouseClick(fenster.findChild<QToolButton*>(QStringLiteral("guideKnopf")), Qt::LeftButton);
    EXPECT_TRUE(z.navigation().guideOffen());
    EXPECT_TRUE(guide->isVisible());
    // The panel has no close control of its own; the toolbar's button closes it.
    EXPECT_FALSE(fenster.findChild<QWidget*>(QStringLiteral("guideSchliessen")));
    QTest::mouseClick(fenster.findChild<QToolButton*>(QStringLiteral("guideKnopf")), Qt::LeftButton);
    EXPECT_FALSE(z.navigation().guideOffen());
    QTest::mouseClick(fenster.findChild<QToolButton*>(QStringLiteral("kontoKnopf")), Qt::LeftButton);
    EXPECT_TRUE(offen<Blatt::Konto>(z));
    EXPECT_EQ(fenster.findChild<QToolButton*>(QStringLiteral("kontoKnopf"))->text(), z.sitzung().kontoInitiale());
    EXPECT_NE(z.sitzung().kontoInitiale(), QStringLiteral("K"));

    // Signing out leaves the frame and shows the sign-in screen.
    warteAuf(z.abmelden());
    EXPECT_EQ(seite(fenster), QStringLiteral("anmeldeAnsicht"));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::uebersicht);
    EXPECT_FALSE(offen<Blatt::Konto>(z));
    EXPECT_TRUE(z.objekte().liste().isEmpty());
    EXPECT_EQ(z.objekte().laden().art(), Ladestand::Art::nochNicht);
    fenster.close();
}

// The screen of each session state, and a jump that waits for the sign-in.
TEST(Rahmen, WurzelFolgtDemSitzungsstand) {
    DemoUmgebung u(QStringLiteral("wurzel"));
    AppZustand& z = u.zustand();
    FensterFabrik fensterFabrik(z);
    Hauptfenster fenster(fensterFabrik);
    EXPECT_EQ(seite(fenster), QStringLiteral("startGrund"));
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seite(fenster) == QStringLiteral("anmeldeAnsicht"); }));

    // A refused sign-in keeps the input and says why.
    auto* email = fenster.findChild<QLineEdit*>(QStringLiteral("anmeldungEmail"));
    ASSERT_NE(email, nullptr);
    QTest::keyClicks(email, QStringLiteral("keine-adresse"));
    QTest::mouseClick(fenster.findChild<QAbstractButton*>(QStringLiteral("anmeldungKnopf")), Qt::LeftButton);
    auto* fehler = fenster.findChild<QLabel*>(QStringLiteral("anmeldungFehler"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fehler->text().isEmpty(); }));
    EXPECT_EQ(email->text(), QStringLiteral("keine-adresse"));
    EXPECT_EQ(seite(fenster), QStringLiteral("anmeldeAnsicht"));

    z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f1"), QStringLiteral("anna@example.org")));
    EXPECT_EQ(seite(fenster), QStringLiteral("codeAnsicht"));
    EXPECT_EQ(fenster.findChild<QLabel*>(QStringLiteral("codeAnsichtEmail"))->text(),
              QStringLiteral("anna@example.org"));

    // A jump before sign-in waits (a newer one replaces it) and is carried out once the frame shows.
    const QString objektAdresse = QStringLiteral("rivur://objekt/") + A.toString(QUuid::WithoutBraces);
    z.spruenge().oeffnen(QStringLiteral("rivur://kamera/") + B.toString(QUuid::WithoutBraces));
    z.spruenge().oeffnen(objektAdresse);
    EXPECT_EQ(z.navigation().wartenderSprung(), Sprung::ziel(MitteilungsZiel::objekt(A)));
    z.sitzung().setzeStand(angemeldet());
    EXPECT_EQ(seite(fenster), QStringLiteral("appRahmen"));
    EXPECT_FALSE(z.navigation().wartenderSprung());
    EXPECT_FALSE(z.navigation().offenesZiel());
    EXPECT_FALSE(offen<Blatt::Kamera>(z));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::objekte);
    EXPECT_EQ(z.navigation().objektPfad(), QList<QUuid>{A});

    // Signed in, a jump is carried out at once: the frame opens its target.
    z.navigation().setzeBereich(Navigation::Bereich::uebersicht);
    z.spruenge().oeffnen(QStringLiteral("rivur://fehlt/") + B.toString(QUuid::WithoutBraces));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::objekte);
    EXPECT_EQ(z.navigation().objektPfad(), QList<QUuid>{B});
    EXPECT_EQ(z.navigation().objektAbschnitt(), QStringLiteral("portale"));
    z.spruenge().oeffnen(QStringLiteral("rivur://kamera/") + A.toString(QUuid::WithoutBraces));
    EXPECT_EQ(z.navigation().blatt(), Blatt{Blatt::Kamera{KameraZiel{A}}});
    z.navigation().oeffnen(Blatt{Blatt::NeuesObjekt{}});
    z.spruenge().oeffnen(QStringLiteral("rivur://termin"));
    EXPECT_FALSE(offen<Blatt::NeuesObjekt>(z));
    EXPECT_FALSE(offen<Blatt::Kamera>(z));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::termine);
    // Capitals in scheme or host are no jump and no link.
    z.spruenge().oeffnen(QStringLiteral("RIVUR://OBJEKT/") + A.toString(QUuid::WithoutBraces));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::termine);
    fenster.close();
}

// A web link's sheet opens only while signed in; an invitation survives in the settings.
TEST(Rahmen, WebLinkWartetAufAnmeldung) {
    DemoUmgebung u(QStringLiteral("link"));
    AppZustand& z = u.zustand();
    FensterFabrik wurzelFabrik(z);
    Wurzel wurzel(wurzelFabrik);
    z.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    z.spruenge().oeffnen(QStringLiteral("https://rivur-zovadadove.de/einladung?token=t1"));
    EXPECT_FALSE(offen<Blatt::Link>(z));
    EXPECT_EQ(z.navigation().wartenderLink(),
              Navigation::LinkArt{Navigation::LinkArt::Einladung{QStringLiteral("t1")}});
    EXPECT_EQ(u.einstellungen.text(QStringLiteral("RivurWartendeEinladung")), QStringLiteral("t1"));

    z.sitzung().setzeStand(angemeldet());
    ASSERT_TRUE(offen<Blatt::Link>(z));
    EXPECT_EQ(offen<Blatt::Link>(z)->art, Navigation::LinkArt{Navigation::LinkArt::Einladung{QStringLiteral("t1")}});
    EXPECT_EQ(offen<Blatt::Link>(z)->art.id(), QStringLiteral("einladung-t1"));
    EXPECT_FALSE(z.navigation().wartenderLink());

    // With a sheet open a second link waits.
    z.spruenge().oeffnen(QStringLiteral("https://rivur-zovadadove.de/passwort-festlegen"));
    EXPECT_EQ(z.navigation().wartenderLink(), Navigation::LinkArt{Navigation::LinkArt::Passwort{false}});
    z.navigation().schliessen();
    z.spruenge().linkZustellen();
    EXPECT_EQ(offen<Blatt::Link>(z)->art.id(), QStringLiteral("passwort-false"));

    // The stored invitation comes back at the next start of a signed-out session.
    DemoUmgebung neu(QStringLiteral("link"));
    neu.einstellungen.setzen(QStringLiteral("RivurWartendeEinladung"), QStringLiteral("t1"));
    warteAuf(neu.zustand().sitzungStarten());
    EXPECT_EQ(neu.zustand().sitzung().stand(), Sitzungsstand::abgemeldet());
    EXPECT_EQ(neu.zustand().navigation().wartenderLink()->id(), QStringLiteral("einladung-t1"));
}

TEST(Rahmen, StartorteAusDenEinstellungen) {
    struct Fall {
        QString schluessel;
        std::variant<QString, bool> wert;
        std::function<void(AppZustand&)> pruefen;
    };
    const Fall faelle[] = {
        {QStringLiteral("RivurBereich"), QStringLiteral("suche"),
         [](AppZustand& z) { EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::suche); }},
        {QStringLiteral("RivurBereich"), QStringLiteral("Suche"),
         [](AppZustand& z) { EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::uebersicht); }},
        {QStringLiteral("RivurKonto"), QString(), [](AppZustand& z) { EXPECT_TRUE(offen<Blatt::Konto>(z)); }},
        {QStringLiteral("RivurObjekt"), A.toString(QUuid::WithoutBraces),
         [](AppZustand& z) { EXPECT_EQ(z.navigation().objektPfad(), QList<QUuid>{A}); }},
        {QStringLiteral("RivurObjekt"), QStringLiteral("keine"),
         [](AppZustand& z) { EXPECT_TRUE(z.navigation().objektPfad().isEmpty()); }},
        {QStringLiteral("RivurAnfrage"), B.toString(QUuid::WithoutBraces),
         [](AppZustand& z) {
             EXPECT_EQ(z.navigation().anfrageAuswahl(), B);
             EXPECT_TRUE(z.navigation().anfragenOffen());
         }},
        {QStringLiteral("RivurAnfragenOffen"), true,
         [](AppZustand& z) { EXPECT_TRUE(z.navigation().anfragenOffen()); }},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        DemoUmgebung u(QStringLiteral("orte%1").arg(n++));
        std::visit([&](const auto& w) { u.einstellungen.setzen(f.schluessel, w); }, f.wert);
        f.pruefen(u.zustand());
    }
}

TEST(Rahmen, NavigationMeldetNurEchteAenderungen) {
    DemoUmgebung u(QStringLiteral("navigation"));
    AppZustand& z = u.zustand();
    QSignalSpy pfad(&z.navigation(), &Navigation::objektPfadGeaendert);
    QSignalSpy offenSpion(&z.navigation(), &Navigation::anfragenOffenGeaendert);
    z.navigation().setzeAnfragenOffen(true);
    z.navigation().setzeAnfragenOffen(true);
    EXPECT_EQ(offenSpion.count(), 1);

    z.navigation().setzeObjektPfad({A});
    pfad.clear();
    z.navigation().objektZeigen(A);  // [A] stays and nobody hears of it
    EXPECT_EQ(pfad.count(), 0);
    z.navigation().setzeObjektPfad({A, B});
    z.navigation().objektZeigen(A);  // one step back
    EXPECT_EQ(z.navigation().objektPfad(), QList<QUuid>{A});
    z.navigation().setzeObjektPfad({A, B});
    z.navigation().objektZeigen(B);
    EXPECT_EQ(z.navigation().objektPfad(), QList<QUuid>{B});

    z.navigation().kontaktOeffnen(A);
    EXPECT_FALSE(z.navigation().anfragenOffen());
    EXPECT_EQ(z.navigation().kontaktPfad(), QList<QUuid>{A});
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::kontakte);

    z.navigation().oeffnen(Blatt{Blatt::Konto{}});
    z.navigation().setzeObjektAbschnitt(QStringLiteral("portale"));
    z.spruenge().zielOeffnen(MitteilungsZiel::objekt(B, false), false);
    EXPECT_FALSE(offen<Blatt::Konto>(z));
    EXPECT_FALSE(z.navigation().objektAbschnitt());
    z.spruenge().zielOeffnen(MitteilungsZiel::anfrage(A), true);
    EXPECT_EQ(z.navigation().anfrageAuswahl(), A);
    EXPECT_TRUE(z.navigation().anfragenOffen());
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::kontakte);
    z.spruenge().zielOeffnen(MitteilungsZiel::kontakte(), false);
    EXPECT_TRUE(z.navigation().kontaktPfad().isEmpty());
    EXPECT_FALSE(z.navigation().anfragenOffen());
    z.navigation().oeffnen(Blatt{Blatt::Termin{A}});
    z.spruenge().zielOeffnen(MitteilungsZiel::termin(std::nullopt), false);
    EXPECT_FALSE(offen<Blatt::Termin>(z));
    EXPECT_EQ(z.navigation().bereich(), Navigation::Bereich::termine);
}

TEST(Rahmen, KontoInitiale) {
    DemoUmgebung u(QStringLiteral("initiale"));
    AppZustand& z = u.zustand();
    EXPECT_EQ(z.sitzung().kontoInitiale(), QStringLiteral("K"));
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("anna@example.org"), QStringLiteral("A")},
        {QStringLiteral("ßabine@example.org"), QStringLiteral("SS")},
        {QString(), QStringLiteral("K")},
    };
    for (const auto& [email, initiale] : faelle) {
        z.sitzung().setzeStand(angemeldet(email));
        EXPECT_EQ(z.sitzung().kontoInitiale(), initiale);
    }
    z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), QStringLiteral("x@y.de")));
    EXPECT_EQ(z.sitzung().kontoInitiale(), QStringLiteral("K"));
}

// The layout of the listings area follows the setting; the switch stores it and builds the
// area anew, and the next frame starts in the stored layout.
TEST(Rahmen, ObjekteAlsListeOderTabelle) {
    DemoUmgebung u(QStringLiteral("darstellung"));
    u.einstellungen.setzen(TabellenSchalter::objekteSchluessel, false);
    AppZustand& z = u.zustand();
    z.navigation().setzeBereich(Navigation::Bereich::objekte);
    {
        FensterFabrik rahmenFabrik(z);
        AppRahmen rahmen(rahmenFabrik);
        EXPECT_TRUE(rahmen.findChild<ObjektListe*>());
        EXPECT_FALSE(rahmen.findChild<ObjektTabelle*>());
        auto* wahl = rahmen.findChild<AuswahlPille*>(QStringLiteral("darstellung"));
        ASSERT_TRUE(wahl);
        wahl->waehlen(true);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return rahmen.findChild<ObjektTabelle*>() && !rahmen.findChild<ObjektListe*>(); }));
        EXPECT_EQ(u.einstellungen.wahr(TabellenSchalter::objekteSchluessel), true);
    }
    FensterFabrik wiederFabrik(z);
    AppRahmen wieder(wiederFabrik);
    EXPECT_TRUE(wieder.findChild<ObjektTabelle*>());
    EXPECT_EQ(wieder.findChild<AuswahlPille*>(QStringLiteral("darstellung"))->auswahl(), QVariant(true));
}

// The calendar's toolbar buttons stay where they are while the period's title changes length.
TEST(Rahmen, KalenderKnoepfeStehenFest) {
    DemoUmgebung u(QStringLiteral("kalenderKopf"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::termine);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("bereich-termine"));
    ASSERT_TRUE(seite);
    auto* heute = seite->findChild<QWidget*>(QStringLiteral("heute"));
    auto* titel = seite->findChild<QLabel*>(QStringLiteral("bereichTitel"));
    ASSERT_TRUE(heute && titel);
    QList<int> orte;
    QStringList titelTexte;
    for (KalenderAnsicht a : {KalenderAnsicht::tag, KalenderAnsicht::woche, KalenderAnsicht::monat}) {
        z.termine().setzeAnsicht(a);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        titelTexte << titel->text();
        orte << heute->mapTo(&rahmen, QPoint(0, 0)).x();
    }
    ASSERT_EQ(QSet<QString>(titelTexte.begin(), titelTexte.end()).size(), 3) << titelTexte.join(u'|').toStdString();
    EXPECT_EQ(orte.value(0), orte.value(1));
    EXPECT_EQ(orte.value(0), orte.value(2));

    // Its keys work with the focus outside the area too: Strg+T comes back to today.
    z.termine().setzeAnker(z.uhr().jetzt().addDays(60));
    auto* anderswo = new QPushButton(QStringLiteral("anderswo"), &rahmen);
    anderswo->show();
    anderswo->setFocus();
    QTest::keyClick(anderswo, Qt::Key_T, Qt::ControlModifier);
    EXPECT_LT(std::abs(z.termine().anker().secsTo(z.uhr().jetzt())), 5);
}

// A narrow window narrows the calendar's and the contacts' pages, not the sidebar: the page fits
// its column (its least width within the room), the toolbar buttons give up their titles there
// and show them again in a wide window.
TEST(Rahmen, SchmalesFensterLaesstDieSeitenleiste) {
    DemoUmgebung u(QStringLiteral("schmalesFenster"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* leiste = rahmen.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_TRUE(leiste);
    const int breit = leiste->width();
    struct Fall {
        Navigation::Bereich bereich;
        QString seite, knopf;
        bool nurSymbol;  // at 800: the symbol alone, else the whole title (never elided)
    };
    for (const Fall& f :
         {Fall{Navigation::Bereich::termine, QStringLiteral("bereich-termine"), QStringLiteral("zurueck"), true},
          Fall{Navigation::Bereich::kontakte, QStringLiteral("bereich-kontakte"), QStringLiteral("neuerKontakt"),
               false}}) {
        SCOPED_TRACE(f.seite.toStdString());
        z.navigation().setzeBereich(f.bereich);
        rahmen.resize(1280, 820);
        QWidget* seite = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            seite = rahmen.findChild<QWidget*>(f.seite);
            return seite && seite->isVisible();
        }));
        auto* knopf = seite->findChild<Werkzeugknopf*>(f.knopf);
        ASSERT_TRUE(knopf);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_FALSE(knopf->nurSymbolGezeigt());
        rahmen.resize(800, 600);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        EXPECT_EQ(leiste->width(), breit);
        EXPECT_GE(seite->width(), seite->minimumSizeHint().width());
        EXPECT_EQ(knopf->nurSymbolGezeigt(), f.nurSymbol);
        if (!f.nurSymbol) {
            EXPECT_GE(knopf->width(), knopf->sizeHint().width());
        }
        EXPECT_FALSE(knopf->toolTip().isEmpty());
    }
}

// At the window's least size the contacts' table keeps the shared bell, guide and account in
// its toolbar: its own actions give up their titles first and stand together, symbol by symbol.
TEST(Rahmen, KleinstesFensterBehaeltDieGeteiltenKnoepfe) {
    DemoUmgebung u(QStringLiteral("kleinstesFenster"));
    u.einstellungen.setzen(TabellenSchalter::kontakteSchluessel, true);
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::kontakte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    QWidget* tabelle = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        tabelle = rahmen.findChild<QWidget*>(QStringLiteral("kontaktTabelle"));
        return tabelle && tabelle->isVisible();
    }));
    rahmen.resize(960, 640);
    const QStringList geteilt{QStringLiteral("glockeKnopf"), QStringLiteral("guideKnopf"),
                              QStringLiteral("kontoKnopf")};
    const auto sichtbar = [&](const QString& name) {
        auto* w = tabelle->findChild<QWidget*>(name);
        return w && w->isVisible();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::all_of(geteilt.begin(), geteilt.end(), sichtbar); }));
    // Come to rest: a title that came back later would stand beside the others' symbols.
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The area's own buttons: symbols side by side at the row's spacing, not spread over it.
    QList<QWidget*> eigene;
    for (const QString& name :
         {QStringLiteral("filtern"), QStringLiteral("importieren"), QStringLiteral("neuerKontakt")}) {
        auto* k = tabelle->findChild<Werkzeugknopf*>(name);
        ASSERT_TRUE(k && k->isVisible()) << name.toStdString();
        EXPECT_TRUE(k->nurSymbolGezeigt()) << name.toStdString();
        eigene << k;
    }
    for (int i = 1; i < eigene.size(); ++i) EXPECT_LE(eigene[i]->x() - eigene[i - 1]->geometry().right(), 12) << i;
}

// The contacts' selection mode keeps only "Alle" and "Fertig" in the header: the list/table
// switch goes while it lasts and comes back with "Fertig".
TEST(Rahmen, KontakteAuswahlOhneDarstellung) {
    DemoUmgebung u(QStringLiteral("kontakteAuswahl"));
    u.einstellungen.setzen(TabellenSchalter::kontakteSchluessel, false);
    AppZustand& z = u.zustand();
    z.navigation().setzeBereich(Navigation::Bereich::kontakte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("bereich-kontakte"));
    ASSERT_TRUE(seite);
    auto* darstellung = seite->findChild<QWidget*>(QStringLiteral("darstellung"));
    ASSERT_TRUE(darstellung);
    EXPECT_TRUE(darstellung->isVisibleTo(seite));
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    // Title and search stand where they stood: the row keeps the picker's height without it.
    const auto orte = [&] {
        for (int i = 0; i < 3; ++i) {
            // The section left goes (its least width with it).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        QList<int> y;
        auto* liste = seite->findChild<QWidget*>(QStringLiteral("kontaktListe"));
        for (const QString& name : {QStringLiteral("listenTitel"), QStringLiteral("suche")})
            if (auto* w = liste ? liste->findChild<QWidget*>(name) : nullptr) y << w->mapTo(seite, QPoint()).y();
        return y;
    };
    const QList<int> vorher = orte();
    ASSERT_EQ(vorher.size(), 2);
    seite->findChild<QAction*>(QStringLiteral("auswaehlen"))->trigger();
    EXPECT_FALSE(darstellung->isVisibleTo(seite));
    EXPECT_TRUE(seite->findChild<QWidget*>(QStringLiteral("fertig"))->isVisibleTo(seite));
    EXPECT_EQ(orte(), vorher);
    QTest::mouseClick(seite->findChild<QAbstractButton*>(QStringLiteral("fertig")), Qt::LeftButton);
    EXPECT_TRUE(darstellung->isVisibleTo(seite));
    EXPECT_EQ(orte(), vorher);
}

// The table of areas: every section once, in the order of the sections, each with a title, a
// symbol and a factory; the shortcuts of "Gehe zu" are unique; each factory builds its page.
TEST(Rahmen, BereichsTabelle) {
    const QList<Navigation::Bereich> alle{Navigation::Bereich::uebersicht, Navigation::Bereich::objekte,
                                          Navigation::Bereich::kontakte,   Navigation::Bereich::anfragen,
                                          Navigation::Bereich::termine,    Navigation::Bereich::suche};
    QList<Navigation::Bereich> arten;
    QStringList kurzbefehle;
    for (const Bereich& b : bereiche()) {
        arten << b.art;
        EXPECT_FALSE(b.titel.isEmpty());
        EXPECT_FALSE(b.symbol.isEmpty());
        EXPECT_TRUE(b.bauen);
        if (!b.kurzbefehl.isEmpty()) kurzbefehle << b.kurzbefehl.toString();
        EXPECT_EQ(&bereichFuer(b.art), &b);
    }
    EXPECT_EQ(arten, alle);
    EXPECT_EQ(kurzbefehle.size(), 5);
    EXPECT_EQ(QSet<QString>(kurzbefehle.begin(), kurzbefehle.end()).size(), kurzbefehle.size())
        << kurzbefehle.join(u' ').toStdString();

    // Every area's page is built in the frame when its section is chosen.
    DemoUmgebung u(QStringLiteral("tabelle"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    for (const Bereich& b : bereiche()) {
        z.navigation().setzeBereich(b.art);
        auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("bereich-") + Navigation::rohText(b.art));
        ASSERT_NE(seite, nullptr) << b.titel.toStdString();
        auto* titel = seite->findChild<QLabel*>(QStringLiteral("bereichTitel"));
        // The calendar's title names the period shown.
        const QString erwartet = b.art == Navigation::Bereich::termine
                                     ? z.termine().rechnung().titel(z.termine().ansicht(), z.termine().anker())
                                     : (b.kopfTitel.isEmpty() ? b.titel : b.kopfTitel);
        EXPECT_EQ(titel->text(), erwartet);
        // An area with a title of its own does not get it twice.
        EXPECT_EQ(titel->isVisibleTo(seite), !b.eigenerTitel) << b.titel.toStdString();
        // The list/table picker holds two symbols and stays that narrow.
        if (auto* darstellung = seite->findChild<QWidget*>(QStringLiteral("darstellung"))) {
            EXPECT_LE(darstellung->maximumWidth(), 120) << b.titel.toStdString();
        }
    }
    // The search is "Suchen" in the sidebar and "Suche" above its page.
    EXPECT_EQ(bereichFuer(Navigation::Bereich::suche).titel, QStringLiteral("Suchen"));
    z.navigation().setzeBereich(Navigation::Bereich::suche);
    EXPECT_EQ(rahmen.findChild<QWidget*>(QStringLiteral("bereich-suche"))
                  ->findChild<QLabel*>(QStringLiteral("bereichTitel"))
                  ->text(),
              QStringLiteral("Suche"));
    EXPECT_NE(rahmen.findChild<QWidget*>(QStringLiteral("termineBereich")), nullptr);
}

// With a contact open and the guide beside it at the window's least size, the sidebar keeps its
// width and the contact takes the list's place, with "Zurück" to the list; at 1280 list and
// contact stand side by side again.
TEST(Rahmen, KontaktMitGuideLaesstDieSeitenleiste) {
    DemoUmgebung u(QStringLiteral("kontaktMitGuide"));
    u.einstellungen.setzen(TabellenSchalter::kontakteSchluessel, false);
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::kontakte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* leiste = rahmen.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_TRUE(leiste);
    const int breit = leiste->width();
    z.navigation().setzeKontaktPfad({DemoKontakte::kennung(1)});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* name = rahmen.findChild<QWidget*>(QStringLiteral("kontaktName"));
            return name && name->isVisible();
        },
        20000));
    z.navigation().setzeGuideOffen(true);
    rahmen.resize(960, 640);
    auto* guide = rahmen.findChild<QWidget*>(QStringLiteral("guide"));
    ASSERT_TRUE(guide);
    ASSERT_TRUE(QTest::qWaitFor([&] { return guide->isVisible() && guide->width() > 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("bereich-kontakte"));
    auto* spalte = rahmen.findChild<QWidget*>(QStringLiteral("kontaktListenSpalte"));
    auto* detail = rahmen.findChild<QWidget*>(QStringLiteral("kontaktDetailSpalte"));
    ASSERT_TRUE(seite && spalte && detail);
    auto* zurueck = rahmen.findChild<QPushButton*>(QStringLiteral("kontaktZurListe"));
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(leiste->width(), breit);
    EXPECT_GE(seite->width(), seite->minimumSizeHint().width());
    EXPECT_LE(rahmen.findChild<QWidget*>(QStringLiteral("teiler"))->width(), rahmen.width());
    EXPECT_LT(seite->width(), KontakteBereich::listeMin + 1 + KontakteBereich::detailMin);
    EXPECT_FALSE(spalte->isVisible());
    EXPECT_TRUE(detail->isVisible());
    EXPECT_GE(detail->width(), KontakteBereich::detailMin);
    EXPECT_TRUE(zurueck->isVisible());
    // The inquiries asked for in the list column take the area while they are open.
    z.navigation().setzeAnfragenOffen(true);
    EXPECT_TRUE(spalte->isVisible());
    EXPECT_FALSE(detail->isVisible());
    z.navigation().setzeAnfragenOffen(false);
    EXPECT_FALSE(spalte->isVisible());
    EXPECT_TRUE(detail->isVisible());

    // "Zurück" closes the contact: the list stands alone in the area's width.
    zurueck->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spalte->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(z.navigation().kontaktPfad().isEmpty());
    EXPECT_FALSE(detail->isVisible());
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_GT(spalte->width(), KontakteBereich::listeMin);

    z.navigation().setzeKontaktPfad({DemoKontakte::kennung(1)});
    rahmen.resize(1280, 820);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spalte->isVisible() && detail->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_GE(spalte->width(), KontakteBereich::listeMin);
    EXPECT_GE(detail->width(), KontakteBereich::detailMin);
    EXPECT_LE(spalte->geometry().right(), detail->geometry().left());
    // The rows, laid out while the list stood alone and wider, take the narrower view's width.
    auto* zeilen = rahmen.findChild<QListView*>(QStringLiteral("kontaktZeilen"));
    ASSERT_TRUE(zeilen && zeilen->model()->rowCount() > 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return zeilen->visualRect(zeilen->model()->index(1, 0)).right() <= zeilen->viewport()->width(); }));
}

// The bell, guide and account buttons stand in the listings area's own toolbar row, not on a
// row above it; with the guide open beside a narrow window the list alone keeps them whole, its
// own actions giving way into a "…" before them (Ctrl+J still works), and an open listing that
// took the list's place leads back to it.
TEST(Rahmen, ObjekteKnoepfeInDerLeisteUndZurueck) {
    DemoUmgebung u(QStringLiteral("objekteKnoepfe"));
    u.einstellungen.setzen(TabellenSchalter::objekteSchluessel, false);
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::objekte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* bereich = rahmen.findChild<QWidget*>(QStringLiteral("objekteBereich"));
    auto* knoepfe = rahmen.findChild<KopfKnoepfe*>(QStringLiteral("kopfKnoepfe"));
    auto* titel = rahmen.findChild<QWidget*>(QStringLiteral("listenTitel"));
    ASSERT_TRUE(bereich && knoepfe && titel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return knoepfe->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(bereich->isAncestorOf(knoepfe));
    const auto mitte = [](QWidget* w) { return w->mapToGlobal(w->rect().center()).y(); };
    EXPECT_LE(std::abs(mitte(knoepfe) - mitte(titel)), 8);
    EXPECT_FALSE(knoepfe->eng());

    // A listing open: the buttons end its toolbar row.
    const QUuid id = z.objekte().liste().first().id();
    z.navigation().setzeObjektPfad({id});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* detail = rahmen.findChild<ObjektDetail*>();
        return detail && detail->isAncestorOf(knoepfe) && knoepfe->isVisible();
    }));

    z.navigation().setzeGuideOffen(true);
    rahmen.resize(960, 640);
    auto* liste = rahmen.findChild<QWidget*>(QStringLiteral("objektListe"));
    auto* zurueck = rahmen.findChild<QPushButton*>(QStringLiteral("objektZurListe"));
    ASSERT_TRUE(liste && zurueck);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zurueck->isVisible(); }));
    EXPECT_FALSE(liste->isVisible());
    EXPECT_TRUE(knoepfe->isVisible());
    zurueck->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(z.navigation().objektPfad().isEmpty());
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_TRUE(liste->isAncestorOf(knoepfe));
    EXPECT_TRUE(knoepfe->isVisible());
    EXPECT_FALSE(knoepfe->eng());
    for (const char* name : {"glockeKnopf", "guideKnopf", "kontoKnopf"}) {
        auto* knopf = liste->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(knopf) << name;
        EXPECT_TRUE(knopf->isVisible()) << name;
        EXPECT_GT(knopf->width(), 0) << name;
    }
    EXPECT_LE(knoepfe->mapTo(&rahmen, QPoint(knoepfe->width(), 0)).x(),
              liste->mapTo(&rahmen, QPoint(liste->width(), 0)).x());
    // What gave way stands in the "…" before the bell, under its title.
    auto* mehr = rahmen.findChild<QToolButton*>(QStringLiteral("kopfKnoepfeMehr"));
    ASSERT_TRUE(mehr && mehr->menu());
    EXPECT_EQ(mehr->isVisible(), !knoepfe->gefaltet().isEmpty());
    QStringList eintraege;
    for (QAction* a : mehr->menu()->actions())
        if (a->isVisible()) eintraege << a->text();
    for (QToolButton* k : knoepfe->gefaltet())
        EXPECT_TRUE(eintraege.contains(k->accessibleName())) << eintraege.join(u',').toStdString();
    QTest::keyClick(&rahmen, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(z.navigation().guideOffen());
}

// A row narrowed below the room the three need folds its actions into "…" also where, as the
// row's widget narrows, something of the row measures itself again (a button keeping only its
// symbol) before the buttons look at their room: they look at the row's new width, not at the
// one it had before, and the three keep standing whole at their width.
TEST(Rahmen, KopfKnoepfeFaltenNachDerNeuenBreite) {
    DemoUmgebung u(QStringLiteral("kopfKnoepfeFalten"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    // A widget within the window, which may be narrower than its layout's least width.
    QWidget fenster;
    fenster.resize(600, 40);
    QWidget reihe(&fenster);
    auto* layout = new QHBoxLayout(&reihe);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Objekte"), &reihe));
    layout->addStretch();
    for (const char* name : {"auswaehlen", "neuesObjekt"}) {
        auto* k = new Werkzeugknopf(QStringLiteral("plus"), QString::fromLatin1(name), &reihe);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
        layout->addWidget(k);
    }
    auto* knoepfe = new KopfKnoepfe(z.navigation(), z.sitzung(), nullptr, &reihe);
    layout->addWidget(knoepfe);
    reihe.resize(600, 40);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QCoreApplication::processEvents();
    ASSERT_TRUE(knoepfe->gefaltet().isEmpty());
    // A few pixels short of the row's least width with both actions in it: both give way into
    // the "…", which then leaves room for the three.
    const int eng = layout->minimumSize().width() - 8;
    reihe.resize(eng, 40);
    layout->invalidate();
    // Their look at the room comes before the row's layout runs again (posted in that order).
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    EXPECT_EQ(knoepfe->gefaltet().size(), 2);
    EXPECT_FALSE(knoepfe->eng());
    auto* mehr = reihe.findChild<QToolButton*>(QStringLiteral("kopfKnoepfeMehr"));
    ASSERT_TRUE(mehr);
    EXPECT_TRUE(mehr->isVisible());
    EXPECT_LE(knoepfe->geometry().right(), reihe.width() - 1);
    EXPECT_EQ(knoepfe->width(), knoepfe->sizeHint().width());
}

// The guide's column: its ideal 400 while the section beside it keeps a list and a page at their
// least widths (a window of 1280 leaves 1063 for both), then narrower, never below 340.
TEST(Rahmen, GuideSpaltenBreite) {
    struct Fall {
        int rest, guide;
    };
    for (const Fall& f : {Fall{1063, 400}, Fall{1400, 400}, Fall{1030, 369}, Fall{1001, 340}, Fall{700, 340}})
        EXPECT_EQ(AppRahmen::guideBreite(f.rest), f.guide) << f.rest;
}

// The sidebar keeps its width in every section, with and without the guide, at 1280 and 960,
// the guide opened in the narrow window or before it narrowed (the splitter shares the guide's
// room and the window's loss out over the sidebar too); a section whose least width pushed it narrower gives it back when it goes, and
// a width the user dragged it to stays.
TEST(Rahmen, SeitenleisteBehaeltIhreBreite) {
    DemoUmgebung u(QStringLiteral("seitenleisteBreite"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    // Held at the window's least size as the main window holds it, not at its columns' least.
    rahmen.setMinimumSize(960, 640);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* leiste = rahmen.findChild<QListWidget*>(QStringLiteral("seitenleiste"));
    ASSERT_TRUE(leiste);
    const auto ruhig = [] {
        for (int i = 0; i < 3; ++i) {
            // The section left goes (its least width with it).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    };
    using B = Navigation::Bereich;
    const QList<B> bereiche{B::uebersicht, B::objekte, B::kontakte, B::anfragen, B::termine, B::suche};
    auto* guideSpalte = rahmen.findChild<QWidget*>(QStringLiteral("guide"));
    ASSERT_TRUE(guideSpalte);
    for (const QSize groesse : {QSize(1280, 820), QSize(960, 640)})
        for (const bool guide : {false, true})
            for (const B b : bereiche) {
                // The inquiries' list and detail side by side and the calendar's toolbar ask for
                // more than the window leaves beside the guide at 960 even with the sidebar at its
                // least width: the sidebar gives way there.
                const bool weicht = (b == B::anfragen || b == B::termine) && guide && groesse.width() < 1000;
                SCOPED_TRACE(testing::Message() << groesse.width() << " guide " << guide << " " << int(b));
                // Narrowed with the guide open, and opened in the narrow window.
                for (const bool vorher : {true, false}) {
                    z.navigation().setzeGuideOffen(false);
                    rahmen.resize(1280, 820);
                    z.navigation().setzeBereich(b);
                    z.navigation().setzeGuideOffen(guide && vorher);
                    ruhig();
                    rahmen.resize(groesse);
                    ruhig();
                    z.navigation().setzeGuideOffen(guide);
                    ruhig();
                    if (weicht) {
                        EXPECT_FALSE(leiste->isVisible()) << vorher;
                    } else {
                        EXPECT_EQ(leiste->width(), AppRahmen::seitenBreite) << vorher;
                    }
                    // The section whole between sidebar and guide, at no less than its least width,
                    // and the guide whole in the window.
                    EXPECT_EQ(rahmen.width(), groesse.width()) << vorher;
                    if (guide) {
                        EXPECT_LE(guideSpalte->mapTo(&rahmen, QPoint(guideSpalte->width(), 0)).x(), rahmen.width())
                            << vorher;
                    }
                    auto* detail = rahmen.findChild<QWidget*>(QStringLiteral("detail"));
                    ASSERT_TRUE(detail);
                    const int rechts = detail->mapTo(&rahmen, QPoint(detail->width(), 0)).x();
                    EXPECT_LE(rechts, guide ? guideSpalte->mapTo(&rahmen, QPoint(0, 0)).x() : rahmen.width()) << vorher;
                    EXPECT_GE(detail->width(), detail->minimumSizeHint().width()) << vorher;
                    if (b == B::anfragen) {
                        // The list beside the detail column, the shared buttons inside it.
                        auto* liste = rahmen.findChild<AnfragenListe*>();
                        auto* spalte = rahmen.findChild<QWidget*>(QStringLiteral("anfrageDetailRahmen"));
                        ASSERT_TRUE(liste && spalte);
                        const QRect s(spalte->mapTo(&rahmen, QPoint(0, 0)), spalte->size());
                        EXPECT_LE(liste->mapTo(&rahmen, QPoint(liste->width(), 0)).x(), s.left()) << vorher;
                        auto* knoepfe = spalte->findChild<KopfKnoepfe*>();
                        ASSERT_TRUE(knoepfe);
                        EXPECT_TRUE(s.contains(QRect(knoepfe->mapTo(&rahmen, QPoint(0, 0)), knoepfe->size())))
                            << vorher;
                    }
                }
            }

    // Given way to the inquiries beside the guide, back for the listings and once the guide closes.
    z.navigation().setzeBereich(B::anfragen);
    ruhig();
    ASSERT_FALSE(leiste->isVisible());
    z.navigation().setzeBereich(B::objekte);
    ruhig();
    EXPECT_TRUE(leiste->isVisible());
    EXPECT_EQ(leiste->width(), AppRahmen::seitenBreite);
    z.navigation().setzeBereich(B::anfragen);
    ruhig();
    z.navigation().setzeGuideOffen(false);
    ruhig();
    EXPECT_TRUE(leiste->isVisible());
    EXPECT_EQ(leiste->width(), AppRahmen::seitenBreite);
    z.navigation().setzeGuideOffen(true);
    z.navigation().setzeBereich(B::objekte);
    ruhig();

    // Dragged to 250 it keeps that width as the window narrows.
    rahmen.resize(1280, 820);
    ruhig();
    auto* teiler = rahmen.findChild<QSplitter*>(QStringLiteral("teiler"));
    ASSERT_TRUE(teiler);
    QSplitterHandle* griff = teiler->handle(1);
    QTest::mousePress(griff, Qt::LeftButton, {}, QPoint(2, 100));
    QTest::mouseMove(griff, QPoint(2 + 30, 100));
    QTest::mouseRelease(griff, Qt::LeftButton, {}, QPoint(2 + 30, 100));
    ruhig();
    ASSERT_EQ(leiste->width(), AppRahmen::seitenBreite + 30);
    rahmen.resize(960, 640);
    ruhig();
    EXPECT_EQ(leiste->width(), AppRahmen::seitenBreite + 30);
}

// Beside the guide at 960, with the sidebar given way, an opened inquiry narrows to its column:
// no tile, picker or listing row reaches past the column's right edge (the column does not scroll
// sideways, it would clip them).
TEST(Rahmen, AnfrageDetailPasstNebenDenGuide) {
    DemoUmgebung u(QStringLiteral("anfrageNebenGuide"));
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.setMinimumSize(960, 640);
    rahmen.resize(960, 640);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    z.navigation().setzeBereich(Navigation::Bereich::anfragen);
    z.navigation().setzeGuideOffen(true);
    z.navigation().setzeAnfrageAuswahl(DemoAnfragen::kennung(1));
    QScrollArea* rolle = nullptr;
    ASSERT_TRUE(bis([&] {
        rolle = rahmen.findChild<QScrollArea*>(QStringLiteral("anfrageRolle"));
        return rolle && rolle->isVisible() && rolle->findChild<QWidget*>(QStringLiteral("standKarte")) &&
               rolle->findChild<QWidget*>(QStringLiteral("anfrageObjekt"));
    }));
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QWidget* sicht = rolle->viewport();
    const int rand = sicht->width();
    EXPECT_LE(rolle->widget()->width(), rand);
    for (QWidget* w : rolle->widget()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(rolle->widget()) || w->isWindow()) continue;
        const int rechts = w->mapTo(sicht, QPoint(w->width(), 0)).x();
        EXPECT_LE(rechts, rand) << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
}

// The contacts area, too, puts the bell, guide and account buttons into its own toolbar rows:
// beside "Kein Kontakt gewählt" and an open contact at the detail column's top, at the end of
// the list's row where the list stands alone, over the inquiries alone in the column, and in
// the table's row; the list/table picker goes with the form shown.
TEST(Rahmen, KontakteKnoepfeInDerLeiste) {
    DemoUmgebung u(QStringLiteral("kontakteKnoepfe"));
    u.einstellungen.setzen(TabellenSchalter::kontakteSchluessel, false);
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::kontakte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* bereich = rahmen.findChild<QWidget*>(QStringLiteral("kontakteBereich"));
    auto* knoepfe = rahmen.findChild<KopfKnoepfe*>(QStringLiteral("kopfKnoepfe"));
    auto* liste = rahmen.findChild<QWidget*>(QStringLiteral("kontaktListe"));
    ASSERT_TRUE(liste);
    // The list's own title (the embedded inquiries have one of that name, too).
    auto* titel = liste->findChild<QWidget*>(QStringLiteral("listenTitel"));
    auto* darstellung = rahmen.findChild<QWidget*>(QStringLiteral("darstellung"));
    ASSERT_TRUE(bereich && knoepfe && titel && darstellung);
    const auto ruhig = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return knoepfe->isVisible(); }));
    ruhig();
    const auto mitte = [](QWidget* w) { return w->mapToGlobal(w->rect().center()).y(); };
    EXPECT_TRUE(rahmen.findChild<QWidget*>(QStringLiteral("keinKontakt"))->isAncestorOf(knoepfe));
    EXPECT_LE(std::abs(mitte(knoepfe) - mitte(titel)), 8);
    EXPECT_FALSE(knoepfe->eng());
    EXPECT_TRUE(liste->isAncestorOf(darstellung));
    EXPECT_TRUE(darstellung->isVisible());
    EXPECT_LE(std::abs(mitte(darstellung) - mitte(titel)), 8);

    z.navigation().setzeKontaktPfad({DemoKontakte::kennung(1)});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("kontaktDetail"));
        return seite && seite->isAncestorOf(knoepfe) && knoepfe->isVisible();
    }));
    // Another contact builds another page: the buttons move on with it.
    z.navigation().setzeKontaktPfad({DemoKontakte::kennung(2)});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* name = rahmen.findChild<QWidget*>(QStringLiteral("kontaktName"));
        return name && name->isVisible() && knoepfe->isVisible();
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("kontaktDetail"));
    ASSERT_TRUE(seite);
    EXPECT_TRUE(seite->isAncestorOf(knoepfe));

    // Beside the guide in a narrow window the open contact takes the area, the buttons with it.
    z.navigation().setzeGuideOffen(true);
    rahmen.resize(960, 640);
    auto* zurueck = rahmen.findChild<QPushButton*>(QStringLiteral("kontaktZurListe"));
    ASSERT_TRUE(zurueck);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zurueck->isVisible(); }));
    EXPECT_TRUE(knoepfe->isVisible());
    // The inquiries alone in the column keep them, without a "Zurück" of the contact's.
    z.navigation().setzeAnfragenOffen(true);
    ruhig();
    EXPECT_TRUE(knoepfe->isVisible());
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_TRUE(bereich->isAncestorOf(knoepfe));
    z.navigation().setzeAnfragenOffen(false);
    EXPECT_TRUE(zurueck->isVisible());
    zurueck->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible(); }));
    ruhig();
    EXPECT_TRUE(liste->isAncestorOf(knoepfe));
    // The list's row is short of room beside the guide: the list's own actions give way into its
    // "…" menu, the shared buttons stay in the row.
    EXPECT_FALSE(knoepfe->eng());
    EXPECT_TRUE(knoepfe->isVisible());
    auto* listenMehr = liste->findChild<QToolButton*>(QStringLiteral("mehr"));
    ASSERT_TRUE(listenMehr && listenMehr->menu());
    EXPECT_TRUE(listenMehr->isVisible());
    EXPECT_EQ(listenMehr->menu()->actions().size(), 4);

    // The table: the buttons and the picker in its row.
    z.tabellen().setzeKontakte(true);
    auto* tabelle = rahmen.findChild<QWidget*>(QStringLiteral("kontaktTabelle"));
    ASSERT_TRUE(tabelle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabelle->isVisible(); }));
    ruhig();
    EXPECT_TRUE(tabelle->isAncestorOf(knoepfe));
    EXPECT_TRUE(tabelle->isAncestorOf(darstellung));
    EXPECT_TRUE(knoepfe->isVisible());
    EXPECT_TRUE(darstellung->isVisible());
}

// With the guide open at 960 the list's row keeps the bell, the guide and the account whole:
// "Filtern" and "Neuer Kontakt" give way into the list's own "…" (after its entries, in the row's
// order, the filter's menu as a submenu) and stand in the row again where it has room. While
// the list chooses (its "…" gone) its actions are its own again.
TEST(Rahmen, KontakteEinMehrKnopfMitGuide) {
    DemoUmgebung u(QStringLiteral("kontakteEinMehr"));
    u.einstellungen.setzen(TabellenSchalter::kontakteSchluessel, false);
    AppZustand& z = u.zustand();
    z.sitzung().setzeStand(angemeldet());
    z.navigation().setzeBereich(Navigation::Bereich::kontakte);
    FensterFabrik rahmenFabrik(z);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.resize(1280, 820);
    rahmen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rahmen));
    auto* liste = rahmen.findChild<KontaktListe*>(QStringLiteral("kontaktListe"));
    ASSERT_TRUE(liste);
    auto* mehr = liste->findChild<QToolButton*>(QStringLiteral("mehr"));
    auto* filtern = liste->findChild<QToolButton*>(QStringLiteral("filtern"));
    auto* neu = liste->findChild<QToolButton*>(QStringLiteral("neuerKontakt"));
    auto* knoepfe = rahmen.findChild<KopfKnoepfe*>(QStringLiteral("kopfKnoepfe"));
    auto* eigenesMehr = rahmen.findChild<QToolButton*>(QStringLiteral("kopfKnoepfeMehr"));
    ASSERT_TRUE(mehr && mehr->menu() && filtern && neu && knoepfe && eigenesMehr);
    const auto texte = [&] {
        QStringList t;
        for (QAction* a : mehr->menu()->actions())
            if (a->isVisible()) t << (a->isSeparator() ? QStringLiteral("—") : a->text());
        return t;
    };
    const QStringList listenEintraege = texte();
    ASSERT_EQ(listenEintraege.size(), 2);
    const QStringList geteilt{QStringLiteral("glockeKnopf"), QStringLiteral("guideKnopf"),
                              QStringLiteral("kontoKnopf")};
    const auto alleDa = [&] {
        return std::all_of(geteilt.begin(), geteilt.end(), [&](const QString& n) {
            auto* w = liste->findChild<QWidget*>(n);
            return w && w->isVisible();
        });
    };

    z.navigation().setzeGuideOffen(true);
    rahmen.resize(960, 640);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isAncestorOf(knoepfe) && knoepfe->gefaltet().size() == 2; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alleDa());
    EXPECT_FALSE(knoepfe->eng());
    EXPECT_FALSE(eigenesMehr->isVisible());
    EXPECT_EQ(knoepfe->gefaltet(), (QList<QToolButton*>{filtern, neu}));
    const QStringList gefaltetEintraege{QStringLiteral("Filtern"), QStringLiteral("Neuer Kontakt")};
    EXPECT_EQ(texte(), listenEintraege + gefaltetEintraege);
    EXPECT_EQ(mehr->menu()->actions().at(2)->menu<QMenu*>(), filtern->menu());
    // In the row at no width, out of the focus chain; the shared buttons whole after the "…",
    // inside the list's column.
    EXPECT_EQ(filtern->width(), 0);
    EXPECT_EQ(neu->focusPolicy(), Qt::NoFocus);
    auto* guideKnopf = liste->findChild<QWidget*>(QStringLiteral("guideKnopf"));
    auto* glocke = liste->findChild<QWidget*>(QStringLiteral("glockeKnopf"));
    EXPECT_GE(glocke->mapTo(&rahmen, QPoint(0, 0)).x(), mehr->mapTo(&rahmen, QPoint(mehr->width(), 0)).x());
    EXPECT_EQ(guideKnopf->width(), 36);
    EXPECT_LE(knoepfe->mapTo(&rahmen, QPoint(knoepfe->width(), 0)).x(),
              liste->mapTo(&rahmen, QPoint(liste->width(), 0)).x());
    // The entry does what the button does.
    QSignalSpy neuGewuenscht(liste, &KontaktListe::neuGewuenscht);
    mehr->menu()->actions().at(3)->trigger();
    EXPECT_EQ(neuGewuenscht.count(), 1);

    // Choosing hides the list's "…" and its actions' group: nothing of the list is folded, its
    // menu is its own, the shared buttons stand.
    mehr->menu()->actions().at(0)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mehr->isVisible() && knoepfe->gefaltet().isEmpty(); }));
    EXPECT_EQ(texte(), listenEintraege);
    EXPECT_TRUE(QTest::qWaitFor(alleDa));
    rahmen.findChild<QAbstractButton*>(QStringLiteral("fertig"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mehr->isVisible() && knoepfe->gefaltet().size() == 2; }));
    EXPECT_TRUE(alleDa());

    // With room again they stand in the row with their widths.
    z.navigation().setzeGuideOffen(false);
    rahmen.resize(1280, 820);
    ASSERT_TRUE(QTest::qWaitFor([&] { return knoepfe->gefaltet().isEmpty() && filtern->width() > 0; }));
    EXPECT_EQ(texte(), listenEintraege);
    EXPECT_NE(neu->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(eigenesMehr->isVisible());

    // The contacts area goes while its "…" holds its folded actions (the sanitizer build watches
    // the shared buttons' filter while the list's buttons are destroyed); the next area's shared
    // buttons are reachable, through their own "…" where the row is narrow.
    z.navigation().setzeGuideOffen(true);
    rahmen.resize(960, 640);
    ASSERT_TRUE(QTest::qWaitFor([&] { return knoepfe->gefaltet().size() == 2; }));
    QPointer<QToolButton> listenMehr(mehr);
    // The shared buttons may go with the area: looked at only while they stand.
    QPointer<KopfKnoepfe> alteKnoepfe(knoepfe);
    z.navigation().setzeBereich(Navigation::Bereich::objekte);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listenMehr; }));
    EXPECT_TRUE(!alteKnoepfe || alteKnoepfe->gefaltet().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        auto* neue = rahmen.findChild<KopfKnoepfe*>(QStringLiteral("kopfKnoepfe"));
        auto* neuesMehr = neue ? neue->findChild<QToolButton*>(QStringLiteral("kopfKnoepfeMehr")) : nullptr;
        return neue && neue->isVisible() && (!neue->eng() || (neuesMehr && neuesMehr->isVisible()));
    }));
}
