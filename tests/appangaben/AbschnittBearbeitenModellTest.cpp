/*
 * Checks the model behind the editor for one section of a listing, from typing through saving to
 * conflicts with other writers. The fixture loads a listing from the demo data, builds editors on
 * copies of it and collects what they hand back to their owner. An editor compares its inputs with
 * the values it opened with, sends the difference together with the stamp of its copy, and then
 * reports the new listing and asks to be closed. A write made through the fixture moves the stamp
 * on, so an editor opened earlier is stale. Saving and reloading run in the background, so the
 * tests wait before they look at the result.
 */
#include "support/Test.h"
#include "support/Warten.h"
#include "support/TestUhr.h"

#include "bereiche/angaben/AbschnittBearbeitenModell.h"
#include "daten/ObjekteAblauf.h"
#include "demo/DemoBestand.h"
#include "demo/DemoObjekte.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using Feld = KatalogObjektAbschnitt::Feld;
using Eingabe = KatalogObjektAbschnitt::Eingabe;

// The base section is not in the list of sections but is built from the catalogue's base data,
// hence the second lookup. An unknown id marks the test as failed and yields an empty section; the
// test itself runs on, since ADD_FAILURE does not stop it.
KatalogObjektAbschnitt abschnitt(const QString& id) {
    for (const auto& a : Katalog::standard().objektAbschnitte)
        if (a.id == id) return a;
    if (id == QStringLiteral("basis")) return Katalog::standard().basis.abschnitt();
    ADD_FAILURE() << "kein Abschnitt " << id.toStdString();
    return {};
}

// The order of the members matters: the stock needs the clock, the data access needs the stock,
// and the listing is loaded through that access while the fixture is being built.
struct Umgebung {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoObjekte daten{bestand};
    // The list serves to find an id; the listing itself is then loaded by that id.
    Objekt objekt = warteAuf(daten.objektLaden(warteAuf(alleObjekte(daten, {})).first().id(), {}));
    // Gets a listing whenever an editor reports one, after a save as well as after a reload.
    QList<Objekt> gespeichert;

    // Takes the listing as it is now. Editors built before a call of woandersAendern() keep their
    // older copy and stamp.
    std::unique_ptr<AbschnittBearbeitenModell> modell(const QString& id) { return modell(abschnitt(id), objekt); }
    std::unique_ptr<AbschnittBearbeitenModell> modell(KatalogObjektAbschnitt a, Objekt o) {
        // The callback holds a pointer to this fixture, so the fixture must neither move nor go
        // away before the editor.
        return std::make_unique<AbschnittBearbeitenModell>(std::move(a), std::move(o), daten,
                                                           [this](Objekt o) { gespeichert.append(o); });
    }
    // A write from elsewhere: the stamp moves on.
    Objekt woandersAendern(const DatenPatch& p) {
        // Writes with the stamp of the current listing and keeps the answer, so several such
        // writes in a row go through. The listing must have a stamp, as it is dereferenced
        // unchecked.
        objekt = warteAuf(daten.formularAendern(objekt.id(), p, *objekt.standRoh, {}));
        return objekt;
    }
};

// Returns at once if the editor is not working, so it is to be called after the step that starts
// the work. If the wait fails, ASSERT_TRUE leaves this helper but not the calling test.
void warteBisFertig(const AbschnittBearbeitenModell& m) {
    ASSERT_TRUE(bis([&] { return bool(!m.arbeitet()); }));
}
}  // namespace

