/*
 * Checks the model behind the appointment form, from its prefilled values to the saved record.
 * Each test builds a TerminAufbau, gets a model from TerminFabrik for a purpose (new, edit or
 * template), changes it through its setters and reads eingabe() back. Saving goes through
 * sichern(), which turns the two outcome signals into a return value. The clash lookup depends on
 * the test clock u.uhr, so time there passes when the test moves it forward and not by waiting.
 */
#include "Aufbau.h"

#include "aufbau/TerminFabrik.h"
#include "bereiche/termine/TerminFormularModell.h"
#include "kern/Text.h"

#include <QSignalSpy>

namespace {

using namespace std::chrono_literals;

// The factory's raw pointer goes straight into a unique_ptr, so the model ends with the test's
// scope. It works on u.zustand, which is why u is declared first and so outlives it.
std::unique_ptr<TerminFormularModell> formular(TerminAufbau& u, TerminZweck zweck) {
    return std::unique_ptr<TerminFormularModell>(TerminFabrik::formularModell(u.zustand, std::move(zweck), nullptr));
}

// Runs the save and waits for its end; the appointment `fertig` handed back, if any.
std::optional<Termin> sichern(TerminFormularModell& f) {
    // Both spies must listen before speichern() is called: a rejected input can be reported during
    // the call itself, and a spy attached later would miss it and let the wait run out.
    QSignalSpy fertig(&f, &TerminFormularModell::fertig);
    QSignalSpy fehler(&f, &TerminFormularModell::fehlgeschlagen);
    f.speichern();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fertig.count() + fehler.count() > 0; }));
    // An empty result means the save failed, or that fertig came with an empty value as it does
    // after abbrechen(). Callers that need the reason read meldung().
    if (fertig.isEmpty()) return std::nullopt;
    return fertig.first().first().value<std::optional<Termin>>();
}

// Fills both leading text fields with the title and fixes the day to 2 March 2026; von and bis are
// full hours in Berlin time.
KalenderDienst::Belegt slot(const QString& titel, int von, int bis) {
    return {titel, titel, berlin(2026, 3, 2, von), berlin(2026, 3, 2, bis)};
}

}  // namespace

TEST(TerminFormular, Vorbelegung) {
    TerminAufbau u(QStringLiteral("formular-vor"));
    auto neu = formular(u, {TerminZweck::Neu{berlin(2026, 3, 2, 10)}});
    EXPECT_EQ(neu->titel(), QStringLiteral("Neuer Termin"));
    EXPECT_EQ(neu->eingabe().beginn, berlin(2026, 3, 2, 10));
    EXPECT_TRUE(neu->mitEnde());
    // A new appointment gets an end one hour after its start without any input, here 10:00 to
    // 11:00.
    EXPECT_EQ(neu->eingabe().ende, berlin(2026, 3, 2, 11));
    EXPECT_TRUE(neu->titelFokus());
    EXPECT_FALSE(neu->bearbeitet());
    EXPECT_FALSE(neu->kannSichern());
    // Blanks alone do not count as a title, so saving stays locked.
    neu->setzeTitel(QStringLiteral("   "));
    EXPECT_FALSE(neu->kannSichern());

    Termin ohneEnde = u.gespeichert(2);
    // Removes the end from the local copy, not from the demo record. Editing must leave it
    // missing: the one-hour default belongs to a new appointment, and adding it here would change
    // data the user never touched.
    ohneEnde.ende.reset();
    auto bearbeiten = formular(u, {TerminZweck::Bearbeiten{ohneEnde}});
    EXPECT_EQ(bearbeiten->titel(), QStringLiteral("Termin bearbeiten"));
    EXPECT_TRUE(bearbeiten->bearbeitet());
    EXPECT_FALSE(bearbeiten->mitEnde());
    EXPECT_FALSE(bearbeiten->titelFokus());
    EXPECT_EQ(bearbeiten->eingabe(), TerminEingabe::aus(ohneEnde));

    TerminEingabe vorlage;
    vorlage.titel = QStringLiteral("Termin mit Jonas");
    vorlage.beginn = berlin(2026, 3, 3, 15);
    // A template is taken as it comes, so a missing end stays missing, unlike with
    // TerminZweck::Neu.
    EXPECT_FALSE(formular(u, {TerminZweck::Vorlage{vorlage}})->mitEnde());
    vorlage.ende = berlin(2026, 3, 3, 16);
    EXPECT_TRUE(formular(u, {TerminZweck::Vorlage{vorlage}})->mitEnde());
}

