// The team page as the account sheet's page "team" in the main window, on the demo office.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/konto/KontoAnsicht.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoTeam.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/Wurzel.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

// One walk through a single window: sign in, open the sheet, check its sections, invite, remove.
// The steps build on each other, so the waits between them must keep their places.
TEST(TeamImKonto, seiteTeamZeigtDasBueroUndLaedtNachAenderungen) {
    DemoTeam::buero().setzen(DemoTeam::beispiel());
    TestUhr uhr;
    // The random name gives each run a settings file of its own, so nothing saved earlier is read.
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/team-") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json")};
    // With no delay the demo answers without the test clock being moved; the waits below just have
    // to run the event loop.
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr));
    FensterFabrik fabrik(zustand);
    Hauptfenster fenster(fabrik);
    fenster.resize(1280, 820);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    zustand.sitzung().setzeStand(Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), std::nullopt}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.wurzel().currentWidget()->objectName() == u"appRahmen"; }));

    zustand.navigation().oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{KontoSeite::team}});
    QDialog* blatt = nullptr;
    // The macro repeats its expression, so the sheet is searched for again on each try, and the &&
    // keeps isVisible from being called on null.
    QTRY_VERIFY((blatt = fenster.findChild<QDialog*>(QStringLiteral("kontoBlatt"))) && blatt->isVisible());
    QWidget* seite = nullptr;
    QTRY_VERIFY((seite = blatt->findChild<QWidget*>(QStringLiteral("teamFormular"))) && seite->isVisible());
    for (const char* name : {"teamStruktur", "teamMitglieder", "teamEinladen", "teamOffen", "teamVergangen"})
        EXPECT_TRUE(blatt->findChild<QWidget*>(name)->isVisible()) << name;
    EXPECT_TRUE(blatt->findChild<QWidget*>(QStringLiteral("teamKnoten_00000000-0000-4000-8000-0000000000e3")));

    // Inviting puts an open invitation at the top.
    QTest::keyClicks(blatt->findChild<QLineEdit*>(QStringLiteral("teamEmail")), QStringLiteral("neu@example.de"));
    QTest::keyClick(blatt->findChild<QLineEdit*>(QStringLiteral("teamEmail")), Qt::Key_Return);
    QWidget* offen = blatt->findChild<QWidget*>(QStringLiteral("teamOffen"));
    QTRY_VERIFY(offen->findChild<QWidget*>(QStringLiteral("teamEinladung_neu@example.de")));

    // Removing a member asks first; after the reload the member is gone.
    Dialoge::Vorgabe::antwort(QStringLiteral("entfernen"));
    QWidget* zeile = blatt->findChild<QWidget*>(QStringLiteral("teamMitglied_00000000-0000-4000-8000-0000000000e3"));
    ASSERT_TRUE(zeile);
    // Triggers the action straight from the row's menu without opening it; the answer must already
    // be set, because the removal asks before it acts.
    zeile->findChild<QToolButton*>(QStringLiteral("teamMitgliedMenue"))
        ->menu()
        ->findChild<QAction*>(QStringLiteral("teamMenueEntfernen"))
        ->trigger();
    // Searched for by name on each try, since the row that zeile points to need not survive the
    // reload.
    QTRY_VERIFY(!blatt->findChild<QWidget*>(QStringLiteral("teamMitglied_00000000-0000-4000-8000-0000000000e3")));
    // The prepared answer and the office are static and outlast this test: left as they are, they
    // would reach the tests after it.
    Dialoge::Vorgabe::zuruecksetzen();
    DemoTeam::buero().setzen(DemoTeam::beispiel());
}
