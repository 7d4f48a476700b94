// The account sheet: its view model's texts and start path, and the real sheet in the main
// window driven by objectName on demo data.

#include "design/Stil.h"
#include "Aufbau.h"

#include "bereiche/konto/KontoAnsicht.h"
#include "demo/DemoExpose.h"
#include "aufbau/KontoFabrik.h"
#include "bereiche/konto/KontoModell.h"
#include "bereiche/wasserzeichen/WasserzeichenAnsicht.h"
#include "bereiche/wasserzeichen/WasserzeichenModell.h"
#include "design/Beschriftung.h"
#include "design/Zustandsknopf.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "fenster/Wurzel.h"
#include "katalog/Katalog.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

using Blatt = Navigation::Blatt;

// Leaving out `gefuellt` means that no page counts as having a screen, so a model built this way
// has no start page to offer. The initialisers must keep the order in which Teile declares its
// fields.
KontoModell::Teile teile(AppZustand& z, const Katalog& katalog, QSet<KontoSeite> gefuellt = {},
                         std::function<void()> abmelden = {}) {
    return KontoModell::Teile{.sitzung = z.sitzung(),
                              .navigation = z.navigation(),
                              .einstellungen = z.einstellungen(),
                              .katalog = katalog,
                              .demo = z.istDemo(),
                              .version = z.umgebung().version,
                              .gefuellt = std::move(gefuellt),
                              .abmelden = std::move(abmelden)};
}

}  // namespace

TEST(KontoModell, StartseiteAusDerEinstellung) {
    struct Fall {
        std::optional<QString> roh;
        QSet<KontoSeite> gefuellt;
        QList<KontoSeite> pfad;
    };
    // The match is exact: "team" with its screen present gives the path {team}, while "Team" and
    // an unknown word give an empty path, just like a missing setting.
    const QList<Fall> faelle{
        {QStringLiteral("team"), {KontoSeite::team}, {KontoSeite::team}},
        // A page whose screen is not there yet opens the root form.
        {QStringLiteral("team"), {}, {}},
        {QStringLiteral("Team"), {KontoSeite::team}, {}},
        {QStringLiteral("irgendwas"), {KontoSeite::team}, {}},
        {std::nullopt, {KontoSeite::team}, {}},
    };
    for (const Fall& f : faelle) {
        // A fresh Aufbau for each case brings a settings file of its own. With a shared one, the
        // last case, which writes nothing, would still read "irgendwas" from the case before it.
        Aufbau a;
        if (f.roh) a.einstellungen.setzen(QStringLiteral("RivurKonto"), *f.roh);
        KontoModell m(teile(a.zustand(), Katalog::standard(), f.gefuellt));
        EXPECT_EQ(m.startPfad(), f.pfad) << f.roh.value_or(QStringLiteral("<keine>")).toStdString();
    }
}

TEST(KontoModell, AngefragteSeiteWirdGenommenUndGeleert) {
    Aufbau a;
    AppZustand& z = a.zustand();
    // The setting names a page that has a screen, yet startNehmen() returns nothing until a
    // request comes through the navigation. The setting and the request are separate ways in.
    a.einstellungen.setzen(QStringLiteral("RivurKonto"), QStringLiteral("rechtliches"));
    KontoModell m(teile(z, Katalog::standard(), {KontoSeite::portale, KontoSeite::rechtliches}));
    EXPECT_FALSE(m.startNehmen());
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::portale}});
    EXPECT_EQ(m.startNehmen(), KontoSeite::portale);
    // Taking the request empties its start field but leaves the sheet open. That is why the second
    // startNehmen() finds nothing, although the sheet is still there.
    ASSERT_TRUE(z.navigation().offen<Blatt::Konto>());
    EXPECT_EQ(z.navigation().offen<Blatt::Konto>()->start, std::nullopt);
    EXPECT_FALSE(m.startNehmen());
    // A page without screen is cleared as well, and shows nothing.
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::team}});
    EXPECT_FALSE(m.startNehmen());
    EXPECT_EQ(z.navigation().offen<Blatt::Konto>()->start, std::nullopt);
}

