// The valuation sheet's widgets offscreen, driven by object name: the form's blocks by
// property type and catalog, the listing menu, the submit button's readiness, the shake of a
// repeated failure, the progress view, and the valuation pill in a listing's header.

#include "Aufbau.h"
#include "support/Warten.h"

#include "bereiche/bewertung/BewertungBlatt.h"
#include "bereiche/bewertung/BewertungDenken.h"
#include "bereiche/bewertung/BewertungPille.h"
#include "bereiche/bewertung/BewertungsChips.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "design/AuswahlPille.h"
#include "design/Bewegung.h"
#include "design/Ruetteln.h"
#include "design/Uebergang.h"
#include "kern/RivurFehler.h"
#include "modell/ModellBesitz.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Puts the sheet on screen over a fresh fixture and offers access by object name. The sheet is a
// plain pointer that the destructor deletes.
struct Ansicht {
    Aufbau a;
    BewertungBlatt* blatt = nullptr;

    explicit Ansicht(std::optional<Objekt> objekt = std::nullopt, BewertungTexte x = {}) {
        // Comes before the form's model is built, so that model finds the listings already loaded.
        a.objekteLaden();
        // The owner takes both models and then moves into the sheet, so they live as long as it
        // does. The references m and formular stay valid across the move because the models
        // themselves are on the heap.
        ModellBesitz besitz;
        auto& m = besitz.nehmen(a.blatt(std::move(objekt), false, std::move(x)).release());
        auto& formular = besitz.nehmen(new BewertungFormularModell(m, a.objekte));
        blatt = new MitModellen<BewertungBlatt>(std::move(besitz), m, formular, a.uhr);
        blatt->resize(640, 760);
        blatt->show();
        a.vor();
    }
    // Runs before the member a is destroyed, so the sheet and its models go while clock and
    // services still exist.
    ~Ansicht() { delete blatt; }

    template <class T = QWidget>
    T* kind(const QString& name) const {
        // Gives null when there is no such child or it has another type; several tests rely on
        // that to show that a widget was not built.
        return blatt->findChild<T*>(name);
    }
    bool sichtbar(const QString& name) const {
        auto* w = kind(name);
        // Asks whether the widget is hidden relative to the sheet, not whether it is on screen. A
        // missing widget also gives false, so an expected false does not prove that the widget
        // exists.
        return w && w->isVisibleTo(blatt);
    }
    void tippen(const QString& name, const QString& text) {
        auto* feld = kind<QLineEdit>(name);
        // A failed ASSERT leaves this helper only; the calling test goes on and reports its own
        // failures as well.
        ASSERT_TRUE(feld) << name.toStdString();
        feld->setFocus();
        // The typed keys replace the old text instead of being added to it.
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }
    void chip(const QString& reihe, const QString& schluessel) {
        auto* r = kind<BewertungsChipReihe>(reihe);
        ASSERT_TRUE(r && r->chip(schluessel)) << reihe.toStdString();
        r->chip(schluessel)->click();
    }
};

}  // namespace

TEST(BewertungAnsicht, OhneKatalogAbschnitt) {
    Ansicht v(std::nullopt, BewertungTexte{std::nullopt});
    // The number of steps does not depend on the catalog being there.
    EXPECT_EQ(v.blatt->modell().hoechsterSchritt(), 5);
    // The labels are still built without a catalog and are merely empty, whereas the country
    // choice below is left out altogether. The input keeps DE as its country all the same.
    EXPECT_EQ(v.kind<QLabel>(QStringLiteral("formularTitel"))->text(), QString());
    EXPECT_EQ(v.kind<QLabel>(QStringLiteral("bewertungTitel"))->text(), QString());
    EXPECT_FALSE(v.kind(QStringLiteral("bewertungLand")));
    EXPECT_TRUE(v.kind<BewertungsChipReihe>(QStringLiteral("chipsObjektart"))->optionen().isEmpty());
    EXPECT_EQ(v.blatt->modell().eingabe().countryProfile, QStringLiteral("DE"));

    // The progress view has no rows; its cancel button still works.
    BewertungsEingabe e = fertigeEingabe();
    v.blatt->modell().setzeEingabe(e);
    // Holds the answer back so that the progress view stays up long enough to be cancelled.
    v.a.bewertung.verzoegerung = 5000ms;
    v.kind<QAbstractButton>(QStringLiteral("bewertungStarten"))->click();
    ASSERT_TRUE(v.sichtbar(QStringLiteral("bewertungDenken")));
    EXPECT_FALSE(v.kind(QStringLiteral("denkSchritt-0")));
    v.kind<QAbstractButton>(QStringLiteral("denkenAbbrechen"))->click();
    v.a.vor();
    EXPECT_TRUE(v.sichtbar(QStringLiteral("bewertungFormular")));
    // Cancelling leads back to the form with the input unchanged.
    EXPECT_EQ(v.blatt->modell().eingabe(), e);
}

