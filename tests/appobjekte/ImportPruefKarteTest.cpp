/*
 * Checks the card that asks the user to confirm or dismiss open questions of an imported listing,
 * first through its model and then through the widget. `Karte` places a recording layer between
 * the model and the demo's listings, so a test can see which stamp a save was sent with.
 * `erledigen` takes an entry off the list at once and the save follows in the background; the
 * listing that comes back is handed to the model again, and the next save uses its stamp. Tests
 * therefore look at the model once right after the call and again after `bisRuhig`.
 */
#include "support/MitschnittObjekte.h"
#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/objekte/ImportPruefKarte.h"
#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "design/Schrift.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

using M = ImportPruefKarteModell;

// The members build on one another in the order they are declared: clock, stock, demo service,
// recorder. `modell` stands last, so it is destroyed before what it refers to. The save callback
// captures `this`, so the object has to stay at its address.
struct Karte {
    TestUhr uhr;
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {.projekt = false}};
    DemoObjekte demo{bestand};
    MitschnittObjekte daten{demo};
    AufgabenBereich aufgaben;
    QList<Objekt> gespeichert;
    std::unique_ptr<M> modell;

    // The third sample listing carries three open questions.
    Objekt dritte() const { return bestand.objekteListe().at(2); }
    // Without an argument the model gets the sample listing from the stock. A listing passed in
    // goes to the model alone; the stock keeps its own version.
    explicit Karte(std::optional<Objekt> o = std::nullopt) {
        modell = std::make_unique<M>(M::Teile{daten, aufgaben,
                                              [this](const Objekt& neu) {
                                                  // Keeps the saved listing for the test and gives it
                                                  // back to the model. Without the second step the
                                                  // model would go on with the old stamp, and a
                                                  // following save would be refused as outdated.
                                                  gespeichert.append(neu);
                                                  modell->setzeObjekt(neu);
                                              }},
                                     o.value_or(dritte()));
    }
    // Handles events before and after moving the clock: first so that queued work can begin its
    // wait, then so that work whose wait has ended can go on. Several passes are made because one
    // event may post the next.
    void vor(std::chrono::milliseconds d = 0ms) {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(d);
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Covers 2 seconds of test time, 40 steps of 50 ms. The small steps matter for saves in a row,
    // as the wait of one begins only after the one before has been answered.
    void bisRuhig() {
        for (int i = 0; i < 40; ++i) vor(50ms);
    }
};

Objekt::ImportPruefEintrag eintrag(const QString& feld,
                                   std::optional<QList<Objekt::ImportPruefEintrag::Lesart>> l = {}) {
    return Objekt::ImportPruefEintrag::neu(feld, std::nullopt, QStringLiteral("offen"), QStringLiteral("?"), l);
}

}  // namespace

TEST(ImportPruefKarte, TitelUndListe) {
    Karte k;
    ASSERT_EQ(k.modell->offen().size(), 3);
    EXPECT_TRUE(k.modell->sichtbar());
    EXPECT_EQ(k.modell->titel(), QStringLiteral("3 Angaben bitte prüfen"));
    EXPECT_EQ(k.modell->gezeigt().size(), 3);  // "zuerst" is 3: no expand button
    EXPECT_TRUE(k.modell->umschaltText().isEmpty());

    Objekt vier = k.dritte();
    // Needs a listing whose `importOffen` is set, as the sample's is. The fourth question exceeds
    // the three shown at first, which brings up the toggle.
    vier.importOffen->append(eintrag(QStringLiteral("address_city")));
    Karte mehr(vier);
    EXPECT_EQ(mehr.modell->gezeigt().size(), 3);
    EXPECT_EQ(mehr.modell->umschaltText(), QStringLiteral("Alle 4 zeigen"));
    mehr.modell->umschalten();
    EXPECT_EQ(mehr.modell->gezeigt().size(), 4);
    EXPECT_EQ(mehr.modell->umschaltText(), QStringLiteral("Weniger zeigen"));

    Objekt eins = k.dritte();
    // Replaces the whole list, so a single question remains and the title takes the singular.
    eins.importOffen = QList<Objekt::ImportPruefEintrag>{eintrag(QStringLiteral("zzUnbekannt"))};
    EXPECT_EQ(Karte(eins).modell->titel(), QStringLiteral("1 Angabe bitte prüfen"));

    EXPECT_EQ(M::feldTitel(QStringLiteral("address_city")), QStringLiteral("Ort"));
    EXPECT_EQ(M::feldTitel(QStringLiteral("zzUnbekannt")), QStringLiteral("Weitere Angabe"));
    EXPECT_FALSE(M::feldTitel(QStringLiteral("yearBuilt")).isEmpty());
    EXPECT_NE(M::feldTitel(QStringLiteral("yearBuilt")), QStringLiteral("Weitere Angabe"));
    // The catalogue of sections does not know this field, so its title "Ort" above cannot come
    // from there. A field that is known nowhere gets "Weitere Angabe".
    EXPECT_FALSE(Katalog::ObjektAbschnitt::mitFeld(QStringLiteral("address_city")));
    EXPECT_TRUE(Katalog::ObjektAbschnitt::mitFeld(QStringLiteral("yearBuilt")));
}