TEST(KontoModell, KopfTexte) {
    Aufbau a;
    AppZustand& z = a.zustand();
    KontoModell m(teile(z, Katalog::standard()));
    // Nobody is signed in yet, and the line reads the same as for a signed-in user without an
    // e-mail further down.
    EXPECT_EQ(m.kopfZeile(), QStringLiteral("Angemeldet"));
    // The model was built before this sign-in and still shows the new address, so it follows the
    // session instead of keeping the texts it started with.
    a.anmelden();
    EXPECT_EQ(m.kopfZeile(), QStringLiteral("anna@example.org"));
    EXPECT_EQ(m.zugangsName(), QStringLiteral("Angemeldet als anna@example.org, "));
    EXPECT_EQ(m.artZeile(), QStringLiteral("Beispieldaten"));
    a.anmelden(std::nullopt);
    EXPECT_EQ(m.kopfZeile(), QStringLiteral("Angemeldet"));
    EXPECT_EQ(m.zugangsName(), QStringLiteral("Angemeldet, "));
    // The second factor still to come knows an e-mail but nobody is signed in.
    z.sitzung().setzeStand(Sitzungsstand::zweiterFaktor(QStringLiteral("f"), QStringLiteral("anna@example.org")));
    EXPECT_EQ(m.email(), std::nullopt);

    // Changes just the two fields that matter here. With demo switched off, the account line turns
    // from "Beispieldaten" into "Makler-Konto", and the footer carries the given version.
    KontoModell::Teile live = teile(z, Katalog::standard());
    live.demo = false;
    live.version = QStringLiteral("2.4.1");
    KontoModell l(live);
    EXPECT_EQ(l.artZeile(), QStringLiteral("Makler-Konto"));
    EXPECT_EQ(l.fussText(), QStringLiteral("Meldet nur dieses Gerät ab. Version 2.4.1."));
}

TEST(KontoModell, OhneKatalogAbschnitteUndKonfiguration) {
    Aufbau a;
    // Works on a copy, so the resets do not reach the standard catalogue. Without the two sections
    // the titles fall back to fixed words and the hint stays empty.
    Katalog ohne = Katalog::standard();
    ohne.konto.reset();
    ohne.portale.reset();
    KontoModell m(teile(a.zustand(), ohne));
    EXPECT_EQ(m.sicherheitTitel(), QStringLiteral("Sicherheit"));
    EXPECT_EQ(m.sicherheitHinweis(), QString());
    EXPECT_EQ(m.loeschenTitel(), QStringLiteral("Konto löschen"));
    EXPECT_EQ(m.portaleTitel(), QStringLiteral("Portale"));
    // zustand() was called without a version, so the model gets none and the footer says "Demo" in
    // its place.
    EXPECT_EQ(m.fussText(), QStringLiteral("Meldet nur dieses Gerät ab. Version Demo."));

    Katalog leer = Katalog::standard();
    ASSERT_TRUE(leer.konto);
    // Here the section exists but lists no areas. That has to end in the same fallback as a
    // missing section, because a lookup in it finds nothing.
    leer.konto->bereiche.clear();
    KontoModell n(teile(a.zustand(), leer));
    EXPECT_EQ(n.sicherheitTitel(), QStringLiteral("Sicherheit"));
    EXPECT_EQ(n.sicherheitHinweis(), QString());
}

namespace {

// The real main window over an Aufbau, signed in and ready to click. The members are destroyed in
// reverse order: the window goes first, then the factory, and last the state that the factory was
// built on.
struct Fenster {
    Aufbau a;
    std::unique_ptr<FensterFabrik> fabrik;
    std::unique_ptr<Hauptfenster> fenster;
    explicit Fenster(std::optional<QString> start = std::nullopt) {
        // Must come before a.zustand() in the next step, which builds the state, so that the start
        // page is in the settings from the beginning.
        if (start) a.einstellungen.setzen(QStringLiteral("RivurKonto"), *start);
        fabrik = std::make_unique<FensterFabrik>(a.zustand());
        fenster = std::make_unique<Hauptfenster>(*fabrik);
        fenster->resize(1280, 820);
        fenster->show();
        // A constructor cannot use the ASSERT macros, since they return from the function. A
        // failure here is recorded and the set-up carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        // The sign-in happens with the window already showing. The wait after it covers the change
        // of the root's current page to the app frame, which the tests click in.
        a.anmelden();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return fenster->wurzel().currentWidget()->objectName() == QStringLiteral("appRahmen"); }));
    }
    // Looks the sheet up anew on each call and skips hidden dialogs, so one that was closed but
    // still hangs in the window does not count as open. The result is null while no sheet shows,
    // which the tests use to wait for opening and closing.
    QDialog* blatt() const {
        for (QDialog* d : fenster->findChildren<QDialog*>(QStringLiteral("kontoBlatt")))
            if (d->isVisible()) return d;
        return nullptr;
    }
    // Searches the visible sheet only, not the whole window. Hidden widgets are found as well, so
    // a test can fetch a button first and check later whether it is shown. A missing sheet or name
    // records a failure and returns null.
    template <class T>
    T* kind(const QString& name) const {
        QDialog* b = blatt();
        T* w = b ? b->findChild<T*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    KontoAnsicht* ansicht() const { return kind<KontoAnsicht>(QStringLiteral("kontoAnsicht")); }
    // The prepared dialog answer is static and would carry over into the next test. The destructor
    // clears it even when an ASSERT leaves the test early.
    ~Fenster() { Dialoge::Vorgabe::zuruecksetzen(); }
};

}  // namespace