TEST(AbschnittBearbeitenModell, OeffnetOhneAenderungUndZurueckGetipptIstWiederUnveraendert) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("flaechen"));
    EXPECT_EQ(m->vorher(), m->eingaben());
    EXPECT_TRUE(m->aenderungen().isEmpty());
    EXPECT_FALSE(m->kannSichern());
    EXPECT_TRUE(m->darfSchliessen());

    // Remembered instead of written down, so the test does not depend on the value in the demo
    // data.
    const QString alt = m->textWert(QStringLiteral("rooms"));
    m->setzeText(QStringLiteral("rooms"), QStringLiteral("7"));
    // A number travels as text, in a patch that holds the changed field and nothing else.
    EXPECT_EQ(m->aenderungen(), (DatenPatch{{QStringLiteral("rooms"), JSONWert(QStringLiteral("7"))}}));
    EXPECT_TRUE(m->kannSichern());
    EXPECT_FALSE(m->darfSchliessen());
    // Changes are found by comparing with the opening values, not by noting that a field was
    // touched. Typing the old text again therefore leaves nothing to save.
    m->setzeText(QStringLiteral("rooms"), alt);
    EXPECT_TRUE(m->aenderungen().isEmpty());
    EXPECT_FALSE(m->kannSichern());

    // Saving without a change only closes.
    QSignalSpy zu(m.get(), &AbschnittBearbeitenModell::schliessen);
    m->speichern();
    // The signal comes during speichern() itself, so no wait is needed.
    EXPECT_EQ(zu.count(), 1);
    EXPECT_FALSE(m->arbeitet());
    EXPECT_TRUE(u.gespeichert.isEmpty());
}

TEST(AbschnittBearbeitenModell, UnlesbareZahlSperrtSichern) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("flaechen"));
    // A readable entry next to the unreadable one: a single bad number locks the whole section,
    // not just its own field.
    m->setzeText(QStringLiteral("rooms"), QStringLiteral("4"));
    m->setzeText(QStringLiteral("livingArea"), QStringLiteral("12,5a"));
    EXPECT_EQ(m->unlesbareZahlen(), QSet<QString>{QStringLiteral("livingArea")});
    EXPECT_FALSE(m->kannSichern());
    // speichern() checks for itself and starts nothing, even when it is called while saving is
    // locked.
    m->speichern();
    EXPECT_FALSE(m->arbeitet());
    // The decimal comma is turned into a point for the patch: "12,5" is sent as "12.5", while
    // "12,5a" above was no number at all.
    m->setzeText(QStringLiteral("livingArea"), QStringLiteral("12,5"));
    EXPECT_TRUE(m->unlesbareZahlen().isEmpty());
    EXPECT_EQ(m->aenderungen().value(QStringLiteral("livingArea")), JSONWert(QStringLiteral("12.5")));
    // An empty number field does not count as unreadable; it stands for a value taken out.
    m->setzeText(QStringLiteral("livingArea"), QString());
    EXPECT_TRUE(m->kannSichern());
}

TEST(AbschnittBearbeitenModell, GeleerteFelderGehenAlsLeererTextUndLeereListe) {
    Umgebung u;
    DatenPatch vorher{{QStringLiteral("street"), JSONWert(QStringLiteral("Hauptstraße 1"))},
                      {QStringLiteral("heatingTypes"), JSONWert(JSONWert::Liste{JSONWert(QStringLiteral("gas"))})}};
    // Both fields need a value first, since emptying an empty field would be no change. The
    // editors are built after this write and so open with the new values.
    u.woandersAendern(vorher);
    auto lage = u.modell(QStringLiteral("lage"));
    lage->setzeText(QStringLiteral("street"), QString());
    // An emptied text field stays in the patch as an empty text. If it were left out, the server
    // would not learn that the old street is to go.
    EXPECT_EQ(lage->aenderungen(), (DatenPatch{{QStringLiteral("street"), JSONWert(QString())}}));
    auto ausstattung = u.modell(QStringLiteral("ausstattung"));
    EXPECT_EQ(ausstattung->listenWerte(QStringLiteral("heatingTypes")), QStringList{QStringLiteral("gas")});
    // The same for a multiple choice, which keeps its type: an empty list, not an empty text.
    ausstattung->setzeListe(QStringLiteral("heatingTypes"), {});
    EXPECT_EQ(ausstattung->aenderungen(), (DatenPatch{{QStringLiteral("heatingTypes"), JSONWert(JSONWert::Liste{})}}));
}

