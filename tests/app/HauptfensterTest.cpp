#include "support/Test.h"

#include "aufbau/Bereich.h"
#include "bereiche/objekte/ObjekteBereich.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/AppRahmen.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/ObjektFenster.h"
#include "fenster/OfflineHinweis.h"
#include "fenster/OfflineHinweisModell.h"
#include "fenster/Wurzel.h"
#include "modell/Dialoge.h"
#include "start/NetzLagen.h"
#include "start/Umgebungen.h"
#include "support/TestUhr.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include "design/Blatt.h"
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QUuid A = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));

// A demo state with its own store (no delay) and settings, and the main window over it.
struct Aufbau {
    explicit Aufbau(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          demo(angemeldet(einstellungen)),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)),
          fabrik(zustand) {}
    // The demo user, signed in as the session starts.
    static Einstellungen& angemeldet(Einstellungen& e) {
        e.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
        return e;
    }

    Einstellungen einstellungen;
    Einstellungen& demo;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    FensterFabrik fabrik;
};

}  // namespace

// The first menu is "Datei" with "Beenden" (Ctrl+Q) last; closing the main window closes the
// listing windows too, so that nothing keeps the application running.
TEST(Hauptfenster, DateiMenueUndBeendenSchliesstAlleFenster) {
    Aufbau u(QStringLiteral("haupt-beenden"));
    Hauptfenster haupt(u.fabrik);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));

    const QList<QAction*> menues = haupt.menuBar()->actions();
    ASSERT_FALSE(menues.isEmpty());
    EXPECT_EQ(menues.first()->text(), QStringLiteral("Datei"));
    const QList<QAction*> datei = menues.first()->menu()->actions();
    QStringList titel;
    for (QAction* a : datei)
        if (!a->isSeparator()) titel << a->text();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("Neues Objekt …"), QStringLiteral("Neuer Termin …"),
                                  QStringLiteral("Objekt in eigenem Fenster öffnen"), QStringLiteral("Beenden")}));
    QAction* beenden = datei.last();
    EXPECT_EQ(beenden->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(qApp->quitOnLastWindowClosed());

    haupt.objektFenster().oeffnen({A});
    haupt.objektFenster().oeffnen({B});
    ASSERT_EQ(haupt.objektFenster().fenster().size(), 2);
    beenden->trigger();
    EXPECT_FALSE(haupt.isVisible());
    QTRY_VERIFY(haupt.objektFenster().fenster().isEmpty());
}

// "Neuer Termin …" names the calendar's key while the calendar shows; in the contacts the same
// key is "Neuer Kontakt", so the entry names none there and takes it from nobody.
TEST(Hauptfenster, NeuerTerminNenntSeineTaste) {
    Aufbau u(QStringLiteral("haupt-terminTaste"));
    Hauptfenster haupt(u.fabrik);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    auto* termin = haupt.findChild<QAction*>(QStringLiteral("befehlNeuerTermin"));
    ASSERT_TRUE(termin);
    const QKeySequence taste(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    for (const auto& [bereich, erwartet] :
         {std::pair{Navigation::Bereich::termine, taste}, std::pair{Navigation::Bereich::kontakte, QKeySequence()},
          std::pair{Navigation::Bereich::termine, taste}}) {
        u.zustand.navigation().setzeBereich(bereich);
        EXPECT_EQ(termin->shortcut(), erwartet) << Navigation::rohText(bereich).toStdString();
    }
    // The key still reaches the calendar's own binding (no second owner makes it ambiguous).
    QWidget* kalender = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        kalender = haupt.findChild<QWidget*>(QStringLiteral("termineBereich"));
        return kalender && kalender->isVisible();
    }));
    // The toolbar's button names the key in the words Qt's German menu gives it.
    auto* knopf = kalender->window()->findChild<QWidget*>(QStringLiteral("neuerTermin"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Neuer Termin (Strg+Umschalt+N)"));
    QApplication::setActiveWindow(&haupt);
    QTest::keyClick(kalender, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(u.zustand.navigation().offen<Navigation::Blatt::NeuerTermin>());
}

// The window never gets smaller than a content of 960 by 640 below its menu bar. With the
// guide open the listing's detail column keeps its minimum width and never lies over the list:
// at 1280 both columns stand side by side; at 960 the list stands alone until a listing is
// opened, which then takes the area.
TEST(Hauptfenster, MindestgroesseUndDetailNebenDerListe) {
    Aufbau u(QStringLiteral("haupt-mindest"));
    Hauptfenster haupt(u.fabrik);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    haupt.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_GE(haupt.width(), 960);
    EXPECT_GE(haupt.height(), 640);
    EXPECT_GE(haupt.centralWidget()->width(), 960);

    u.zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    u.zustand.navigation().setzeGuideOffen(true);
    QWidget* liste = nullptr;
    QWidget* detail = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        liste = haupt.findChild<QWidget*>(QStringLiteral("objektListe"));
        detail = haupt.findChild<QWidget*>(QStringLiteral("detailRahmen"));
        return liste && detail && liste->isVisible() && !u.zustand.objekte().liste().isEmpty();
    }));
    QCoreApplication::processEvents();
    EXPECT_GE(liste->width(), 320);
    EXPECT_FALSE(detail->isVisible());

    u.zustand.navigation().setzeObjektPfad({u.zustand.objekte().liste().first().id()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_GE(detail->width(), ObjekteBereich::detailMin);
    EXPECT_FALSE(liste->isVisible());

    haupt.resize(1280, 820);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->isVisible() && detail->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_GE(liste->width(), 320);
    EXPECT_GE(detail->width(), ObjekteBereich::detailMin);
    EXPECT_LE(liste->geometry().right(), detail->geometry().left());
}

// Sidebar rows: the area's symbol, 32 high; typing while the sidebar has the focus does not
// switch sections (only the "Gehe zu" shortcuts do).
TEST(Hauptfenster, SeitenleisteOhneTastatursuche) {
    Aufbau u(QStringLiteral("haupt-seitenleiste"));
    Hauptfenster haupt(u.fabrik);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QListWidget* leiste = nullptr;
    QTRY_VERIFY((leiste = haupt.findChild<QListWidget*>(QStringLiteral("seitenleiste"))));
    ASSERT_EQ(leiste->count(), bereiche().size());
    for (int i = 0; i < leiste->count(); ++i) {
        EXPECT_EQ(leiste->item(i)->data(AppRahmen::symbolRolle).toString(), bereiche().at(i).symbol);
        EXPECT_EQ(leiste->visualItemRect(leiste->item(i)).height(), AppRahmen::zeilenHoehe);
    }
    EXPECT_GE(leiste->width(), 190);
    EXPECT_LE(leiste->width(), 280);

    u.zustand.navigation().setzeBereich(Navigation::Bereich::suche);
    leiste->setFocus();
    QTest::keyClicks(leiste, QStringLiteral("kempten"));
    QTest::keyClicks(leiste, QStringLiteral("o"));
    EXPECT_EQ(u.zustand.navigation().bereich(), Navigation::Bereich::suche);

    // A click still chooses.
    QTest::mouseClick(leiste->viewport(), Qt::LeftButton, {}, leiste->visualItemRect(leiste->item(1)).center());
    EXPECT_EQ(u.zustand.navigation().bereich(), Navigation::Bereich::objekte);
}

// A listing window opens inside the screen's available area, smaller when the area is.
TEST(Hauptfenster, ObjektFensterImFreienBildschirmbereich) {
    Aufbau u(QStringLiteral("haupt-objektfenster"));
    Hauptfenster haupt(u.fabrik);
    haupt.show();
    ObjektFenster* f = haupt.objektFenster().oeffnen({A});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QRect frei = f->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(f->frameGeometry()))
        << frei.x() << "," << frei.y() << " " << frei.width() << "x" << frei.height() << " / " << f->frameGeometry().x()
        << "," << f->frameGeometry().y() << " " << f->frameGeometry().width() << "x" << f->frameGeometry().height();
    EXPECT_LE(f->width(), 920);
    EXPECT_LE(f->height(), 820);
    if (frei.width() >= 920 && frei.height() >= 820) {
        EXPECT_EQ(f->size(), QSize(920, 820));
    }
}

