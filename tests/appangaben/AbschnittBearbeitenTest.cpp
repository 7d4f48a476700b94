/*
 * Drives AbschnittBearbeiten, the edit sheet for one section of a listing, with key presses and
 * mouse clicks against a demo store, then checks the widgets, the model and the listing handed
 * back after a save. Umgebung holds the clock, store, listing and parent window; its blatt() opens
 * a sheet whose save callback appends to gespeichert. woandersAendern() moves the stored listing
 * on, so its place before or after blatt() decides whether a sheet is current or stale. Widgets
 * are found by object name through kind(), and outcomes that arrive later are awaited with bis().
 */
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/angaben/AbschnittBearbeiten.h"
#include "formular/FormularZeilen.h"
#include "formular/KachelWahl.h"
#include "daten/ObjekteAblauf.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "design/Eingabe.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QLabel>
#include <QLineEdit>
#include "design/Blatt.h"
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
// Falls back to the basis section when no listed section has the id, so a mistyped id does not
// fail here but opens a different form.
KatalogObjektAbschnitt abschnitt(const QString& id) {
    for (const auto& a : Katalog::standard().objektAbschnitte)
        if (a.id == id) return a;
    return Katalog::standard().basis.abschnitt();
}

// The members build on each other in declaration order: bestand takes uhr, daten takes bestand,
// and objekt is loaded through daten. Moving one up would initialise it from something not yet
// constructed. A sheet from blatt() captures this in its callback, so it has to be destroyed
// before its Umgebung; the tests ensure that by declaring it afterwards.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoObjekte daten{bestand};
    // Finds the first listing's id in the overview and then loads that listing by id. The store's
    // delay is zero, so both waits end without the test clock being moved. The demo data must hold
    // at least one listing.
    Objekt objekt = warteAuf(daten.objektLaden(warteAuf(alleObjekte(daten, {})).first().id(), {}));
    QList<Objekt> gespeichert;
    QWidget fenster;

    // Hands the sheet objekt as it stands at this moment. A later woandersAendern() does not reach
    // the open sheet, which is how the tests get a stale one.
    std::unique_ptr<AbschnittBearbeiten> blatt(const QString& id) {
        auto b = std::make_unique<AbschnittBearbeiten>(
            abschnitt(id), objekt, daten, [this](Objekt o) { gespeichert.append(o); }, uhr, &fenster);
        b->open();
        return b;
    }
    // Saves directly through daten, past any open sheet, and keeps the returned listing in objekt.
    // That way the next change or sheet starts from the new state instead of being refused as
    // outdated. standRoh is dereferenced, so the listing must carry one.
    Objekt woandersAendern(const DatenPatch& p) {
        objekt = warteAuf(daten.formularAendern(objekt.id(), p, *objekt.standRoh, {}));
        return objekt;
    }
};

// Records a failure naming the widget when nothing is found, but still returns null, because
// EXPECT does not end the test. A caller that wants to stop there adds its own ASSERT_TRUE.
template <class T>
T* kind(QWidget& w, const QString& name) {
    T* k = w.findChild<T*>(name);
    EXPECT_TRUE(k) << name.toStdString();
    return k;
}

// Replaces the content by key events, as a user would, whereas setText() would not emit
// textEdited. The Backspace on the full selection matters for an empty text: keyClicks() then
// types nothing, and the field would otherwise keep its old value.
void tippen(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}
}  // namespace

// Whether saving is possible depends on the difference from the loaded value, not on the field
// having been touched: typing 8 enables the button, typing the old text again disables it.
TEST(AbschnittBearbeiten, ZurueckGetipptSperrtSichernWiederUndZeilenBleiben) {
    Umgebung u;
    auto b = u.blatt(QStringLiteral("flaechen"));
    auto* sichern = kind<QPushButton>(*b, QStringLiteral("sichernKnopf"));
    auto* zimmer = kind<QLineEdit>(*b, QStringLiteral("feld_rooms"));
    const QString alt = zimmer->text();
    EXPECT_FALSE(sichern->isEnabled());
    tippen(zimmer, QStringLiteral("8"));
    EXPECT_TRUE(sichern->isEnabled());
    tippen(zimmer, alt);
    EXPECT_FALSE(sichern->isEnabled());
    EXPECT_EQ(b->zeilenGebaut(), 1);  // never rebuilt while typing
    // The same pointer as at the start shows that the row was kept, so typing cannot cost the user
    // the focus or the cursor position.
    EXPECT_EQ(b->findChild<QLineEdit*>(QStringLiteral("feld_rooms")), zimmer);
}

