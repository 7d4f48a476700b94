// The real screens offscreen on demo data, driven by objectName: sign-in by keyboard through the
// code screen into the main window, the reset sheet, the legal texts and the withdrawal form.

#include "Aufbau.h"

#include "bereiche/anmeldung/AnmeldeAnsicht.h"
#include "bereiche/anmeldung/AnmeldeModell.h"
#include "bereiche/anmeldung/CodeAnsicht.h"
#include "bereiche/anmeldung/PasswortVergessen.h"
#include "bereiche/anmeldung/PasswortVergessenModell.h"
#include "teile/RechtlichesBlatt.h"
#include "teile/RechtstextAnsicht.h"
#include "teile/RechtstexteListe.h"
#include "teile/WiderrufAnsicht.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/Wurzel.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
// The objectName of the page that the root shows at the moment; the tests tell the screens apart
// by it.
QString seite(Hauptfenster& f) { return f.wurzel().currentWidget()->objectName(); }

// The whole main window on its own demo state. The member order matters: members are destroyed in
// reverse, so the window goes first, then the factory, then the state that both use.
struct Fenster {
    Aufbau u;
    std::unique_ptr<FensterFabrik> fabrik;
    std::unique_ptr<Hauptfenster> fenster;
    explicit Fenster(std::optional<QString> rechtliches = std::nullopt) {
        // The setting has to be stored before the state and the window are built, because the
        // start destination is decided while the screen starts up.
        if (rechtliches) u.einstellungen.setzen(QStringLiteral("RivurRechtliches"), *rechtliches);
        fabrik = std::make_unique<FensterFabrik>(u.zustand());
        fenster = std::make_unique<Hauptfenster>(*fabrik);
        fenster->resize(900, 700);
        fenster->show();
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion cannot be used in a
        // constructor. The window has to be exposed and active, or the focus checks of the tests
        // would depend on chance.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return seite(*fenster) == QStringLiteral("anmeldeAnsicht"); }));
    }
    template <class T>
    T* kind(const QString& name) {
        // Searches the whole window for a child with this name and type. If there is none, the
        // test is marked as failed and the caller gets null, so tests that go on working with the
        // pointer assert on it first.
        T* w = fenster->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
};
}  // namespace

