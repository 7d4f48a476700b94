/*
 * Tests the takeover of ImmoScout24 listings twice, first on the model alone and then through the
 * page that shows it. A recording wrapper around the demo account stands between the model and the
 * demo data, so a test can name ids that fail or put another list in place of the demo's. Time
 * comes from a test clock: without a delay a call ends within one pump of the event loop, with
 * 100ms a run stands still until the test moves the clock. Choice, takeover and fill work on the
 * loaded list, so the load has to finish first. Errors of the load are planted in the demo data
 * under the call name "liste", errors of one listing in the wrapper.
 */
#include "Aufbau.h"

#include "bereiche/bestand/Is24Uebernehmen.h"
#include "bereiche/bestand/Is24UebernehmenModell.h"
#include "demo/DemoIs24.h"
#include "kern/Aufgaben.h"

#include <QAbstractButton>
#include <QLabel>

#include <memory>

namespace {

using Fall = Is24UebernehmenModell::Phase::Fall;
using M = Is24UebernehmenModell;

// The demo account, recording the ids it was asked to take over; a listed id fails, and a
// given list replaces the demo's.
class Mitschrift final : public Is24Daten {
public:
    // The inner demo works on the caller's `bestand`, so a listing that was taken over can be
    // looked up there afterwards.
    explicit Mitschrift(DemoBestand& bestand) : m_demo(bestand) {}
    // Ids in the order of the calls, failing ones included; fills are not recorded here.
    QStringList uebernommen;
    // Ids listed here fail in both the takeover and the fill.
    QSet<QString> scheitert;
    // Unset means the demo's own list. An empty list is a set value and stands for an account
    // without listings.
    std::optional<QList<Is24Objekt>> liste_;

    // The demo is asked even when its answer is replaced, so its delay and an error planted for
    // "liste" still take effect.
    QCoro::Task<QList<Is24Objekt>> liste(Abbruch ab) override {
        QList<Is24Objekt> l = co_await m_demo.liste(ab);
        co_return liste_.value_or(l);
    }
    // `id` is taken by value, so it lives in the coroutine frame and can still be read after the
    // `co_await`.
    QCoro::Task<Is24Uebernahme> uebernehmen(QString id, Abbruch ab) override {
        // Recorded before the first suspension: the list shows when a call began, not whether it
        // succeeded.
        uebernommen.append(id);
        Is24Uebernahme a = co_await m_demo.uebernehmen(id, ab);
        // Thrown only after the demo has answered, so a failing call takes as long on the clock as
        // a successful one.
        if (scheitert.contains(id)) throw RivurFehler::keinNetz();
        co_return a;
    }
    QCoro::Task<Is24Uebernahme> ergaenzen(QString id, Abbruch ab) override {
        Is24Uebernahme a = co_await m_demo.ergaenzen(id, ab);
        if (scheitert.contains(id)) throw RivurFehler::keinNetz();
        co_return a;
    }

private:
    DemoIs24 m_demo;
};

// Members are built in the order they are declared and each uses earlier ones: `bestand` needs
// `uhr`, `daten` needs `bestand`, `modell` needs `daten` and `aufgaben`. Destruction runs the
// other way, so the model goes before everything it refers to.
struct Aufbau {
    explicit Aufbau(std::chrono::milliseconds verzoegerung = 0ms) : bestand(uhr, verzoegerung, uhr.jetzt(), {}) {}
    TestUhr uhr;
    DemoBestand bestand;
    Mitschrift daten{bestand};
    AufgabenBereich aufgaben;
    // Held by pointer so that a test can destroy the model while its run goes on in `aufgaben`,
    // which belongs to this struct and not to the model.
    std::unique_ptr<M> modell = std::make_unique<M>(M::Teile{daten, nullptr, aufgaben});

    // Pumps the event loop on both sides of the clock step. The first rounds let calls already
    // started get as far as their wait on the clock; the last ones deliver what the step released.
    // Several rounds are needed because handling one event may post the next.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(dauer);
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }
    // A fatal assertion leaves only this helper, not the calling test, which is also why the
    // helper returns void.
    void geladen() {
        modell->start();
        vor();
        ASSERT_EQ(modell->phase().fall, Fall::liste);
    }
};

// Ids of the demo account in list order: the first three are new, the fourth is already linked to
// a listing.
const QString erstes = QStringLiteral("158204711"), zweites = QStringLiteral("158204712"),
              drittes = QStringLiteral("158204713"), verknuepft = QStringLiteral("158204714");

}  // namespace