// The readable change to feld_rooms comes first on purpose. With it the sheet has something to
// save, so the disabled button can only come from the unreadable "12,5a".
TEST(AbschnittBearbeiten, UnlesbareZahlZeigtHinweis) {
    Umgebung u;
    auto b = u.blatt(QStringLiteral("flaechen"));
    auto* sichern = kind<QPushButton>(*b, QStringLiteral("sichernKnopf"));
    auto* hinweis = kind<QLabel>(*b, QStringLiteral("keineZahl_livingArea"));
    EXPECT_FALSE(hinweis->isVisible());
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_rooms")), QStringLiteral("6"));
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_livingArea")), QStringLiteral("12,5a"));
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text(), Katalog::standard().objektAnsicht.keineZahl);
    EXPECT_FALSE(sichern->isEnabled());
    // An emptied number field counts as no value rather than as a bad number: the hint goes and
    // saving is possible again.
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_livingArea")), QString());
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_TRUE(sichern->isEnabled());
}

TEST(AbschnittBearbeiten, EscapeBehaeltGeaendertesBlattAbbrechenSchliesst) {
    Umgebung u;
    auto b = u.blatt(QStringLiteral("lage"));
    ASSERT_TRUE(b->isVisible());
    QTest::keyClick(b.get(), Qt::Key_Escape);
    EXPECT_FALSE(b->isVisible());  // unchanged: Escape closes

    // Assigning the new sheet destroys the closed one, so the second half starts with a fresh,
    // unchanged form.
    b = u.blatt(QStringLiteral("lage"));
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_city")), QStringLiteral("Husum"));
    QTest::keyClick(b.get(), Qt::Key_Escape);
    EXPECT_TRUE(b->isVisible());
    // Closing the window is refused just like Escape while there is unsaved input. The abbrechen
    // button is the way to discard it, and it does so without calling the save callback.
    b->close();
    EXPECT_TRUE(b->isVisible());
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("abbrechen")), Qt::LeftButton);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(u.gespeichert.isEmpty());
}

TEST(AbschnittBearbeiten, SichernZeigtDenNeuenWertUndSchliesst) {
    Umgebung u;
    auto b = u.blatt(QStringLiteral("lage"));
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_city")), QStringLiteral("Husum"));
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    // The save finishes asynchronously and the sheet hides itself on success, so its disappearance
    // is the signal that the callback can be checked.
    ASSERT_TRUE(bis([&] { return bool(!b->isVisible()); }));
    ASSERT_EQ(u.gespeichert.size(), 1);
    EXPECT_EQ(u.gespeichert[0].felder().wert(QStringLiteral("city")), JSONWert(QStringLiteral("Husum")));
}

// Plays two editors on one listing. The sheet is opened first and keeps the older state, then the
// street changes in the store, so the save is refused with a message instead of overwriting the
// other change.
TEST(AbschnittBearbeiten, VeralteterStandUndNeuLaden) {
    Umgebung u;
    auto b = u.blatt(QStringLiteral("lage"));
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_city")), QStringLiteral("Husum"));
    u.woandersAendern({{QStringLiteral("street"), JSONWert(QStringLiteral("Neue Straße 5"))}});
    auto* meldung = kind<QLabel>(*b, QStringLiteral("meldung"));
    auto* neuLaden = kind<QPushButton>(*b, QStringLiteral("neuLaden"));
    EXPECT_FALSE(meldung->isVisible());
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return bool(meldung->isVisible()); }));
    EXPECT_FALSE(meldung->text().isEmpty());
    EXPECT_TRUE(neuLaden->isVisible());
    // A refused save leaves the sheet open; closing it here would lose the typed city.
    EXPECT_TRUE(b->isVisible());
    QTest::mouseClick(neuLaden, Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return bool(!meldung->isVisible()); }));
    // Reloading merges per field: the untouched street takes the stored "Neue Straße 5", while the
    // typed "Husum" stays in the city field.
    EXPECT_EQ(kind<QLineEdit>(*b, QStringLiteral("feld_street"))->text(), QStringLiteral("Neue Straße 5"));
    EXPECT_EQ(kind<QLineEdit>(*b, QStringLiteral("feld_city"))->text(), QStringLiteral("Husum"));
    // "Husum" still differs from the freshly loaded city, so there is something left to save, now
    // on the current state.
    EXPECT_TRUE(kind<QPushButton>(*b, QStringLiteral("sichernKnopf"))->isEnabled());
}