TEST(BewertungAnsicht, GrundstueckZeigtAndereBloecke) {
    Ansicht v;
    ASSERT_TRUE(v.kind(QStringLiteral("bewertungLand")));
    v.chip(QStringLiteral("chipsObjektart"), QStringLiteral("house"));
    EXPECT_TRUE(v.sichtbar(QStringLiteral("blockFlaeche")));
    EXPECT_TRUE(v.sichtbar(QStringLiteral("bewertungSanierung")));
    EXPECT_FALSE(v.sichtbar(QStringLiteral("blockGrundstueck")));
    // Typed here so that the end of the test can show that the value outlives a change of property
    // type.
    v.tippen(QStringLiteral("bewertungFlaeche"), QStringLiteral("120"));

    v.chip(QStringLiteral("chipsObjektart"), QStringLiteral("land"));
    EXPECT_TRUE(v.sichtbar(QStringLiteral("blockGrundstueck")));
    for (const char* weg : {"blockFlaeche", "blockBaujahr", "blockZustand", "bewertungSanierung"})
        EXPECT_FALSE(v.sichtbar(QString::fromLatin1(weg))) << weg;
    // The further blocks sit under this header and are counted after it has been opened.
    v.kind<QAbstractButton>(QStringLiteral("mehrKopf"))->click();
    EXPECT_EQ(v.kind(QStringLiteral("mehrKopf"))->accessibleDescription(), QStringLiteral("aufgeklappt"));
    int bloecke = 0;
    for (const char* b : {"blockEnergie", "blockModernisiert", "blockEtage", "blockStellplaetze", "blockBalkon",
                          "blockMehrGrundstueck"})
        bloecke += v.sichtbar(QString::fromLatin1(b)) ? 1 : 0;
    // Five of the six blocks show for land. The sum does not tell which one is hidden, so a change
    // that swaps two blocks would pass here.
    EXPECT_EQ(bloecke, 5);
    // Back to a house: the former values are still there.
    v.chip(QStringLiteral("chipsObjektart"), QStringLiteral("house"));
    EXPECT_EQ(v.kind<QLineEdit>(QStringLiteral("bewertungFlaeche"))->text(), QStringLiteral("120"));
    // Hiding the block cleared neither the field nor the value in the model.
    EXPECT_EQ(v.blatt->modell().eingabe().livingArea, 120.0);
}

TEST(BewertungAnsicht, StartKnopfNachBereitschaft) {
    struct Fall {
        const char* name;
        const char* land;
        const char* plz;
        double baujahr;
        bool bereit;
    };
    // The cases sit at the edges of the rules: a German postcode may carry the "D-" prefix,
    // Austria accepts 1010 but not the five digits 12345, and the year of construction is refused
    // at 1799 and accepted at 1800.
    for (const Fall& f : {Fall{"D-PLZ", "DE", "D-12345", 1998, true}, Fall{"AT", "AT", "1010", 1998, true},
                          Fall{"5 Ziffern fuer AT", "AT", "12345", 1998, false},
                          Fall{"1799", "DE", "12345", 1799, false}, Fall{"1800", "DE", "12345", 1800, true}}) {
        SCOPED_TRACE(f.name);
        // A new sheet for each case, so no value from the case before can make the button ready.
        Ansicht v;
        v.kind<AuswahlPille>(QStringLiteral("bewertungLand"))->waehlen(QString::fromLatin1(f.land));
        v.tippen(QStringLiteral("bewertungPlz"), QString::fromLatin1(f.plz));
        v.chip(QStringLiteral("chipsObjektart"), QStringLiteral("apartment"));
        v.chip(QStringLiteral("chipsZustand"), QStringLiteral("good"));
        v.tippen(QStringLiteral("bewertungFlaeche"), QStringLiteral("85"));
        // The decimal comma is understood: "3,5" must arrive in the model as 3.5.
        v.tippen(QStringLiteral("bewertungZimmer"), QStringLiteral("3,5"));
        v.tippen(QStringLiteral("bewertungBaujahr"), QString::number(f.baujahr));
        EXPECT_EQ(v.blatt->modell().eingabe().rooms, 3.5);
        EXPECT_EQ(v.kind<QAbstractButton>(QStringLiteral("bewertungStarten"))->isEnabled(), f.bereit);
    }
}

