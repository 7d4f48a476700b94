/*
 * Checks the windows that show a single listing: their JSON target, one window per listing, what
 * closes them and when they bring the main window forward. Aufbau supplies the shared state and a
 * window group whose page is a plain button, and the tests drive it through the session, the
 * navigation and that button. Where a window should close, weiterlaufen runs the event loop before
 * the group is asked again. The two menu tests go through a real Hauptfenster instead, and the
 * last checks that menu, picker and settings agree on the table switches.
 */
#include "support/Test.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/AuswahlPille.h"
#include "fenster/FensterFabrik.h"
#include "fenster/AppRahmen.h"
#include "fenster/Hauptfenster.h"
#include "fenster/MenueBefehle.h"
#include "fenster/ObjektFenster.h"
#include "kern/json/Dekodierfehler.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// N is the id of the signed-in user, A to C are listing ids. B also serves as a contact id in the
// navigation test.
const QUuid N = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-0000000000aa"));
const QUuid A = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000001"));
const QUuid B = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000002"));
const QUuid C = QUuid::fromString(QStringLiteral("0a1b2c3d-0000-4000-8000-000000000003"));

// The members build on one another, so their declaration order matters: dienste takes bestand,
// zustand takes dienste and einstellungen, and gruppe takes the session and navigation of zustand.
// Destruction runs in reverse, so the group goes before the state it was given.
struct Aufbau {
    explicit Aufbau(const QString& name)
        : einstellungen(testOrdner() + QLatin1Char('/') + name + QStringLiteral(".json")),
          bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen)),
          // A page with a button that reports its listing removed.
          gruppe(
              zustand.sitzung(), zustand.navigation(),
              [](QUuid id, std::function<void()> entfernt, QWidget* eltern) -> QWidget* {
                  auto* knopf = new QPushButton(QStringLiteral("Entfernen"), eltern);
                  knopf->setObjectName(QStringLiteral("entfernen"));
                  // Keeps the id the factory received, so a test can tell which listing the page
                  // was built for.
                  knopf->setProperty("objektID", id);
                  // With the button as context object the connection ends when the button is
                  // destroyed, so the callback cannot run after its page.
                  QObject::connect(knopf, &QPushButton::clicked, knopf, std::move(entfernt));
                  return knopf;
              },
              [this] { ++vorgeholt; }) {}

    // Replaces the front check on each call, also when the group hands back a window that is
    // already open. The fixed answer makes the result independent of which window the desktop has
    // really activated.
    ObjektFenster* oeffnen(const QUuid& id, bool vorn = false) {
        auto* f = gruppe.oeffnen({id});
        f->setzeVornPruefung([vorn] { return vorn; });
        return f;
    }

    Einstellungen einstellungen;
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    // Counts the group's requests to bring the main window forward.
    int vorgeholt = 0;
    ObjektFensterGruppe gruppe;
};

// Each address comes with the same id N, so a different address alone makes a different signed-in
// state.
Sitzungsstand angemeldet(const QString& email = QStringLiteral("anna@example.org")) {
    return Sitzungsstand::angemeldet(Nutzer{N, email});
}

// Work posted during one pass can run in the next, hence several passes. It does not wait for time
// to go by, so a timer that is not yet due stays pending.
void weiterlaufen() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Names the current page of the window's stack. The window must contain a QStackedWidget, as the
// result of the search is used unchecked.
QString zuSehen(ObjektFenster* f) { return f->findChild<QStackedWidget*>()->currentWidget()->objectName(); }

}  // namespace

TEST(ObjektFenster, ZielAlsJSON) {
    const ObjektFenster::Ziel ziel{A};
    EXPECT_EQ(ziel.json(), JSONWert::lesen(R"({"id":"0a1b2c3d-0000-4000-8000-000000000001"})"));
    // Upper and lower case spell the same id, so both must read as an equal target.
    EXPECT_EQ(ObjektFenster::Ziel::lesen(JSONWert::lesen(R"({"id":"0A1B2C3D-0000-4000-8000-000000000001"})")), ziel);
    // Equal targets need equal hashes, or a hash lookup would miss them.
    EXPECT_EQ(qHash(ObjektFenster::Ziel::lesen(ziel.json())), qHash(ziel));
    // A malformed id and a missing one both throw, rather than yielding a target with a null id.
    EXPECT_THROW(ObjektFenster::Ziel::lesen(JSONWert::lesen(R"({"id":"kein"})")), Dekodierfehler);
    EXPECT_THROW(ObjektFenster::Ziel::lesen(JSONWert::lesen(R"({})")), Dekodierfehler);
}