// A failed save below the fold: its message at the form's end is scrolled into view.
TEST(AbschnittBearbeiten, FehlerRolltInDenBlick) {
    Umgebung u;
    // The low window makes the form taller than its view; without a scroll range there would be
    // nothing to roll into sight.
    u.fenster.resize(900, 420);
    u.fenster.show();
    auto b = u.blatt(QStringLiteral("energie"));
    auto* rolle = kind<QScrollArea>(*b, QStringLiteral("formular"));
    auto* feld = kind<QLineEdit>(*b, QStringLiteral("feld_energyConsumption"));
    ASSERT_TRUE(rolle && feld);
    // The scroll range is known only once the layout has run, so it has to be awaited before the
    // position is set.
    ASSERT_TRUE(bis([&] { return rolle->verticalScrollBar()->maximum() > 0; }));
    tippen(feld, QStringLiteral("98"));
    // Back to the top after typing, which may itself have scrolled. A position above 0 at the end
    // can then only come from the reaction to the failed save.
    rolle->verticalScrollBar()->setValue(0);
    // Arms the failure for the named call, so the save goes wrong while other calls to the store
    // are unaffected.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("formularAendern"));
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    auto* abschnitt = kind<QWidget>(*b, QStringLiteral("meldungsAbschnitt"));
    // Translates the message section into viewport coordinates and demands that the whole
    // rectangle lies inside, so a message cut off at the edge does not count as seen.
    const auto imBlick = [&] {
        const QRect r(abschnitt->mapTo(rolle->viewport(), QPoint(0, 0)), abschnitt->size());
        return abschnitt->isVisible() && rolle->viewport()->rect().contains(r);
    };
    EXPECT_TRUE(bis(imBlick));
    EXPECT_GT(rolle->verticalScrollBar()->value(), 0);
}

TEST(AbschnittBearbeiten, PreisFrageAufDerMietKachel) {
    Umgebung u;
    // The question needs a listing for sale that has a price, since that price would be left over
    // after the change to rent. Both values must be stored before the sheet opens.
    u.woandersAendern({{QStringLiteral("marketingType"), JSONWert(QStringLiteral("buy"))},
                       {QStringLiteral("purchasePrice"), JSONWert(450000)}});
    auto b = u.blatt(QStringLiteral("basis"));
    auto* miete = kind<OptionsKachel>(*b, QStringLiteral("kachel_rent"));
    ASSERT_TRUE(miete);
    EXPECT_EQ(miete->gezeigtesSymbol(), QStringLiteral("key"));
    EXPECT_TRUE(kind<OptionsKachel>(*b, QStringLiteral("kachel_buy"))->gewaehlt());
    QTest::mouseClick(miete, Qt::LeftButton);
    auto* frage = b->findChild<FrageBlatt*>(QStringLiteral("preisWechsel"));
    ASSERT_TRUE(frage);
    ASSERT_TRUE(bis([&] { return bool(frage->isVisible()); }));
    const KatalogBasis& basis = Katalog::standard().basis;
    EXPECT_EQ(frage->textFeld()->text(), basis.preisWechsel.zuMiete);
    // The click alone changes nothing yet: the rent tile is selected only after the question has
    // been answered.
    EXPECT_FALSE(miete->gewaehlt());
    QTest::mouseClick(kind<QPushButton>(*frage, QStringLiteral("preisLoeschen")), Qt::LeftButton);
    EXPECT_TRUE(miete->gewaehlt());
    // Deleting the price is itself a change and is recorded as an empty string. If the key were
    // simply absent from the changes, the stored 450000 would stay untouched.
    EXPECT_EQ(b->modell().aenderungen().value(QStringLiteral("purchasePrice")), JSONWert(QString()));
    EXPECT_EQ(b->modell().aenderungen().value(QStringLiteral("marketingType")), JSONWert(QStringLiteral("rent")));
}

