/*
 * Drives the appointment sheets as a user would, with real widgets, clicks and keys over the demo
 * data. Form sheets are opened through the navigation inside an AppRahmen; detail sheets come from
 * TerminFabrik or, in the last test, are put together by hand. Widgets are found by object name,
 * so renaming one in the interface breaks these tests. Fades and the mirror's delay follow u.uhr
 * and need it moved forward, while window exposure, focus and loading are waited for in real time.
 * Results are checked in the widgets as well as in the stored records.
 */
#include "Aufbau.h"

#include "bereiche/termine/TerminDetail.h"
#include "bereiche/termine/TerminDetailModell.h"
#include "aufbau/TerminFabrik.h"
#include "bereiche/termine/TerminFormular.h"
#include "bereiche/termine/TerminFormularModell.h"
#include "teile/VerlaufKarteModell.h"
#include "fenster/AppRahmen.h"
#include "fenster/FensterFabrik.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"
#include "support/Warten.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

// Finds a descendant by object name and records a failure if it is missing. It still returns null
// then, because a function with a return value cannot use the ASSERT macros; a caller that goes on
// to use the pointer relies on the widget being there.
template <class T = QWidget>
T* kind(QWidget* w, const QString& name) {
    auto* k = w->findChild<T*>(name);
    EXPECT_TRUE(k) << name.toStdString();
    return k;
}

}  // namespace

// A new appointment through the form sheet the menu command opens: typed, saved, in the demo
// data; the sheet closes after the save.
TEST(TerminOberflaeche, NeuerTerminUeberDasBlatt) {
    TerminAufbau u(QStringLiteral("oberflaeche-neu"));
    FensterFabrik fabrik(u.zustand);
    // Declared after the factory it refers to, and so destroyed before it; the factory in turn
    // works on u.zustand.
    AppRahmen rahmen(fabrik);
    rahmen.show();
    u.zustand.navigation().oeffnen(
        Navigation::Blatt{Navigation::Blatt::NeuerTermin{{TerminZweck::Neu{berlin(2026, 3, 5, 10)}}}});
    auto* blatt = rahmen.findChild<TerminFormularBlatt*>();
    ASSERT_TRUE(blatt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blatt));
    EXPECT_EQ(kind<QLabel>(blatt, QStringLiteral("formularTitel"))->text(), QStringLiteral("Neuer Termin"));
    // Asks whether the field would show if the sheet did, so the answer does not depend on the
    // sheet itself being on screen. A new appointment offers no state to set.
    EXPECT_FALSE(kind<QWidget>(blatt, QStringLiteral("stand"))->isVisibleTo(blatt));
    auto* sichern = kind<QPushButton>(blatt, QStringLiteral("formularSpeichern"));
    EXPECT_FALSE(sichern->isEnabled());
    QTest::keyClicks(kind<QLineEdit>(blatt, QStringLiteral("titel")), QStringLiteral("Besichtigung Altbau"));
    EXPECT_TRUE(sichern->isEnabled());
    auto* erinnern = kind<QComboBox>(blatt, QStringLiteral("erinnern"));
    EXPECT_FALSE(kind<QCheckBox>(blatt, QStringLiteral("erinnerungMail"))->isVisibleTo(blatt));
    erinnern->setCurrentIndex(3);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test sends it by hand. Entry 3 is the reminder of 60 minutes checked in the
    // saved record.
    emit erinnern->activated(3);
    auto* mail = kind<QCheckBox>(blatt, QStringLiteral("erinnerungMail"));
    EXPECT_TRUE(mail->isVisibleTo(blatt));
    // The row comes with a fade on the clock.
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(mail->graphicsEffect());
    ASSERT_NE(blende, nullptr);
    // The test clock has not moved since the choice, so the fade must still be near its beginning.
    // One second later it is over and the effect is switched off.
    EXPECT_LT(blende->opacity(), 0.5);
    u.uhr.vorstellen(1s);
    EXPECT_TRUE(bis([&] { return !blende->isEnabled(); }));
    QTest::mouseClick(sichern, Qt::LeftButton);
    // The sheet leaves the navigation once the save has succeeded, so after this wait the record
    // can be read without a further one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.zustand.navigation().blatt(); }));
    const QList<Termin> liste = warteAuf(u.daten().termine(berlin(2026, 3, 5), berlin(2026, 3, 6), {}));
    const auto neu = std::find_if(liste.begin(), liste.end(),
                                  [](const Termin& t) { return t.titel == QStringLiteral("Besichtigung Altbau"); });
    // Has to stop the test here: the lines below dereference the iterator.
    ASSERT_NE(neu, liste.end());
    EXPECT_EQ(neu->beginn, berlin(2026, 3, 5, 10));
    // The end was never typed; it is the hour a new appointment starts out with.
    EXPECT_EQ(neu->ende, berlin(2026, 3, 5, 11));
    EXPECT_EQ(neu->erinnerungMinuten, 60);
    EXPECT_TRUE(u.termine().termin(neu->id));
}

