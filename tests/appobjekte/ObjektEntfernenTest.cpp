/*
 * Exercises the confirm-and-run flow for deleting or archiving listings, first on
 * ObjektEntfernenModell alone and then through the ObjektEntfernen sheet. The flow has a fixed
 * order: a portal check runs, its answer decides whether a choice is needed, and only then can the
 * run start. Backend calls pass through a recording wrapper whose log the tests compare and whose
 * hook they use to make single calls fail. The sheet tests find widgets by object name, and those
 * that look at motion drive it with a test clock, so nothing depends on real time passing.
 */
#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "design/Druckeffekt.h"
#include "design/Beschriftung.h"
#include "design/Bewegung.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include "bereiche/objekte/ObjektEntfernen.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "demo/DemoTermine.h"
#include "kern/RivurFehler.h"
#include "zustand/ObjekteModell.h"

#include <QLabel>
#include <QPushButton>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

namespace {
using Art = ObjektEntfernenModell::Art;
using Wahl = ObjektEntfernenModell::Wahl;

// Member order matters: each initialiser takes a reference to members declared above it, so moving
// one up would bind it to something not yet built. The model reads through daten rather than demo,
// which puts its backend calls into the log too.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {.projekt = false}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    DemoTermine termine{bestand};
    ObjekteModell modell{daten, termine, uhr};
    Umgebung() {
        // Loads the model before a test body starts, so that aufPortalen and ohnePortale have rows
        // to choose from.
        warteAuf(modell.ladenAusfuehren({}));
        // Drops the entries of that first load. Tests compare the log exactly, for example with
        // the single entry "plattformen 1", and would otherwise see the loading calls as well.
        daten.aufrufe.clear();
    }
    // The first public listing is the one the demo reports on portals.
    Objekt aufPortalen() const {
        // Searches the demo stock but returns the model's copy of the hit, falling back to the
        // stock's copy if the model doesn't hold it.
        for (const Objekt& o : bestand.objekteListe())
            if (o.sichtbarkeit.art() == Sichtbarkeit::Art::oeffentlich) return modell.objekt(o.id()).value_or(o);
        // Reached only when nothing in the stock is public. A test that needs a public listing
        // therefore asserts the visibility first.
        return modell.liste().first();
    }
    // Returns up to anzahl listings in the model's order, leaving out the one from aufPortalen.
    // The result can be shorter than asked, so a caller that indexes into it must check the size.
    QList<Objekt> ohnePortale(int anzahl) const {
        const QUuid portal = aufPortalen().id();
        QList<Objekt> ergebnis;
        for (const Objekt& o : modell.liste())
            if (o.id() != portal && ergebnis.size() < anzahl) ergebnis << o;
        return ergebnis;
    }
};

// Starts the portal check and spins the event loop until it has ended, whether with an answer or
// with an error. The sheet tests don't need it, since the sheet starts its check itself.
void geprueft(ObjektEntfernenModell& m) {
    m.plattformenPruefen();
    QTRY_VERIFY_WITH_TIMEOUT(!m.prueft(), 5000);
}
// Runs the action to its end. If the model refuses to start, arbeitet() is already false and this
// returns at once, so a needed choice has to be made beforehand.
void gelaufen(ObjektEntfernenModell& m) {
    m.ausfuehren();
    QTRY_VERIFY_WITH_TIMEOUT(!m.arbeitet(), 5000);
}
}  // namespace