TEST(AbschnittBearbeitenModell, SichernSchicktNurAenderungenUndGibtDasObjektWeiter) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("flaechen"));
    QSignalSpy zu(m.get(), &AbschnittBearbeitenModell::schliessen);
    m->setzeText(QStringLiteral("rooms"), QStringLiteral("5,5"));
    m->speichern();
    warteBisFertig(*m);
    ASSERT_EQ(u.gespeichert.size(), 1);
    EXPECT_EQ(u.gespeichert[0].felder().wert(QStringLiteral("rooms")), JSONWert(QStringLiteral("5.5")));
    // u.objekt is still the listing as it was loaded, because the editor worked on a copy. A
    // different stamp shows that the reported listing is the one the write returned.
    EXPECT_NE(u.gespeichert[0].standRoh, u.objekt.standRoh);
    EXPECT_EQ(zu.count(), 1);
    EXPECT_FALSE(m->meldung());
}

TEST(AbschnittBearbeitenModell, OhneStandGeschiehtNichts) {
    Umgebung u;
    Objekt ohne = u.objekt;
    // Without a stamp the editor has nothing to prove which version it changed, so it must not
    // write.
    ohne.standRoh.reset();
    auto m = u.modell(abschnitt(QStringLiteral("flaechen")), ohne);
    QSignalSpy zu(m.get(), &AbschnittBearbeitenModell::schliessen);
    // Set up before the typing, so the count of zero covers both steps: neither the input nor the
    // refused save reports a new state.
    QSignalSpy zustand(m.get(), &AbschnittBearbeitenModell::zustandGeaendert);
    m->setzeText(QStringLiteral("rooms"), QStringLiteral("9"));
    m->speichern();
    EXPECT_FALSE(m->arbeitet());
    EXPECT_EQ(zu.count(), 0);
    EXPECT_EQ(zustand.count(), 0);
    EXPECT_FALSE(m->meldung());
}

TEST(AbschnittBearbeitenModell, VeralteterStandMeldetUndNeuLadenBehaeltEigeneEingaben) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("flaechen"));
    QSignalSpy ruetteln(m.get(), &AbschnittBearbeitenModell::fehlgeschlagen);
    QSignalSpy neuGebaut(m.get(), &AbschnittBearbeitenModell::felderGeaendert);
    // This editor changes the living area, the other writer the rooms. As the two fields differ,
    // the reload can keep both changes.
    m->setzeText(QStringLiteral("livingArea"), QStringLiteral("140"));
    // Meanwhile someone else changes another field of the section.
    u.woandersAendern({{QStringLiteral("rooms"), JSONWert(QStringLiteral("11"))}});

    // The editor still sends the stamp it was opened with, and the write from elsewhere has made
    // that one old.
    m->speichern();
    warteBisFertig(*m);
    EXPECT_TRUE(m->veraltet());
    ASSERT_TRUE(m->meldung());
    EXPECT_FALSE(m->meldung()->isEmpty());
    // One failure gives one signal and one step of the counter. The counter is not set back by the
    // successful reload below.
    EXPECT_EQ(ruetteln.count(), 1);
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_TRUE(u.gespeichert.isEmpty());
    EXPECT_EQ(m->textWert(QStringLiteral("livingArea")), QStringLiteral("140"));
    // The failed save does not fetch the other value yet. The "?" stands in if the field had no
    // opening value, which would make the comparison fail visibly.
    EXPECT_EQ(m->textWert(QStringLiteral("rooms")),
              m->vorher()
                  .value(QStringLiteral("rooms"), EingabeWert::text(QStringLiteral("?")))
                  .textWert());  // still the old value

    // The reload takes the server's value for fields left alone and keeps those the user has
    // changed: rooms becomes 11, the living area stays 140.
    m->neuLaden();
    warteBisFertig(*m);
    EXPECT_FALSE(m->veraltet());
    EXPECT_FALSE(m->meldung());
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_EQ(m->textWert(QStringLiteral("rooms")), QStringLiteral("11"));        // the server's new value
    EXPECT_EQ(m->textWert(QStringLiteral("livingArea")), QStringLiteral("140"));  // the agent's own
    // With the new stamp in hand, the next save is accepted.
    EXPECT_EQ(m->objekt().standRoh, u.objekt.standRoh);
    ASSERT_EQ(u.gespeichert.size(), 1);  // the reloaded listing goes to the owner too
    EXPECT_EQ(neuGebaut.count(), 0);     // the same fields stay visible: no rebuild

    m->speichern();
    warteBisFertig(*m);
    // One entry from the reload and one from this save. The saved listing holds both changes, so
    // the other writer's rooms were not overwritten.
    ASSERT_EQ(u.gespeichert.size(), 2);
    EXPECT_EQ(u.gespeichert.last().felder().wert(QStringLiteral("livingArea")), JSONWert(QStringLiteral("140")));
    EXPECT_EQ(u.gespeichert.last().felder().wert(QStringLiteral("rooms")), JSONWert(QStringLiteral("11")));
}