TEST(Is24Uebernehmen, LadenWaehltAlleNeuen) {
    Aufbau a;
    // The model stands in the loading phase even before `start()`, so a page has something to show
    // from the beginning.
    EXPECT_EQ(a.modell->phase().fall, Fall::laden);
    a.geladen();
    // A reference to the live model: later checks through `m` see each change made through
    // `a.modell`.
    const M& m = *a.modell;
    EXPECT_EQ(m.objekte().size(), 4);
    ASSERT_EQ(m.neue().size(), 3);
    ASSERT_EQ(m.schonDa().size(), 1);
    EXPECT_EQ(m.schonDa().first().id, verknuepft);
    // Compared as sets, so the order of the choice plays no part here.
    EXPECT_EQ(m.gewaehlt(), (QSet<QString>{erstes, zweites, drittes}));
    EXPECT_EQ(m.kopf(), QStringLiteral("3 Objekte zum Übernehmen"));
    EXPECT_EQ(m.knopfText(), QStringLiteral("3 Objekte übernehmen"));
    EXPECT_EQ(m.schonDaKopf(), QStringLiteral("1 Objekt ist schon in Rivur"));

    // Only new listings can be chosen; the last choice removed leaves 0 and nothing to take over.
    a.modell->umschalten(verknuepft);
    EXPECT_FALSE(m.gewaehlt().contains(verknuepft));
    // Three chosen minus two leaves 1, which takes the singular; 0 below takes the plural again.
    for (const QString& id : {erstes, zweites}) a.modell->umschalten(id);
    EXPECT_EQ(m.knopfText(), QStringLiteral("1 Objekt übernehmen"));
    a.modell->umschalten(drittes);
    EXPECT_EQ(m.knopfText(), QStringLiteral("0 Objekte übernehmen"));
    a.modell->uebernehmen();
    EXPECT_EQ(m.phase().fall, Fall::liste);
    EXPECT_TRUE(a.daten.uebernommen.isEmpty());

    // A new load chooses every new listing again.
    a.modell->laden();
    a.vor();
    EXPECT_EQ(m.gewaehlt().size(), 3);
}

TEST(Is24Uebernehmen, InListenfolgeMitFortschrittUndFehlschlag) {
    Aufbau a(100ms);  // every call waits on the clock, so each step can be seen
    a.modell->start();
    // 1000ms is well beyond the delay of 100ms, so the load has ended before the run begins.
    a.vor(1000ms);
    ASSERT_EQ(a.modell->phase().fall, Fall::liste);
    // Chosen last to first: taken over first to last.
    for (const QString& id : {erstes, zweites, drittes}) a.modell->umschalten(id);
    // The load had chosen all three, so the loop above clears the choice and this one builds it up
    // again in reverse.
    for (const QString& id : {drittes, zweites, erstes}) a.modell->umschalten(id);
    // The middle one fails, so the third shows that the run goes on after a failure.
    a.daten.scheitert = {zweites};
    QStringList fortschritt;
    // The signal also comes for changes outside the run, and the progress text is of interest only
    // in the takeover phase, hence the check inside.
    QObject::connect(a.modell.get(), &M::geaendert, [&] {
        if (a.modell->phase().fall == Fall::uebernehmen) fortschritt.append(a.modell->fortschrittText());
    });
    a.modell->uebernehmen();
    // Each pass gives the clock one call's delay. The bound of 20 ends the loop if the run hangs,
    // and the assertion below then reports it.
    for (int i = 0; i < 20 && a.modell->phase().fall != Fall::fertig; ++i) a.vor(100ms);
    ASSERT_EQ(a.modell->phase().fall, Fall::fertig);
    EXPECT_EQ(a.daten.uebernommen, (QStringList{erstes, zweites, drittes}));
    // The signal may come more than once for the same step. Removing duplicates keeps the first of
    // each, so the order of the steps is still tested.
    fortschritt.removeDuplicates();
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("Objekt 1 von 3 wird übernommen …"),
                                        QStringLiteral("Objekt 2 von 3 wird übernommen …"),
                                        QStringLiteral("Objekt 3 von 3 wird übernommen …")}));

    const auto& e = a.modell->ergebnisse();
    ASSERT_EQ(e.size(), 3);
    EXPECT_TRUE(e[0].ok);
    // Must stop the test when empty, since the id is dereferenced in the search below.
    ASSERT_TRUE(e[0].listingId);
    EXPECT_EQ(e[0].text, QStringLiteral("16 Bilder"));
    // The demo keeps what it took over: the result row's listing exists, with the account's data.
    const auto liste = a.bestand.objekteListe();
    // Both iterators must come from one container, which is why the list is held in a local first.
    const auto neu =
        std::find_if(liste.cbegin(), liste.cend(), [&](const Objekt& o) { return o.id() == *e[0].listingId; });
    ASSERT_NE(neu, liste.cend());
    EXPECT_EQ(neu->titel, QStringLiteral("Helle 3-Zimmer-Wohnung mit Bergblick"));
    EXPECT_EQ(neu->ort, QStringLiteral("Kempten"));
    EXPECT_EQ(neu->preis, 389000);
    // A failed entry has no listing id and carries the error's own sentence as its text.
    EXPECT_EQ(e[1], (M::Ergebnis{zweites, false, std::nullopt, RivurFehler::keinNetz().meldung()}));
    EXPECT_EQ(e[2].text, QStringLiteral("16 Bilder"));
    // Three were tried and one failed, so the heading counts 2.
    EXPECT_EQ(a.modell->fertigKopf(), QStringLiteral("2 Objekte übernommen"));
    EXPECT_EQ(a.modell->ergebnisTitel(e[0]), QStringLiteral("Helle 3-Zimmer-Wohnung mit Bergblick"));
    // An id that is not in the loaded list has no title to show, so the id itself stands in.
    EXPECT_EQ(a.modell->ergebnisTitel({QStringLiteral("999"), false, {}, {}}), QStringLiteral("Objekt 999"));
    // No way back to the list from the results.
    a.modell->uebernehmen();
    // Still the three calls from before: in the finished phase a further takeover starts nothing.
    EXPECT_EQ(a.daten.uebernommen.size(), 3);
}