TEST(ObjektEntfernen, TitelUndErklaerung) {
    Umgebung u;
    // Builds a listing with a fresh id and only the three fields these texts depend on: title,
    // trash support and place.
    auto objekt = [](QString titel, bool papierkorb, std::optional<QString> ort = std::nullopt) {
        Objekt o = Objekt::leer(QUuid::createUuid());
        o.titel = std::move(titel);
        o.kenntPapierkorb = papierkorb;
        o.ort = std::move(ort);
        return o;
    };
    // Sentence endings shared by several cases; each case puts its own subject in front.
    const QString papierkorb = QStringLiteral(
        " kommt in den Papierkorb und lässt sich dort wiederherstellen, bis du es endgültig löschst. Anfragen bleiben "
        "erhalten.");
    const QString unwiderruflich = QStringLiteral(" wird in Rivur unwiderruflich gelöscht.");
    struct Fall {
        QList<Objekt> objekte;
        Art art;
        QString titel;
        QString erklaerung;
    };
    // Kept outside the table because the expected text is built from its own adresse(). The title
    // is blank, so the address has to stand in for it.
    const Objekt mitOrt = objekt(QStringLiteral("  "), false, QStringLiteral("Kempten"));
    // An empty title without a place gives "Das Objekt", while a title of one blank gives "„Objekt
    // ohne Titel“". With several listings the trash is promised only if all of them support it: a
    // and c do but b doesn't, so the mixed case says just that they are deleted. Archiving has one
    // sentence for a single listing and one for several, whatever the trash support.
    const QList<Fall> faelle{
        {{objekt(QStringLiteral("Altbau"), true)},
         Art::loeschen,
         QStringLiteral("Objekt löschen?"),
         QStringLiteral("„Altbau“") + papierkorb},
        {{objekt(QString(), false)},
         Art::loeschen,
         QStringLiteral("Objekt löschen?"),
         QStringLiteral("Das Objekt") + unwiderruflich},
        {{mitOrt},
         Art::loeschen,
         QStringLiteral("Objekt löschen?"),
         QStringLiteral("„") + *mitOrt.adresse() + QStringLiteral("“") + unwiderruflich},
        {{objekt(QStringLiteral(" "), false)},
         Art::loeschen,
         QStringLiteral("Objekt löschen?"),
         QStringLiteral("„Objekt ohne Titel“") + unwiderruflich},
        {{objekt(QStringLiteral("a"), true), objekt(QStringLiteral("b"), false), objekt(QStringLiteral("c"), true)},
         Art::loeschen,
         QStringLiteral("3 Objekte löschen?"),
         QStringLiteral("Die 3 Objekte werden in Rivur gelöscht.")},
        {{objekt(QStringLiteral("a"), true), objekt(QStringLiteral("b"), true), objekt(QStringLiteral("c"), true)},
         Art::loeschen,
         QStringLiteral("3 Objekte löschen?"),
         QStringLiteral("Die 3 Objekte kommen in den Papierkorb und lassen sich dort wiederherstellen, bis du sie "
                        "endgültig löschst. Anfragen "
                        "bleiben erhalten.")},
        {{objekt(QStringLiteral("a"), true), objekt(QStringLiteral("b"), true)},
         Art::archivieren,
         QStringLiteral("2 Objekte archivieren?"),
         QStringLiteral("Sie verschwinden aus der aktiven Liste und werden nicht mehr abgerechnet.")},
        {{objekt(QStringLiteral("a"), true)},
         Art::archivieren,
         QStringLiteral("Objekt archivieren?"),
         QStringLiteral("Es verschwindet aus der aktiven Liste und wird nicht mehr abgerechnet.")},
    };
    for (const Fall& f : faelle) {
        // No portal check is started here: title and explanation follow from the listings and the
        // action alone.
        ObjektEntfernenModell m(f.objekte, f.art, u.daten, u.modell);
        EXPECT_EQ(m.titel(), f.titel);
        EXPECT_EQ(m.erklaerung(), f.erklaerung);
    }
}