TEST(AbschnittBearbeitenModell, AndererFehlerOhneNeuLadenUndJederRuettelt) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("flaechen"));
    QSignalSpy ruetteln(m.get(), &AbschnittBearbeitenModell::fehlgeschlagen);
    m->setzeText(QStringLiteral("rooms"), QStringLiteral("3"));
    for (int i = 0; i < 2; ++i) {
        // The failure applies to one call and has to be set up again for each round.
        u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("formularAendern"));
        m->speichern();
        warteBisFertig(*m);
    }
    // Both rounds end with the same message. The count of two shows that the signal follows the
    // failures and not a change of the text.
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(m->veraltet());
    EXPECT_EQ(ruetteln.count(), 2);
    EXPECT_EQ(m->textWert(QStringLiteral("rooms")), QStringLiteral("3"));
}

TEST(AbschnittBearbeitenModell, Gruppen) {
    Umgebung u;
    KatalogObjektAbschnitt a;
    a.id = QStringLiteral("probe");
    // Neighbouring short inputs, text and number, share a group. Long text, yes/no and multiple
    // choice each stand alone, so the five fields make four groups.
    a.felder = {Feld(QStringLiteral("street"), QStringLiteral("Straße"), Eingabe::text),
                Feld(QStringLiteral("rooms"), QStringLiteral("Zimmer"), Eingabe::zahl),
                Feld(QStringLiteral("otherText"), QStringLiteral("Sonstiges"), Eingabe::langtext),
                Feld(QStringLiteral("garden"), QStringLiteral("Garten"), Eingabe::jaNein),
                Feld(QStringLiteral("flooring"), QStringLiteral("Böden"), Eingabe::mehrfach)};
    auto m = u.modell(a, u.objekt);
    QStringList gruppen;
    for (const auto& g : m->gruppen()) {
        QStringList s;
        for (const auto& f : g) s << f.schluessel;
        gruppen << s.join(u',');
    }
    EXPECT_EQ(gruppen, (QStringList{"street,rooms", "otherText", "garden", "flooring"}));

    auto basis = u.modell(QStringLiteral("basis"));
    ASSERT_TRUE(basis->istBasis());
    // In the base section the type of marketing and the main category each get a group of their
    // own, although other short inputs may share one. At least one more group has to follow.
    ASSERT_GE(basis->gruppen().size(), 3);
    EXPECT_EQ(basis->gruppen()[0].first().schluessel, QStringLiteral("marketingType"));
    EXPECT_EQ(basis->gruppen()[1].first().schluessel, QStringLiteral("mainCategory"));
    EXPECT_EQ(basis->gruppen()[0].size(), 1);
    EXPECT_EQ(basis->gruppen()[1].size(), 1);
}