TEST(KontoBlatt, OeffnenZeigenSchliessen) {
    Fenster f;
    AppZustand& z = f.a.zustand();
    EXPECT_EQ(f.blatt(), nullptr);
    QTest::mouseClick(f.fenster->findChild<QAbstractButton*>(QStringLiteral("kontoKnopf")), Qt::LeftButton);
    QTRY_VERIFY(f.blatt());
    EXPECT_GE(f.blatt()->minimumWidth(), 520);
    EXPECT_GE(f.blatt()->minimumHeight(), 620);
    EXPECT_EQ(f.blatt()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoEmail"))->text(), QStringLiteral("anna@example.org"));
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoArt"))->text(), QStringLiteral("Beispieldaten"));
    EXPECT_EQ(f.kind<QWidget>(QStringLiteral("kontoKopf"))->accessibleName(),
              QStringLiteral("Angemeldet als anna@example.org, "));
    // Every page has its screen now, so every row is enabled.
    EXPECT_TRUE(f.kind<QAbstractButton>(QStringLiteral("kontoZeile-wasserzeichen"))->isEnabled());
    auto* rechtliches = f.kind<QAbstractButton>(QStringLiteral("kontoZeile-rechtliches"));
    ASSERT_TRUE(rechtliches->isEnabled());
    QTest::mouseClick(rechtliches, Qt::LeftButton);
    // No waiting here: the path, the page on top and the title have already changed when the click
    // returns.
    EXPECT_EQ(f.ansicht()->pfad(), QList<KontoSeite>{KontoSeite::rechtliches});
    EXPECT_EQ(f.ansicht()->oben()->objectName(), QStringLiteral("rechtstexteListe"));
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), QStringLiteral("Rechtliches"));
    // One navigation bar: the list's own stays hidden, a text opened in it names the sheet's bar,
    // and back first returns to the list.
    EXPECT_FALSE(f.kind<QWidget>(QStringLiteral("navigationKopf"))->isVisible());
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("widerrufZeile")), Qt::LeftButton);
    // The bar takes its title from the window title of the page on top. The inequality after it
    // rules out that both simply still say "Rechtliches".
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), f.ansicht()->oben()->windowTitle());
    EXPECT_NE(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), QStringLiteral("Rechtliches"));
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoZurueck")), Qt::LeftButton);
    EXPECT_EQ(f.ansicht()->pfad(), QList<KontoSeite>{KontoSeite::rechtliches});
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), QStringLiteral("Rechtliches"));
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoZurueck")), Qt::LeftButton);
    EXPECT_TRUE(f.ansicht()->pfad().isEmpty());
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), QStringLiteral("Konto"));

    // "Fertig" closes the request; the next opening starts anew and takes a requested page.
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoFertig")), Qt::LeftButton);
    // The request is gone as soon as the click returns, while the dialog may take a few more turns
    // of the event loop to disappear. Hence a direct check for the one and a retried one for the
    // other.
    EXPECT_FALSE(z.navigation().offen<Blatt::Konto>());
    QTRY_COMPARE(f.blatt(), nullptr);
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::rechtliches}});
    QTRY_VERIFY(f.blatt());
    QTRY_COMPARE(f.ansicht()->pfad(), QList<KontoSeite>{KontoSeite::rechtliches});
    // The sheet has used up the requested page, so the request remains open without a start.
    EXPECT_EQ(z.navigation().offen<Blatt::Konto>()->start, std::nullopt);
    // Escape goes back one level; from the root form it closes the sheet.
    QTest::keyClick(f.blatt(), Qt::Key_Escape);
    EXPECT_TRUE(f.ansicht()->pfad().isEmpty());
    EXPECT_TRUE(z.navigation().offen<Blatt::Konto>());
    QTest::keyClick(f.blatt(), Qt::Key_Escape);
    EXPECT_FALSE(z.navigation().offen<Blatt::Konto>());
}