TEST(ObjektEntfernen, PortaleGefundenVerlangenWahlUndNehmenHerunter) {
    Umgebung u;
    const Objekt o = u.aufPortalen();
    // Guards against the fallback in aufPortalen, with which the portal expectations below would
    // be meaningless.
    ASSERT_EQ(o.sichtbarkeit.art(), Sichtbarkeit::Art::oeffentlich);
    ObjektEntfernenModell m({o}, Art::archivieren, u.daten, u.modell);
    // A new model counts as checking even before plattformenPruefen is called, so there is no
    // moment in which it could be confirmed without an answer.
    EXPECT_TRUE(m.prueft());
    EXPECT_FALSE(m.kannLos());
    geprueft(m);
    // Exact comparison: the check is the one backend call so far, and nothing has been archived
    // yet.
    EXPECT_EQ(u.daten.aufrufe, QStringList{QStringLiteral("plattformen 1")});
    EXPECT_EQ(m.plattformText(),
              QStringLiteral("Das Objekt steht auf Kleinanzeigen, ImmoScout24. Was soll dort passieren?"));
    EXPECT_EQ(m.wahlTitel(Wahl::nurRivur), QStringLiteral("Nur in Rivur archivieren"));
    EXPECT_EQ(m.wahlErklaerung(Wahl::nurRivur),
              QStringLiteral("Die Anzeigen auf Kleinanzeigen, ImmoScout24 bleiben unverändert online."));
    // The check has ended, yet confirming stays blocked because a portal was found and no choice
    // has been made.
    EXPECT_FALSE(m.kannLos());
    m.ausfuehren();  // without a choice nothing runs
    EXPECT_FALSE(m.arbeitet());
    m.waehlen(Wahl::auchPlattformen);
    ASSERT_TRUE(m.kannLos());
    // The spy has to be attached before the run, because it doesn't see signals emitted earlier.
    QSignalSpy fertig(&m, &ObjektEntfernenModell::fertig);
    gelaufen(m);
    EXPECT_EQ(fertig.count(), 1);
    // The trailing 1 reflects the choice to act on the portals too.
    EXPECT_EQ(u.daten.aufrufe.last(), QStringLiteral("sichtbarkeit archived 1"));
    // Read back from the shared model, since a successful run must update the list there and not
    // just the backend.
    const auto imModell = u.modell.objekt(o.id());
    ASSERT_TRUE(imModell);
    EXPECT_EQ(imModell->sichtbarkeit.art(), Sichtbarkeit::Art::archiviert);
    // The visibility held before archiving is kept next to the new one, as the text "public".
    EXPECT_EQ(imModell->sichtbarkeitVorArchiv, QStringLiteral("public"));
}

TEST(ObjektEntfernen, OhnePortaleGiltEineAlteWahlNicht) {
    Umgebung u;
    // Two listings, neither of them the one on the portals, so the check comes back without a hit.
    ObjektEntfernenModell m(u.ohnePortale(2), Art::loeschen, u.daten, u.modell);
    geprueft(m);
    EXPECT_FALSE(m.mussWaehlen());
    EXPECT_EQ(m.plattformText(), QStringLiteral("Keines steht auf einer Plattform."));
    // A choice made although none is asked for must have no effect: portale() stays false and the
    // run leaves the portals alone.
    m.waehlen(Wahl::auchPlattformen);
    EXPECT_FALSE(m.portale());
    gelaufen(m);
    // mid(1) skips the one entry the check left for both listings. Then follows one delete per
    // listing, with the first flag 0 despite the choice made above.
    EXPECT_EQ(u.daten.aufrufe.mid(1), (QStringList{QStringLiteral("loeschen 0 0"), QStringLiteral("loeschen 0 0")}));
    for (const Objekt& o : m.objekte()) EXPECT_FALSE(u.modell.objekt(o.id()));
}