TEST(AnmeldungOberflaeche, TastaturUndCodeBisZumHauptfenster) {
    Fenster f;
    auto* email = f.kind<QLineEdit>(QStringLiteral("anmeldungEmail"));
    auto* passwort = f.kind<QLineEdit>(QStringLiteral("anmeldungPasswort"));
    email->setFocus();
    QTest::keyClicks(email, QStringLiteral("anna@example.org"));
    // Return in the address field only moves on to the password; the counter must still be 0 after
    // it.
    QTest::keyClick(email, Qt::Key_Return);
    EXPECT_EQ(f.u.anmeldung.anmeldungen, 0);
    EXPECT_TRUE(passwort->hasFocus());
    QTest::keyClicks(passwort, QStringLiteral("geheim"));
    QTest::keyClick(passwort, Qt::Key_Return);
    // The second Return arrives while the first attempt runs, so the block on double submits has
    // to hold for the keyboard as well.
    QTest::keyClick(passwort, Qt::Key_Return);
    EXPECT_EQ(f.u.anmeldung.anmeldungen, 1);
    EXPECT_EQ(f.kind<Zustandsknopf>(QStringLiteral("anmeldungKnopf"))->sichtbarerText(),
              QStringLiteral("Wird angemeldet"));
    f.u.vor(200ms);
    QTRY_COMPARE(seite(*f.fenster), QStringLiteral("codeAnsicht"));
    EXPECT_EQ(f.kind<QLabel>(QStringLiteral("codeAnsichtEmail"))->text(), QStringLiteral("anna@example.org"));

    auto* feld = f.kind<CodeFeld>(QStringLiteral("codeFeld"));
    QTRY_VERIFY(feld->hasFocus());
    // To assistive tools the code field has to look like one named, editable text and not like six
    // separate boxes. Its value follows the digits, which is checked after the Backspace below.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    ASSERT_TRUE(zugang);
    EXPECT_EQ(zugang->role(), QAccessible::EditableText);
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Bestätigungscode"));
    EXPECT_EQ(feld->aktuelleBox(), 0);
    // The status place under the boxes is at least 80 high, so the other-account button stays
    // where it is while the check runs and when its sentence shows.
    auto* anderes = f.kind<QWidget>(QStringLiteral("anderesKonto"));
    auto* platz = f.kind<QWidget>(QStringLiteral("codeStatusPlatz"));
    ASSERT_TRUE(anderes && platz);
    // Measured against the window and not against the parent, so a shift of any container in
    // between shows up too.
    const auto knopfOrt = [&] { return anderes->mapTo(f.fenster.get(), QPoint(0, 0)).y(); };
    // Waits for the layout to settle before the reference position is taken; a position read too
    // early would make the later comparison fail for no reason.
    QTRY_VERIFY(platz->height() >= 80);
    const int ortVorher = knopfOrt();
    // The letter is dropped without using up a box: six keys leave five digits, so no check starts
    // yet and the current box is the one with index 5, the last.
    QTest::keyClicks(feld, QStringLiteral("00a000"));
    EXPECT_EQ(feld->code(), QStringLiteral("00000"));
    EXPECT_EQ(feld->aktuelleBox(), 5);
    QTest::keyClick(feld, Qt::Key_Backspace);
    EXPECT_EQ(feld->code(), QStringLiteral("0000"));
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("0000"));
    // Backspace left four zeros, so these two complete 000000. That starts the check at once, and
    // the demo refuses this code.
    QTest::keyClicks(feld, QStringLiteral("00"));
    EXPECT_TRUE(f.kind<QWidget>(QStringLiteral("codePruefung"))->isVisible());
    f.u.vor(200ms);
    auto* meldung = f.kind<QLabel>(QStringLiteral("codeMeldung"));
    EXPECT_TRUE(meldung->isVisible());
    EXPECT_FALSE(f.kind<QWidget>(QStringLiteral("codePruefung"))->isVisible());
    EXPECT_EQ(meldung->text(),
              QStringLiteral("Der Code stimmt nicht. Nimm den aktuellen aus deiner Authenticator-App."));
    EXPECT_EQ(feld->code(), QString());
    // Lets pending layout requests run, so that the position is compared after the sentence has
    // taken its place.
    QCoreApplication::processEvents();
    EXPECT_GE(platz->height(), 80);
    EXPECT_EQ(knopfOrt(), ortVorher);
    EXPECT_GE(anderes->height(), 44);

    // Clicking the boxes gives the focus back.
    f.kind<QWidget>(QStringLiteral("anderesKonto"))->setFocus();
    EXPECT_FALSE(feld->hasFocus());
    QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(feld->hasFocus());
    // Pasting a code with words and a blank keeps the six digits and checks them once.
    QGuiApplication::clipboard()->setText(QStringLiteral("Code: 123 456"));
    QTest::keySequence(feld, QKeySequence::Paste);
    EXPECT_EQ(feld->code(), QStringLiteral("123456"));
    // The refused 000000 is already in the list, so the pasted code is the last entry and not the
    // only one.
    EXPECT_EQ(f.u.anmeldung.codes.last(), QStringLiteral("123456"));
    f.u.vor(200ms);
    QTRY_COMPARE(seite(*f.fenster), QStringLiteral("appRahmen"));
}