// The window shows the page only while signed in; one window per listing; signing out closes
// all of them, a change between two signed-in users none.
TEST(ObjektFenster, EinesJeObjektUndZuBeimAbmelden) {
    Aufbau u(QStringLiteral("fenster-abmelden"));
    ObjektFenster* a = u.oeffnen(A);
    // Nobody is signed in yet, so the window stands on its background page.
    EXPECT_EQ(zuSehen(a), QStringLiteral("objektFensterGrund"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Objekt"));
    EXPECT_GE(a->minimumWidth(), 640);
    u.zustand.sitzung().setzeStand(angemeldet());
    EXPECT_EQ(zuSehen(a), QStringLiteral("entfernen"));
    EXPECT_EQ(a->findChild<QPushButton*>(QStringLiteral("entfernen"))->property("objektID").toUuid(), A);

    // Opening A again returns the same window, so with B and C the group holds three, not four.
    EXPECT_EQ(u.gruppe.oeffnen({A}), a);
    u.oeffnen(B);
    u.oeffnen(C);
    ASSERT_EQ(u.gruppe.fenster().size(), 3);

    u.zustand.sitzung().setzeStand(angemeldet(QStringLiteral("ben@example.org")));
    // Runs pending events first, so that a close that was merely queued would show in the count.
    weiterlaufen();
    EXPECT_EQ(u.gruppe.fenster().size(), 3);

    u.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    weiterlaufen();
    EXPECT_TRUE(u.gruppe.fenster().isEmpty());

    // The second factor or a missing state closes it as well.
    for (std::optional<Sitzungsstand> stand :
         {std::optional(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), std::nullopt)),
          std::optional<Sitzungsstand>()}) {
        // The state set in the previous pass closed the window, so each pass signs in and opens A
        // afresh.
        u.zustand.sitzung().setzeStand(angemeldet());
        u.oeffnen(A);
        u.zustand.sitzung().setzeStand(stand);
        weiterlaufen();
        EXPECT_FALSE(u.gruppe.fenster(A));
    }
}

TEST(ObjektFenster, EntferntSchliesstNurDiesesFenster) {
    Aufbau u(QStringLiteral("fenster-entfernt"));
    u.zustand.sitzung().setzeStand(angemeldet());
    ObjektFenster* a = u.oeffnen(A);
    u.oeffnen(B);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("entfernen")), Qt::LeftButton);
    weiterlaufen();
    EXPECT_FALSE(u.gruppe.fenster(A));
    EXPECT_TRUE(u.gruppe.fenster(B));
    // Opened again, it is a new window.
    EXPECT_TRUE(u.oeffnen(A));
}