TEST(ObjektEntfernen, FehlgeschlagenePruefungVerlangtWahl) {
    Umgebung u;
    // The hook gets the text of a call before it is carried out, and throwing from it makes that
    // call fail. Testing the prefix limits the failure to the portal check.
    u.daten.vorAufruf = [](const QString& aufruf) {
        if (aufruf.startsWith(QStringLiteral("plattformen"))) throw RivurFehler::keinNetz();
    };
    ObjektEntfernenModell m(u.ohnePortale(1), Art::loeschen, u.daten, u.modell);
    geprueft(m);
    // A failed check ends like a hit, not like a clean answer: the listing used here is not the
    // public one, and still a choice is required.
    EXPECT_TRUE(m.pruefFehler());
    EXPECT_EQ(
        m.plattformText(),
        QStringLiteral(
            "Rivur konnte gerade nicht prüfen, auf welchen Plattformen eine Anzeige läuft. Was soll dort passieren?"));
    EXPECT_EQ(m.wahlErklaerung(Wahl::nurRivur),
              QStringLiteral("Die Anzeigen bleiben unverändert online. Rivur kann sie danach nicht mehr bearbeiten."));
    EXPECT_FALSE(m.kannLos());
    // Unlike after a clean check, the choice counts here, so portale() turns true.
    m.waehlen(Wahl::auchPlattformen);
    EXPECT_TRUE(m.portale());
}

TEST(ObjektEntfernen, FehlerHaltenDenLaufNichtAuf) {
    Umgebung u;
    const QList<Objekt> drei = u.ohnePortale(3);
    ASSERT_EQ(drei.size(), 3);
    int loeschungen = 0;
    // The counter rises only for delete calls, because the prefix is tested first. Call 1 passes,
    // call 2 throws, and call 3 must still arrive.
    u.daten.vorAufruf = [&](const QString& aufruf) {
        if (aufruf.startsWith(QStringLiteral("loeschen")) && ++loeschungen == 2) throw RivurFehler::keinNetz();
    };
    ObjektEntfernenModell m(drei, Art::loeschen, u.daten, u.modell);
    geprueft(m);
    QSignalSpy fertig(&m, &ObjektEntfernenModell::fertig);
    QSignalSpy ruetteln(&m, &ObjektEntfernenModell::fehlgeschlagen);
    gelaufen(m);
    // Three attempts show that the failure in the middle didn't end the run.
    EXPECT_EQ(loeschungen, 3);
    // One failure among three is enough to withhold fertig, even though the other two deletions
    // went through.
    EXPECT_EQ(fertig.count(), 0);
    EXPECT_EQ(ruetteln.count(), 1);
    EXPECT_EQ(m.fehlerZaehler(), 1);
    // With several listings the message puts the count before the error's own sentence: here 1
    // failed out of 3.
    EXPECT_EQ(m.meldung(), QStringLiteral("1 von 3 gingen nicht: ") + RivurFehler::keinNetz().meldung());
    // Listings deleted successfully leave the model at once, and the failed one stays. That is why
    // drei[1] can be used again for the single run below.
    EXPECT_FALSE(u.modell.objekt(drei[0].id()));
    EXPECT_TRUE(u.modell.objekt(drei[1].id()));
    EXPECT_FALSE(u.modell.objekt(drei[2].id()));

    // One listing: the sentence alone.
    u.daten.vorAufruf = [](const QString& aufruf) {
        if (aufruf.startsWith(QStringLiteral("loeschen"))) throw RivurFehler::keinNetz();
    };
    ObjektEntfernenModell eins({drei[1]}, Art::loeschen, u.daten, u.modell);
    geprueft(eins);
    gelaufen(eins);
    EXPECT_EQ(eins.meldung(), RivurFehler::keinNetz().meldung());
}