// Each transition of the sign-in and the code screen on the test clock: where it starts and
// where it comes to rest.
TEST(AnmeldungOberflaeche, UebergaengeKommenZurRuhe) {
    Fenster f;
    // Brings the running transitions to rest: one second on the test clock, then alleNachziehen(),
    // so that they take up the new time. The end values after it can be compared exactly.
    const auto ruhe = [&f] {
        f.u.vor(1s);
        Uebergang::alleNachziehen();
    };
    // A widget without an opacity effect, or with a disabled one, is painted in full and therefore
    // counts as 1.0. A transition may thus drop its effect at the end without failing the check.
    const auto deckung = [](QWidget* w) {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        return e && e->isEnabled() ? e->opacity() : 1.0;
    };
    QTest::keyClicks(f.kind<QLineEdit>(QStringLiteral("anmeldungEmail")), QStringLiteral("anna@example.org"));
    auto* passwort = f.kind<QLineEdit>(QStringLiteral("anmeldungPasswort"));
    QTest::keyClicks(passwort, QStringLiteral("falsch"));
    QTest::keyClick(passwort, Qt::Key_Return);
    f.u.vor(200ms);
    // The error sentence opens its place from the top down, fading in.
    auto* satz = f.kind<QLabel>(QStringLiteral("anmeldungFehler"));
    QTRY_VERIFY(satz->isVisible());
    EXPECT_TRUE(passwort->hasFocus());  // the field that failed, not the link below
    // The label is already visible but limited to a height of 0, so it takes up no room when the
    // transition starts.
    EXPECT_EQ(satz->maximumHeight(), 0);
    EXPECT_LT(deckung(satz), 0.5);
    ruhe();
    // The limit has to be lifted completely at the end. If a measured height stayed behind, a
    // longer sentence or a narrower window would cut the text off.
    EXPECT_EQ(satz->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(deckung(satz), 1.0);

    // A new attempt clears it: it fades out and only then goes.
    passwort->clear();
    QTest::keyClicks(passwort, QStringLiteral("geheim"));
    QTest::keyClick(passwort, Qt::Key_Return);
    EXPECT_TRUE(satz->isVisible());
    // Ends the fade without moving the clock, so the answer to the new attempt, due after 200 ms,
    // is still pending here and cannot have hidden the sentence.
    Uebergang::alleAbschliessen();
    EXPECT_FALSE(satz->isVisible());

    // The code screen comes in from the trailing edge, fading in.
    f.u.vor(200ms);
    QTRY_COMPARE(seite(*f.fenster), QStringLiteral("codeAnsicht"));
    auto* code = f.kind<CodeAnsicht>(QStringLiteral("codeAnsicht"));
    // The offset is held in the left layout margin. It starts at eintrittsVersatz and has to be
    // back at 0 when the transition rests, or the screen would stay shifted.
    EXPECT_EQ(code->layout()->contentsMargins().left(), CodeAnsicht::eintrittsVersatz);
    ruhe();
    EXPECT_EQ(code->layout()->contentsMargins().left(), 0);
    // A digit counts up into its box.
    auto* feld = f.kind<CodeFeld>(QStringLiteral("codeFeld"));
    QTest::keyClicks(feld, QStringLiteral("1"));
    // The share of the way that the digit has counted up: 0.0 right after the key, 1.0 at rest.
    EXPECT_EQ(feld->zifferAnteil(), 0.0);
    ruhe();
    EXPECT_EQ(feld->zifferAnteil(), 1.0);
    // The check row fades in while the code is checked.
    QTest::keyClicks(feld, QStringLiteral("23456"));
    auto* pruefung = f.kind<QWidget>(QStringLiteral("codePruefung"));
    // The last key completes 123456 and starts the check. The clock has not moved since, so the
    // row is visible but still early in its fade.
    EXPECT_TRUE(pruefung->isVisible());
    EXPECT_LT(deckung(pruefung), 0.5);
}

// A refused sign-in puts the keyboard in the field that failed.
TEST(AnmeldungOberflaeche, FokusNachDerAblehnung) {
    // One refused sign-in: what is typed into the two fields, and the objectName of the field that
    // must have the focus afterwards.
    struct Fall {
        const char* email;
        const char* passwort;
        const char* feld;
    };
    // The address comes first: if both fields are empty, or the address is incomplete as in
    // "anna@", the focus goes there even when a password was typed. Only with a complete address
    // does the password field get it.
    for (const Fall& fall :
         {Fall{"", "", "anmeldungEmail"}, Fall{"anna@", "geheim", "anmeldungEmail"},
          Fall{"anna@example.org", "", "anmeldungPasswort"}, Fall{"anna@example.org", "falsch", "anmeldungPasswort"}}) {
        Fenster f;
        QTest::keyClicks(f.kind<QLineEdit>(QStringLiteral("anmeldungEmail")), QString::fromUtf8(fall.email));
        QTest::keyClicks(f.kind<QLineEdit>(QStringLiteral("anmeldungPasswort")), QString::fromUtf8(fall.passwort));
        // Puts the focus on the button first, so the check at the end can pass only if the refusal
        // itself moved it into a field.
        f.kind<QWidget>(QStringLiteral("anmeldungKnopf"))->setFocus();
        QTest::keyClick(f.kind<QWidget>(QStringLiteral("anmeldungKnopf")), Qt::Key_Return);
        f.u.vor(200ms);
        QTRY_VERIFY(f.kind<QLabel>(QStringLiteral("anmeldungFehler"))->isVisible());
        EXPECT_TRUE(f.kind<QWidget>(QString::fromUtf8(fall.feld))->hasFocus()) << fall.email << " / " << fall.passwort;
    }
}

TEST(AnmeldungOberflaeche, PasswortVergessenUebernimmtDieEmail) {
    Fenster f;
    auto* email = f.kind<QLineEdit>(QStringLiteral("anmeldungEmail"));
    QTest::keyClicks(email, QStringLiteral("anna@example.org"));
    // The sheet takes over the address as it stands in the sign-in field when the link is clicked;
    // from then on the two fields are separate.
    QTest::mouseClick(f.kind<QWidget>(QStringLiteral("passwortVergessen")), Qt::LeftButton);
    auto* blatt = f.kind<QDialog>(QStringLiteral("passwortVergessenBlatt"));
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    // Modal for its own window only, not for the whole application.
    EXPECT_EQ(blatt->windowModality(), Qt::WindowModal);
    auto* feld = blatt->findChild<QLineEdit*>(QStringLiteral("vergessenEmail"));
    EXPECT_EQ(feld->text(), QStringLiteral("anna@example.org"));
    // Typed here does not go back; Return sends nothing.
    QTest::keyClicks(feld, QStringLiteral("x"));
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(f.u.anmeldung.zuruecksetzungen, 0);
    EXPECT_EQ(email->text(), QStringLiteral("anna@example.org"));
    // Takes the x away again, so the request goes out with the address that was taken over.
    QTest::keyClick(feld, Qt::Key_Backspace);

    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("vergessenKnopf")), Qt::LeftButton);
    f.u.vor(100ms);
    EXPECT_EQ(blatt->findChild<Zustandsknopf*>(QStringLiteral("vergessenKnopf"))->sichtbarerText(),
              QStringLiteral("Gesendet"));
    EXPECT_EQ(blatt->findChild<QLabel*>(QStringLiteral("vergessenMeldung"))->text(),
              QStringLiteral("Prüfe dein Postfach für den Link zum Zurücksetzen."));
    // Closing may delete the sheet or merely hide it. The guarded pointer turns null in the first
    // case, so the wait below accepts both and never reads a deleted dialog.
    QPointer<QDialog> weg(blatt);
    // The demo's answer has already come with the 100 ms above, so this is exactly the closing
    // delay of the model.
    f.u.vor(1600ms);
    QTRY_VERIFY(!weg || !weg->isVisible());
}