// Escape is "Abbrechen", also with the keyboard in the title field: the sheet closes, nothing is
// saved. The sheet follows the height of the window under it.
TEST(TerminOberflaeche, EscapeSchliesstDasNeueBlatt) {
    TerminAufbau u(QStringLiteral("oberflaeche-escape"));
    FensterFabrik fabrik(u.zustand);
    AppRahmen rahmen(fabrik);
    rahmen.resize(960, 660);
    rahmen.show();
    u.zustand.navigation().oeffnen(
        Navigation::Blatt{Navigation::Blatt::NeuerTermin{{TerminZweck::Neu{berlin(2026, 3, 5, 10)}}}});
    // A QPointer, because closing may delete the sheet: it then turns null, and the wait further
    // down accepts either a deleted or a hidden sheet.
    QPointer<TerminFormularBlatt> blatt = rahmen.findChild<TerminFormularBlatt*>();
    ASSERT_TRUE(blatt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blatt));
    // Never taller than the window it covers, so its end with the error line stays on screen.
    EXPECT_EQ(blatt->height(), 660);
    rahmen.resize(960, 900);
    // With 900 pixels available the sheet stops at 680 instead of filling the window. The height
    // is read directly after the resize, so the sheet has to follow within that call and not on a
    // later event.
    EXPECT_EQ(blatt->height(), 680);
    // Keyboard focus needs an active window. The title field must then have the focus without a
    // click, as it is the first thing to fill in.
    blatt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(blatt));
    auto* titel = kind<QLineEdit>(blatt, QStringLiteral("titel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return titel->hasFocus(); }));
    QTest::keyClicks(titel, QStringLiteral("Nur versucht"));
    QTest::keyClick(titel, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.zustand.navigation().blatt(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blatt || !blatt->isVisible(); }));
    // The typed title is looked for in the stored data, since a closed sheet alone does not prove
    // that nothing was saved.
    const QList<Termin> liste = warteAuf(u.daten().termine(berlin(2026, 3, 5), berlin(2026, 3, 6), {}));
    EXPECT_TRUE(std::none_of(liste.begin(), liste.end(),
                             [](const Termin& t) { return t.titel == QStringLiteral("Nur versucht"); }));
}