TEST(KontoBlatt, StartAusDerEinstellungBeimStart) {
    Fenster f(QStringLiteral("rechtliches"));
    // The test asks for no page itself. The setting alone makes the sheet open after the sign-in,
    // already on the legal page.
    QTRY_VERIFY(f.blatt());
    EXPECT_EQ(f.ansicht()->pfad(), QList<KontoSeite>{KontoSeite::rechtliches});
}

TEST(KontoBlatt, AbmeldenFragtErst) {
    Fenster f;
    AppZustand& z = f.a.zustand();
    z.navigation().oeffnen(Blatt{Blatt::Konto{}});
    QTRY_VERIFY(f.blatt());
    // The answer has to be in place before the click, because the question has already been put
    // when the click returns. This first answer leaves the session signed in and the sheet open.
    Dialoge::Vorgabe::antwort(QString());
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoAbmelden")), Qt::LeftButton);
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Auf diesem Gerät abmelden?"));
    EXPECT_EQ(z.sitzung().stand()->art(), Sitzungsstand::Art::angemeldet);
    EXPECT_TRUE(z.navigation().offen<Blatt::Konto>());

    Dialoge::Vorgabe::antwort(QStringLiteral("abmelden"));
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoAbmelden")), Qt::LeftButton);
    // The sign-out finishes some time after the click, so the state is polled. Once it has
    // changed, the request must already be gone, which the next line checks without waiting.
    QTRY_COMPARE(z.sitzung().stand()->art(), Sitzungsstand::Art::abgemeldet);
    EXPECT_FALSE(z.navigation().offen<Blatt::Konto>());
    QTRY_COMPARE(f.blatt(), nullptr);
}