TEST(ImportPruefKarte, Werttexte) {
    using L = Objekt::ImportPruefEintrag::Lesart;
    // The reading holds the text "3", while the check at the end passes the number 3, so a match
    // must not depend on the JSON type.
    const auto drei = eintrag(QStringLiteral("rooms"), QList<L>{{JSONWert(u"3"), QStringLiteral("Drei Zimmer")}});
    const auto ohne = eintrag(QStringLiteral("rooms"));
    struct Fall {
        std::optional<JSONWert> wert;
        bool leer;
        QString klartext, anzeige;
    };
    // Empty means no value, null, text of blanks only or a list without elements. `false` and an
    // object without keys count as values. The last two columns differ where people read the text:
    // `false` becomes "Nein", and a list is joined with ", " instead of ",".
    const Fall faelle[] = {
        {std::nullopt, true, {}, {}},
        {JSONWert(), true, {}, {}},
        {JSONWert(u" \t "), true, QStringLiteral(" \t "), QStringLiteral(" \t ")},
        {JSONWert(JSONWert::Liste{}), true, {}, {}},
        {JSONWert(false), false, QStringLiteral("false"), QStringLiteral("Nein")},
        {JSONWert(120000.0), false, QStringLiteral("120000"), QStringLiteral("120000")},
        {JSONWert(2.5), false, QStringLiteral("2.5"), QStringLiteral("2.5")},
        {JSONWert(JSONWert::Liste{JSONWert(u"a"), JSONWert(u"b")}), false, QStringLiteral("a,b"),
         QStringLiteral("a, b")},
        {JSONWert(JSONWert::Objekt{}), false, {}, {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(M::istLeer(f.wert), f.leer);
        // The text functions take a value and not an optional, so the row without one ends here.
        if (!f.wert) continue;
        EXPECT_EQ(M::klartext(*f.wert), f.klartext);
        EXPECT_EQ(M::anzeige(*f.wert, ohne), f.anzeige);
    }
    // The number 3 matches the reading "3".
    EXPECT_EQ(M::anzeige(JSONWert(3), drei), QStringLiteral("Drei Zimmer"));
}

TEST(ImportPruefKarte, DreiMalAusblendenNacheinander) {
    Karte k;
    const Objekt alt = k.dritte();
    // A copy, because `erledigen` takes entries off the model's list while the loop below runs.
    const auto offen = k.modell->offen();
    for (const auto& e : offen) k.modell->erledigen(e);
    EXPECT_FALSE(k.modell->sichtbar());  // hidden before the server answers
    // Dismissing a question without a value does not raise this counter; taking a reading does, as
    // the next test shows.
    EXPECT_EQ(k.modell->erledigtZaehler(), 0);
    k.bisRuhig();
    ASSERT_EQ(k.gespeichert.size(), 3);
    EXPECT_FALSE(k.modell->meldung());
    // One save after another, each with the stamp the one before returned.
    ASSERT_EQ(k.daten.aufrufe.size(), 3);
    // The recorder notes the stamp a save was sent with. The first carries the original one and
    // the second the stamp from the first answer; three saves sent at once would all have carried
    // the original.
    EXPECT_EQ(k.daten.aufrufe.at(0), QStringLiteral("aendern ") + *alt.standRoh);
    EXPECT_EQ(k.daten.aufrufe.at(1), QStringLiteral("aendern ") + *k.gespeichert.at(0).standRoh);
    EXPECT_EQ(k.daten.aufrufe.at(2), QStringLiteral("aendern ") + *k.gespeichert.at(1).standRoh);
    // Read from the stock again, so the checks below see what was really stored and not the
    // model's own view.
    const Objekt ende = k.dritte();
    EXPECT_TRUE(ende.importOffen.value_or(QList<Objekt::ImportPruefEintrag>()).isEmpty());
    const QStringList erledigt =
        ende.feldWert(QStringLiteral("importPruefung"))->wert(QStringLiteral("erledigt"))->texte();
    EXPECT_EQ(erledigt.size(), 3);
    for (const auto& e : offen) EXPECT_TRUE(erledigt.contains(e.schluessel));
    // The other keys of the review object went back unchanged.
    EXPECT_EQ(ende.feldWert(QStringLiteral("importPruefung"))->wert(QStringLiteral("jobId"))->textWert(),
              QStringLiteral("demo-import"));
}

TEST(ImportPruefKarte, LesartUndVeralteterStand) {
    Karte k;
    // Changed elsewhere: the card still holds the older stamp.
    k.bestand.objekte.mit([](QList<Objekt>& l) { l[2].standRoh = *l[2].standRoh + QStringLiteral("1"); });
    // A copy that outlives changes to the list. The same entry is used for all three attempts in
    // this test.
    const auto baujahr = k.modell->offen().first();
    k.modell->erledigen(baujahr, baujahr.lesarten->first().wert);
    // The entry leaves the list and is counted before the save has been answered. The refused save
    // then brings it back, so the list goes from 3 to 2 and to 3 again.
    EXPECT_EQ(k.modell->erledigtZaehler(), 1);
    EXPECT_EQ(k.modell->offen().size(), 2);
    k.bisRuhig();
    EXPECT_EQ(k.modell->meldung(),
              QStringLiteral("Nicht gespeichert: Das Objekt wurde inzwischen geändert. Bitte lade es neu."));
    EXPECT_EQ(k.modell->offen().size(), 3);

    // Another failure names the shared sentence.
    k.modell->setzeObjekt(k.dritte());
    // The model has just received the current listing, so the stamp fits and the armed network
    // error is what makes this save fail. It applies to one call; the attempt after it goes
    // through.
    k.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("formularAendern"));
    k.modell->erledigen(baujahr, baujahr.lesarten->first().wert);
    // The message of the failed attempt before is gone as soon as a new one is under way.
    EXPECT_FALSE(k.modell->meldung());
    k.bisRuhig();
    EXPECT_EQ(k.modell->meldung(), QStringLiteral("Speichern fehlgeschlagen: ") + RivurFehler::keinNetz().meldung());

    // A reading taken is written under the field.
    k.modell->erledigen(baujahr, baujahr.lesarten->at(1).wert);
    k.bisRuhig();
    ASSERT_FALSE(k.gespeichert.isEmpty());
    // The second reading is stored as text, "1947", and not as a number.
    EXPECT_EQ(k.gespeichert.last().feldWert(QStringLiteral("yearBuilt")), JSONWert(u"1947"));
}

TEST(ImportPruefKarte, OhneStandWirdNichtsGesendet) {
    Karte vorlage;
    Objekt o = vorlage.dritte();
    // Without a stamp a save could not say which version it is based on. The model sends nothing,
    // keeps all three questions open and shows no message.
    o.standRoh.reset();
    Karte k(o);
    k.modell->erledigen(k.modell->offen().first());
    k.bisRuhig();
    EXPECT_TRUE(k.daten.aufrufe.isEmpty());
    EXPECT_EQ(k.modell->offen().size(), 3);
    EXPECT_FALSE(k.modell->meldung());
}

TEST(ImportPruefKarte, KarteZeigtZeilenUndVerschwindet) {
    Karte k;
    std::optional<QString> geoeffnet;
    ImportPruefKarte karte(*k.modell, [&](const Katalog::ObjektAbschnitt& a) { geoeffnet = a.id; });
    karte.resize(600, 800);
    karte.show();
    EXPECT_EQ(karte.findChild<QLabel*>(QStringLiteral("importPruefTitel"))->text(),
              QStringLiteral("3 Angaben bitte prüfen"));
    EXPECT_EQ(karte.findChildren<QAbstractButton*>(QStringLiteral("importPruefAusblenden")).size(), 3);
    // With room to spare each field's title stands on one line, as wide as its text.
    QCoreApplication::sendPostedEvents();
    const auto felder = karte.findChildren<QLabel*>(QStringLiteral("importPruefFeld"));
    ASSERT_EQ(felder.size(), 3);
    for (auto* feld : felder) {
        SCOPED_TRACE(feld->text().toStdString());
        EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(feld->text()));
        // A title wrapped onto two lines would need about twice the font's height. With a font
        // height of 20 the limit is 38, just under the 40 of two lines.
        EXPECT_LE(feld->height(), 2 * feld->fontMetrics().height() - 2);
    }
    // "yearBuilt" holds 1974, one of its readings: the reading's label, both readings, "Stimmt so"
    // and "Ändern".
    QWidget* zeile = karte.findChild<QWidget*>(QStringLiteral("importPruef-yearBuilt#"));
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->findChildren<QAbstractButton*>(QStringLiteral("importPruefLesart")).size(), 2);
    EXPECT_EQ(zeile->findChild<QLabel*>(QStringLiteral("importPruefSteht"))->text(),
              QStringLiteral("Steht drin: 1974"));
    EXPECT_TRUE(zeile->findChild<QAbstractButton*>(QStringLiteral("importPruefStimmt")));
    auto* bearbeiten = zeile->findChild<QAbstractButton*>(QStringLiteral("importPruefBearbeiten"));
    ASSERT_TRUE(bearbeiten);
    EXPECT_EQ(bearbeiten->text(), QStringLiteral("Ändern"));
    // "heatingTypes" is empty and has no readings: only "Selbst eintragen".
    QWidget* heizung = karte.findChild<QWidget*>(QStringLiteral("importPruef-heatingTypes#"));
    ASSERT_TRUE(heizung);
    EXPECT_FALSE(heizung->findChild<QAbstractButton*>(QStringLiteral("importPruefStimmt")));
    EXPECT_EQ(heizung->findChild<QAbstractButton*>(QStringLiteral("importPruefBearbeiten"))->text(),
              QStringLiteral("Selbst eintragen"));
    // Leads to the callback with the section that holds the field; "yearBuilt" has one in the
    // catalogue.
    bearbeiten->click();
    EXPECT_TRUE(geoeffnet);
    for (int i = 0; i < 3; ++i) {
        // Searched anew in each round, because the click before removed a row along with its
        // button.
        auto knoepfe = karte.findChildren<QAbstractButton*>(QStringLiteral("importPruefAusblenden"));
        ASSERT_FALSE(knoepfe.isEmpty());
        knoepfe.first()->click();
        k.vor();
    }
    // The clock has not moved yet, so the card hides on the user's action and not on the server's
    // answer. The check after `bisRuhig` makes sure the returned listings do not bring it back.
    EXPECT_FALSE(karte.isVisible());
    k.bisRuhig();
    EXPECT_FALSE(karte.isVisible());
    EXPECT_TRUE(k.dritte().importOffen.value_or(QList<Objekt::ImportPruefEintrag>()).isEmpty());
}