TEST(Is24Uebernehmen, LaufUeberlebtDieSeite) {
    Aufbau a(100ms);
    a.modell->start();
    a.vor(1000ms);
    a.modell->uebernehmen();
    a.modell->ergaenzen();
    // One step of 100ms is less than three calls in a row need, so the takeover is still under way
    // when the model goes.
    a.vor(100ms);
    a.modell.reset();  // the page closes mid-run
    // 2000ms in all, far more than the remaining calls take.
    for (int i = 0; i < 20; ++i) a.vor(100ms);
    EXPECT_EQ(a.daten.uebernommen, (QStringList{erstes, zweites, drittes}));
    // Counts the fill as well as the takeover: neither may be left hanging once the model is gone.
    EXPECT_EQ(a.aufgaben.laufend(), 0);
}

TEST(Is24Uebernehmen, LadefehlerUndNichtVerbunden) {
    Aufbau a;
    // Hits the next call of that name only, so the retry further down gets through without any
    // reset.
    a.bestand.naechsterAufrufScheitert(RivurFehler::server(Is24Daten::nichtVerbunden, QStringLiteral("kein Konto")),
                                       QStringLiteral("liste"));
    a.modell->start();
    a.vor();
    // The code for a missing connection is turned into the model's fixed text, and the flag is
    // true; other errors keep their own sentence and have it false.
    EXPECT_EQ(a.modell->phase(), (M::Phase{Fall::fehler, M::nichtVerbundenText, true}));

    a.modell->laden();  // "Erneut versuchen"
    a.vor();
    EXPECT_EQ(a.modell->phase().fall, Fall::liste);
    // Makes the choice differ from what a load sets by itself. Otherwise the last check could not
    // tell a kept choice from a fresh one.
    a.modell->umschalten(erstes);

    // Any other failure: the shared sentence; list and choice stay as they were.
    a.bestand.naechsterAufrufScheitert(RivurFehler::server(QStringLiteral("ANDERS"), QStringLiteral("Kaputt.")),
                                       QStringLiteral("liste"));
    a.modell->laden();
    a.vor();
    EXPECT_EQ(a.modell->phase(),
              (M::Phase{Fall::fehler,
                        RivurFehler::server(QStringLiteral("ANDERS"), QStringLiteral("Kaputt.")).meldung(), false}));
    EXPECT_EQ(a.modell->objekte().size(), 4);
    // Two instead of three: the failed load did not choose all new listings again.
    EXPECT_EQ(a.modell->gewaehlt(), (QSet<QString>{zweites, drittes}));
}