// The window with the sign-in screen goes while the reset sheet's request still waits: the sheet
// goes with it, then the sheet's model; the request runs on in the state's scope and its end
// touches neither.
TEST(AnmeldungOberflaeche, VergessenBlattGehtMitDerAnsicht) {
    Fenster f;
    QTest::keyClicks(f.kind<QLineEdit>(QStringLiteral("anmeldungEmail")), QStringLiteral("anna@example.org"));
    QTest::mouseClick(f.kind<QWidget>(QStringLiteral("passwortVergessen")), Qt::LeftButton);
    QPointer<PasswortVergessen> blatt = f.kind<PasswortVergessen>(QStringLiteral("passwortVergessenBlatt"));
    ASSERT_TRUE(blatt);
    // Guarded pointers to sheet and model turn null when the objects are destroyed, so their end
    // can be checked without touching them.
    QPointer<PasswortVergessenModell> modell(&blatt->modell());
    auto* email = blatt->findChild<QLineEdit*>(QStringLiteral("vergessenEmail"));
    bool modellBeimKind = false;
    // Notes whether the model still exists at the moment when a child of the sheet is destroyed.
    // The fields may refer to the model until their end, so it has to go after them and not
    // before.
    QObject::connect(email, &QObject::destroyed, [&] { modellBeimKind = !modell.isNull(); });
    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("vergessenKnopf")), Qt::LeftButton);
    EXPECT_EQ(f.u.anmeldung.zuruecksetzungen, 1);
    // The request has to be under way here; with an idle sheet the rest of the test would show
    // nothing.
    ASSERT_TRUE(modell->knopf().laeuft());
    // Only the window goes. The factory and the state live on in the fixture, so the request can
    // still run to its end.
    f.fenster.reset();
    EXPECT_FALSE(blatt);
    EXPECT_TRUE(modellBeimKind);
    EXPECT_FALSE(modell);
    // These two steps pass the answer after 100 ms and the closing delay of 1600 ms, the two
    // moments at which the request's end could still reach for the destroyed model or sheet.
    f.u.vor(100ms);
    f.u.vor(1600ms);
    EXPECT_EQ(f.u.anmeldung.zuruecksetzungen, 1);
}