TEST(AbschnittBearbeiten, AbbrechenWaehrendDesSicherns) {
    // The save started before closing still hands its listing on, then the sheet goes.
    TestUhr uhr;
    // The delay runs on the test clock, so the save stays under way until the test moves the
    // clock. That gives a stable moment in which to press Escape and cancel.
    DemoBestand bestand{uhr, std::chrono::milliseconds(500), uhr.jetzt(), {}};
    DemoObjekte daten{bestand};
    QWidget fenster;
    QList<Objekt> gespeichert;
    // The listing is taken straight from the store, because a load would wait on the halted clock.
    // The QPointer turns null when the sheet is deleted, which lets the test observe a lifetime it
    // does not control.
    QPointer<AbschnittBearbeiten> b = AbschnittBearbeiten::oeffnen(
        abschnitt(QStringLiteral("lage")), bestand.objekte.kopie().first(), daten,
        [&](Objekt o) { gespeichert.append(o); }, &fenster, uhr);
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_city")), QStringLiteral("Kiel"));
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    ASSERT_TRUE(b->modell().arbeitet());
    QTest::keyClick(b.data(), Qt::Key_Escape);
    EXPECT_TRUE(b->isVisible());  // refused while saving
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("abbrechen")), Qt::LeftButton);
    EXPECT_FALSE(b->isVisible());
    // Carries out pending deleteLater() calls now. Had cancelling already scheduled the sheet for
    // deletion, b would be null in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(b);  // kept until the save ends
    // 600 ms passes the store's 500 ms, so the save completes: first the callback receives the
    // listing, then the hidden sheet is deleted.
    uhr.vorstellen(std::chrono::milliseconds(600));
    ASSERT_TRUE(bis([&] { return bool(gespeichert.size() == 1); }));
    ASSERT_TRUE(bis([&] { return bool(!b); }));
}

TEST(AbschnittBearbeiten, EinheitZeigtGeerbteFelderGesperrtUndSpringtZumProjekt) {
    Umgebung u;
    const QUuid projekt = QUuid::createUuid();
    // Role and project are set on the local listing alone; the store is not involved, as this test
    // never saves. It has to happen before blatt(), which passes the listing on.
    u.objekt.rolle = ObjektRolle::einheit;
    u.objekt.projektID = projekt;
    auto b = u.blatt(QStringLiteral("bau"));
    QList<QUuid> gesprungen;
    b->modell().setzeProjektOeffnen([&](QUuid id) { gesprungen.append(id); });
    EXPECT_TRUE(kind<QWidget>(*b, QStringLiteral("projektHinweis"))->isVisible());
    EXPECT_EQ(kind<QLabel>(*b, QStringLiteral("projektHinweisText"))->text(),
              Katalog::standard().projekt.texte.geerbtHinweis);
    EXPECT_FALSE(kind<QLineEdit>(*b, QStringLiteral("feld_yearBuilt"))->isEnabled());
    EXPECT_EQ(kind<QLabel>(*b, QStringLiteral("geerbt_yearBuilt"))->text(),
              Katalog::standard().projekt.texte.vomProjekt);
    // Uses findChild directly, because kind() would report the absent label as a failure.
    // condition is the unit's own field, so it has no inherited mark and stays editable, unlike
    // yearBuilt.
    EXPECT_FALSE(b->findChild<QWidget*>(QStringLiteral("geerbt_condition")));
    EXPECT_TRUE(kind<QWidget>(*b, QStringLiteral("feld_condition"))->isEnabled());

    // The way to the development is a text button with its turn-back symbol.
    auto* sprung = kind<QPushButton>(*b, QStringLiteral("zumProjekt"));
    EXPECT_FALSE(sprung->icon().isNull());
    const QString vorher = b->modell().textWert(QStringLiteral("condition"));
    // The jump closes the sheet, so it is blocked while there is unsaved input. Setting the old
    // text again removes the change and frees the button.
    b->modell().setzeText(QStringLiteral("condition"), QStringLiteral("gepflegt"));
    EXPECT_FALSE(sprung->isEnabled());
    b->modell().setzeText(QStringLiteral("condition"), vorher);
    ASSERT_TRUE(sprung->isEnabled());
    QTest::mouseClick(sprung, Qt::LeftButton);
    EXPECT_EQ(gesprungen, QList<QUuid>{projekt});
    EXPECT_FALSE(b->isVisible());
}