TEST(ObjektEntfernen, BlattWartetAufWahlUndSchliesstNachErfolg) {
    Umgebung u;
    // Runs on the system clock, so any motion here takes real time. The tests that examine motion
    // pass in a test clock instead.
    ObjektEntfernen blatt({u.aufPortalen()}, Art::loeschen, u.daten, u.modell, Uhr::system());
    QSignalSpy fertig(&blatt, &ObjektEntfernen::fertig);
    blatt.show();
    auto* los = blatt.findChild<QPushButton*>(QStringLiteral("los"));
    auto* auch = blatt.findChild<QAbstractButton*>(QStringLiteral("wahlAuchPlattformen"));
    // Stops here if a name lookup failed, before either pointer is used.
    ASSERT_TRUE(los && auch);
    EXPECT_EQ(los->text(), QStringLiteral("Löschen"));
    // Deleting reads in the destructive colour.
    EXPECT_EQ(los->palette().color(QPalette::Active, QPalette::ButtonText), RivurFarbe::fehler.jetzt());
    EXPECT_EQ(blatt.findChild<QLabel*>(QStringLiteral("titel"))->text(), QStringLiteral("Objekt löschen?"));
    // The choice cards appear only after the check has found portals, so their visibility also
    // marks the end of the check.
    QTRY_VERIFY_WITH_TIMEOUT(auch->isVisible(), 5000);
    EXPECT_FALSE(los->isEnabled());
    // Until a choice is made the button also reads as disabled.
    EXPECT_EQ(los->palette().color(QPalette::Disabled, QPalette::ButtonText), RivurFarbe::textBlass.jetzt());
    auto* nur = blatt.findChild<QAbstractButton*>(QStringLiteral("wahlNurRivur"));
    ASSERT_TRUE(nur);
    EXPECT_FALSE(nur->isChecked() || auch->isChecked());  // nothing preselected
    // The card is the press area; a chosen one stays chosen when pressed again.
    QTest::mouseClick(auch, Qt::LeftButton, {}, QPoint(auch->width() - 8, auch->height() / 2));
    ASSERT_TRUE(los->isEnabled());
    auch->click();
    EXPECT_TRUE(auch->isChecked());
    // The two cards exclude each other: choosing one releases the other. The last click goes back
    // to the portal card, which decides the flag in the final delete call.
    nur->click();
    EXPECT_FALSE(auch->isChecked());
    auch->click();
    los->click();
    QTRY_COMPARE_WITH_TIMEOUT(fertig.count(), 1, 5000);
    // After success the sheet closes itself; nothing in the test hides it.
    EXPECT_FALSE(blatt.isVisible());
    // The first flag is now 1, against 0 in the test without portals, because the listing is on
    // portals and the card for them was chosen.
    EXPECT_EQ(u.daten.aufrufe.last(), QStringLiteral("loeschen 1 0"));
}

// While the check runs the sheet shows the spinner beside the progress line and cannot confirm;
// its answer replaces the row with the no-portal line.
TEST(ObjektEntfernen, BlattZeigtDiePruefungMitKreisel) {
    // The demo answers after its pause on the test clock, so the check stays open until it moves.
    TestUhr uhr;
    // The pause of 200 ms is what keeps the check open. Umgebung uses a pause of 0, with which the
    // spinner couldn't be held for inspection, so this test builds its own set.
    DemoBestand bestand{uhr, std::chrono::milliseconds(200), uhr.jetzt(), {.projekt = false}};
    DemoObjekte demo{bestand};
    DemoTermine termine{bestand};
    ObjekteModell modell{demo, termine, uhr};
    // Kept in a local list so that the iterators of the search below belong to one container that
    // stays alive while ohnePortal is used.
    const QList<Objekt> alle = bestand.objekteListe();
    const auto ohnePortal = std::find_if(alle.cbegin(), alle.cend(), [](const Objekt& o) {
        return o.sichtbarkeit.art() != Sichtbarkeit::Art::oeffentlich;
    });
    ASSERT_NE(ohnePortal, alle.cend());
    ObjektEntfernen blatt({*ohnePortal}, Art::archivieren, demo, modell, uhr);
    blatt.show();
    auto* zeile = blatt.findChild<QWidget*>(QStringLiteral("pruefZeile"));
    auto* text = blatt.findChild<QLabel*>(QStringLiteral("plattformText"));
    auto* los = blatt.findChild<QPushButton*>(QStringLiteral("los"));
    ASSERT_TRUE(zeile && text && los);
    // Shows that the check is still open, without which the expectations about the spinner row
    // would prove nothing.
    ASSERT_TRUE(blatt.modell().prueft());
    EXPECT_TRUE(zeile->isVisible());
    EXPECT_TRUE(zeile->findChild<KreiselAnsicht*>());
    EXPECT_EQ(zeile->findChild<QLabel*>(QStringLiteral("ladeZeileText"))->text(),
              QStringLiteral("Prüfe, auf welchen Plattformen es steht …"));
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(los->isEnabled());
    // Moves the clock by exactly the demo's pause. The answer then still needs turns of the event
    // loop, hence the wait on the next line.
    uhr.vorstellen(std::chrono::milliseconds(200));
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), 5000);
    EXPECT_FALSE(zeile->isVisible());
    EXPECT_EQ(text->text(), QStringLiteral("Das Objekt steht auf keiner Plattform."));
    // The plain line is quiet, as the check's line was.
    auto* beschriftung = qobject_cast<Beschriftung*>(text);
    ASSERT_TRUE(beschriftung);
    EXPECT_EQ(beschriftung->farbe(), std::optional<Farbe>(RivurFarbe::textLeise));
    // With no portal found there is nothing to choose, so the button is free as soon as the answer
    // is in.
    EXPECT_TRUE(los->isEnabled());
    // The content stands 20 pixels in from the sheet's sides, the head's margin counted in.
    auto* titel = blatt.findChild<QWidget*>(QStringLiteral("titel"));
    ASSERT_TRUE(titel);
    // mapTo adds up the offsets of all nested parents, so this measures the distance on screen and
    // not the margin of a single layout.
    EXPECT_EQ(titel->mapTo(&blatt, QPoint(0, 0)).x(), 20);
    // Maps the title's right edge, so the title has to fill the full width between the margins:
    // with a sheet 400 wide it would end at 380.
    EXPECT_EQ(blatt.width() - titel->mapTo(&blatt, QPoint(titel->width(), 0)).x(), 20);
}