TEST(Is24Uebernehmen, Ergaenzen) {
    Aufbau a(100ms);
    a.modell->start();
    a.vor(1000ms);
    a.modell->ergaenzen();
    // Already true on return from the call, before any event is processed, so a button can be
    // locked at once.
    EXPECT_TRUE(a.modell->ergaenztLaeuft());
    a.vor(1000ms);
    EXPECT_FALSE(a.modell->ergaenztLaeuft());
    EXPECT_EQ(a.modell->ergaenzung().value(verknuepft), QStringLiteral("Ergänzt: Energieträger, Effizienzklasse."));
    // The fill has its own flag and leaves the phase alone, so the list stays usable meanwhile.
    EXPECT_EQ(a.modell->phase().fall, Fall::liste);

    a.daten.scheitert = {verknuepft};
    a.modell->ergaenzen();
    a.vor(1000ms);
    // The error takes the place of the earlier success text under the same id.
    EXPECT_EQ(a.modell->ergaenzung().value(verknuepft), RivurFehler::keinNetz().meldung());
}

TEST(Is24Uebernehmen, Texte) {
    using U = Is24Uebernahme;
    const QStringList zwei{QStringLiteral("Grundriss fehlt"), QStringLiteral("Preis geschätzt")};
    // Hides the file-wide alias `Fall` within this test.
    struct Fall {
        U antwort;
        QString zeile;
    };
    // "schon_da" wins over the image count, so 5 is not shown. Otherwise the two counts are added,
    // an unset one being zero: 14 and 2 give "16 Bilder", 1 alone the singular. Hints follow, each
    // behind a middle dot.
    for (const auto& f : {
             Fall{U(QStringLiteral("schon_da"), QUuid::createUuid(), 5), QStringLiteral("War schon in Rivur.")},
             Fall{U(QStringLiteral("uebernommen"), std::nullopt, 1), QStringLiteral("1 Bild")},
             Fall{U(QStringLiteral("uebernommen")), QStringLiteral("0 Bilder")},
             Fall{U(QStringLiteral("uebernommen"), std::nullopt, 14, 2, std::nullopt, zwei),
                  QStringLiteral("16 Bilder · Grundriss fehlt · Preis geschätzt")},
         }) {
        EXPECT_EQ(M::ergebnisText(f.antwort), f.zeile);
    }
    // Without any filled fields the text says there was nothing to add, and the hint follows after
    // a blank.
    EXPECT_EQ(M::ergaenzungText(U(QStringLiteral("ergaenzt"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  QStringList{QStringLiteral("Bitte prüfen.")})),
              QStringLiteral("Nichts zu ergänzen, alle Angaben waren schon da. Bitte prüfen."));

    // "_" stands for the no-break space between amount and currency.
    const auto t = [](QString s) { return s.replace(u'_', QChar(0x00A0)); };
    // A missing part drops out together with its separator, down to an empty line for a listing
    // with only id and title. Amounts show no decimals, so 980.4 becomes 980. A missing currency
    // is shown as the euro, and "rent" adds "/ Monat" while "Miete" adds nothing.
    const QList<std::pair<Is24Objekt, QString>> zeilen{
        {DemoIs24::beispiel().at(3), t(QStringLiteral("Wohnung · 87439 Kempten · 1.150_€ / Monat · online"))},
        {DemoIs24::beispiel().at(2), t(QStringLiteral("Grundstück · 87534 Oberstaufen · 285.000_€ · deaktiviert"))},
        {Is24Objekt(QStringLiteral("1"), QStringLiteral("t"), std::nullopt, QStringLiteral("Kempten"), 980.4,
                    std::nullopt, QStringLiteral("rent"), QStringLiteral("Apartment")),
         t(QStringLiteral("Apartment · Kempten · 980_€ / Monat"))},
        {Is24Objekt(QStringLiteral("2"), QStringLiteral("t"), QStringLiteral("87435"), std::nullopt, 1500,
                    QStringLiteral("CHF"), QStringLiteral("Miete")),
         t(QStringLiteral("87435 · 1.500_CHF"))},
        {Is24Objekt(QStringLiteral("3"), QStringLiteral("t")), QString()},
    };
    for (const auto& [objekt, zeile] : zeilen) EXPECT_EQ(M::unterzeile(objekt), zeile) << objekt.id.toStdString();
}

namespace {

// `seite` is declared last because it is built from the model and clock in `a`, and its callbacks
// write to the two members above it. The callbacks hold `this`, so an object of this type must
// stay where it was built.
struct Seite {
    // `vorher` runs before the page shows, so before its load starts.
    explicit Seite(std::chrono::milliseconds verzoegerung = 0ms, const std::function<void(Aufbau&)>& vorher = {})
        : a(verzoegerung) {
        if (vorher) vorher(a);
        seite.resize(640, 900);
        seite.show();
        // With no delay the load has ended after this; with 100ms the page still shows that it is
        // loading.
        a.vor();
    }
    Aufbau a;
    int fertig = 0;
    QList<QUuid> geoeffnet;
    // The callbacks only record, so a test can check how often the page reported its end and which
    // listing it wanted opened.
    Is24Uebernehmen seite{{*a.modell, a.uhr, [this] { ++fertig; }, [this](QUuid id) { geoeffnet.append(id); }}};

    void vor(std::chrono::milliseconds d = 0ms) {
        a.vor(d);
        // `processEvents()` does not deliver deferred deletions, so they are sent by hand.
        // Otherwise replaced widgets would stay children of the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    T* finden(const QString& name) {
        // Several children can bear one name while a replaced one waits for its deletion; only a
        // shown one counts.
        for (T* w : seite.findChildren<T*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    QString text(const QString& name) {
        auto* l = finden<QLabel>(name);
        // A missing label reads as empty text, so a comparison fails instead of crashing.
        return l ? l->text() : QString();
    }
    QAbstractButton* knopf(const QString& name) { return finden<QAbstractButton>(name); }
};

}  // namespace

TEST(Is24UebernehmenSeite, ListeWahlUndErgebnis) {
    Seite s;
    ASSERT_EQ(s.a.modell->phase().fall, Fall::liste);  // the load starts when the page shows
    EXPECT_EQ(s.seite.windowTitle(), QStringLiteral("Von ImmoScout24"));
    EXPECT_EQ(s.text(QStringLiteral("vonIs24Kopf")), QStringLiteral("3 Objekte zum Übernehmen"));
    EXPECT_EQ(s.text(QStringLiteral("vonIs24SchonDaKopf")), QStringLiteral("1 Objekt ist schon in Rivur"));
    EXPECT_FALSE(s.knopf(QStringLiteral("vonIs24Zeile-") + verknuepft));  // already linked: not choosable
    QAbstractButton* zeile = s.knopf(QStringLiteral("vonIs24Zeile-") + zweites);
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->isChecked());
    zeile->click();
    s.vor();
    // The same pointer: toggling updates the row in place, which also keeps `zeile` valid for the
    // next check.
    EXPECT_EQ(s.knopf(QStringLiteral("vonIs24Zeile-") + zweites), zeile);  // the row stands, unchecked
    EXPECT_FALSE(zeile->isChecked());
    EXPECT_EQ(s.knopf(QStringLiteral("vonIs24Starten"))->text(), QStringLiteral("2 Objekte übernehmen"));

    s.knopf(QStringLiteral("vonIs24Ergaenzen"))->click();
    s.vor();
    EXPECT_EQ(s.text(QStringLiteral("vonIs24Ergaenzt-") + verknuepft),
              QStringLiteral("Ergänzt: Energieträger, Effizienzklasse."));

    s.knopf(QStringLiteral("vonIs24Starten"))->click();
    s.vor();
    ASSERT_EQ(s.a.modell->phase().fall, Fall::fertig);
    EXPECT_EQ(s.text(QStringLiteral("vonIs24Uebernommen")), QStringLiteral("2 Objekte übernommen"));
    EXPECT_EQ(s.text(QStringLiteral("vonIs24ErgebnisText-") + erstes), QStringLiteral("16 Bilder"));
    EXPECT_EQ(s.text(QStringLiteral("vonIs24ErgebnisText-") + drittes), QStringLiteral("16 Bilder"));
    // Only chosen listings get a result row, and this one was unchecked above.
    EXPECT_FALSE(s.knopf(QStringLiteral("vonIs24Ergebnis-") + zweites));
    s.knopf(QStringLiteral("vonIs24Ergebnis-") + drittes)->click();
    // The results hold only the two chosen ones, so index 1 is the third listing of the account.
    EXPECT_EQ(s.geoeffnet, QList<QUuid>{*s.a.modell->ergebnisse().at(1).listingId});
    s.knopf(QStringLiteral("vonIs24ZurListe"))->click();
    EXPECT_EQ(s.fertig, 1);
}

TEST(Is24UebernehmenSeite, FehlschlagOhneOeffnen) {
    Seite s;
    s.a.daten.scheitert = {erstes};
    s.knopf(QStringLiteral("vonIs24Starten"))->click();
    s.vor();
    QAbstractButton* fehler = s.knopf(QStringLiteral("vonIs24Ergebnis-") + erstes);
    ASSERT_TRUE(fehler);
    // The row shows the failure but leads nowhere, as there is no listing to open.
    EXPECT_FALSE(fehler->isEnabled());
    EXPECT_EQ(s.text(QStringLiteral("vonIs24ErgebnisText-") + erstes), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(s.text(QStringLiteral("vonIs24Uebernommen")), QStringLiteral("2 Objekte übernommen"));
}

TEST(Is24UebernehmenSeite, FortschrittUndNichtVerbunden) {
    {
        Seite s(100ms);
        EXPECT_EQ(s.text(QStringLiteral("vonIs24Titel")),
                  QStringLiteral("Deine Objekte bei ImmoScout24 werden geladen …"));
        s.vor(1000ms);
        // The pointer is kept across the click: the same button changes its text and is locked.
        QAbstractButton* ergaenzen = s.knopf(QStringLiteral("vonIs24Ergaenzen"));
        ergaenzen->click();
        s.vor();
        EXPECT_EQ(ergaenzen->text(), QStringLiteral("Wird ergänzt …"));
        EXPECT_FALSE(ergaenzen->isEnabled());
        EXPECT_TRUE(s.finden(QStringLiteral("vonIs24ErgaenztKreisel")));
        // A takeover may start while the fill runs; both end with their own results.
        s.knopf(QStringLiteral("vonIs24Starten"))->click();
        s.vor();
        EXPECT_EQ(s.text(QStringLiteral("vonIs24Titel")), QStringLiteral("Objekt 1 von 3 wird übernommen …"));
        EXPECT_TRUE(s.finden(QStringLiteral("vonIs24Kreisel")));
        for (int i = 0; i < 20 && s.a.modell->phase().fall != Fall::fertig; ++i) s.vor(100ms);
        EXPECT_EQ(s.a.modell->ergebnisse().size(), 3);
        EXPECT_FALSE(s.a.modell->ergaenztLaeuft());
        // One entry, as the demo account has one linked listing to fill.
        EXPECT_EQ(s.a.modell->ergaenzung().size(), 1);
    }
    {
        // The error has to be planted before the page shows, because showing it starts the load.
        Seite s(0ms, [](Aufbau& a) {
            a.bestand.naechsterAufrufScheitert(RivurFehler::server(Is24Daten::nichtVerbunden, QString()),
                                               QStringLiteral("liste"));
        });
        EXPECT_EQ(s.text(QStringLiteral("vonIs24FehlerTitel")), QStringLiteral("Noch nicht verbunden"));
        EXPECT_EQ(s.text(QStringLiteral("vonIs24Fehler")), M::nichtVerbundenText);
        s.knopf(QStringLiteral("vonIs24Erneut"))->click();
        s.vor();
        EXPECT_TRUE(s.finden(QStringLiteral("vonIs24Kopf")));
    }
}

TEST(Is24UebernehmenSeite, LeeresKontoUndAllesSchonDa) {
    {
        // A set but empty list, which the page must tell apart from an account whose listings are
        // all linked.
        Seite s(0ms, [](Aufbau& a) { a.daten.liste_ = QList<Is24Objekt>(); });
        EXPECT_EQ(s.text(QStringLiteral("vonIs24Leer")),
                  QStringLiteral("In deinem ImmoScout24-Konto stehen keine Objekte."));
        EXPECT_FALSE(s.knopf(QStringLiteral("vonIs24Starten")));
        EXPECT_FALSE(s.finden(QStringLiteral("vonIs24Kopf")));
    }
    {
        // Only the linked listing: there is nothing to choose or start, but the fill stays on
        // offer.
        Seite s(0ms, [](Aufbau& a) { a.daten.liste_ = QList<Is24Objekt>{DemoIs24::beispiel().at(3)}; });
        EXPECT_EQ(s.text(QStringLiteral("vonIs24Kopf")), QStringLiteral("0 Objekte zum Übernehmen"));
        EXPECT_FALSE(s.knopf(QStringLiteral("vonIs24Starten")));
        EXPECT_FALSE(s.finden(QStringLiteral("vonIs24Liste")));
        EXPECT_TRUE(s.knopf(QStringLiteral("vonIs24Ergaenzen")));
    }
}