TEST(BewertungAnsicht, ObjektMenue) {
    Ansicht v;
    // A listing without title and address, and an archived one.
    QList<Objekt> liste = v.a.objekte.liste();
    ASSERT_GE(liste.size(), 2);
    Objekt ohne = liste[0];
    // A title made of spaces counts as no title; together with the missing address it leads to the
    // substitute text checked below.
    ohne.titel = QStringLiteral("  ");
    ohne.strasse.reset();
    ohne.plz.reset();
    ohne.ort.reset();
    // Both replacements go through the listings model after the sheet was built, so the menu has
    // to follow later changes to the list.
    v.a.objekte.ersetzen(ohne);
    Objekt archiv = liste[1];
    archiv.sichtbarkeit = Sichtbarkeit::archiviert();
    v.a.objekte.ersetzen(archiv);
    auto* menue = v.kind<QMenu>(QStringLiteral("bewertungObjektMenue"));
    ASSERT_TRUE(menue);
    QStringList titel;
    QAction* ohneAktion = nullptr;
    for (QAction* a : menue->actions()) {
        titel << a->text();
        EXPECT_FALSE(a->isCheckable());
        // The action is recognised by the listing id at the end of its object name, since the
        // visible text is only a substitute.
        if (a->objectName().endsWith(ohne.id().toString(QUuid::WithoutBraces))) ohneAktion = a;
        EXPECT_FALSE(a->objectName().endsWith(archiv.id().toString(QUuid::WithoutBraces)));
    }
    EXPECT_TRUE(titel.contains(QStringLiteral("Objekt ohne Titel")));
    ASSERT_TRUE(ohneAktion);
    // Delays the reading of this one listing, which gives the spinner a span in which it can be
    // seen.
    v.a.objekteDaten.verzoegerung.insert(ohne.id(), 100ms);
    ohneAktion->trigger();
    // Checked before any event runs, so the spinner has to appear directly with the choice.
    EXPECT_TRUE(v.sichtbar(QStringLiteral("objektWahlKreisel")));
    v.a.vor(100ms);
    EXPECT_FALSE(v.sichtbar(QStringLiteral("objektWahlKreisel")));
    ASSERT_TRUE(v.blatt->modell().ziel());
    EXPECT_EQ(v.blatt->modell().ziel()->id(), ohne.id());
}

// A second failure with the same sentence shakes the message again.
TEST(BewertungAnsicht, FehlerRuetteltJedesMal) {
    Ansicht v;
    v.blatt->modell().setzeEingabe(fertigeEingabe());
    auto* meldung = v.kind(QStringLiteral("bewertungMeldung"));
    ASSERT_TRUE(meldung);
    EXPECT_FALSE(meldung->isVisibleTo(v.blatt));
    // Fetched once and used in both rounds, so the same effect object must stay on the message and
    // keep counting.
    auto* effekt = qobject_cast<Ruetteleffekt*>(meldung->graphicsEffect());
    ASSERT_TRUE(effekt);
    for (int runde = 1; runde <= 2; ++runde) {
        // The switch applies to one call and is therefore set again in each round.
        v.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bewerten"));
        v.kind<QAbstractButton>(QStringLiteral("bewertungStarten"))->click();
        v.a.vor(100ms);
        ASSERT_TRUE(v.sichtbar(QStringLiteral("bewertungMeldung")));
        EXPECT_EQ(v.kind<QLabel>(QStringLiteral("bewertungMeldungText"))->text(), RivurFehler::keinNetz().meldung());
        // The counter has to follow the failures, not a change of text: in round 2 the sentence is
        // the same as before and the count must still be 2.
        EXPECT_EQ(effekt->ausloeser(), runde);
    }
}