TEST(KontoBlatt, SicherheitsSeite) {
    Fenster f;
    AppZustand& z = f.a.zustand();
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::sicherheit}});
    QTRY_VERIFY(f.blatt());
    QTRY_COMPARE(f.ansicht()->oben()->objectName(), QStringLiteral("sicherheitAnsicht"));
    auto* alt = f.kind<QLineEdit>(QStringLiteral("sicherheitAlt"));
    auto* neu = f.kind<QLineEdit>(QStringLiteral("sicherheitNeu"));
    auto* wiederholt = f.kind<QLineEdit>(QStringLiteral("sicherheitWiederholt"));
    ASSERT_TRUE(alt && neu && wiederholt);
    EXPECT_EQ(neu->echoMode(), QLineEdit::Password);
    auto* speichern = f.kind<QAbstractButton>(QStringLiteral("sicherheitSpeichern"));
    EXPECT_FALSE(speichern->isEnabled());
    QTest::keyClicks(alt, QStringLiteral("demo-passwort"));
    QTest::keyClicks(neu, QStringLiteral("ein-langes-neues"));
    // A repetition that differs is flagged under its field as it is typed; one still being typed
    // (a beginning of the new password) is not.
    auto* weicht = f.kind<QWidget>(QStringLiteral("sicherheitWiederholtWeicht"));
    ASSERT_TRUE(weicht);
    // "ein-lang" is the first 8 of the 16 characters of "ein-langes-neues" and passes as
    // unfinished. With the "x" it becomes "ein-langx", which can no longer grow into the password,
    // so the note appears until the "x" is deleted.
    QTest::keyClicks(wiederholt, QStringLiteral("ein-lang"));
    EXPECT_FALSE(weicht->isVisible());
    QTest::keyClicks(wiederholt, QStringLiteral("x"));
    EXPECT_TRUE(weicht->isVisible());
    QTest::keyClick(wiederholt, Qt::Key_Backspace);
    EXPECT_FALSE(weicht->isVisible());
    QTest::keyClicks(wiederholt, QStringLiteral("es-neues"));
    EXPECT_FALSE(weicht->isVisible());
    // Changing the new password afterwards flags the repetition too.
    QTest::keyClick(neu, Qt::Key_Backspace);
    // The new password now ends in "neuex" and is as long as the repetition but different from it.
    // Typing the "s" again makes the two equal, and the note goes away.
    QTest::keyClicks(neu, QStringLiteral("x"));
    EXPECT_TRUE(weicht->isVisible());
    QTest::keyClick(neu, Qt::Key_Backspace);
    QTest::keyClicks(neu, QStringLiteral("s"));
    EXPECT_FALSE(weicht->isVisible());
    ASSERT_TRUE(speichern->isEnabled());
    QTest::mouseClick(speichern, Qt::LeftButton);
    // The emptied field is the sign that the change went through. The old password is cleared
    // along with it, so it needs no wait of its own.
    QTRY_VERIFY(neu->text().isEmpty());
    EXPECT_TRUE(alt->text().isEmpty());

    // The factor is shown; its removal asks first.
    auto* entfernen = f.kind<QAbstractButton>(QStringLiteral("sicherheitFaktorEntfernen"));
    // The button exists before the factor's state is known and is shown later, so the test waits
    // for it to become visible, not for it to appear in the tree. The same pointer is used again
    // after the factor is switched back on.
    QTRY_VERIFY(entfernen->isVisible());
    Dialoge::Vorgabe::antwort(QStringLiteral("entfernen"));
    QTest::mouseClick(entfernen, Qt::LeftButton);
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_TRUE(Dialoge::Vorgabe::letzteFrage()->titel.endsWith(QStringLiteral("?")));
    QTRY_VERIFY(!entfernen->isVisible());
    auto* einschalten = f.kind<QAbstractButton>(QStringLiteral("sicherheitFaktorEinschalten"));
    // Checked without a wait: by the time the removal button is hidden, the button for switching
    // on has to be there.
    ASSERT_TRUE(einschalten->isVisible());

    // Switching it on again: the setup sheet, the demo's code, the factor back on the page.
    QTest::mouseClick(einschalten, Qt::LeftButton);
    QDialog* einrichten = nullptr;
    // The setup dialog is a child of the account sheet. The lookup is repeated on each try because
    // the dialog may not exist at first, and isVisible() is reached only once the pointer is set.
    QTRY_VERIFY((einrichten = f.blatt()->findChild<QDialog*>(QStringLiteral("zweiFaktorBlatt"))) &&
                einrichten->isVisible());
    auto* code = einrichten->findChild<QLineEdit*>(QStringLiteral("zweiFaktorCode"));
    ASSERT_TRUE(code);
    QTest::keyClicks(code, QStringLiteral("246810"));
    QTest::mouseClick(einrichten->findChild<QAbstractButton*>(QStringLiteral("zweiFaktorBestaetigen")), Qt::LeftButton);
    QTRY_VERIFY(entfernen->isVisible());
    // Moves the test clock on, since the setup sheet is still expected to close after the factor
    // is back on the page. Whether the dialog is then deleted or just hidden makes no difference
    // to the check below.
    f.a.vor(900ms);
    QTRY_VERIFY(!f.blatt()->findChild<QDialog*>(QStringLiteral("zweiFaktorBlatt")) ||
                !f.blatt()->findChild<QDialog*>(QStringLiteral("zweiFaktorBlatt"))->isVisible());
}