// The wheel over the form scrolls it, also where a picker or a time lies under the pointer;
// a picker turns with the wheel only once it has the focus.
TEST(TerminOberflaeche, RadRolltDasFormularUndDrehtKeineWahl) {
    TerminAufbau u(QStringLiteral("oberflaeche-rad"));
    FensterFabrik fabrik(u.zustand);
    AppRahmen rahmen(fabrik);
    // Lower than the smallest window, so that the form scrolls whatever its head takes.
    rahmen.resize(960, 520);
    rahmen.show();
    u.zustand.navigation().oeffnen(
        Navigation::Blatt{Navigation::Blatt::NeuerTermin{{TerminZweck::Neu{berlin(2026, 3, 5, 10)}}}});
    auto* blatt = rahmen.findChild<TerminFormularBlatt*>();
    ASSERT_TRUE(blatt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(blatt));
    auto* rolle = kind<QScrollArea>(blatt, QStringLiteral("formularRolle"));
    // Without anything to scroll, the comparisons below could not succeed, so the test ends here
    // if the form fits.
    ASSERT_GT(rolle->verticalScrollBar()->maximum(), 0);
    // Sends one notch of the wheel, 120 units in Qt's measure, turned so that the content moves on
    // towards its end. The event goes straight to the given widget, at its centre, wherever the
    // real pointer is.
    const auto rad = [](QWidget* w) {
        QWheelEvent e(QPointF(w->rect().center()), QPointF(w->mapToGlobal(w->rect().center())), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    auto* objekt = kind<QComboBox>(blatt, QStringLiteral("objekt"));
    auto* beginn = kind<QDateTimeEdit>(blatt, QStringLiteral("beginn"));
    auto* erinnern = kind<QComboBox>(blatt, QStringLiteral("erinnern"));
    const QDateTime vorher = beginn->dateTime();
    // The element type is spelled out because the three pointers have different types and a plain
    // braced list would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{objekt, beginn, erinnern}) {
        const int stelle = rolle->verticalScrollBar()->value();
        rad(w);
        EXPECT_GT(rolle->verticalScrollBar()->value(), stelle) << w->objectName().toStdString();
        // Back to the top, so that the next widget has the same room to scroll and does not fail
        // because the end was already reached.
        rolle->verticalScrollBar()->setValue(0);
    }
    // Scrolling alone is not enough: a picker could pass the wheel on and still turn. All three
    // values must be what they were.
    EXPECT_EQ(objekt->currentIndex(), 0);
    EXPECT_EQ(erinnern->currentIndex(), 0);
    EXPECT_EQ(beginn->dateTime(), vorher);
    objekt->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return objekt->hasFocus(); }));
    rad(objekt);
    // With the focus, one notch moves to the next entry, from the empty choice to the first
    // listing.
    EXPECT_EQ(objekt->currentIndex(), 1);
}