TEST(BewertungAnsicht, DenkenZeigtSchritte) {
    Ansicht v;
    BewertungsEingabe e = fertigeEingabe();
    // Condition and living area are missing, so the input is not ready and the direct call to
    // starten() below must have no effect.
    e.condition.clear();
    e.livingArea.reset();
    v.blatt->modell().setzeEingabe(e);
    v.a.bewertung.verzoegerung = 10000ms;
    v.blatt->modell().starten();  // not ready: nothing
    EXPECT_FALSE(v.sichtbar(QStringLiteral("bewertungDenken")));
    v.blatt->modell().setzeEingabe(fertigeEingabe());
    v.kind<QAbstractButton>(QStringLiteral("bewertungStarten"))->click();
    // Well short of the 10000 ms delay: the first step is done, the fourth is running and the
    // fifth is still open.
    v.a.vor(2300ms);
    ASSERT_TRUE(v.sichtbar(QStringLiteral("bewertungDenken")));
    EXPECT_EQ(v.kind(QStringLiteral("denkSchritt-0"))->accessibleDescription(), QStringLiteral("erledigt"));
    EXPECT_EQ(v.kind(QStringLiteral("denkSchritt-3"))->accessibleDescription(), QStringLiteral("läuft"));
    EXPECT_EQ(v.kind(QStringLiteral("denkSchritt-4"))->accessibleDescription(), QStringLiteral("offen"));
    int untertitel = 0;
    for (auto* l : v.blatt->findChildren<QLabel*>(QStringLiteral("denkSchrittUntertitel")))
        untertitel += l->isVisibleTo(v.blatt) ? 1 : 0;
    // Only one row shows its subtitle at a time.
    EXPECT_EQ(untertitel, 1);
    // 2300 + 8500 = 10800 ms since the start, past the delay of 10000 ms, so the answer is in.
    v.a.vor(8500ms);
    EXPECT_TRUE(v.sichtbar(QStringLiteral("bewertungErgebnis")));
}

// A chip's choice and the phase that comes move on the clock and settle in their end state.
TEST(BewertungAnsicht, ChipsUndPhasenBewegenSich) {
    Ansicht v;
    auto* reihe = v.kind<BewertungsChipReihe>(QStringLiteral("chipsZustand"));
    ASSERT_TRUE(reihe);
    BewertungsChip* chip = reihe->chip(QStringLiteral("good"));
    ASSERT_TRUE(chip);
    chip->click();
    EXPECT_TRUE(chip->gewaehlt());
    // The choice itself holds at once, but its look has barely begun to change because the clock
    // has not moved since the click.
    EXPECT_LT(chip->anteil(), 0.5) << "the chosen look comes in";
    // The duration is in seconds, so a motion of 0.3 s would give 300 + 50 = 350 ms. The extra 50
    // ms carry the clock past the end even though int() cuts off fractions.
    v.a.uhr.vorstellen(std::chrono::milliseconds(int(Bewegung::druck().dauer() * 1000) + 50));
    // Brings the running transitions up to the clock's new time without waiting for a frame.
    Uebergang::alleNachziehen();
    EXPECT_EQ(chip->anteil(), 1.0);

    v.blatt->modell().setzeEingabe(fertigeEingabe());
    v.a.bewertung.verzoegerung = 10000ms;
    v.kind<QAbstractButton>(QStringLiteral("bewertungStarten"))->click();
    // Lets the change of phase through without moving the time, so the fade is caught near its
    // beginning.
    v.a.vor();
    auto* denken = v.kind(QStringLiteral("bewertungDenken"));
    ASSERT_TRUE(denken && denken->isVisibleTo(v.blatt));
    auto* blende = qobject_cast<QGraphicsOpacityEffect*>(denken->graphicsEffect());
    ASSERT_TRUE(blende) << "the progress view fades in";
    EXPECT_LT(blende->opacity(), 0.5);
    v.a.uhr.vorstellen(std::chrono::milliseconds(int(Bewegung::sanft().dauer() * 1000) + 50));
    Uebergang::alleNachziehen();
    EXPECT_EQ(blende->opacity(), 1.0);
    EXPECT_FALSE(blende->isEnabled()) << "at rest the fade is off again";
}

TEST(BewertungAnsicht, SchliessenBrichtLaufAb) {
    Ansicht v;
    v.blatt->modell().setzeEingabe(fertigeEingabe());
    v.a.bewertung.verzoegerung = 1000ms;
    v.blatt->modell().starten();
    // Escape closes the sheet but does not delete it, so its model can still be queried below.
    QTest::keyClick(v.blatt, Qt::Key_Escape);
    EXPECT_FALSE(v.blatt->isVisible());
    // Twice the delay: a run that had not been cancelled would have delivered its answer by now.
    v.a.vor(2000ms);
    EXPECT_FALSE(v.blatt->modell().antwort());
    EXPECT_NE(v.blatt->modell().phase(), BewertungBlattModell::Phase::ergebnis);
}