// Sends one change through each section in turn: set the last visible field, save, and find the
// value in the returned listing. Taking the field from the model means a new section in the
// catalogue is covered without touching this test.
TEST(AbschnittBearbeiten, JederAbschnittOeffnetSichertUndGibtDenNeuenWertWeiter) {
    using E = KatalogObjektAbschnitt::Eingabe;
    Umgebung u;
    QList<KatalogObjektAbschnitt> alle = Katalog::standard().objektAbschnitte;
    // The basis and text sections come from their own functions and are added to the list by hand.
    alle << Katalog::standard().basis.abschnitt() << Katalog::standard().texteAbschnitt();
    for (const KatalogObjektAbschnitt& a : alle) {
        SCOPED_TRACE(a.id.toStdString());
        auto b = std::make_unique<AbschnittBearbeiten>(
            a, u.objekt, u.daten,
            [&u](Objekt o) {
                // The saved listing becomes the start of the next round. With the old one, the
                // second save would carry an outdated state and be refused.
                u.objekt = o;
                u.gespeichert.append(o);
            },
            u.uhr, &u.fenster);
        b->open();
        auto& m = b->modell();
        const QList<KatalogObjektAbschnitt::Feld> felder = m.sichtbareFelder();
        ASSERT_FALSE(felder.isEmpty());
        const KatalogObjektAbschnitt::Feld& f = felder.last();
        // objectType is let through without a row of that name; any other field must have one.
        ASSERT_TRUE(b->findChild<QWidget*>(QStringLiteral("zeile_") + f.schluessel) ||
                    f.schluessel == QStringLiteral("objectType"));
        JSONWert erwartet;
        switch (f.eingabe) {
        case E::schalter:
        case E::jaNein:
            // Inverting guarantees a real change whatever the demo data holds; a fixed value could
            // equal the stored one and leave the save button disabled.
            m.setzeWahr(f.schluessel, !m.wahrWert(f.schluessel));
            erwartet = m.wahrWert(f.schluessel);
            break;
        case E::zahl:
            // Numbers are set and come back as text, so the expected value is the string "4711"
            // and not a number.
            m.setzeText(f.schluessel, QStringLiteral("4711"));
            erwartet = QStringLiteral("4711");
            break;
        case E::mehrfach: {
            // Takes a known option where the catalogue has one and a made-up value otherwise, so a
            // field with no options can be tested too.
            const QString w = f.optionen && !f.optionen->isEmpty() ? f.optionen->first().wert : QStringLiteral("probe");
            m.setzeListe(f.schluessel, QStringList{w});
            erwartet = JSONWert(JSONWert::Liste{JSONWert(w)});
            break;
        }
        case E::datum:
            m.setzeText(f.schluessel, QStringLiteral("2024-03-01"));
            erwartet = QStringLiteral("2024-03-01");
            break;
        case E::auswahl:
        case E::text:
        case E::langtext:
            // The section id makes the text distinct per section. For a choice field it is also a
            // value outside the options, which has to survive saving.
            m.setzeText(f.schluessel, QStringLiteral("Probe ") + a.id);
            erwartet = QStringLiteral("Probe ") + a.id;
            break;
        }
        const int vorher = int(u.gespeichert.size());
        auto* sichern = kind<QPushButton>(*b, QStringLiteral("sichernKnopf"));
        ASSERT_TRUE(sichern->isEnabled());
        QTest::mouseClick(sichern, Qt::LeftButton);
        ASSERT_TRUE(bis([&] { return bool(!b->isVisible()); }));
        // Exactly one more than before: each save reports its listing once, and last() below is
        // certain to belong to this round.
        ASSERT_EQ(u.gespeichert.size(), vorher + 1);
        EXPECT_EQ(u.gespeichert.last().felder().wert(f.schluessel), erwartet) << f.schluessel.toStdString();
    }
}