TEST(KontoBlatt, LoeschSeite) {
    Fenster f;
    AppZustand& z = f.a.zustand();
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::loeschen}});
    QTRY_VERIFY(f.blatt());
    QTRY_COMPARE(f.ansicht()->oben()->objectName(), QStringLiteral("kontoLoeschenAnsicht"));
    auto* beantragen = f.kind<QAbstractButton>(QStringLiteral("loeschenBeantragen"));
    QTRY_VERIFY(beantragen->isVisible());
    QTest::mouseClick(beantragen, Qt::LeftButton);
    auto* adresse = f.kind<QLineEdit>(QStringLiteral("loeschenAdresse"));
    auto* stellen = f.kind<QAbstractButton>(QStringLiteral("loeschenStellen"));
    ASSERT_TRUE(adresse->isVisible());
    EXPECT_FALSE(stellen->isEnabled());
    QTest::keyClicks(adresse, QStringLiteral("ANNA@example.org "));
    ASSERT_TRUE(stellen->isEnabled());
    QTest::mouseClick(stellen, Qt::LeftButton);
    auto* zurueck = f.kind<QAbstractButton>(QStringLiteral("loeschenZurueckziehen"));
    QTRY_VERIFY(zurueck->isVisible());
    EXPECT_FALSE(adresse->isVisible());
    // The expected day comes from the test clock in local time, not from the computer's date,
    // because the request is stamped with the clock the state was given.
    EXPECT_TRUE(f.kind<Beschriftung>(QStringLiteral("loeschenStand"))
                    ->text()
                    .contains(f.a.uhr.jetzt().toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"))));
    // Withdrawing leads back to the beginning, where the request can be made again.
    QTest::mouseClick(zurueck, Qt::LeftButton);
    QTRY_VERIFY(beantragen->isVisible());
}

// The exposé design page: unsaved changes take the way back (and Escape) away and offer
// "Verwerfen"; the saved values show again after leaving and reopening the page.
TEST(KontoBlatt, ExposeSeiteSperrtZurueck) {
    // This store is static and outlives the window, so values saved by another test would show up
    // here. It is cleared at the start as well as at the end, since a failed ASSERT skips the last
    // line.
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
    Fenster f;
    AppZustand& z = f.a.zustand();
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::expose}});
    QTRY_VERIFY(f.blatt());
    QTRY_COMPARE(f.ansicht()->oben()->objectName(), QStringLiteral("exposeEinstellungen"));
    QLineEdit* name = nullptr;
    QTRY_VERIFY((name = f.blatt()->findChild<QLineEdit*>(QStringLiteral("exposeFeld-agent_name"))) &&
                name->isVisible());
    auto* zurueck = f.kind<QAbstractButton>(QStringLiteral("kontoZurueck"));
    auto* verwerfen = f.kind<QAbstractButton>(QStringLiteral("kontoVerwerfen"));
    EXPECT_TRUE(zurueck->isVisible());
    EXPECT_FALSE(verwerfen->isVisible());
    const QString vorher = name->text();
    QTest::keyClicks(name, QStringLiteral(" Neu"));
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_TRUE(verwerfen->isVisible());
    // The cancellation place keeps the look of "Zurück": gold text, not a bordered capsule.
    EXPECT_EQ(knopfArt(verwerfen), knopfArt(zurueck));
    EXPECT_EQ(verwerfen->palette().color(QPalette::ButtonText), zurueck->palette().color(QPalette::ButtonText));
    EXPECT_TRUE(f.ansicht()->zurueckGesperrt());
    // With unsaved changes Escape must neither close the sheet nor leave the page. The direct call
    // to zurueck() after it shows that the lock sits in the view itself and not just in the hidden
    // button.
    QTest::keyClick(f.blatt(), Qt::Key_Escape);
    EXPECT_TRUE(f.blatt());
    f.ansicht()->zurueck();
    EXPECT_EQ(f.ansicht()->pfad(), QList<KontoSeite>{KontoSeite::expose});
    // Discarding puts the old text back and swaps the two buttons at once, with the page still
    // open.
    QTest::mouseClick(verwerfen, Qt::LeftButton);
    EXPECT_EQ(name->text(), vorher);
    EXPECT_TRUE(zurueck->isVisible());
    EXPECT_FALSE(verwerfen->isVisible());

    // Saved, left and opened again: the saved value. (Not focused, the field shows the start of
    // its text; the typing goes after its end, where a click behind the text puts the cursor.)
    name->end(false);
    QTest::keyClicks(name, QStringLiteral(" Neu"));
    auto* speichern = f.kind<QAbstractButton>(QStringLiteral("exposeSpeichern"));
    ASSERT_TRUE(speichern->isEnabled());
    QTest::mouseClick(speichern, Qt::LeftButton);
    // The way back returns once nothing is unsaved any more, so waiting for the button also waits
    // for the saving to finish.
    QTRY_VERIFY(zurueck->isVisible());
    QTest::mouseClick(zurueck, Qt::LeftButton);
    EXPECT_TRUE(f.ansicht()->pfad().isEmpty());
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoZeile-expose")), Qt::LeftButton);
    // Fetched again because leaving the page may have destroyed the old field; the earlier pointer
    // must not be used after that.
    QTRY_VERIFY((name = f.blatt()->findChild<QLineEdit*>(QStringLiteral("exposeFeld-agent_name"))) &&
                name->isVisible());
    EXPECT_EQ(name->text(), vorher + QStringLiteral(" Neu"));
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
}