TEST(BewertungPilleTexte, MitUndOhneZusammenfassung) {
    using Pille = BewertungAmObjekt::Pille;
    BewertungAmObjekt b;
    // Without a deviation the pill shows range and date, and its deviation text stays empty.
    b.pille = Pille{QStringLiteral("310.000 – 350.000 €"), QStringLiteral("12. Jan. 2025"), std::nullopt};
    {
        BewertungPille p(b);
        EXPECT_EQ(p.ersteZeile(), QStringLiteral("Bewertung: 310.000 – 350.000 €"));
        EXPECT_EQ(p.abweichungText(), QString());
        EXPECT_EQ(p.accessibleDescription(), QStringLiteral("Öffnet die Schnellbewertung"));
    }
    // The direction is compared exactly: "ueber" gives "über", and anything else tried here, even
    // "Ueber" with a capital letter, reads as "unter".
    const QList<std::pair<QString, QString>> richtungen = {{QStringLiteral("ueber"), QStringLiteral("12 % über")},
                                                           {QStringLiteral("unter"), QStringLiteral("12 % unter")},
                                                           {QStringLiteral("Ueber"), QStringLiteral("12 % unter")}};
    for (const auto& [richtung, anfang] : richtungen) {
        b.pille->abweichung = Pille::Abweichung{richtung, 12};
        // Built anew for each direction, after the data has been changed.
        BewertungPille p(b);
        EXPECT_TRUE(p.abweichungText().startsWith(anfang)) << richtung.toStdString();
    }
    {
        BewertungPille p(b, BewertungTexte{std::nullopt});
        // The label comes from the catalog but the colon does not, so the line starts with the
        // colon.
        EXPECT_EQ(p.ersteZeile(), QStringLiteral(": 310.000 – 350.000 €"));
        EXPECT_EQ(p.abweichungText(), QString());
    }
    // With no summary the pill turns into a plain button whose caption comes from the catalog, and
    // is empty without one.
    b.pille.reset();
    BewertungPille knopf(b);
    EXPECT_FALSE(knopf.mitZusammenfassung());
    EXPECT_EQ(knopf.text(), BewertungTexte().text(u"priceButtonLabel"));
    EXPECT_EQ(BewertungPille(b, BewertungTexte{std::nullopt}).text(), QString());
}