// Rows are rebuilt only when a reload changes which fields apply. The counter stays at 1 after
// typing and reaches 2 once the listing has turned from sale to rent.
TEST(AbschnittBearbeiten, ZeilenNeuNurWennSichNachDemNeuLadenDieFelderAendern) {
    Umgebung u;
    u.woandersAendern({{QStringLiteral("marketingType"), JSONWert(QStringLiteral("buy"))}});
    auto b = u.blatt(QStringLiteral("pricing"));
    const int vorher = int(b->modell().sichtbareFelder().size());
    EXPECT_FALSE(b->findChild<QLineEdit*>(QStringLiteral("feld_coldRent")));
    tippen(kind<QLineEdit>(*b, QStringLiteral("feld_purchasePrice")), QStringLiteral("390000"));
    EXPECT_EQ(b->zeilenGebaut(), 1);
    // Elsewhere the listing became a rental: the rent fields apply now.
    u.woandersAendern({{QStringLiteral("marketingType"), JSONWert(QStringLiteral("rent"))}});
    // This save is meant to be refused: the sheet still holds the state from before the change to
    // rent, and the refusal is what brings up the reload button.
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    auto* neuLaden = kind<QPushButton>(*b, QStringLiteral("neuLaden"));
    ASSERT_TRUE(bis([&] { return bool(neuLaden->isVisible()); }));
    QTest::mouseClick(neuLaden, Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return bool(b->zeilenGebaut() == 2); }));
    EXPECT_NE(int(b->modell().sichtbareFelder().size()), vorher);
    // Removes the replaced rows for good. Until then old and new rows could share an object name,
    // and the lookups below might return an old field.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b->findChild<QLineEdit*>(QStringLiteral("feld_coldRent")));
    // The typed price is carried into the newly built row although the listing is now a rental.
    EXPECT_EQ(kind<QLineEdit>(*b, QStringLiteral("feld_purchasePrice"))->text(), QStringLiteral("390000"));
}

// A number shows formatted again once the agent leaves its field, as it did before editing; what
// is stored is the same number. A year stays in plain digits, a text that is no number as typed.
TEST(AbschnittBearbeiten, ZahlNachDemVerlassenWiederFormatiert) {
    Umgebung u;
    u.woandersAendern({{
                           QStringLiteral("marketingType"),
                           JSONWert(QStringLiteral("buy")),
                       },
                       {QStringLiteral("purchasePrice"), JSONWert(489000)}});
    struct Fall {
        const char* abschnitt;
        const char* feld;
        const char* getippt;
        const char* danach;
    };
    // Typed text and what the field shows after it is left. "495.000" is read as 495000, its dot
    // being a group separator, so it does not shrink to 495; "82,50" loses its trailing zero;
    // "12a" is no number and stays.
    const Fall faelle[] = {
        {"pricing", "purchasePrice", "495000", "495.000"},  {"pricing", "purchasePrice", "1234567,5", "1.234.567,5"},
        {"pricing", "purchasePrice", "495.000", "495.000"}, {"pricing", "purchasePrice", "12a", "12a"},
        {"flaechen", "livingArea", "82,50", "82,5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        // A fresh sheet per case that is never saved, so each one starts from the same stored
        // listing.
        auto b = u.blatt(QString::fromUtf8(f.abschnitt));
        // Keyboard focus needs an active window. Without it the field would not reliably gain or
        // lose focus, and leaving it is what triggers the formatting.
        b->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
        auto* feld = kind<QLineEdit>(*b, QStringLiteral("feld_") + QString::fromUtf8(f.feld));
        ASSERT_TRUE(feld);
        // Only the price has a start value set by this test; the living area comes from the demo
        // data.
        if (QString::fromUtf8(f.feld) == u"purchasePrice") {
            EXPECT_EQ(feld->text(), QStringLiteral("489.000"));
        }
        tippen(feld, QString::fromUtf8(f.getippt));
        ASSERT_TRUE(bis([&] { return feld->hasFocus(); }));
        QTest::keyClick(feld, Qt::Key_Tab);
        ASSERT_TRUE(bis([&] { return !feld->hasFocus(); }));
        EXPECT_EQ(feld->text(), QString::fromUtf8(f.danach));
        // The model holds the formatted text as well, so the separators have to be taken out on
        // the way to the store, which the save at the end checks.
        EXPECT_EQ(b->modell().textWert(QString::fromUtf8(f.feld)), QString::fromUtf8(f.danach));
    }
    // Saved, the formatted price is the typed number.
    auto b = u.blatt(QStringLiteral("pricing"));
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
    auto* preis = kind<QLineEdit>(*b, QStringLiteral("feld_purchasePrice"));
    tippen(preis, QStringLiteral("495000"));
    QTest::keyClick(preis, Qt::Key_Tab);
    ASSERT_TRUE(bis([&] { return preis->text() == QStringLiteral("495.000"); }));
    QTest::mouseClick(kind<QPushButton>(*b, QStringLiteral("sichernKnopf")), Qt::LeftButton);
    ASSERT_TRUE(bis([&] { return bool(!b->isVisible()); }));
    ASSERT_FALSE(u.gespeichert.isEmpty());
    EXPECT_EQ(u.gespeichert.last().felder().wert(QStringLiteral("purchasePrice")), JSONWert(QStringLiteral("495000")));
}