TEST(TerminFormular, Zeiten) {
    TerminAufbau u(QStringLiteral("formular-zeiten"));
    auto f = formular(u, {TerminZweck::Neu{berlin(2026, 3, 2, 10)}});
    f->setzeEnde(berlin(2026, 3, 2, 11, 30));
    // Moving the start keeps the length: 10:00 to 11:30 is an hour and a half, so a start at 14:00
    // moves the end to 15:30.
    f->setzeBeginn(berlin(2026, 3, 2, 14));
    EXPECT_EQ(f->eingabe().ende, berlin(2026, 3, 2, 15, 30));
    // The end picker starts a minute after the start.
    EXPECT_EQ(f->endeMinimum(), berlin(2026, 3, 2, 14, 1));
    // An end before the minimum is raised to it instead of being refused: 09:00 becomes 14:01.
    f->setzeEnde(berlin(2026, 3, 2, 9));
    EXPECT_EQ(f->eingabe().ende, berlin(2026, 3, 2, 14, 1));
    f->setzeEnde(berlin(2026, 3, 2, 15, 30));
    // Off and on again: the end comes back; saved while off, there is none.
    f->setzeMitEnde(false);
    // The hidden end moves along even while it is switched off. The length was 14:00 to 15:30, so
    // a start at 15:00 brings it back as 16:30.
    f->setzeBeginn(berlin(2026, 3, 2, 15));
    f->setzeMitEnde(true);
    EXPECT_EQ(f->eingabe().ende, berlin(2026, 3, 2, 16, 30));
    f->setzeMitEnde(false);
    f->setzeTitel(QStringLiteral("Besichtigung"));
    const auto ohne = sichern(*f);
    ASSERT_TRUE(ohne);
    EXPECT_FALSE(ohne->ende);

    // Without an end, switched on untouched: shows start plus an hour, saves it.
    Termin t = u.gespeichert(2);
    t.ende.reset();
    auto b = formular(u, {TerminZweck::Bearbeiten{t}});
    b->setzeMitEnde(true);
    EXPECT_EQ(b->endeAnzeige(), t.beginn.addSecs(3600));
    // Saved without touching the end picker, so the time on display must also be the one stored;
    // otherwise the user would see an end that is lost on saving.
    const auto gespeichert = sichern(*b);
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(gespeichert->ende, t.beginn.addSecs(3600));
    EXPECT_EQ(u.termine().termin(t.id), gespeichert);
}