// "Alle 4 zeigen" and "Weniger zeigen" follow the last row at the card's rhythm: between the last
// row's "Selbst eintragen" and the toggle's label lies no more than the row's margin and the
// card's spacing, with a few pixels for the buttons' own room (the link buttons' tall hit areas
// once left a gap of about 50).
TEST(ImportPruefKarte, UmschalterFolgtDerLetztenZeileOhneLuecke) {
    Objekt vier = Karte().dritte();
    vier.importOffen->append(eintrag(QStringLiteral("energyCertAvailable")));
    Karte k(vier);
    ImportPruefKarte karte(*k.modell, [](const Katalog::ObjektAbschnitt&) {});
    karte.resize(560, 900);
    karte.show();
    // The label's lines within a button: its text, centred in its height.
    const auto beschriftung = [&karte](QAbstractButton* b) {
        // A button may be much taller than its text, so the gap is measured between the texts. For
        // a button 44 high and a font height of 18 the text's top lies at 22 - 9 = 13. The width
        // of 1 is arbitrary, as only the vertical position is used.
        const int h = b->fontMetrics().height();
        const QPoint mitte = b->mapTo(&karte, b->rect().center());
        return QRect(mitte.x(), mitte.y() - h / 2, 1, h);
    };
    // The first round has three rows and "Alle 4 zeigen", the second four rows and "Weniger
    // zeigen". The toggle is switched in the second round alone, since a further call would fold
    // the list again.
    for (const bool alle : {false, true}) {
        SCOPED_TRACE(alle);
        if (alle) k.modell->umschalten();
        k.vor();
        // Lets the card take its new height after the switch; the posted events sent next carry
        // out pending layout work, without which the positions could be stale.
        karte.adjustSize();
        QCoreApplication::sendPostedEvents();
        auto* umschalter = karte.findChild<QAbstractButton*>(QStringLiteral("importPruefAlle"));
        ASSERT_TRUE(umschalter);
        const auto bearbeiten = karte.findChildren<QAbstractButton*>(QStringLiteral("importPruefBearbeiten"));
        ASSERT_FALSE(bearbeiten.isEmpty());
        // Starts with any of the buttons and then picks the one lowest on the card, as the order
        // in which the children are found need not match their order on screen.
        QAbstractButton* letzter = bearbeiten.first();
        for (auto* b : bearbeiten)
            if (b->mapTo(&karte, QPoint()).y() > letzter->mapTo(&karte, QPoint()).y()) letzter = b;
        ASSERT_TRUE(letzter->isVisible());
        // `bottom` is the last line inside the rectangle, so the difference is one more than the
        // free lines between the texts: a top of 100 and a bottom of 90 give 10 with 9 lines free.
        const int luecke = beschriftung(umschalter).top() - beschriftung(letzter).bottom();
        EXPECT_GT(luecke, 0);
        EXPECT_LE(luecke, 2 * int(Abstand::s) + 8);
    }
}
