// The review of an import: its rows, the rest count, creating the listing once, discarding.

#include "Aufbau.h"

#include "bereiche/neu/ImportPruefen.h"
#include "bereiche/neu/ImportPruefenModell.h"
#include "bereiche/neu/NeuesObjektBlattModell.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "design/Zustandsknopf.h"
#include "demo/DemoImport.h"
#include "katalog/Katalog.h"

#include <QLabel>

namespace {

// Lets the cases mix texts, numbers and truth values in one list, since each value converts to
// JSONWert by itself.
JSONWert::Objekt felder(std::initializer_list<std::pair<QString, JSONWert>> paare) { return JSONWert::Objekt(paare); }

// A job awaiting review whose fields sit in normalisiert, where the review takes its rows from and
// the new listing its values.
ImportJob mitFeldern(const JSONWert::Objekt& f) {
    ImportJob j = job(QStringLiteral("review_needed"));
    j.normalisiert = JSONWert(f);
    return j;
}

// Builds review models on top of the import setup and records the ids they report as created. Its
// method modell hides the import model of the same name in the base, so tests reach that one as
// a.ImportAufbau::modell. The models use bereich and the callback captures this, so a setup must
// outlive the models it hands out.
struct PruefAufbau : ImportAufbau {
    explicit PruefAufbau(const QString& name) : ImportAufbau(name, true) {}
    AufgabenBereich bereich;
    QList<QUuid> angelegt;
    std::unique_ptr<ImportPruefenModell> modell(const ImportJob& j) {
        return std::make_unique<ImportPruefenModell>(
            ImportPruefenModell::Teile{j, dienste.dienste().objekte, Katalog::standard(), uhr, ImportAufbau::modell,
                                       [this](QUuid id) { angelegt.append(id); }},
            bereich);
    }
};

TEST(ImportPruefen, ZeilenUndRest) {
    const Katalog& k = Katalog::standard();
    using Zeilen = QList<std::pair<QString, QString>>;
    // The number rest counts fields the review has no row for. A known field whose value has the
    // wrong type gives no row and is not counted either, as with rooms set to true.
    struct Fall {
        const char* name;
        JSONWert::Objekt felder;
        Zeilen zeilen;
        int rest;
    };
    // Falls back to the key when the catalog has no title, as the model does, so the expectation
    // holds for either catalog content.
    const QString titel = k.feldTitel(QStringLiteral("purchasePrice")).value_or(QStringLiteral("purchasePrice"));
    // The rows follow the review's own order, not that of the input: the title comes before the
    // address although it is listed last. The address takes texts alone, so a postal code given as
    // a number is left out and "Berlin" remains. Numbers are written the German way, 350000 as
    // "350.000" and 85.5 as "85,5", while a price given as text is shown unchanged.
    const QList<Fall> faelle{
        {"Adresse nach dem Titel",
         felder({{QStringLiteral("street"), QStringLiteral("Musterweg 3")},
                 {QStringLiteral("postalCode"), QStringLiteral("10115")},
                 {QStringLiteral("city"), QStringLiteral("Berlin")},
                 {QStringLiteral("objectTitle"), QStringLiteral("Altbau")}}),
         {{k.feldTitel(QStringLiteral("objectTitle")).value_or(QStringLiteral("objectTitle")),
           QStringLiteral("Altbau")},
          {QStringLiteral("Adresse"), QStringLiteral("Musterweg 3, 10115 Berlin")}},
         0},
        {"Ort allein, Postleitzahl als Zahl",
         felder({{QStringLiteral("postalCode"), 10115}, {QStringLiteral("city"), QStringLiteral("Berlin")}}),
         {{QStringLiteral("Adresse"), QStringLiteral("Berlin")}},
         0},
        {"Zahlen deutsch",
         felder({{QStringLiteral("purchasePrice"), 350000},
                 {QStringLiteral("livingArea"), 85.5},
                 {QStringLiteral("yearBuilt"), 1998}}),
         {{titel, QStringLiteral("350.000")},
          {k.feldTitel(QStringLiteral("livingArea")).value_or(QStringLiteral("livingArea")), QStringLiteral("85,5")},
          {k.feldTitel(QStringLiteral("yearBuilt")).value_or(QStringLiteral("yearBuilt")), QStringLiteral("1.998")}},
         0},
        {"Preis als Text, Wahrheitswert unter Zimmer",
         felder({{QStringLiteral("purchasePrice"), QStringLiteral("auf Anfrage")},
                 {QStringLiteral("rooms"), true},
                 {QStringLiteral("street"), 12}}),
         {{titel, QStringLiteral("auf Anfrage")}},
         0},
        {"fünf fremde Felder",
         felder({{QStringLiteral("a"), 1},
                 {QStringLiteral("b"), 2},
                 {QStringLiteral("c"), 3},
                 {QStringLiteral("d"), 4},
                 {QStringLiteral("e"), 5}}),
         {},
         5},
    };
    PruefAufbau a(QStringLiteral("zeilen"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto m = a.modell(mitFeldern(f.felder));
        EXPECT_EQ(m->zeilen(), f.zeilen);
        EXPECT_EQ(m->restAnzahl(), f.rest);
    }
    // One field needs the singular, two the plural.
    EXPECT_EQ(a.modell(mitFeldern(felder({{QStringLiteral("x"), 1}})))->restText(),
              QStringLiteral("Dazu 1 weitere Angabe"));
    EXPECT_EQ(a.modell(mitFeldern(felder({{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}})))->restText(),
              QStringLiteral("Dazu 2 weitere Angaben"));
    EXPECT_TRUE(a.modell(job(QStringLiteral("review_needed")))->fastLeer());
    // An unknown key is its own title; three fraction digits at most.
    EXPECT_EQ(
        ImportPruefenModell::zeile(felder({{QStringLiteral("plotArea"), 1234.56789}}), QStringLiteral("plotArea"), k)
            ->second,
        QStringLiteral("1.234,568"));
    EXPECT_EQ(ImportPruefenModell::zeile(felder({{QStringLiteral("zzUnbekannt"), 4}}), QStringLiteral("zzUnbekannt"), k)
                  ->first,
              QStringLiteral("zzUnbekannt"));
}

TEST(ImportPruefen, AnlegenEinmalNachPause) {
    PruefAufbau a(QStringLiteral("anlegen"));
    auto m = a.modell(mitFeldern(felder({{QStringLiteral("objectTitle"), QStringLiteral("Neu")},
                                         {QStringLiteral("city"), QStringLiteral("Kempten")}})));
    // Makes the next creation fail once; the attempt after it goes through.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektAnlegen"));
    QList<Knopfzustand> gesehen;
    // The working state is over before a.vor() returns, so the states are collected through the
    // signal instead of being read afterwards.
    QObject::connect(m.get(), &ImportPruefenModell::knopfGeaendert, [&] { gesehen.append(m->knopf()); });
    m->anlegen();
    a.vor();
    ASSERT_FALSE(gesehen.isEmpty());
    EXPECT_EQ(gesehen.first(), Knopfzustand::arbeitet(QStringLiteral("Wird angelegt")));
    EXPECT_EQ(m->knopf(), Knopfzustand::fehler(QStringLiteral("Nicht angelegt")));
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());

    m->anlegen();
    // The old message goes at the press itself, before the new attempt has an answer.
    EXPECT_FALSE(m->meldung());
    a.vor();
    EXPECT_EQ(m->knopf(), Knopfzustand::fertig(QStringLiteral("Angelegt")));
    m->anlegen();  // after success: ignored
    m->anlegen();
    // The callback waits 450 ms after success, long enough for "Angelegt" to be seen. 449 ms bring
    // nothing, one more brings the id.
    a.vor(449ms);
    EXPECT_TRUE(a.angelegt.isEmpty());
    a.vor(1ms);
    ASSERT_EQ(a.angelegt.size(), 1);
    // The two ignored presses must not have queued a callback of their own.
    a.vor(1s);
    EXPECT_EQ(a.angelegt.size(), 1);
    // The reported id has to be found in the stock, and there just once.
    const auto objekte = a.bestand.objekte.mit([&](QList<Objekt>& l) {
        return std::count_if(l.cbegin(), l.cend(), [&](const Objekt& o) { return o.id() == a.angelegt.first(); });
    });
    EXPECT_EQ(objekte, 1);
}

TEST(ImportPruefen, VerwerfenNurOhneLaufendenImport) {
    PruefAufbau a(QStringLiteral("verwerfen"));
    auto m = a.modell(job(QStringLiteral("review_needed")));
    a.ImportAufbau::modell.linkStarten(QStringLiteral("https://expose.example.de/1"));
    // While an import runs, discarding does nothing; the stand of the running link import stays.
    m->verwerfen();
    EXPECT_TRUE(a.ImportAufbau::modell.stand());
    a.vor(2s);
    a.vor();
    ASSERT_TRUE(a.ImportAufbau::modell.ergebnis());
    // The run has ended, so the same call now clears both stand and result.
    m->verwerfen();
    EXPECT_FALSE(a.ImportAufbau::modell.stand());
    EXPECT_FALSE(a.ImportAufbau::modell.ergebnis());
}

// A job remembered from an earlier import is not watched behind a review that waits for the
// agent (as when the network comes back then): "Verwerfen" clears the review at its first press,
// no run left behind it brings a review back, the sheet opened again shows the chooser, and a
// second press changes nothing. The earlier job is watched at the next chance.
TEST(ImportPruefen, VerwerfenLeertBeimErstenDruck) {
    // Uses the plain setup, because PruefAufbau runs on the demo and this test needs the script.
    ImportAufbau a(QStringLiteral("verwerfen-einmal"));
    a.modell.merken(a.nutzer, QStringLiteral("job-frueher"));
    // The link import gets its finished job at once, so a single a.vor() brings the review.
    a.skript.sofort = job(QStringLiteral("review_needed"));
    // What a watch on the earlier job would read. It is a review too, so a watch started by
    // mistake would show up as a result coming back.
    a.skript.jobs = {job(QStringLiteral("review_needed"))};
    a.modell.linkStarten(QStringLiteral("https://expose.example.de/1"));
    a.vor();
    ASSERT_TRUE(a.modell.ergebnis() && a.modell.ergebnis()->pruefen());
    // The review is still waiting, so this must start nothing. A run started here would make
    // verwerfen() do nothing at the first press.
    a.modell.fortsetzen();
    AufgabenBereich bereich;
    // The callback stays empty because nothing is created here. The area is declared before the
    // model, so it is destroyed after it.
    ImportPruefenModell pruefen(
        ImportPruefenModell::Teile{
            a.modell.ergebnis()->pruefen()->job, a.dienste.dienste().objekte, Katalog::standard(), a.uhr, a.modell, {}},
        bereich);
    pruefen.verwerfen();
    EXPECT_FALSE(a.modell.ergebnis());
    EXPECT_FALSE(a.modell.stand());
    // Four reading intervals give a leftover watch ample time to read the job and set a result.
    for (int i = 0; i < 4; ++i) a.vor(ImportModell::abfrageTakt);
    EXPECT_FALSE(a.modell.ergebnis());
    EXPECT_FALSE(a.modell.stand());
    // The sheet's model chooses its content from the state of the import, so a stand or review
    // left over would show here instead of the chooser.
    NeuesObjektBlattModell wieder(
        NeuesObjektBlattModell::Teile{.importe = a.modell, .weg = Navigation::NeuWeg::auswahl});
    EXPECT_EQ(wieder.inhalt(), NeuesObjektBlattModell::Inhalt::auswahl);
    pruefen.verwerfen();
    a.vor(ImportModell::abfrageTakt);
    EXPECT_FALSE(a.modell.ergebnis());
    EXPECT_FALSE(a.modell.stand());
    // Discarding clears the review on show but not the entry of the other job, which is why
    // resuming works now.
    EXPECT_EQ(a.gemerkt(), QStringLiteral("job-frueher"));
    a.modell.fortsetzen();
    ASSERT_TRUE(a.modell.stand());
    EXPECT_EQ(a.modell.stand()->jobID, QStringLiteral("job-frueher"));
}

// The import writes its choices as it read them ("wohnung", " Kauf "): the listing it creates
// holds the catalog's keys, single and in lists, and its page and the table show the catalog's
// labels.
TEST(ImportPruefen, AuswahlWerteAlsSchluesselDesKatalogs) {
    PruefAufbau a(QStringLiteral("katalogwerte"));
    // One entry is a label in lower case, the other already a key: the first must be translated,
    // the second kept.
    const JSONWert heizung(
        JSONWert::Liste{JSONWert(QStringLiteral("fußbodenheizung")), JSONWert(QStringLiteral("central"))});
    // The values vary in case and surrounding spaces. The city carries a text that is also a label
    // of the catalog, to show that the translation depends on the field and not on the text.
    auto m = a.modell(mitFeldern(felder({{QStringLiteral("objectTitle"), QStringLiteral("Neu")},
                                         {QStringLiteral("mainCategory"), QStringLiteral("wohnung")},
                                         {QStringLiteral("marketingType"), QStringLiteral(" Kauf ")},
                                         {QStringLiteral("heatingTypes"), heizung},
                                         {QStringLiteral("city"), QStringLiteral("Wohnung")}})));
    m->anlegen();
    a.vor();
    // The id is reported after the pause, so the new listing can be looked up from here on.
    a.vor(ImportPruefenModell::pause);
    ASSERT_EQ(a.angelegt.size(), 1);
    // Returns a copy, so the listing can be examined after the access to the stock has ended.
    const std::optional<Objekt> neu = a.bestand.objekte.mit([&](QList<Objekt>& l) -> std::optional<Objekt> {
        for (const Objekt& o : l)
            if (o.id() == a.angelegt.first()) return o;
        return std::nullopt;
    });
    ASSERT_TRUE(neu);
    const JSONWert::Objekt f = neu->felder();
    EXPECT_EQ(f.wert(QStringLiteral("mainCategory")), JSONWert(QStringLiteral("apartment")));
    EXPECT_EQ(f.wert(QStringLiteral("marketingType")), JSONWert(QStringLiteral("buy")));
    EXPECT_EQ(f.wert(QStringLiteral("heatingTypes")),
              JSONWert(JSONWert::Liste{JSONWert(QStringLiteral("underfloor")), JSONWert(QStringLiteral("central"))}));
    EXPECT_EQ(f.wert(QStringLiteral("city")), JSONWert(QStringLiteral("Wohnung")));  // no choice: as it stands
    // The stored key is "apartment"; the table turns it back into its label, so the user reads
    // "Wohnung" again.
    EXPECT_EQ(TabellenZeile::aus(*neu, Katalog::standard()).artText, QStringLiteral("Wohnung"));
    const auto eckdaten = ObjektDetailModell::eckdaten(*neu, Katalog::standard());
    EXPECT_TRUE(std::any_of(eckdaten.cbegin(), eckdaten.cend(),
                            [](const ObjektDetailModell::Eckdatum& e) { return e.wert == u"Wohnung"; }));
    // A value stored otherwise is not a key: it shows as it stands.
    Objekt roh = *neu;
    // Translation happens when the listing is created, not when it is shown: "wohnung" set
    // directly on the listing is not matched to "Wohnung" and keeps its small letter.
    roh.objektart = QStringLiteral("wohnung");
    EXPECT_EQ(TabellenZeile::aus(roh, Katalog::standard()).artText, QStringLiteral("wohnung"));
}

TEST(ImportPruefen, BildschirmZeigtFragenUndHinweise) {
    PruefAufbau a(QStringLiteral("bildschirm"));
    ImportJob j = DemoImport::jobNach(10, 2, false);
    auto m = a.modell(j);
    // The widget works on the model it is given, so the model is declared first and outlives it.
    ImportPruefen w(*m, a.uhr);
    w.resize(560, 680);
    w.show();
    // The object names carry the row's index, so these lookups also fix the order: the address in
    // row 1, the price in row 2. findChild returns null for an unknown name, so renaming a label
    // in the widget breaks this test.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("pruefenZeile1Wert"))->text(),
              QStringLiteral("Lindenstraße 12, 87435 Kempten"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("pruefenZeile2Wert"))->text(), QStringLiteral("389.000"));
    // The suffix tells the two kinds of question apart: the first is marked Kann, the second Muss.
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pruefenFrage0Kann")));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pruefenFrage1Muss")));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("pruefenHinweise")));
    // Without a blocker the widget for it is not created at all, rather than being hidden.
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("pruefenBlocker")));
    auto* knopf = w.findChild<Zustandsknopf*>(QStringLiteral("pruefenAnlegen"));
    knopf->click();
    // Two steps are needed: this one lets the creation succeed, which starts the pause, and the
    // 450 ms after it bring the callback.
    a.vor();
    a.vor(450ms);
    EXPECT_EQ(a.angelegt.size(), 1);
}

}  // namespace