// The clash lookup: only with the mirror set up, 0.3 s after the last change, over start to
// end or 30 minutes without an end.
TEST(TerminFormular, Belegt) {
    TerminAufbau u(QStringLiteral("formular-belegt"));
    u.kalender.belegt = {slot(QStringLiteral("Notar"), 14, 15), slot(QStringLiteral("Zahnarzt"), 14, 16)};
    auto f = formular(u, {TerminZweck::Neu{berlin(2026, 3, 2, 14, 30)}});
    f->starten();
    // Far more than the 0.3 s delay, so the missing call comes from the mirror not being set up
    // and not from a wait still running.
    u.uhr.vorstellen(1s);
    QTest::qWait(0);
    EXPECT_TRUE(u.kalender.aufrufe.filter(QStringLiteral("belegt")).isEmpty());

    u.einstellungen.setzen(QStringLiteral("RivurDemoAngemeldet"), true);
    u.einstellungen.setzen(KalenderSpiegel::schluessel, Kennung::gross(DemoBestand::demoNutzerID()));
    // The first change starts the wait. The second follows 100 ms later and starts it again, so
    // 300 ms after that there must be exactly one call, carrying the newest values.
    f->setzeBeginn(berlin(2026, 3, 2, 14));
    u.uhr.vorstellen(100ms);
    f->setzeMitEnde(false);
    u.uhr.vorstellen(300ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->belegt().isEmpty(); }));
    const QStringList gefragt = u.kalender.aufrufe.filter(QStringLiteral("belegt"));
    ASSERT_EQ(gefragt.size(), 1);
    // Berlin is one hour ahead of UTC in early March, so 14:00 is asked as 13:00Z; with the end
    // switched off, the range closes 30 minutes later.
    EXPECT_EQ(gefragt.first(), QStringLiteral("belegt 2026-03-02T13:00:00Z 2026-03-02T13:30:00Z"));
    EXPECT_EQ(f->belegtText(),
              QStringLiteral("Da steht schon „Notar“ in deinem Kalender, 14:00 bis 15:00. Dazu ein weiterer Termin."));

    const KalenderDienst::Belegt notar = slot(QStringLiteral("Notar"), 14, 15);
    // The number counts the entries besides the named one: zero adds nothing, one is written as a
    // word, and larger counts use the figure and the plural.
    const std::pair<int, QString> saetze[] = {{0, QString()},
                                              {1, QStringLiteral(" Dazu ein weiterer Termin.")},
                                              {3, QStringLiteral(" Dazu 3 weitere Termine.")}};
    for (const auto& [weitere, rest] : saetze)
        EXPECT_EQ(TerminFormularModell::belegtSatz(notar, weitere),
                  QStringLiteral("Da steht schon „Notar“ in deinem Kalender, 14:00 bis 15:00.") + rest);
}

TEST(TerminFormular, ErinnerungNeuScharf) {
    Termin t;
    t.beginn = berlin(2026, 3, 2, 10);
    t.erinnerungMinuten = 15;
    struct Fall {
        const char* name;
        std::optional<qint64> minuten;
        int verschoben;
        bool scharf;
    };
    // The reminder is armed again when its lead time or the start changes, because either moves
    // the moment it is due. Taking it away leaves nothing to arm. In the shifted case, 60 minutes
    // become 3600 seconds.
    for (const Fall& f : {Fall{"unverändert", 15, 0, false}, Fall{"15 auf 30", 30, 0, true},
                          Fall{"verschoben", 15, 60, true}, Fall{"entfernt", std::nullopt, 0, false}}) {
        TerminEingabe e = TerminEingabe::aus(t);
        e.erinnerungMinuten = f.minuten;
        e.beginn = t.beginn.addSecs(f.verschoben * 60);
        EXPECT_EQ(e.alsAenderung(t).erinnerungNeuScharf, f.scharf) << f.name;
    }
    Termin ohne = t;
    ohne.erinnerungMinuten.reset();
    TerminEingabe e = TerminEingabe::aus(ohne);
    e.erinnerungMinuten = 60;
    EXPECT_TRUE(e.alsAenderung(ohne).erinnerungNeuScharf);
}