// Ctrl+W and Escape close the listing window, and only that one.
TEST(ObjektFenster, TastenSchliessen) {
    Aufbau u(QStringLiteral("fenster-tasten"));
    u.zustand.sitzung().setzeStand(angemeldet());
    for (const auto& [taste, mit] :
         {std::pair{Qt::Key_W, Qt::ControlModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        // A was closed by the previous key and is opened again; B is still open from the first
        // pass.
        ObjektFenster* a = u.oeffnen(A);
        u.oeffnen(B);
        a->show();
        a->activateWindow();
        // Qt matches shortcuts against the active window, so the key is sent only once this one is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(a));
        QTest::keyClick(a, taste, mit);
        weiterlaufen();
        EXPECT_FALSE(u.gruppe.fenster(A)) << taste;
        EXPECT_TRUE(u.gruppe.fenster(B)) << taste;
    }
}

// A navigation change brings the main window forward only from the active listing window.
TEST(ObjektFenster, NavigationHoltDasHauptfenster) {
    Aufbau u(QStringLiteral("fenster-vorn"));
    u.zustand.sitzung().setzeStand(angemeldet());
    u.oeffnen(A, false);
    u.zustand.navigation().setzeBereich(Navigation::Bereich::kontakte);
    EXPECT_EQ(u.vorgeholt, 0);

    // Changes the answer on the window already open; from now on it counts as the active one.
    u.gruppe.fenster(A)->setzeVornPruefung([] { return true; });
    u.zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    EXPECT_EQ(u.vorgeholt, 1);
    u.zustand.navigation().kontaktOeffnen(B);  // path and section change: each change counts
    EXPECT_GE(u.vorgeholt, 2);
    // The contact may have counted more than once, so the next check compares with the count
    // reached here.
    const int bisher = u.vorgeholt;
    u.zustand.navigation().setzeBereich(u.zustand.navigation().bereich());  // no change
    u.zustand.sitzung().setzeStand(angemeldet(QStringLiteral("ben@example.org")));
    EXPECT_EQ(u.vorgeholt, bisher);
}

// The command opens the last listing of the path, only in the listings section with a path.
TEST(ObjektFenster, MenuBefehl) {
    Aufbau u(QStringLiteral("fenster-befehl"));
    u.zustand.sitzung().setzeStand(angemeldet());
    FensterFabrik hauptFabrik(u.zustand);
    Hauptfenster haupt(hauptFabrik);
    auto* aktion = haupt.findChild<QAction*>(QStringLiteral("befehlObjektFenster"));
    ASSERT_TRUE(aktion);
    EXPECT_EQ(aktion->text(), QStringLiteral("Objekt in eigenem Fenster öffnen"));
    EXPECT_EQ(aktion->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

    u.zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    EXPECT_FALSE(aktion->isEnabled());
    // Calls the command directly, because a disabled action would not trigger. The command itself
    // must refuse as well.
    haupt.befehle().objektFensterOeffnen();
    EXPECT_TRUE(haupt.objektFenster().fenster().isEmpty());

    u.zustand.navigation().setzeObjektPfad({A, B});
    EXPECT_TRUE(aktion->isEnabled());
    aktion->trigger();
    // The second trigger finds the window of B, the last entry of {A, B}, and adds none.
    aktion->trigger();
    ASSERT_EQ(haupt.objektFenster().fenster().size(), 1);
    EXPECT_EQ(haupt.objektFenster().fenster().first()->ziel().id, B);

    u.zustand.navigation().setzeBereich(Navigation::Bereich::kontakte);
    EXPECT_FALSE(aktion->isEnabled());
}

// The menu toggles and the listings area's picker share the stored switches; without a stored
// value both read off.
TEST(ObjektFenster, TabellenSchalter) {
    Aufbau u(QStringLiteral("fenster-tabelle"));
    u.zustand.sitzung().setzeStand(angemeldet());
    FensterFabrik hauptFabrik(u.zustand);
    Hauptfenster haupt(hauptFabrik);
    auto* objekte = haupt.findChild<QAction*>(QStringLiteral("befehlObjekteTabelle"));
    auto* kontakte = haupt.findChild<QAction*>(QStringLiteral("befehlKontakteTabelle"));
    ASSERT_TRUE(objekte && kontakte);
    EXPECT_FALSE(objekte->isChecked());
    EXPECT_FALSE(kontakte->isChecked());

    u.zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    // A second factory over the same state gives the frame the same settings as the menu, without
    // any direct link between them.
    FensterFabrik rahmenFabrik(u.zustand);
    AppRahmen rahmen(rahmenFabrik);
    rahmen.findChild<AuswahlPille*>(QStringLiteral("darstellung"))->waehlen(true);
    EXPECT_EQ(u.einstellungen.wahr(TabellenSchalter::objekteSchluessel), true);
    EXPECT_TRUE(objekte->isChecked());

    // The action is checked by now, so triggering it switches it off and stores false.
    objekte->trigger();
    EXPECT_EQ(u.einstellungen.wahr(TabellenSchalter::objekteSchluessel), false);
    // The lookup is repeated with each try, so the check does not depend on the picker staying the
    // same widget.
    QTRY_COMPARE(rahmen.findChild<AuswahlPille*>(QStringLiteral("darstellung"))->auswahl(), QVariant(false));
    kontakte->trigger();
    EXPECT_EQ(u.einstellungen.wahr(TabellenSchalter::kontakteSchluessel), true);
}