TEST(AbschnittBearbeitenModell, PreisFrageBeimWechselZuMiete) {
    Umgebung u;
    // The question about the old price needs a listing that is for sale and has a purchase price,
    // so both are written first.
    u.woandersAendern({{QStringLiteral("marketingType"), JSONWert(QStringLiteral("buy"))},
                       {QStringLiteral("purchasePrice"), JSONWert(QStringLiteral("450000"))}});
    const KatalogBasis& basis = Katalog::standard().basis;

    // The last member tells whether the purchase price is expected in the patch after the answer.
    struct Fall {
        const char* name;
        int antwort;  // 0 cancel, 1 empty the old price, 2 keep it
        QString marketing;
        bool zusatz;
    };
    // Each round opens a new editor and none of them saves, so all three start from the same
    // listing for sale.
    for (const Fall& f :
         {Fall{"abbrechen", 0, QStringLiteral("buy"), false}, Fall{"loeschen", 1, QStringLiteral("rent"), true},
          Fall{"behalten", 2, QStringLiteral("rent"), false}}) {
        SCOPED_TRACE(f.name);
        auto m = u.modell(QStringLiteral("basis"));
        m->vermarktungWaehlen(QStringLiteral("buy"));  // already set: nothing happens
        EXPECT_FALSE(m->preisFrage());
        m->vermarktungWaehlen(QStringLiteral("rent"));
        ASSERT_TRUE(m->preisFrage());
        // The question names the price field of the type being left, and the catalogue finds its
        // wording by that field.
        EXPECT_EQ(m->preisFrage()->altesFeld, basis.preisFelder.kauf);
        EXPECT_EQ(basis.wechselText(m->preisFrage()->altesFeld), basis.preisWechsel.zuMiete);
        // The choice is held back until the question is answered: the input still says "buy".
        EXPECT_EQ(m->textWert(QStringLiteral("marketingType")), QStringLiteral("buy"));
        // Dropping the question also drops the choice. Both answers switch to "rent" and differ in
        // the price: true empties it, false keeps it.
        if (f.antwort == 0)
            m->preisFrageVerwerfen();
        else
            m->preisFrageBeantworten(f.antwort == 1);
        EXPECT_FALSE(m->preisFrage());
        EXPECT_EQ(m->textWert(QStringLiteral("marketingType")), f.marketing);
        // A kept price equals its opening value and so does not appear in the patch, just as after
        // cancelling.
        EXPECT_EQ(m->aenderungen().contains(QStringLiteral("purchasePrice")), f.zusatz);
        if (f.zusatz) {
            EXPECT_EQ(m->aenderungen().value(QStringLiteral("purchasePrice")), JSONWert(QString()));
            // Picking the old type back keeps the emptied price in the next save.
            m->vermarktungWaehlen(QStringLiteral("buy"));
            EXPECT_FALSE(m->preisFrage());
            EXPECT_EQ(m->aenderungen().value(QStringLiteral("purchasePrice")), JSONWert(QString()));
        }
    }
}

TEST(AbschnittBearbeitenModell, HauptkategorieLeertObjekttyp) {
    Umgebung u;
    auto m = u.modell(QStringLiteral("basis"));
    const auto& arten = Katalog::standard().basis.objektarten;
    ASSERT_GE(arten.size(), 2);
    // Any text will do; the field must hold something for the emptying to show.
    m->setzeText(QStringLiteral("objectType"), QStringLiteral("irgendwas"));
    // Takes the first category, or the second if the listing already has the first, so the choice
    // is a real change whatever the demo data holds.
    const QString neu = m->textWert(QStringLiteral("mainCategory")) == arten[0].wert ? arten[1].wert : arten[0].wert;
    m->objektartWaehlen(neu);
    EXPECT_EQ(m->textWert(QStringLiteral("mainCategory")), neu);
    EXPECT_EQ(m->textWert(QStringLiteral("objectType")), QString());
    m->setzeText(QStringLiteral("objectType"), QStringLiteral("x"));
    m->objektartWaehlen(neu);  // the same category again changes nothing
    EXPECT_EQ(m->textWert(QStringLiteral("objectType")), QStringLiteral("x"));
}