// The detail: its state set by a pill, edited in place, deleted after the question.
TEST(TerminOberflaeche, DetailStandBearbeitenLoeschen) {
    TerminAufbau u(QStringLiteral("oberflaeche-detail"));
    const QUuid id = DemoTermine::kennung(2);
    bool zu = false;
    QWidget eltern;
    eltern.show();
    QDialog* blatt = TerminFabrik::detail(
        u.zustand, id, [&zu] { zu = true; }, &eltern);
    blatt->open();
    // The test never asks for a load itself; opening the detail must bring the appointments in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.termine().termin(id).has_value(); }));
    // Lets events already queued run, so that the widgets have caught up with the model before
    // they are read.
    QTest::qWait(0);
    auto* titel = kind<QLabel>(blatt, QStringLiteral("terminTitel"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->text(), u.gespeichert(2).titel);

    QTest::mouseClick(kind<QPushButton>(blatt, QStringLiteral("pille_abgesagt")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.termine().termin(id)->stand == Termin::Stand::abgesagt; }));
    QTest::qWait(0);
    // The label is looked up anew instead of using the earlier pointer, so the check does not
    // depend on the same label surviving the change of state.
    EXPECT_TRUE(kind<QLabel>(blatt, QStringLiteral("terminTitel"))->font().strikeOut());

    blatt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(blatt));
    // The shortcut reaches the sheet only while its window is active, hence the activation and the
    // wait before it.
    QTest::keyClick(blatt, Qt::Key_E, Qt::ControlModifier);
    // A button's shortcut clicks it a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return blatt->findChild<TerminFormular*>() != nullptr; }));
    auto* form = blatt->findChild<TerminFormular*>();
    EXPECT_EQ(kind<QLabel>(form, QStringLiteral("formularTitel"))->text(), QStringLiteral("Termin bearbeiten"));
    // The form fades in on the clock; so does the detail when it comes back.
    const auto blendetEin = [&u](QWidget* w) {
        auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        // False if there is no running fade or if it is already half done. That way a form that
        // appears at once, without any fade, fails the check instead of passing unnoticed.
        if (!effekt || !effekt->isEnabled() || effekt->opacity() >= 0.5) return false;
        u.uhr.vorstellen(1s);
        return bis([&] { return !effekt->isEnabled(); });
    };
    EXPECT_TRUE(blendetEin(form));
    // Escape in the form is its "Abbrechen": the detail comes back, the sheet stays, nothing is saved.
    const QString vorher = u.gespeichert(2).titel;
    auto* verworfen = kind<QLineEdit>(form, QStringLiteral("titel"));
    verworfen->setFocus(Qt::OtherFocusReason);
    // Changes the text before cancelling, since an untouched form would leave the title as it was
    // even if Escape saved.
    QTest::keyClicks(verworfen, QStringLiteral(" verworfen"));
    QTest::keyClick(verworfen, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blatt->findChild<TerminFormular*>(); }));
    EXPECT_FALSE(zu);
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_EQ(u.gespeichert(2).titel, vorher);
    QTest::keyClick(blatt, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return blatt->findChild<TerminFormular*>() != nullptr; }));
    // The first form is gone after Escape, so the old pointer must not be used again; each round
    // of editing looks up its own form and title field.
    form = blatt->findChild<TerminFormular*>();
    auto* feld = kind<QLineEdit>(form, QStringLiteral("titel"));
    feld->clear();
    QTest::keyClicks(feld, QStringLiteral("Neu geplant"));
    QTest::mouseClick(kind<QPushButton>(form, QStringLiteral("formularSpeichern")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !blatt->findChild<TerminFormular*>(); }));
    // The form closing is the sign that the save is through, so the stored title and the label of
    // the detail can be compared without another wait.
    EXPECT_EQ(u.gespeichert(2).titel, QStringLiteral("Neu geplant"));
    EXPECT_EQ(kind<QLabel>(blatt, QStringLiteral("terminTitel"))->text(), QStringLiteral("Neu geplant"));
    EXPECT_TRUE(blendetEin(kind(blatt, QStringLiteral("terminDetailSeite"))));

    // The answer is set before the click, as it is given in place of the user when the question
    // comes up. Cancelling must leave the appointment in the model.
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    QTest::mouseClick(kind<QAbstractButton>(blatt, QStringLiteral("terminLoeschen")), Qt::LeftButton);
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Termin löschen?"));
    EXPECT_TRUE(u.termine().termin(id));
    Dialoge::Vorgabe::antwort(QStringLiteral("loeschen"));
    QTest::mouseClick(kind<QAbstractButton>(blatt, QStringLiteral("terminLoeschen")), Qt::LeftButton);
    // The closing callback handed to the detail sets zu, so this waits for the whole deletion to
    // finish and not just for the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zu; }));
    EXPECT_FALSE(u.termine().termin(id));
    EXPECT_THROW(u.gespeichert(2), RivurFehler);
    // The preset answer is not tied to this test's objects, so it is taken back here; otherwise a
    // later question could be answered by it.
    Dialoge::Vorgabe::zuruecksetzen();
}