// The profile is one screen with one title, whether its row or the social links' row opened it.
TEST(KontoBlatt, ProfilHatEinenTitel) {
    Fenster f;
    AppZustand& z = f.a.zustand();
    QStringList titel;
    for (KontoSeite seite : {KontoSeite::profil, KontoSeite::social}) {
        z.navigation().oeffnen(Blatt{Blatt::Konto{seite}});
        QTRY_VERIFY(f.blatt());
        // The path keeps the page that was asked for, even though both requests show the same
        // screen.
        QTRY_COMPARE(f.ansicht()->pfad(), QList<KontoSeite>{seite});
        titel << f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text();
        QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoFertig")), Qt::LeftButton);
        // The old sheet has to be gone before the next round, or blatt() could return it in place
        // of the newly opened one.
        QTRY_COMPARE(f.blatt(), nullptr);
    }
    // value() gives an empty string for a missing entry, where indexing would run past the end.
    // The second check rules out that both titles are equal by both saying "Social Media".
    EXPECT_EQ(titel.value(0), titel.value(1));
    EXPECT_NE(titel.value(1), QStringLiteral("Social Media"));
}

// The watermark page: moving the text size redraws the preview at once, unsaved changes lock
// the way back, "Speichern" shows "Gespeichert" and the page opened again shows the saved value.
TEST(KontoBlatt, WasserzeichenSeite) {
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
    Fenster f;
    AppZustand& z = f.a.zustand();
    z.navigation().oeffnen(Blatt{Blatt::Konto{KontoSeite::wasserzeichen}});
    QTRY_VERIFY(f.blatt());
    QTRY_COMPARE(f.ansicht()->oben()->objectName(), QStringLiteral("wasserzeichenAnsicht"));
    QSlider* groesse = nullptr;
    QTRY_VERIFY((groesse = f.blatt()->findChild<QSlider*>(QStringLiteral("wzTextGroesse"))) && groesse->isVisible());
    EXPECT_EQ(f.kind<Beschriftung>(QStringLiteral("kontoTitel"))->text(), QStringLiteral("Wasserzeichen"));
    auto* modell = &qobject_cast<WasserzeichenAnsicht*>(f.ansicht()->oben())->modell();
    ASSERT_TRUE(modell->vorschau());
    EXPECT_EQ(modell->vorschau()->size(), QSize(1600, 1067));
    // A copied QImage shares its pixels only until one side is written to, so this one keeps the
    // old picture when the model draws a new one.
    const QImage vorher = *modell->vorschau();
    const int wert = groesse->value();
    // setValue() sends the slider's change signal just as a drag would. It also clamps to the
    // slider's range, so the start value must leave room for three more steps for the comparison
    // at the end to hold.
    groesse->setValue(wert + 3);
    EXPECT_NE(*modell->vorschau(), vorher);
    auto* zurueck = f.kind<QAbstractButton>(QStringLiteral("kontoZurueck"));
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_TRUE(f.kind<QAbstractButton>(QStringLiteral("kontoVerwerfen"))->isVisible());

    auto* speichern = f.kind<Zustandsknopf>(QStringLiteral("wzSpeichern"));
    QTest::mouseClick(speichern, Qt::LeftButton);
    // Compares the whole button state, including its text. Reaching it means the saving is done,
    // so the way back must be open again without another wait.
    QTRY_COMPARE(speichern->zustand(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
    EXPECT_TRUE(zurueck->isVisible());
    QTest::mouseClick(zurueck, Qt::LeftButton);
    QTest::mouseClick(f.kind<QAbstractButton>(QStringLiteral("kontoZeile-wasserzeichen")), Qt::LeftButton);
    QTRY_VERIFY((groesse = f.blatt()->findChild<QSlider*>(QStringLiteral("wzTextGroesse"))) && groesse->isVisible());
    // The slider was looked up again in the reopened page, so wert + 3 has come from the saved
    // settings and not from the widget that was moved.
    EXPECT_EQ(groesse->value(), wert + 3);
    DemoExposeEinstellungen::speicher().setzen(std::nullopt);
}