TEST(AnmeldungOberflaeche, RechtlichesZuTextUndWiderruf) {
    Fenster f;
    auto* ansicht = f.fenster->findChild<AnmeldeAnsicht*>();
    ASSERT_TRUE(ansicht);
    // Null as long as neither the setting nor a click has opened the sheet.
    EXPECT_FALSE(ansicht->rechtlichesBlatt());
    QTest::mouseClick(f.kind<QWidget>(QStringLiteral("rechtlichesLink")), Qt::LeftButton);
    QDialog* blatt = ansicht->rechtlichesBlatt();
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_GE(blatt->minimumWidth(), 520);
    EXPECT_GE(blatt->minimumHeight(), 620);
    auto* liste = blatt->findChild<RechtstexteListe*>();
    auto* titel = blatt->findChild<QLabel*>(QStringLiteral("navigationTitel"));
    EXPECT_EQ(titel->text(), QStringLiteral("Rechtliches"));

    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("rechtstext_impressum")), Qt::LeftButton);
    // oben() is the page on top inside the sheet. The cast gives null for another kind of page, so
    // the assertion also proves that the row led to the reader.
    auto* leser = qobject_cast<RechtstextAnsicht*>(liste->oben());
    ASSERT_TRUE(leser);
    EXPECT_EQ(titel->text(), QStringLiteral("Impressum"));
    EXPECT_EQ(leser->hinweis().first(), QStringLiteral("Mustertext"));
    EXPECT_TRUE(leser->zugangsZeilen().contains(QStringLiteral("Angaben nach § 5 DDG")));
    EXPECT_LE(leser->findChildren<QWidget*>().size(), 8);  // a few fixed children, however long
    // A line set word by word is one accessible element named by the whole line.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(leser);
    ASSERT_TRUE(zugang);
    // Longer than the 40 characters from which a line is set word by word, so it would fall apart
    // into many elements if each word were exposed on its own.
    const QString lang = QStringLiteral(
        "Dies ist ein Mustertext. Der Betreiber der Anwendung ersetzt ihn durch sein eigenes Impressum.");
    // Role by accessible name. If the words were exposed singly, "Dies" would be a key here, which
    // the last check on this map rules out.
    QMap<QString, QAccessible::Role> rollen;
    for (int i = 0; i < zugang->childCount(); ++i)
        rollen.insert(zugang->child(i)->text(QAccessible::Name), zugang->child(i)->role());
    // With NoRole as the default, a line that is missing altogether fails the comparison as well.
    EXPECT_EQ(rollen.value(lang, QAccessible::NoRole), QAccessible::StaticText);
    EXPECT_EQ(rollen.value(QStringLiteral("Kontakt"), QAccessible::NoRole), QAccessible::Heading);
    EXPECT_FALSE(rollen.contains(QStringLiteral("Dies")));

    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("zurueck")), Qt::LeftButton);
    EXPECT_EQ(titel->text(), QStringLiteral("Rechtliches"));
    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("widerrufZeile")), Qt::LeftButton);
    auto* form = qobject_cast<WiderrufAnsicht*>(liste->oben());
    ASSERT_TRUE(form);
    EXPECT_EQ(titel->text(), QStringLiteral("Widerruf"));
    // Submitting the empty form marks both fields and puts the focus into the first of them.
    QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("widerrufKnopf")), Qt::LeftButton);
    auto* nameFehler = form->findChild<QLabel*>(QStringLiteral("widerrufNameFehler"));
    EXPECT_TRUE(nameFehler->isVisible());
    // Asks the sheet for its focus child instead of calling hasFocus(), which would also require
    // the sheet to be the active window.
    EXPECT_EQ(blatt->focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("widerrufName")));
    // Typing takes away the error of this field only; the one at the address stays until that
    // field is edited.
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("widerrufName")), QStringLiteral("Anna Muster"));
    EXPECT_FALSE(nameFehler->isVisible());
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("widerrufEmailFehler"))->isVisible());
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("widerrufEmail")), QStringLiteral("anna@example.org"));
    QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("widerrufKnopf")), Qt::LeftButton);
    f.u.vor(100ms);
    QTRY_VERIFY(form->findChild<QWidget*>(QStringLiteral("widerrufBeleg"))->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("belegVorgang"))->text(), QStringLiteral("W-1001"));

    QTest::mouseClick(blatt->findChild<QWidget*>(QStringLiteral("rechtlichesFertig")), Qt::LeftButton);
    // The view's pointer is read anew in each round of the wait, since the sheet may be hidden or
    // gone by then.
    QTRY_VERIFY(!ansicht->rechtlichesBlatt() || !ansicht->rechtlichesBlatt()->isVisible());
    // Closing the sheet has to leave the model's flag off as well, so that view and model agree.
    EXPECT_FALSE(ansicht->modell().rechtlichesOffen());
}

TEST(AnmeldungOberflaeche, RechtlichesWiderrufOeffnetBeimStart) {
    // With this value the form opens at the start, without a click on the link.
    Fenster f(QStringLiteral("widerruf"));
    auto* ansicht = f.fenster->findChild<AnmeldeAnsicht*>();
    QTRY_VERIFY(ansicht->rechtlichesBlatt() && ansicht->rechtlichesBlatt()->isVisible());
    auto* liste = ansicht->rechtlichesBlatt()->findChild<RechtstexteListe*>();
    EXPECT_TRUE(qobject_cast<WiderrufAnsicht*>(liste->oben()));
    // Although the form was opened directly, the list has to lie beneath it, so that going back
    // leads somewhere.
    liste->zurueck();
    EXPECT_EQ(liste->oben()->objectName(), QStringLiteral("rechtstexteSeite"));
}