// In a column narrower than the pill, the pill takes the column's width (the column no longer
// needs the pill's full width) and cuts its lines with "…": the deviation as far as it fits,
// left out where not one letter of it does.
TEST(BewertungPilleTexte, SchmaleSpalteKuerztMitAuslassung) {
    using Pille = BewertungAmObjekt::Pille;
    BewertungAmObjekt b;
    b.pille =
        Pille{QStringLiteral("511.000 – 587.000 €"), QStringLiteral("21.12.2026"), Pille::Abweichung{"unter", 11}};
    // Owns the layout and the pill, and is never shown; the sizes below are set directly on the
    // layout.
    QWidget spalte;
    auto* l = new QVBoxLayout(&spalte);
    l->setContentsMargins(0, 0, 0, 0);
    auto* pille = new BewertungPille(b, BewertungTexte{}, &spalte);
    l->addWidget(pille, 0, Qt::AlignLeft);
    const int voll = pille->sizeHint().width();
    // The layout's minimum has to stay well below the pill's full width, otherwise the column
    // could not become narrower than the pill.
    EXPECT_LT(l->minimumSize().width(), voll / 2);
    const QString ganz = pille->abweichungText();
    // Lays the column out at the given width and returns the texts the pill then shows. The pill
    // never grows beyond its full width, hence the smaller of the two values.
    const auto breitDafuer = [&](int breite) {
        l->setGeometry(QRect(0, 0, breite, 80));
        EXPECT_EQ(pille->width(), std::min(voll, breite));
        return pille->gezeigt();
    };
    const auto v = breitDafuer(voll);
    EXPECT_EQ(v.erste, pille->ersteZeile());
    EXPECT_EQ(v.datum, QStringLiteral("21.12.2026"));
    EXPECT_EQ(v.abweichung, ganz);
    // 40 pixels less cost only the deviation some letters; the first line stays whole.
    const auto s = breitDafuer(voll - 40);
    EXPECT_EQ(s.erste, pille->ersteZeile());
    EXPECT_TRUE(s.abweichung.endsWith(QStringLiteral("…")));
    // chopped(1) takes off the "…"; what is left must be the beginning of the full text, and not
    // empty.
    EXPECT_TRUE(ganz.startsWith(s.abweichung.chopped(1)));
    EXPECT_FALSE(s.abweichung.chopped(1).isEmpty());
    EXPECT_TRUE(v.mitAbweichung && s.mitAbweichung);
    // At 90 pixels even the first line is cut, and the deviation is gone entirely, separator
    // included.
    const auto e = breitDafuer(90);
    EXPECT_TRUE(e.erste.endsWith(QStringLiteral("…")));
    EXPECT_FALSE(e.mitAbweichung);
    EXPECT_TRUE(e.abweichung.isEmpty());

    // Without the catalog the deviation text is empty and its separator still shows.
    BewertungPille ohne(b, BewertungTexte{std::nullopt});
    // This pill sits in no layout, so it has to be given its full size by hand before its shown
    // texts are read.
    ohne.resize(ohne.sizeHint());
    EXPECT_TRUE(ohne.gezeigt().mitAbweichung);
    EXPECT_EQ(ohne.gezeigt().abweichung, QString());
    // Without a deviation, the date alone.
    b.pille->abweichung.reset();
    BewertungPille nurDatum(b);
    nurDatum.resize(nurDatum.sizeHint());
    EXPECT_FALSE(nurDatum.gezeigt().mitAbweichung);
    EXPECT_EQ(nurDatum.gezeigt().datum, QStringLiteral("21.12.2026"));
}

namespace {}  // namespace

// The pill stands over the loaded listing only, and opens the sheet for it.
TEST(BewertungPilleTexte, NurUeberGeladenemObjekt) {
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/pille.json"));
    // This test runs on the system clock with 40 ms per call, so it waits with bis() for
    // conditions and does not move time itself.
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(40), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    // Declared after settings, store and services, which it uses, and so destroyed before them.
    AppZustand zustand(Umgebungen::demo(dienste.dienste(), einstellungen));
    zustand.aufgaben().starten([&](Abbruch ab) { return zustand.objekte().ladenAusfuehren(ab); });
    ASSERT_TRUE(bis([&] { return !zustand.objekte().liste().isEmpty(); }));
    // The first listing of the store carries the seeded saved valuation.
    const QUuid id = bestand.objekteListe().first().id();
    ASSERT_TRUE(zustand.objekte().finden(id));
    // A list copy with a valuation shows no pill either.
    Objekt kopie = *zustand.objekte().finden(id);
    // Gives the list copy a valuation, so a page that took the pill from the list instead of the
    // loaded listing would show one too early.
    kopie.bewertung.emplace();
    zustand.objekte().ersetzen(kopie);

    ObjektDetail seite(objektDetailTeile(zustand, zustand.uhr()), id);
    seite.resize(1000, 800);
    seite.show();
    EXPECT_FALSE(seite.findChild<BewertungPille*>());  // not over the list copy
    ASSERT_TRUE(bis([&] { return seite.modell().geladen().has_value(); }));
    // Waited for separately, since the pill may be built later than the moment the listing counts
    // as loaded.
    ASSERT_TRUE(bis([&] { return seite.findChild<BewertungPille*>() != nullptr; }));
    auto* pille = seite.findChild<BewertungPille*>();
    EXPECT_TRUE(pille->mitZusammenfassung());
    pille->click();
    EXPECT_TRUE(seite.modell().bewertungOffen());
    auto* blatt = seite.findChild<BewertungBlatt*>();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->windowModality(), Qt::WindowModal);
    // Opened from a listing, the sheet offers no choice of another one.
    EXPECT_FALSE(blatt->modell().objektWahl());
    // The first demo listing carries a saved valuation: the sheet opens on its result.
    ASSERT_TRUE(bis([&] { return blatt->modell().phase() == BewertungBlattModell::Phase::ergebnis; }));
    // Closing the sheet must also reset the page's own open state, which is allowed to happen a
    // little later.
    blatt->reject();
    ASSERT_TRUE(bis([&] { return !seite.modell().bewertungOffen(); }));
}