TEST(AbschnittBearbeitenModell, EinheitNachDerZahl) {
    Umgebung u;
    Objekt o = u.objekt;
    // The format marks the field as a sum of money. Its unit follows the currency and is not
    // always the euro sign, despite the name "eur".
    Feld preis(QStringLiteral("purchasePrice"), QStringLiteral("Kaufpreis"), Eingabe::zahl);
    preis.format = QStringLiteral("eur");
    Feld flaeche(QStringLiteral("livingArea"), QStringLiteral("Fläche in m²"), Eingabe::zahl);
    flaeche.einheit = QStringLiteral(" m² ");
    Feld zimmer(QStringLiteral("rooms"), QStringLiteral("Zimmer"), Eingabe::zahl);
    zimmer.einheit = QStringLiteral(" Zi. ");
    struct Fall {
        std::optional<QString> waehrungsFeld;
        QString waehrung;
        QString erwartet;
    };
    // A currency in the form data goes before the listing's own: "usd" beside "EUR" gives "$".
    // Without one the listing's own is used. Small letters are accepted in both places, and the
    // franc shows its code in capitals.
    for (const Fall& f : {Fall{QStringLiteral("usd"), QStringLiteral("EUR"), QStringLiteral("$")},
                          Fall{QStringLiteral("chf"), QStringLiteral("EUR"), QStringLiteral("CHF")},
                          Fall{std::nullopt, QStringLiteral("gbp"), QStringLiteral("£")},
                          Fall{std::nullopt, QStringLiteral("EUR"), QStringLiteral("€")}}) {
        JSONWert::Objekt werte;
        if (f.waehrungsFeld) werte.setzen(QStringLiteral("currency"), *f.waehrungsFeld);
        o.formular = werte;
        o.waehrung = f.waehrung;
        auto m = u.modell(abschnitt(QStringLiteral("flaechen")), o);
        EXPECT_EQ(m->einheit(preis), f.erwartet);
    }
    // Units are stripped of the blanks around them. " m² " is dropped because the title "Fläche in
    // m²" contains it, while " Zi. " becomes "Zi." because "Zimmer" does not.
    auto m = u.modell(QStringLiteral("flaechen"));
    EXPECT_EQ(m->einheit(flaeche), std::nullopt);  // the title holds it already
    EXPECT_EQ(m->einheit(zimmer), QStringLiteral("Zi."));
}

TEST(AbschnittBearbeitenModell, WerteLesenJedesFeldAuchOhneFormular) {
    Umgebung u;
    Objekt o = u.objekt;
    // Without form data, the kind of a value can come from nothing but the kind of its field.
    o.formular.reset();
    const auto a = abschnitt(QStringLiteral("energie"));
    const auto w = AbschnittBearbeitenModell::werte(o, a.felder);
    // A field without data still gets an entry, so the map is as long as the list of fields.
    EXPECT_EQ(w.size(), a.felder.size());
    // The fallback is of kind text, so a missing entry would fail this check and the next. For the
    // third it would not show, but the size check above covers that.
    EXPECT_EQ(w.value(QStringLiteral("fuelTypes"), EingabeWert::text({})).art(), EingabeWert::Art::liste);
    EXPECT_EQ(w.value(QStringLiteral("energyCertAvailable"), EingabeWert::text({})).art(), EingabeWert::Art::wahr);
    EXPECT_EQ(w.value(QStringLiteral("energyCreated"), EingabeWert::text({})).art(), EingabeWert::Art::text);
}

// Without a currency in the form data the menu shows the listing's own, and opening the editor
// changes nothing; a stored currency wins.
TEST(AbschnittBearbeitenModell, WaehrungDesObjektsOhneFormularwert) {
    Umgebung u;
    const JSONWert::Objekt felder = u.objekt.felder();
    // The test depends on this: with a stored currency the fallback to the listing's own would
    // never be used.
    ASSERT_FALSE(felder.enthaelt(QStringLiteral("currency")));
    auto m = u.modell(QStringLiteral("pricing"));
    // Shown in capitals, whatever the listing's own spelling is. The fallback belongs to the
    // opening values too, which is why it does not count as a change.
    EXPECT_EQ(m->textWert(QStringLiteral("currency")), u.objekt.waehrung.toUpper());
    EXPECT_TRUE(m->aenderungen().isEmpty());
    m->setzeText(QStringLiteral("currency"), QStringLiteral("CHF"));
    EXPECT_EQ(m->aenderungen(), (DatenPatch{{QStringLiteral("currency"), JSONWert(QStringLiteral("CHF"))}}));

    const Objekt mitFranken = u.woandersAendern({{QStringLiteral("currency"), JSONWert(QStringLiteral("CHF"))}});
    // A new editor on the listing the write returned. The first editor still holds the older copy
    // and an unsaved input.
    auto franken = u.modell(abschnitt(QStringLiteral("pricing")), mitFranken);
    EXPECT_EQ(franken->textWert(QStringLiteral("currency")), QStringLiteral("CHF"));
}