// The press on a choice card follows the sheet's clock: held still, it stays pressed down.
TEST(ObjektEntfernen, DruckAufDieWahlFolgtDerUhrDesBlatts) {
    Umgebung u;
    ObjektEntfernen blatt({u.aufPortalen()}, Art::archivieren, u.daten, u.modell, u.uhr);
    blatt.show();
    auto* nur = blatt.findChild<QAbstractButton*>(QStringLiteral("wahlNurRivur"));
    ASSERT_TRUE(nur);
    QTRY_VERIFY_WITH_TIMEOUT(nur->isVisible(), 5000);
    // The cast gives nullptr if the card has no graphics effect or one of another type, which the
    // assertion below catches.
    auto* effekt = dynamic_cast<Druckeffekt*>(nur->graphicsEffect());
    ASSERT_TRUE(effekt);
    QTest::mousePress(nur, Qt::LeftButton, {}, nur->rect().center());
    // The button is held down, but the clock hasn't moved since the press, so the scale is still
    // exactly 1.0.
    EXPECT_EQ(effekt->skala(), 1.0);
    // One second is long enough for the motion to settle, which allows comparing with the end
    // value instead of a range.
    u.uhr.vorstellen(std::chrono::milliseconds(1000));
    EXPECT_DOUBLE_EQ(effekt->skala(), Bewegung::Skala::druck);
    QTest::mouseRelease(nur, Qt::LeftButton, {}, nur->rect().center());
    u.uhr.vorstellen(std::chrono::milliseconds(1000));
    EXPECT_EQ(effekt->skala(), 1.0);
}