// The facts card's values keep the height their line needs: none is cut at its descenders.
TEST(TerminOberflaeche, FaktenZeilenSchneidenNichtsAb) {
    TerminAufbau u(QStringLiteral("oberflaeche-fakten"));
    const QUuid id = DemoTermine::kennung(1);
    QWidget eltern;
    eltern.resize(1280, 820);
    eltern.show();
    QDialog* blatt = TerminFabrik::detail(
        u.zustand, id, [] {}, &eltern);
    blatt->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.termine().termin(id).has_value(); }));
    // The rows appear after the appointment has loaded, so the sheet is made narrow only once the
    // value to be wrapped exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return blatt->findChild<QLabel*>(QStringLiteral("wert_objekt")) != nullptr; }));
    // The sheet narrow enough that the listing's name wraps.
    blatt->resize(420, 700);
    for (const char* name : {"wert_ort", "wert_objekt", "wert_kontakt", "wert_erinnerung"}) {
        SCOPED_TRACE(name);
        // Looks up the label on every try and counts a missing one as not yet done, so rows that
        // are built or replaced during the wait do no harm. The height is compared with what the
        // text needs at its present width, which also covers wrapped lines.
        const auto ganz = [&] {
            auto* wert = blatt->findChild<QLabel*>(QString::fromLatin1(name));
            return wert && wert->height() >= wert->heightForWidth(wert->width());
        };
        EXPECT_TRUE(QTest::qWaitFor(ganz, 2000));
    }
    auto* objekt = kind<QLabel>(blatt, QStringLiteral("wert_objekt"));
    // Multiplied before dividing, so whole numbers lose little: a line spacing of 17 gives 25,
    // more than one line and less than two. Without this check the loop above could pass with no
    // text wrapped at all.
    EXPECT_GT(objekt->height(), objekt->fontMetrics().lineSpacing() * 3 / 2);  // two lines
}

// The frame's mirror wait starts again when the appointments model's list changes.
TEST(TerminOberflaeche, SpiegelFolgtDerListe) {
    TerminAufbau u(QStringLiteral("oberflaeche-spiegel"));
    u.einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(DemoBestand::demoNutzerID()));
    FensterFabrik fabrik(u.zustand);
    AppRahmen rahmen(fabrik);
    rahmen.show();
    auto abgleiche = [&] { return u.kalender.aufrufe.filter(QStringLiteral("abgleichen")).size(); };
    // A little more than the delay before the first sync. The count of one that follows is the
    // base for the steps below.
    u.uhr.vorstellen(2100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return abgleiche() == 1; }));
    // Lets part of a delay pass before the change, so that a wait counted from the first sync and
    // one counted from the change end at different times.
    u.uhr.vorstellen(1500ms);
    Termin t;
    t.id = QUuid::createUuid();
    t.titel = QStringLiteral("Neu");
    t.beginn = berlin(2026, 3, 3, 9);
    u.termine().uebernehmen(t);
    // Lets a change that is passed on through the event queue reach the frame before the clock
    // moves; otherwise the new wait could start too late.
    QTest::qWait(0);
    u.uhr.vorstellen(1500ms);
    QTest::qWait(0);
    // By now 3000 ms have passed since the first sync but just 1500 ms since the change. Still one
    // call, so the wait counts from the change; another 600 ms make 2100 and bring the second.
    EXPECT_EQ(abgleiche(), 1);
    u.uhr.vorstellen(600ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return abgleiche() == 2; }));
}

// The calendar names its period in the window's header on one line, also in a narrow window.
TEST(TerminOberflaeche, TagestitelAufEinerZeile) {
    TerminAufbau u(QStringLiteral("oberflaeche-titel"));
    FensterFabrik fabrik(u.zustand);
    AppRahmen rahmen(fabrik);
    rahmen.resize(800, 600);
    rahmen.show();
    u.termine().setzeAnsicht(KalenderAnsicht::tag);
    // A date with a long weekday and month name, so that the title needs much of the narrow
    // header.
    u.termine().setzeAnker(berlin(2026, 12, 28, 10));
    u.zustand.navigation().setzeBereich(Navigation::Bereich::termine);
    QLabel* titel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The page may not exist yet when the first try runs, so each step allows for null. The
        // label found is kept in titel for the checks after the wait.
        auto* seite = rahmen.findChild<QWidget*>(QStringLiteral("bereich-termine"));
        titel = seite ? seite->findChild<QLabel*>(QStringLiteral("bereichTitel")) : nullptr;
        return titel && titel->isVisible();
    }));
    // Lets pending layout work finish, as the width is measured below.
    QApplication::processEvents();
    EXPECT_EQ(titel->text(), QStringLiteral("Montag, 28. Dezember"));
    EXPECT_FALSE(titel->wordWrap());
    // Word wrap being off is not enough, since a label that is too narrow would cut its text; it
    // must be at least as wide as the text drawn in its font.
    EXPECT_GE(titel->width(), titel->fontMetrics().horizontalAdvance(titel->text()));
}

