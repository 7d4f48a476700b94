// The AI image editing sheet's view model on the demo's image AI: its phases, the requests it
// sends, the failure rule, the plan fix, the hand-backs, and a run that outlives the sheet.

#include "Aufbau.h"

#include "demo/DemoBildKi.h"

using Art = BildKiModell::Phase::Art;

namespace {

// A set, because the ticks have no order; where order matters the tests compare lists.
QSet<QString> menge(std::initializer_list<const char*> ids) {
    QSet<QString> s;
    for (const char* id : ids) s.insert(QString::fromLatin1(id));
    return s;
}

}  // namespace

// Follows the removal from choice to checklist and back, with the ticks preselected from the
// finding.
TEST(BildKiModell, EineAnalyseFuehrtZurChecklisteMitDerVorauswahl) {
    // The delay keeps the analysis open after starten(), so the looking phase can be seen before
    // vor() ends it.
    Aufbau a({.verzoegerung = 450ms});
    EXPECT_EQ(a.art(), Art::wahl);
    EXPECT_FALSE(a.m->arbeitsText());
    a.m->starten(QStringLiteral("remove_furniture"));
    // The phase changes in the click's own call; a second click finds nothing to start.
    EXPECT_EQ(a.art(), Art::schaut);
    EXPECT_EQ(a.m->arbeitsText(), QStringLiteral("Ich schaue mir das Bild an …"));
    a.m->starten(QStringLiteral("twilight"));
    a.vor(1s);
    ASSERT_EQ(a.art(), Art::checkliste);
    // One analysis and no edit: the second start had no effect, and the first waits for the user's
    // ticks before it changes the picture.
    EXPECT_EQ(a.daten->analysen, QStringList{QStringLiteral("demo-1.jpg")});
    EXPECT_TRUE(a.daten->aufrufe.isEmpty());
    // Certain, removable and of a preselected kind; "Familienfotos" (0.48) stays unticked.
    EXPECT_EQ(a.m->auswahl(), menge({"o1", "o2", "o4"}));

    a.m->zurueck();
    EXPECT_EQ(a.art(), Art::wahl);
    // Going back keeps the ticks, so they are not lost with the phase.
    EXPECT_EQ(a.m->auswahl(), menge({"o1", "o2", "o4"}));
}

TEST(BildKiModell, DieChecklisteSendetDieHakenInDerReihenfolgeDesBefunds) {
    Aufbau a;
    a.m->starten(QStringLiteral("declutter"));
    a.vor();
    ASSERT_EQ(a.art(), Art::checkliste);
    // The preselection is o1 and o2 here, fewer than for remove_furniture. o2 ends off after three
    // switches and o4 ends on, which gives o1 and o4.
    a.m->umschalten(QStringLiteral("o2"));  // off
    a.m->umschalten(QStringLiteral("o4"));  // on
    a.m->umschalten(QStringLiteral("o2"));  // on again
    a.m->umschalten(QStringLiteral("o2"));  // off again
    EXPECT_EQ(a.m->auswahl(), menge({"o1", "o4"}));
    // A tick of an id the finding does not hold is not sent.
    EXPECT_EQ(BildKiModell::zuEntfernen(DemoBildKi::befund(), menge({"o4", "fremd", "o1"})),
              (QStringList{QStringLiteral("o1"), QStringLiteral("o4")}));

    // Holds the edit so the computing phase can be seen; the analysis before it is not affected by
    // this promise.
    a.daten->halten = Versprechen<bool>();
    a.m->verarbeiten();
    EXPECT_EQ(a.art(), Art::rechnet);
    EXPECT_EQ(a.m->arbeitsText(), QStringLiteral("KI verarbeitet …"));  // the catalog's "..." as " …"
    ASSERT_EQ(a.daten->aufrufe.size(), 1);
    // A reference into the recorded list, so it must not be used after another edit has been
    // appended.
    const auto& r = a.daten->aufrufe[0];
    EXPECT_EQ(r.modus, QStringLiteral("declutter"));
    // The finding goes along with the ids, so the edit gets the objects they refer to.
    EXPECT_TRUE(r.mitBefund);
    EXPECT_EQ(r.entfernen, (QStringList{QStringLiteral("o1"), QStringLiteral("o4")}));
    // declutter is a photo mode, so no plan options are sent.
    EXPECT_FALSE(r.plan);
    a.daten->halten->erfuellen(true);
    a.vor();
    ASSERT_EQ(a.art(), Art::ergebnis);
    EXPECT_TRUE(a.m->phase().ergebnis->enhancedPath.contains(QStringLiteral("__ki_")));
    // A new result starts with the divider in the middle.
    EXPECT_EQ(a.m->vergleich(), 0.5);
    EXPECT_FALSE(a.m->meldung());
}