// Found on portals, the question stands in the emphasised body font, and keeps it when the
// label is styled again (the sheet's polish, an appearance change).
TEST(ObjektEntfernen, FrageBehaeltIhreSchrift) {
    Umgebung u;
    ObjektEntfernen blatt({u.aufPortalen()}, Art::archivieren, u.daten, u.modell, u.uhr);
    blatt.show();
    auto* text = blatt.findChild<QLabel*>(QStringLiteral("plattformText"));
    ASSERT_TRUE(text);
    // The label also carries the no-portal line, so visibility alone isn't enough: mussWaehlen
    // confirms that it shows the question.
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible() && blatt.modell().mussWaehlen(), 5000);
    const QFont soll = RivurSchrift::textBetont();
    // Compares size and weight only; equality of whole QFont objects would bring in further
    // attributes such as the family.
    const auto gleich = [&soll](const QFont& f) {
        return f.pointSizeF() == soll.pointSizeF() && f.weight() == soll.weight();
    };
    EXPECT_TRUE(gleich(text->font()));
    // Delivered synchronously by sendEvent, which doesn't take ownership, so the event can live on
    // the stack and the font can be read right afterwards.
    QEvent stil(QEvent::StyleChange);
    QCoreApplication::sendEvent(text, &stil);
    EXPECT_TRUE(gleich(text->font()));
}

// A change of choice moves both cards with the gentle motion (under reduce motion within 0.18 s)
// and settles in the chosen look; nothing jumps before the clock moves.
TEST(ObjektEntfernen, WahlWechselBewegtSich) {
    Umgebung u;
    ObjektEntfernen blatt({u.aufPortalen()}, Art::archivieren, u.daten, u.modell, u.uhr);
    blatt.show();
    auto* nur = blatt.findChild<QAbstractButton*>(QStringLiteral("wahlNurRivur"));
    auto* auch = blatt.findChild<QAbstractButton*>(QStringLiteral("wahlAuchPlattformen"));
    ASSERT_TRUE(nur && auch);
    QTRY_VERIFY_WITH_TIMEOUT(auch->isVisible(), 5000);
    // The card's progress towards the chosen look, from 0.0 for not chosen to 1.0 for chosen.
    auto anteil = [](QAbstractButton* k) { return k->property("anteil").toDouble(); };
    QSignalSpy rueckmeldung(&Darstellung::aktuell(), &Darstellung::haptikGespielt);
    EXPECT_EQ(anteil(nur), 0.0);
    EXPECT_EQ(anteil(auch), 0.0);
    // First round: nothing is chosen, so neu is the first card and no card has to fade back.
    // Second round, with reduced motion: the first card is chosen, so neu is the portal card and
    // the other one moves back.
    for (const bool reduziert : {false, true}) {
        SCOPED_TRACE(reduziert ? "reduziert" : "voll");
        Darstellung::aktuell().setzeWenigerBewegung(reduziert);
        QAbstractButton* neu = nur->isChecked() ? auch : nur;
        QAbstractButton* alt = neu == nur ? auch : nur;
        // Must be read before the click, which releases the old card.
        const bool warGewaehlt = alt->isChecked();
        // The spy keeps counting over both rounds, so the new feedback is measured against the
        // count before the click.
        const int vorher = int(rueckmeldung.count());
        neu->click();
        EXPECT_TRUE(neu->isChecked());
        EXPECT_EQ(rueckmeldung.count(), vorher + 1) << "one selection feedback per change";
        EXPECT_LT(anteil(neu), 0.1);
        // 200 ms lies just past the 180 ms limit for reduced motion, so that round has to be
        // finished, while full motion must still be under way.
        u.uhr.vorstellen(std::chrono::milliseconds(200));
        // Brings the transitions up to the moved clock; without it the progress values could be
        // read too early.
        Uebergang::alleNachziehen();
        EXPECT_GT(anteil(neu), 0.1);
        EXPECT_EQ(anteil(neu) == 1.0, reduziert);
        if (warGewaehlt) {
            EXPECT_LT(anteil(alt), 1.0);
        }
        u.uhr.vorstellen(std::chrono::milliseconds(1000));
        Uebergang::alleNachziehen();
        EXPECT_EQ(anteil(neu), 1.0);
        EXPECT_EQ(anteil(alt), 0.0);
    }
    // The appearance object is shared by the whole process, so the setting is put back for the
    // tests that run afterwards.
    Darstellung::aktuell().setzeWenigerBewegung(false);
}