// Without a program for the map, a click on the place answers under that row, inside the facts
// card, not at the end of the sheet; the sheet's own error line stays hidden.
TEST(TerminOberflaeche, OrtMeldungStehtAnDerZeile) {
    TerminAufbau u(QStringLiteral("oberflaeche-ort"));
    warteAuf(u.termine().laden());
    const QUuid id = DemoTermine::kennung(1);
    // Owns both models and is later moved into the sheet. The models were created with new, so the
    // pointer and the reference taken here stay valid when the owner moves.
    ModellBesitz besitz;
    auto* modell = &besitz.nehmen(new TerminDetailModell(id, TerminDetailModell::Quellen{
                                                                 .termine = u.termine(),
                                                                 .objekte = u.zustand.objekte(),
                                                                 .navigation = u.zustand.navigation(),
                                                                 .nutzerID = [&u] { return u.zustand.nutzerID(); },
                                                                 .kontakte = [] { return QList<Kontakt>{}; },
                                                                 .schliessen = [] {},
                                                                 .oeffnen = [](const QUrl&) { return false; },
                                                             }));
    auto& verlauf = besitz.nehmen(new VerlaufKarteModell(VerlaufZiel::termin(id), modell->namen(), std::nullopt,
                                                         u.zustand.dienste().verlauf, u.zustand.umgebung().katalog));
    QWidget eltern;
    eltern.resize(1280, 820);
    eltern.show();
    // The sheet takes over the models and belongs to eltern, so they last as long as it does. The
    // empty form builder is enough because this test never starts editing.
    TerminDetail* blatt = new MitModellen<TerminDetail>(std::move(besitz), *modell, verlauf,
                                                        TerminDetail::FormularBauen(), Uhr::system(), &eltern);
    blatt->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return blatt->findChild<QPushButton*>(QStringLiteral("zeile_ort")); }));
    QTest::mouseClick(blatt->findChild<QPushButton*>(QStringLiteral("zeile_ort")), Qt::LeftButton);
    // Looked up on each call, because the label may not be there before the click has been
    // answered.
    const auto meldung = [&] { return blatt->findChild<QLabel*>(QStringLiteral("ortMeldung")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return meldung() && meldung()->isVisible(); }));
    EXPECT_EQ(meldung()->text(), QStringLiteral("Auf diesem Rechner ist kein Browser für die Karte eingerichtet."));
    auto* karte = kind(blatt, QStringLiteral("fakten"));
    auto* ort = kind(blatt, QStringLiteral("zeile_ort"));
    ASSERT_TRUE(karte && ort);
    EXPECT_TRUE(karte->isAncestorOf(meldung()));
    // Right below the row, above the next one.
    const int oben = meldung()->mapTo(karte, QPoint()).y();
    // Positions are compared in the card's coordinates: the message must start at or below the
    // lower edge of the place row and above the top of the listing row. A message inside the card
    // but at its end would fail the second check.
    EXPECT_GE(oben, ort->mapTo(karte, QPoint(0, ort->height())).y());
    EXPECT_LT(oben, kind(blatt, QStringLiteral("zeile_objekt"))->mapTo(karte, QPoint()).y());
    EXPECT_FALSE(kind(blatt, QStringLiteral("detailMeldung"))->isVisible());
}