// The banner's capsule is as wide as its symbol and text need, at every text size, so the
// label is never cut; it does not stretch over the row.
TEST(Hauptfenster, OfflineKapselNimmtDieBreiteIhresTextes) {
    TestUhr uhr(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    DemoNetzLage netz;
    netz.setzeOffline(true);
    OfflineHinweisModell modell(
        netz, [](Abbruch) -> QCoro::Task<void> { co_return; }, uhr);
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* hinweis = new OfflineHinweis(modell, uhr, &fenster);
    layout->addWidget(hinweis);
    layout->addStretch();
    fenster.resize(960, 200);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    auto* knopf = fenster.findChild<QAbstractButton*>(QStringLiteral("offlineHinweis"));
    ASSERT_TRUE(knopf);
    for (const QString& text : {QStringLiteral("Keine Verbindung"), QStringLiteral("Offline, Stand 09:05"),
                                QStringLiteral("Offline, Stand 2. März, 09:05")}) {
        knopf->setText(text);
        for (int pixel = 10; pixel <= 20; ++pixel) {
            QFont schrift = knopf->font();
            schrift.setPixelSize(pixel);
            knopf->setFont(schrift);
            const QFontMetricsF fm(schrift);
            const qreal noetig = std::round(fm.height()) + 6 + fm.horizontalAdvance(text);
            const QRectF k = hinweis->kapsel();
            SCOPED_TRACE((text + QStringLiteral(" @ %1px").arg(pixel)).toStdString());
            EXPECT_GE(k.width() - 32, noetig);
            EXPECT_EQ(fm.elidedText(text, Qt::ElideRight, k.width() - 32), text);
            EXPECT_LT(k.width(), hinweis->width());
        }
    }
}

// The "Link" alert is a question of the seam: it clears the link's failure when answered; a new
// failure replaces the alert on screen, and the replaced one's dismissal clears nothing.
TEST(Hauptfenster, LinkHinweisUeberDieFrageNaht) {
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau u(QStringLiteral("haupt-link"));
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* wurzel = new Wurzel(u.fabrik, &fenster);
    layout->addWidget(wurzel);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    Navigation& n = u.zustand.navigation();

    Dialoge::Vorgabe::antwort(QStringLiteral("ok"));
    n.setzeLinkFehler(Spruenge::resetLinkUngueltig);
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->name, QStringLiteral("linkFehler"));
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Link"));
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->text, Spruenge::resetLinkUngueltig);
    EXPECT_FALSE(n.linkFehler());

    n.setzeLinkFehler(QStringLiteral("Erster"));
    n.setzeLinkFehler(QStringLiteral("Zweiter"));
    FrageBlatt* offen = nullptr;
    QTRY_VERIFY([&] {
        offen = nullptr;
        for (auto* b : wurzel->findChildren<FrageBlatt*>(QStringLiteral("linkFehler")))
            if (b->isVisible()) offen = b;
        return offen != nullptr;
    }());
    EXPECT_EQ(offen->textFeld()->text(), QStringLiteral("Zweiter"));
    EXPECT_EQ(n.linkFehler(), QStringLiteral("Zweiter"));
    offen->reject();
    QTRY_VERIFY(!n.linkFehler());
    Dialoge::Vorgabe::zuruecksetzen();
}