// An analysis that fails does not end the run: the edit is sent anyway, without a finding, and a
// hint tells the user.
TEST(BildKiModell, EineGescheiterteAnalyseBearbeitetOhneObjekterkennung) {
    Aufbau a;
    a.daten->analyseScheitert = true;
    // Stops the run at the edit, so hint and request can be checked before a result exists.
    a.daten->halten = Versprechen<bool>();
    a.m->starten(QStringLiteral("remove_furniture"));
    a.vor();
    EXPECT_EQ(a.art(), Art::rechnet);
    EXPECT_EQ(a.m->meldung(), BildKiModell::analyseText);
    // The hint is a message but not a failure, so the counter stays at 0.
    EXPECT_EQ(a.m->fehler(), 0);
    ASSERT_EQ(a.daten->aufrufe.size(), 1);
    EXPECT_FALSE(a.daten->aufrufe[0].mitBefund);
    // Without a finding there are no ids to choose from, so no removal list is sent.
    EXPECT_TRUE(a.daten->aufrufe[0].entfernen.isEmpty());
    a.daten->halten->erfuellen(true);
    a.vor();
    EXPECT_EQ(a.art(), Art::ergebnis);
    // The hint stays beside the result, since success does not clear it.
    EXPECT_EQ(a.m->meldung(), BildKiModell::analyseText);
}