// The pickers: "Keins"/"Keiner" first, a linked unit of a development before the listings;
// values the lists do not hold have no row and are saved unchanged.
TEST(TerminFormular, Waehler) {
    TerminAufbau u(QStringLiteral("formular-waehler"));
    Objekt einheit = Objekt::leer(QUuid::fromString(QStringLiteral("0e0e0e0e-0000-4000-8000-000000000001")));
    einheit.rolle = ObjektRolle::einheit;
    einheit.titel = QStringLiteral("  WE 3  ");
    // Added to the demo data before the listings load. The count below expects two rows more than
    // the loaded list: the empty choice and this linked unit, which the list itself leaves out.
    u.bestand.objekte.mit([&](QList<Objekt>& l) { l.append(einheit); });
    warteAuf(u.zustand.objekte().ladenWennNoetig({}));
    ASSERT_FALSE(u.zustand.objekte().liste().isEmpty());

    TerminEingabe e;
    e.titel = QStringLiteral("Übergabe");
    e.beginn = berlin(2026, 3, 4, 9);
    e.objektID = einheit.id();
    auto f = formular(u, {TerminZweck::Vorlage{e}});
    EXPECT_EQ(f->objektWahl().anzeige(0), QStringLiteral("Keins"));
    EXPECT_EQ(f->objektWahl().anzeige(1), QStringLiteral("WE 3"));
    EXPECT_EQ(f->objektWahl().anzahl(), u.zustand.objekte().liste().size() + 2);
    // The unit had its row just because it was chosen; once deselected it cannot be picked again
    // from this list.
    f->setzeObjekt(std::nullopt);
    EXPECT_EQ(f->objektWahl().zeileVon(einheit.id()), -1);

    const QUuid fremdesObjekt = QUuid::fromString(QStringLiteral("0e0e0e0e-0000-4000-8000-0000000000ff"));
    const QUuid fremderKontakt = QUuid::fromString(QStringLiteral("0e0e0e0e-0000-4000-8000-0000000000fe"));
    e.objektID = fremdesObjekt;
    e.kontaktID = fremderKontakt;
    e.erinnerungMinuten = 45;
    auto g = formular(u, {TerminZweck::Vorlage{e}});
    g->starten();
    // Waits for the contacts to arrive. Before that, the foreign contact would have no row simply
    // because the list is still empty, and the check would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->kontaktWahl().anzahl() > 1; }));
    EXPECT_EQ(g->kontaktWahl().anzeige(0), QStringLiteral("Keiner"));
    EXPECT_EQ(g->objektWahl().zeileVon(fremdesObjekt), -1);
    EXPECT_EQ(g->kontaktWahl().zeileVon(fremderKontakt), -1);
    const auto t = sichern(*g);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->objektID, fremdesObjekt);
    EXPECT_EQ(t->kontaktID, fremderKontakt);
    EXPECT_EQ(t->erinnerungMinuten, 45);
}

TEST(TerminFormular, SpeichernUndFehler) {
    TerminAufbau u(QStringLiteral("formular-sichern"));
    // An end before the start: the check's sentence, one shake, nothing sent.
    TerminEingabe e;
    e.titel = QStringLiteral("Notar");
    e.beginn = berlin(2026, 3, 4, 9);
    e.ende = berlin(2026, 3, 4, 8);
    auto f = formular(u, {TerminZweck::Vorlage{e}});
    // Left pending while the invalid input is tried. Had that attempt reached the data, it would
    // have used up this failure and shown the network sentence instead of the one about the end.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    EXPECT_FALSE(sichern(*f));
    EXPECT_EQ(f->meldung(), QStringLiteral("Das Ende liegt vor dem Beginn."));
    EXPECT_EQ(f->fehlerZaehler(), 1);
    EXPECT_FALSE(f->arbeitet());

    // The pending failure meets the save: its sentence, the input kept, the button back.
    f->setzeEnde(berlin(2026, 3, 4, 10));
    const TerminEingabe eingabe = f->eingabe();
    EXPECT_FALSE(sichern(*f));
    EXPECT_EQ(f->meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(f->fehlerZaehler(), 2);
    EXPECT_FALSE(f->arbeitet());
    EXPECT_EQ(f->eingabe(), eingabe);

    // The third attempt goes through with the same input, since the failure has been used up. The
    // result must match in the appointments model and in the data behind it.
    const auto t = sichern(*f);
    ASSERT_TRUE(t);
    EXPECT_FALSE(f->meldung());
    EXPECT_EQ(u.termine().termin(t->id), t);
    EXPECT_EQ(warteAuf(u.daten().termin(t->id, {})), *t);

    auto g = formular(u, {TerminZweck::Neu{berlin(2026, 3, 4, 9)}});
    QSignalSpy fertig(g.get(), &TerminFormularModell::fertig);
    // Cancelling also ends in fertig, but with an empty value, so a receiver must look at the
    // value before treating the signal as a save.
    g->abbrechen();
    ASSERT_EQ(fertig.count(), 1);
    EXPECT_FALSE(fertig.first().first().value<std::optional<Termin>>());
}
