// The valuation sheet's state on the demo data with a test clock: the run and its steps, the
// start-up work, the listing choice, the history and the operations of the result phase.

#include "Aufbau.h"

#include "demo/DemoBewertung.h"
#include "kern/RivurFehler.h"

namespace {

using Phase = BewertungBlattModell::Phase;

// Starts a run with a complete input and the answer `nach` later.
void laufen(Aufbau& a, BewertungBlattModell& m, std::chrono::milliseconds nach) {
    a.bewertung.verzoegerung = nach;
    m.setzeEingabe(fertigeEingabe());
    m.starten();
    ASSERT_EQ(m.phase(), Phase::denken);
    ASSERT_EQ(m.schritt(), 0);
}

}  // namespace

TEST(BewertungBlattModell, SchritteBisZurAntwort) {
    struct Fall {
        const char* name;
        int schritte;  // thinking steps of the catalog
        std::chrono::milliseconds antwort;
        bool reduziert;
        // (time since the start, expected step)
        QList<std::pair<std::chrono::milliseconds, int>> verlauf;
        int hoechster;
    };
    const QList<Fall> faelle = {
        {"frueh", 6, 500ms, false, {{400ms, 0}, {500ms, 5}, {800ms, 5}}, 5},
        {"spaet", 6, 10000ms, false, {{750ms, 1}, {1500ms, 2}, {2250ms, 3}, {3000ms, 4}, {9950ms, 4}, {10000ms, 5}}, 5},
        {"einSchritt", 2, 3000ms, false, {{2900ms, 0}, {3000ms, 1}}, 1},
        {"reduziert", 6, 1600ms, true, {{750ms, 1}, {1500ms, 2}, {1600ms, 5}}, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a;
        auto m = a.blatt(std::nullopt, f.reduziert, mitSchritten(f.schritte));
        EXPECT_EQ(m->hoechsterSchritt(), f.hoechster);
        laufen(a, *m, f.antwort);
        std::chrono::milliseconds jetzt{0};
        for (const auto& [zeit, schritt] : f.verlauf) {
            a.vor(zeit - jetzt);
            jetzt = zeit;
            EXPECT_EQ(m->schritt(), schritt) << zeit.count();
        }
        if (f.reduziert) {
            // No closing pause: the result follows the answer at once.
            EXPECT_EQ(m->phase(), Phase::ergebnis);
        } else {
            EXPECT_EQ(m->phase(), Phase::denken);
            EXPECT_FALSE(m->antwort());
            a.vor(BewertungBlattModell::schlussPause);
            EXPECT_EQ(m->phase(), Phase::ergebnis);
        }
        EXPECT_TRUE(m->antwort());
        EXPECT_EQ(m->schritt(), f.hoechster);
        EXPECT_EQ(m->titel(), m->x().text(u"resultKicker"));
    }
}

TEST(BewertungBlattModell, OhneKatalogHoechsterSchrittFuenf) {
    EXPECT_EQ(BewertungBlattModell::hoechsterSchritt(BewertungTexte{std::nullopt}), 5);
    EXPECT_EQ(BewertungBlattModell::hoechsterSchritt(mitSchritten(0)), 1);
    EXPECT_EQ(BewertungBlattModell::hoechsterSchritt(mitSchritten(1)), 1);
    EXPECT_EQ(BewertungBlattModell::hoechsterSchritt(mitSchritten(6)), 5);
}

// Cancelling while the request runs and during the closing pause both leave the form as it was.
TEST(BewertungBlattModell, AbbrechenAendertNichts) {
    for (const auto abbrechenNach : {300ms, 550ms}) {
        SCOPED_TRACE(abbrechenNach.count());
        Aufbau a;
        auto m = a.blatt(std::nullopt);
        laufen(a, *m, 500ms);
        a.vor(abbrechenNach);
        const int schritt = m->schritt();
        m->abbrechen();
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_FALSE(m->laeuft());
        a.vor(2000ms);
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_FALSE(m->antwort());
        EXPECT_FALSE(m->meldung());
        EXPECT_EQ(m->fehlerZaehler(), 0);
        EXPECT_EQ(m->schritt(), schritt);
        EXPECT_EQ(m->eingabe(), fertigeEingabe());
    }
}

TEST(BewertungBlattModell, UnfertigeEingabeStartetNicht) {
    Aufbau a;
    auto m = a.blatt(std::nullopt);
    BewertungsEingabe e = fertigeEingabe();
    e.yearBuilt = 1799;
    m->setzeEingabe(e);
    m->starten();
    a.vor(5000ms);
    EXPECT_EQ(m->phase(), Phase::formular);
    EXPECT_FALSE(m->laeuft());
    EXPECT_FALSE(m->meldung());
    EXPECT_EQ(m->fehlerZaehler(), 0);
    EXPECT_EQ(a.bewertung.bewertungen, 0);
}

// A failure shows the shared sentence and raises the counter; the last answer stays; the next
// start clears the message.
TEST(BewertungBlattModell, FehlerBehaeltAntwort) {
    Aufbau a;
    auto m = a.blatt(std::nullopt);
    laufen(a, *m, 100ms);
    a.vor(500ms);
    ASSERT_EQ(m->phase(), Phase::ergebnis);
    const JSONWert roh = m->antwort()->roh;

    for (int runde = 1; runde <= 2; ++runde) {
        a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bewerten"));
        m->starten();
        a.vor(500ms);
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
        EXPECT_EQ(m->fehlerZaehler(), runde);
        ASSERT_TRUE(m->antwort());
        EXPECT_EQ(m->antwort()->roh, roh);
        EXPECT_EQ(m->eingabe(), fertigeEingabe());
    }
    m->starten();
    EXPECT_FALSE(m->meldung());
}

// Opened for the first demo listing (a seeded saved valuation): straight to its result; for
// another listing: the form with the listing's kept input.
TEST(BewertungBlattModell, VorbereitenFuerObjekt) {
    Aufbau a;
    const QList<Objekt> liste = a.liste();
    ASSERT_GE(liste.size(), 2);
    {
        const Objekt erstes = a.geladen(liste[0].id());
        auto m = a.blatt(erstes);
        EXPECT_FALSE(m->objektWahl());
        EXPECT_FALSE(m->ziel());  // not at creation
        m->vorbereiten();
        a.vor();
        EXPECT_EQ(m->phase(), Phase::ergebnis);
        ASSERT_FALSE(m->verlauf().isEmpty());
        EXPECT_EQ(m->gespeicherteID(), m->verlauf().first().id);
        EXPECT_EQ(m->eingabe(), BewertungsEingabe::lesen(*m->verlauf().first().input));
        EXPECT_TRUE(m->antwort()->schnappschuss.istNull());
        // Shown again: nothing more happens.
        m->anpassen();
        m->vorbereiten();
        a.vor();
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_TRUE(m->antwort());
        EXPECT_TRUE(m->gespeicherteID());
    }
    {
        const Objekt zweites = a.geladen(liste[1].id());
        ASSERT_TRUE(zweites.bewertung);
        auto m = a.blatt(zweites);
        m->vorbereiten();
        a.vor();
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_TRUE(m->verlauf().isEmpty());
        EXPECT_EQ(m->eingabe(), zweites.bewertung->eingabe);
        EXPECT_EQ(m->kontext(), zweites.bewertung->kontext);
    }
}

TEST(BewertungBlattModell, AusDerUebersichtObjektWaehlen) {
    Aufbau a;
    auto m = a.blatt(std::nullopt);
    EXPECT_TRUE(m->objektWahl());
    EXPECT_EQ(m->titel(), m->x().text(u"openButton"));
    EXPECT_EQ(m->eingabe(), BewertungsEingabe::start(Katalog::standard()));
    m->vorbereiten();
    a.vor();
    EXPECT_FALSE(m->ziel());

    const QUuid erstes = a.liste()[0].id();
    a.objekteDaten.verzoegerung.insert(erstes, 100ms);
    m->objektLaden(erstes);
    EXPECT_TRUE(m->objektLaedt());
    a.vor(100ms);
    EXPECT_FALSE(m->objektLaedt());
    ASSERT_TRUE(m->ziel());
    EXPECT_EQ(m->ziel()->id(), erstes);
    EXPECT_EQ(m->eingabe(), m->ziel()->bewertung->eingabe);
    EXPECT_FALSE(m->verlauf().isEmpty());
    EXPECT_EQ(m->phase(), Phase::formular);  // no saved valuation is shown

    // A failing load keeps target, input and history, and leaves the counter alone.
    const auto eingabe = m->eingabe();
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("objektLaden"));
    m->objektLaden(a.liste()[1].id());
    a.vor();
    EXPECT_EQ(m->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(m->objektLaedt());
    EXPECT_EQ(m->ziel()->id(), erstes);
    EXPECT_EQ(m->eingabe(), eingabe);
    EXPECT_FALSE(m->verlauf().isEmpty());
    EXPECT_EQ(m->fehlerZaehler(), 0);
}

// Of two overlapping loads the later choice keeps target and history, even when it answers first.
TEST(BewertungBlattModell, UeberlappendeLadungenNeuesteGewinnt) {
    Aufbau a;
    const QUuid erstes = a.liste()[0].id(), zweites = a.liste()[1].id();
    a.objekteDaten.verzoegerung.insert(erstes, 1000ms);
    a.objekteDaten.verzoegerung.insert(zweites, 100ms);
    auto m = a.blatt(std::nullopt);
    m->objektLaden(erstes);
    m->objektLaden(zweites);
    a.vor(200ms);
    ASSERT_TRUE(m->ziel());
    EXPECT_EQ(m->ziel()->id(), zweites);
    EXPECT_FALSE(m->objektLaedt());
    a.vor(2000ms);
    EXPECT_EQ(m->ziel()->id(), zweites);
    EXPECT_TRUE(m->verlauf().isEmpty());  // the first listing's saved valuation is not taken
    EXPECT_FALSE(m->objektLaedt());
}

TEST(BewertungBlattModell, NeuUndAnpassen) {
    Aufbau a;
    const QList<Objekt> liste = a.liste();
    // From a listing with a kept valuation: its input again, target and history stay.
    {
        const Objekt erstes = a.geladen(liste[0].id());
        auto m = a.blatt(erstes);
        m->vorbereiten();
        a.vor();
        ASSERT_EQ(m->phase(), Phase::ergebnis);
        BewertungsEingabe anders = m->eingabe();
        anders.notes = QStringLiteral("geändert");
        m->setzeEingabe(anders);
        m->anpassen();
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_TRUE(m->antwort());
        EXPECT_TRUE(m->gespeicherteID());
        EXPECT_EQ(m->eingabe(), anders);
        m->zeigen(m->verlauf().first());
        m->neu();
        EXPECT_EQ(m->phase(), Phase::formular);
        EXPECT_FALSE(m->antwort());
        EXPECT_FALSE(m->gespeicherteID());
        EXPECT_EQ(m->eingabe(), erstes.bewertung->eingabe);
        EXPECT_TRUE(m->ziel());
        EXPECT_FALSE(m->verlauf().isEmpty());
    }
    // From a listing without a kept valuation: the last input stays.
    {
        Objekt ohne = a.geladen(liste[1].id());
        ohne.bewertung.reset();
        auto m = a.blatt(ohne);
        m->vorbereiten();
        a.vor();
        laufen(a, *m, 10ms);
        a.vor(500ms);
        ASSERT_EQ(m->phase(), Phase::ergebnis);
        m->neu();
        EXPECT_EQ(m->eingabe(), fertigeEingabe());
        EXPECT_TRUE(m->ziel());
    }
    // From the overview with a saved valuation shown but no target: the empty input, all cleared.
    {
        auto m = a.blatt(std::nullopt);
        laufen(a, *m, 10ms);
        a.vor(500ms);
        m->neu();
        EXPECT_EQ(m->eingabe(), BewertungsEingabe::start(Katalog::standard()));
        EXPECT_FALSE(m->ziel());
        EXPECT_FALSE(m->kontext());
        EXPECT_TRUE(m->verlauf().isEmpty());
    }
}

TEST(BewertungBlattModell, UnlesbaresErgebnisWirdUebergangen) {
    Aufbau a;
    auto m = a.blatt(std::nullopt);
    m->setzeEingabe(fertigeEingabe());
    GespeicherteBewertung kaputt{QStringLiteral("x"),
                                 QStringLiteral("2026-01-01T00:00:00Z"),
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt,
                                 JSONWert(QStringLiteral("kein Ergebnis")),
                                 JSONWert(JSONWert::Objekt())};
    m->zeigen(kaputt);
    EXPECT_EQ(m->phase(), Phase::formular);
    EXPECT_FALSE(m->antwort());
    EXPECT_FALSE(m->gespeicherteID());
    EXPECT_EQ(m->eingabe(), fertigeEingabe());

    // A readable result with an unreadable input keeps the input the sheet had.
    QList<GespeicherteBewertung> verlauf = DemoBewertung::speicher().kopie().value(a.liste()[0].id());
    ASSERT_FALSE(verlauf.isEmpty());
    GespeicherteBewertung ohneEingabe = verlauf.first();
    ohneEingabe.input = JSONWert(QStringLiteral("kaputt"));
    m->zeigen(ohneEingabe);
    EXPECT_EQ(m->phase(), Phase::ergebnis);
    EXPECT_EQ(m->eingabe(), fertigeEingabe());
}

// The result page's save hands the listing to the opener and reloads the history.
TEST(BewertungBlattModell, GespeichertMeldetUndLaedtVerlauf) {
    Aufbau a;
    QList<QUuid> gemeldet;
    const Objekt zweites = a.geladen(a.liste()[1].id());
    BewertungBlattModell m(zweites, {.bewertung = a.bewertung,
                                     .objekte = a.objekteDaten,
                                     .uhr = a.uhr,
                                     .gespeichert = [&](const Objekt& o) { gemeldet.append(o.id()); }});
    m.vorbereiten();
    a.vor();
    ASSERT_TRUE(m.verlauf().isEmpty());
    const auto antwort = DemoBewertung::rechnen(fertigeEingabe(), a.uhr.jetzt());
    a.aufgaben.starten([&](Abbruch ab) {
        return a.bewertung.speichern(zweites.id(), antwort.ergebnis, fertigeEingabe(), antwort.schnappschuss, ab);
    });
    a.vor();
    m.gespeichertMelden(zweites, QStringLiteral("neu"));
    EXPECT_EQ(m.gespeicherteID(), QStringLiteral("neu"));
    EXPECT_EQ(gemeldet, QList<QUuid>{zweites.id()});
    a.vor();
    EXPECT_EQ(m.verlauf().size(), 1);
}

// A result saved twice is one stored valuation: one history row, and after the save the row of
// the shown answer carries the current mark (the bar reports the save without the row's id).
TEST(BewertungBlattModell, EineZeileJeGespeicherterBewertung) {
    Aufbau a;
    const Objekt zweites = a.geladen(a.liste()[1].id());
    // The store lives for the process: earlier tests saved to this listing.
    DemoBewertung::speicher().mit([&](auto& alle) { alle.remove(zweites.id()); });
    auto m = a.blatt(zweites);
    m->vorbereiten();
    a.vor();
    ASSERT_TRUE(m->verlauf().isEmpty());
    laufen(a, *m, 100ms);
    a.vor(100ms + BewertungBlattModell::schlussPause);
    ASSERT_EQ(m->phase(), Phase::ergebnis);
    const BewertungsAntwort antwort = *m->antwort();
    for (int i = 0; i < 2; ++i) {
        a.aufgaben.starten([&](Abbruch ab) {
            return a.bewertung.speichern(zweites.id(), antwort.roh, m->eingabe(), antwort.schnappschuss, ab);
        });
        a.vor();
    }
    // Another valuation of the same listing is a row of its own.
    const auto andere = DemoBewertung::rechnen(fertigeEingabe(), a.uhr.jetzt());
    a.aufgaben.starten([&](Abbruch ab) {
        return a.bewertung.speichern(zweites.id(), andere.ergebnis, fertigeEingabe(), andere.schnappschuss, ab);
    });
    a.vor();
    m->gespeichertMelden(zweites, QStringLiteral("neu"));
    a.vor();
    ASSERT_EQ(m->verlauf().size(), 2);
    ASSERT_TRUE(m->gespeicherteID());
    // The newest row is the other valuation; the mark goes to the shown answer's row.
    EXPECT_NE(*m->gespeicherteID(), m->verlauf().first().id);
    EXPECT_EQ(*m->gespeicherteID(), m->verlauf().last().id);
    EXPECT_EQ(m->verlauf().last().ergebnis()->valuationId, antwort.ergebnis.valuationId);
}