// Runs failures through the model, with and without the catalog section. An ordinary error gets a
// prefix before its own message. The error for missing dimensions shows the catalog's text, or its
// own message without prefix if there is no catalog, and also marks the dimensioned mode.
TEST(BildKiModell, DieFehlerregel) {
    const QString planNoDims = Katalog::standard().bildKi->text(QStringLiteral("planNoDims"));
    struct Fall {
        const char* name;
        bool mitKatalog;
        RivurFehler fehler;
        QString meldung;
        bool ohneMasse;
    };
    // The cases differ in error and catalog. For example, "Kaputt." becomes "Bearbeitung
    // fehlgeschlagen: Kaputt.", while "Der Plan hat keine Maße." appears unchanged when the
    // catalog has no text for it.
    const QList<Fall> faelle{
        {"Server", true, RivurFehler::server(QStringLiteral("500"), QStringLiteral("Kaputt.")),
         QStringLiteral("Bearbeitung fehlgeschlagen: Kaputt."), false},
        {"kein Netz ohne Katalog", false, RivurFehler::keinNetz(),
         QStringLiteral("Bearbeitung fehlgeschlagen: ") + RivurFehler::keinNetz().meldung(), false},
        {"keine Maße", true, RivurFehler::server(BildKiRegeln::keineMasse, QStringLiteral("Der Plan hat keine Maße.")),
         planNoDims, true},
        {"keine Maße ohne Katalog", false,
         RivurFehler::server(BildKiRegeln::keineMasse, QStringLiteral("Der Plan hat keine Maße.")),
         QStringLiteral("Der Plan hat keine Maße."), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a({.grundriss = true, .mitKatalog = f.mitKatalog, .pfad = QStringLiteral("demo-plan-dg.jpg")});
        // Two copies, since each start below uses up one answer; with one, the second start would
        // reach the demo.
        a.daten->antworten = {f.fehler, f.fehler};
        a.m->starten(BildKiRegeln::bemasst);
        a.vor();
        EXPECT_EQ(a.art(), Art::wahl);
        EXPECT_EQ(a.m->meldung(), f.meldung);
        EXPECT_EQ(a.m->fehler(), 1);
        EXPECT_EQ(a.m->ohneMasse(), f.ohneMasse);
        // aus() has a value for the dimensioned mode just when dimensions were missing; the plain
        // plan mode stays available in every case.
        EXPECT_EQ(a.m->aus(BildKiRegeln::bemasst).has_value(), f.ohneMasse);
        EXPECT_FALSE(a.m->aus(QStringLiteral("grundriss")));
        // The same failure again counts again.
        a.m->starten(BildKiRegeln::bemasst);
        a.vor();
        // This holds in the cases without dimensions too, so starten() still runs a mode for which
        // aus() has a value. The counter is what tells a repeated failure apart, as the message is
        // the same.
        EXPECT_EQ(a.m->fehler(), 2);
        EXPECT_EQ(a.m->meldung(), f.meldung);
    }
}

// Here the error comes from the demo store and not from the script: no answer is queued, so the
// wrapper passes the call on.
TEST(BildKiModell, DieDemoScheitertMitVerstaendlicherMeldung) {
    Aufbau a;
    // The name limits the planned failure to the edit call.
    a.bestand->naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bearbeiten"));
    a.m->starten(QStringLiteral("twilight"));
    a.vor();
    EXPECT_EQ(a.art(), Art::wahl);
    EXPECT_EQ(a.m->meldung(), QStringLiteral("Bearbeitung fehlgeschlagen: ") + RivurFehler::keinNetz().meldung());
}

// The notes setting is read from the settings, and a run keeps the value it started with.
TEST(BildKiModell, DerPlanNimmtDieEinstellungZuBeginnDesLaufs) {
    Aufbau a({.grundriss = true, .pfad = QStringLiteral("demo-plan-dg.jpg")});
    EXPECT_TRUE(a.m->vermerk());  // default
    // A string where a boolean is expected; the model falls back to its default instead of reading
    // it as no.
    a.einstellungen.setzen(BildKiModell::vermerkSchluessel, QStringLiteral("nein"));
    EXPECT_TRUE(a.m->vermerk());  // a value of the wrong form is ignored
    a.m->setzeVermerk(false);
    // The setter writes through to the settings at once, replacing the malformed value.
    EXPECT_EQ(a.einstellungen.wahr(BildKiModell::vermerkSchluessel), false);
    a.daten->halten = Versprechen<bool>();
    a.m->starten(QStringLiteral("grundriss"));
    // Changed while the edit is held. The request went out inside starten(), so it still carries
    // false.
    a.m->setzeVermerk(true);
    ASSERT_EQ(a.daten->aufrufe.size(), 1);
    ASSERT_TRUE(a.daten->aufrufe[0].plan);
    // A first run has no corrections and no earlier reading to send, so only the notes flag is
    // filled.
    EXPECT_EQ(*a.daten->aufrufe[0].plan, (PlanWahl{false, {}, std::nullopt}));
    EXPECT_EQ(a.m->arbeitsText(), Katalog::standard().bildKi->text(QStringLiteral("planWorking")));
}

TEST(BildKiModell, EinWunschWirdGetrimmtGesendetUndBleibtImFeld) {
    Aufbau a;
    a.m->setzeWunsch(QStringLiteral(" \n\t "));
    EXPECT_FALSE(a.m->sendenFrei());
    // senden() checks for itself and does not rely on a disabled button: with nothing but white
    // space it neither changes phase nor sends.
    a.m->senden();
    EXPECT_EQ(a.art(), Art::wahl);
    EXPECT_TRUE(a.daten->aufrufe.isEmpty());

    // White space at both ends is cut for the request only; the field keeps the text as typed, so
    // the user can go on editing it.
    a.m->setzeWunsch(QStringLiteral("  Wände hellgrau \n"));
    EXPECT_TRUE(a.m->sendenFrei());
    a.m->senden();
    a.vor();
    ASSERT_EQ(a.daten->aufrufe.size(), 1);
    EXPECT_EQ(a.daten->aufrufe[0].modus, BildKiRegeln::wunschModus);
    EXPECT_EQ(a.daten->aufrufe[0].wunsch, QStringLiteral("Wände hellgrau"));
    EXPECT_FALSE(a.daten->aufrufe[0].plan);  // "custom_prompt" is no plan mode in the catalog
    EXPECT_EQ(a.m->wunsch(), QStringLiteral("  Wände hellgrau \n"));
    EXPECT_EQ(a.art(), Art::ergebnis);
}

// Without the catalog's section there are no modes to offer, but a typed wish still works, and the
// texts come from built-in fallbacks.
TEST(BildKiModell, OhneKatalogabschnittBleibtNurDerEigeneWunsch) {
    Aufbau a({.mitKatalog = false});
    EXPECT_EQ(a.m->titel(), QStringLiteral("KI-Bildbearbeitung"));
    EXPECT_EQ(a.m->untertitel(), QString());
    EXPECT_TRUE(BildKiRegeln::modi(false, a.m->katalog()).isEmpty());
    a.daten->halten = Versprechen<bool>();
    a.m->setzeWunsch(QStringLiteral("heller"));
    a.m->senden();
    EXPECT_EQ(a.art(), Art::rechnet);
    EXPECT_EQ(a.m->arbeitsText(), QStringLiteral("KI verarbeitet …"));
    // The second argument is the fallback, used here because there is no section to look the key
    // up in.
    EXPECT_EQ(a.m->text(QStringLiteral("before"), QStringLiteral("Vorher")), QStringLiteral("Vorher"));

    // The title depends on the kind of picture and not on the catalog, so a plan keeps its own.
    Aufbau plan({.grundriss = true, .mitKatalog = false});
    EXPECT_EQ(plan.m->titel(), QStringLiteral("Grundriss aufarbeiten"));
}

// A fix run may not make things worse. The first result has two deviations, and each case feeds in
// another second answer to see which of the two stays on show and what the user is told.
TEST(BildKiModell, NachbessernBehaeltDenBesserenVersuch) {
    const QString worse = Katalog::standard().bildKi->text(QStringLiteral("planFixWorse"));
    struct Fall {
        const char* name;
        std::optional<SkriptBildKi::Antwort> antwort;  // none: an error
        bool vorigerBleibt;
        QString meldung;
        int fehler;
    };
    // Measured against the first result's two deviations, three is worse and two is a tie.
    auto mehr = ergebnis(BildKiRegeln::bemasst, pruefung(3), QStringLiteral("mehr.jpg"));
    auto gleich = ergebnis(BildKiRegeln::bemasst, pruefung(2), QStringLiteral("gleich.jpg"));
    auto ohne = ergebnis(BildKiRegeln::bemasst, std::nullopt, QStringLiteral("ohne.jpg"));
    // Only a higher count or an error keeps the first result. A tie goes to the new answer, and so
    // does an answer without a check, which offers no count to compare. The text for a worse
    // attempt names its own count, 3.
    const QList<Fall> faelle{
        {"mehr Abweichungen", mehr, true, QString(worse).replace(QStringLiteral("{n}"), QStringLiteral("3")), 0},
        {"gleich viele", gleich, false, {}, 0},
        {"ohne Prüfung", ohne, false, {}, 0},
        {"Fehler", std::nullopt, true,
         QStringLiteral("Bearbeitung fehlgeschlagen: ") + RivurFehler::keinNetz().meldung(), 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a({.grundriss = true, .pfad = QStringLiteral("demo-plan-dg.jpg")});
        auto vorher = pruefung(2);
        // The flag is false while the stored setting is true by default, so the request below
        // shows which of them was used.
        vorher.vermerk = BildKiErgebnis::Pruefung::Vermerk{{QStringLiteral("Maße ca.")}, false};
        // The reading made in the first run has to come back unchanged in the fix request.
        vorher.lesung = PlanLesung{true, {{QStringLiteral("Bad"), std::nullopt}}, {}, {}, false, {}};
        const BildKiErgebnis erst = ergebnis(BildKiRegeln::bemasst, vorher, QStringLiteral("erst.jpg"));
        // Order matters: the first entry answers starten(), the second nachbessern().
        a.daten->antworten.push_back(erst);
        a.daten->antworten.push_back(f.antwort ? *f.antwort : SkriptBildKi::Antwort(RivurFehler::keinNetz()));
        a.m->starten(BildKiRegeln::bemasst);
        a.vor();
        ASSERT_EQ(a.art(), Art::ergebnis);
        // Both are moved off their starting values, so the end of the test can tell a reset from a
        // value left alone.
        a.m->setzeGesehen(true);
        a.m->setzeVergleich(0.2);

        // Set after the first run has finished, so the fix run alone is held.
        a.daten->halten = Versprechen<bool>();
        a.m->nachbessern();
        EXPECT_EQ(a.art(), Art::rechnet);
        ASSERT_EQ(a.daten->aufrufe.size(), 2);
        const auto& r = a.daten->aufrufe[1];
        EXPECT_EQ(r.modus, BildKiRegeln::bemasst);
        // The check's own notes flag wins over the stored setting (true).
        EXPECT_EQ(r.plan,
                  (PlanWahl{false, {QStringLiteral("Abweichung 1"), QStringLiteral("Abweichung 2")}, vorher.lesung}));
        a.daten->halten->erfuellen(true);
        a.vor();
        ASSERT_EQ(a.art(), Art::ergebnis);
        const QString gezeigt = a.m->phase().ergebnis->enhancedPath;
        EXPECT_EQ(gezeigt == QStringLiteral("erst.jpg"), f.vorigerBleibt) << gezeigt.toStdString();
        EXPECT_EQ(a.m->meldung().value_or(QString()), f.meldung);
        EXPECT_EQ(a.m->fehler(), f.fehler);
        // A new answer starts unconfirmed in the middle; a failure leaves both as they were.
        EXPECT_EQ(a.m->gesehen(), f.fehler == 1);
        // The worse attempt counts as an answer as well: the first result stays on show, yet the
        // tick is cleared and the divider returns to 0.5. Just the error keeps true and 0.2.
        EXPECT_EQ(a.m->vergleich(), f.fehler == 1 ? 0.2 : 0.5);
    }
}

// Covers the ways out of a result: accepting with the lock, adding a 3D view, trying again, and
// going back to the original. Each block has its own setup, so recorded hand-backs do not mix.
TEST(BildKiModell, UebernehmenUndDieWegeZurueck) {
    {
        SCOPED_TRACE("Plan mit Abweichung");
        Aufbau a({.grundriss = true, .pfad = QStringLiteral("demo-plan-dg.jpg")});
        a.m->starten(BildKiRegeln::bemasst);
        a.vor();
        ASSERT_EQ(a.art(), Art::ergebnis);
        // A copy, because it is compared again after accepting has closed the sheet.
        const BildKiErgebnis e = *a.m->phase().ergebnis;
        EXPECT_TRUE(a.m->gesperrt(e));
        EXPECT_TRUE(a.m->nachbessernSichtbar(e));
        // The lock is enforced in the model too: a direct call hands nothing over while the
        // deviation is unconfirmed.
        a.m->uebernehmen();
        EXPECT_TRUE(a.uebernommen.isEmpty());
        a.m->setzeGesehen(true);
        a.m->setzeGesehen(false);
        EXPECT_TRUE(a.m->gesperrt(e));
        a.m->setzeGesehen(true);
        a.m->uebernehmen();
        EXPECT_EQ(a.uebernommen, QStringList{e.enhancedPath});
        // One accepted result, one count and one request to close.
        EXPECT_EQ(a.m->fertig(), 1);
        EXPECT_EQ(a.geschlossen, 1);
    }
    for (const bool mitDazu : {true, false}) {
        SCOPED_TRACE(mitDazu ? "3D mit dazu" : "3D ohne dazu");
        Aufbau a({.grundriss = true, .mitDazu = mitDazu, .pfad = QStringLiteral("demo-plan-dg.jpg")});
        // Without a dazu callback one plan mode fewer is offered; the run below starts the 3D mode
        // directly in both rounds.
        EXPECT_EQ(a.m->planModi().size(), mitDazu ? 3 : 2);
        // No deviations and nothing checked, so the result is not locked and can be accepted at
        // once.
        a.daten->antworten.push_back(ergebnis(BildKiRegeln::dreiD, pruefung(0, 0), QStringLiteral("3d.jpg")));
        a.m->starten(BildKiRegeln::dreiD);
        a.vor();
        ASSERT_EQ(a.art(), Art::ergebnis);
        EXPECT_EQ(a.m->uebernehmenText(*a.m->phase().ergebnis), QStringLiteral("Hinzufügen"));
        a.m->uebernehmen();
        // A 3D result goes to dazu if that is set and otherwise to uebernehmen, so it reaches
        // exactly one of the two lists.
        EXPECT_EQ(a.dazu, mitDazu ? QStringList{QStringLiteral("3d.jpg")} : QStringList{});
        EXPECT_EQ(a.uebernommen, mitDazu ? QStringList{} : QStringList{QStringLiteral("3d.jpg")});
    }
    {
        SCOPED_TRACE("Anders versuchen");
        Aufbau a;
        a.daten->antworten.push_back(ergebnis(QStringLiteral("twilight")));
        a.m->setzeWunsch(QStringLiteral("x"));
        // Leaves the analysis hint standing, which must survive the return to the choice below.
        a.daten->analyseScheitert = true;
        a.m->starten(QStringLiteral("declutter"));
        a.vor();
        ASSERT_EQ(a.art(), Art::ergebnis);
        a.m->setzeVergleich(0.9);
        a.m->andersVersuchen();
        EXPECT_EQ(a.art(), Art::wahl);
        // Trying again puts the divider back in the middle and hands nothing over.
        EXPECT_EQ(a.m->vergleich(), 0.5);
        EXPECT_EQ(a.m->meldung(), BildKiModell::analyseText);  // unchanged
        EXPECT_TRUE(a.uebernommen.isEmpty());
    }
    {
        SCOPED_TRACE("Zurück aufs Original");
        // Here path and identifier are equal, so there is no original to go back to.
        Aufbau gleich;
        EXPECT_FALSE(gleich.m->zumOriginalSichtbar());
        // The path names an edited copy and the identifier the picture it came from; this
        // difference makes the way back appear.
        Aufbau a(
            {.pfad = QStringLiteral("listings/1/foto__ed_ab.jpg"), .kennung = QStringLiteral("listings/1/foto.jpg")});
        EXPECT_TRUE(a.m->zumOriginalSichtbar());
        // Hands the identifier over through the same callback as an accepted result and closes,
        // without an edit; fertig() stays 0 because no result was accepted.
        a.m->zumOriginal();
        EXPECT_EQ(a.uebernommen, QStringList{QStringLiteral("listings/1/foto.jpg")});
        EXPECT_EQ(a.geschlossen, 1);
        EXPECT_EQ(a.m->fertig(), 0);
        EXPECT_TRUE(a.daten->aufrufe.isEmpty());
    }
}

// A run whose model is gone completes in the data layer but must not signal, hand over or close
// anything.
TEST(BildKiModell, EinLaufNachDemSchliessenBeruehrtNichts) {
    Aufbau a({.verzoegerung = 450ms});
    // Counts the stored copies made from the default picture, demo-1.jpg.
    const auto kiDateien = [] {
        return DemoBestand::dateiAblage().mit([](const auto& ablage) {
            return std::count_if(ablage.keyBegin(), ablage.keyEnd(),
                                 [](const QString& p) { return p.startsWith(QStringLiteral("demo-1__ki_")); });
        });
    };
    // The storage is reached without an instance and may hold copies from earlier tests, so the
    // test compares with this count and not with zero.
    const auto vorher = kiDateien();
    int geaendert = 0;
    QObject::connect(a.m.get(), &BildKiModell::geaendert, [&] { ++geaendert; });
    a.m->starten(QStringLiteral("twilight"));
    // Counted before the reset: starting has signalled its phase change once.
    EXPECT_EQ(geaendert, 1);
    // Destroys the model but not the data object or the task scope, which belong to a, so the
    // waiting call can go on.
    a.m.reset();  // the sheet closed while the demo edit waits
    // Far beyond the 450 ms delay, so the edit is certain to have had its time.
    a.vor(10s);
    // The call finished (the demo stored its copy) and nothing came back.
    EXPECT_EQ(kiDateien(), vorher + 1);
    EXPECT_TRUE(a.uebernommen.isEmpty());
    EXPECT_EQ(a.geschlossen, 0);
}
