/*
 * Exercises the demo store underneath the demo services: how ids are built, how many listings are
 * seeded, how long calls pause, and how a call is cancelled or made to fail. Tests that edit a
 * listing or switch on a failure do so on their own DemoUmgebung. Where timing matters, the call
 * is started as a coroutine and left waiting, and the test then moves the injected clock by hand
 * instead of sleeping.
 */
#include "DemoHilfe.h"

#include "demo/DemoBeispielObjekte.h"
#include "kern/Einstellungen.h"

TEST(DemoBestand, KennungenNachArt) {
    using A = DemoBestand::Kennungsart;
    // The kind sets the fourth group and the number fills the last one, padded to twelve digits:
    // 101 becomes 000000000101.
    EXPECT_EQ(Kennung::klein(DemoBestand::kennung(A::nutzerUndObjekt, 101)),
              QStringLiteral("00000000-0000-4000-8000-000000000101"));
    EXPECT_EQ(Kennung::klein(DemoBestand::kennung(A::anfrageUndMakler, 902)),
              QStringLiteral("00000000-0000-4000-b000-000000000902"));
    EXPECT_EQ(Kennung::klein(DemoBestand::kennung(A::kopie, 1)),
              QStringLiteral("00000000-0000-4000-e000-000000000001"));
    EXPECT_EQ(Kennung::klein(DemoBestand::demoNutzerID()), QStringLiteral("00000000-0000-4000-8000-000000000001"));
    // More than twelve digits does not fit: a random id, not a clipped one.
    const QUuid gross = DemoBestand::kennung(A::kopie, 1000000000000LL);
    EXPECT_FALSE(Kennung::klein(gross).startsWith(QStringLiteral("00000000-0000-4000-e000")));
    EXPECT_EQ(DemoBestand::demoMakler().size(), 2);
    EXPECT_EQ(DemoBestand::demoMakler().at(0).id, DemoBestand::demoNutzerID());
}

TEST(DemoBestand, MengeAusDenEinstellungenBegrenzt) {
    struct Fall {
        std::optional<qint64> wert;
        int menge;
    };
    // Missing and negative values give 0, the limit of 10000 is kept and 10001 is cut. The last
    // case does not fit 32 bits: narrowed to int before the limit is applied, 4000000000 would
    // typically turn negative and give 0 instead of 10000.
    const Fall faelle[] = {{std::nullopt, 0},    {0, 0}, {-5, 0}, {12, 12}, {10000, 10000}, {10001, 10000},
                           {4000000000LL, 10000}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.value_or(-999));
        Einstellungen e(testOrdner() + QStringLiteral("/menge.json"));
        // The cases share one file, so the key is removed first; the missing case must not see a
        // value left from before.
        e.entfernen(QStringLiteral("RivurDemoMenge"));
        if (f.wert) e.setzen(QStringLiteral("RivurDemoMenge"), *f.wert);
        EXPECT_EQ(DemoBestand::optionenAus(e).menge, f.menge);
    }
    // A huge wish seeds at most the limit.
    DemoUmgebung gross({false, DemoBestand::mengeBegrenzt(1LL << 40)});
    EXPECT_EQ(gross.bestand.objekteListe().size(), DemoBestand::hoechstMenge);
}

TEST(DemoBestand, VervielfachenFuelltMitNummeriertenKopien) {
    const QList<Objekt> acht = DemoBeispiel::objekte(seeding());
    // An amount at or below the eight samples adds nothing and cuts nothing off.
    for (int menge : {0, 5, 8}) EXPECT_EQ(DemoBeispiel::vervielfachen(acht, menge).size(), 8);
    EXPECT_TRUE(DemoBeispiel::vervielfachen({}, 20).isEmpty());

    const QList<Objekt> zehn = DemoBeispiel::vervielfachen(acht, 10);
    ASSERT_EQ(zehn.size(), 10);
    // Ids of copies count from 1 but title numbers from 2, and both run over all copies, not per
    // sample: position 8 gets id 1 and suffix 2, position 9 gets id 2 and suffix 3.
    EXPECT_EQ(Kennung::klein(zehn[8].id()), QStringLiteral("00000000-0000-4000-e000-000000000001"));
    EXPECT_EQ(zehn[8].titel, QStringLiteral("Lichtdurchflutete Dachgeschosswohnung mit Bergblick · 2"));
    EXPECT_EQ(Kennung::klein(zehn[9].id()), QStringLiteral("00000000-0000-4000-e000-000000000002"));
    EXPECT_EQ(zehn[9].titel, QStringLiteral("Einfamilienhaus am Ortsrand mit großem Garten · 3"));

    const QList<Objekt> zwanzig = DemoBeispiel::vervielfachen(acht, 20);
    ASSERT_EQ(zwanzig.size(), 20);
    EXPECT_EQ(zwanzig[16].titel,
              acht[0].titel + QStringLiteral(" · 10"));  // the second round starts again at position 0
    EXPECT_EQ(zwanzig[19].titel, acht[3].titel + QStringLiteral(" · 13"));
    EXPECT_EQ(zwanzig[19].daten, acht[3].daten);
}

TEST(DemoBestand, AbbruchWaehrendDerPauseAendertNichts) {
    DemoUmgebung u({}, 450ms);
    const Objekt vorher = u.bestand.objekteListe().first();
    AbbruchQuelle quelle;
    bool abgebrochen = false;
    const DatenPatch patch{{QStringLiteral("city"), JSONWert(u"Ulm")}};
    // The lambda needs a name that outlives the task: a coroutine reaches its captures through the
    // lambda object, and a temporary one would be gone when the wait resumes.
    auto aendern = [&]() -> QCoro::Task<void> {
        try {
            co_await u.objekte.formularAendern(vorher.id(), patch, *vorher.standRoh, quelle.abbruch());
        } catch (const Abgebrochen&) {
            abgebrochen = true;
        }
    };
    auto lauf = aendern();
    EXPECT_EQ(u.uhr.wartende(), 1);  // waiting the whole delay
    quelle.abbrechen();
    QCoreApplication::processEvents();
    // One second is well past the 450 ms, so a wait that had survived the cancellation would end
    // here and write the new city.
    u.uhr.vorstellen(1s);
    EXPECT_TRUE(abgebrochen);
    EXPECT_EQ(u.bestand.objekteListe().first(), vorher);
    EXPECT_EQ(u.bestand.verlauf.kopie().value(VerlaufZiel::objekt(vorher.id())).size(), 4);  // no new entry

    // A token cancelled before the call ends it before any wait.
    EXPECT_THROW(warteAuf(u.objekte.objektSeite(0, 10, quelle.abbruch())), Abgebrochen);
}

TEST(DemoBestand, PausenSindTeileDerVerzoegerung) {
    DemoUmgebung u({}, 450ms);
    using P = DemoBestand::Pause;
    EXPECT_EQ(u.bestand.dauer(P::halb), 225ms);
    // A quarter is 112.5 ms, cut to whole milliseconds.
    EXPECT_EQ(u.bestand.dauer(P::viertel), 112ms);
    EXPECT_EQ(u.bestand.dauer(P::sechsfach), 2700ms);
    // Loading one listing waits half the delay, on the injected clock.
    std::optional<Objekt> geladen;
    auto laden = [&]() -> QCoro::Task<void> { geladen = co_await u.objekte.objektLaden(DemoUmgebung::kennung(0), {}); };
    auto lauf = laden();
    u.uhr.vorstellen(224ms);
    EXPECT_FALSE(geladen);
    u.uhr.vorstellen(1ms);
    EXPECT_TRUE(geladen);
}

TEST(DemoBestand, SchalterLaesstDenNaechstenAufrufScheitern) {
    DemoUmgebung u;
    const RivurFehler f = RivurFehler::keinZugriff();
    u.bestand.naechsterAufrufScheitert(f, QStringLiteral("formularAendern"));
    // Another operation is not affected; the switched one fails once.
    EXPECT_NO_THROW(u.laden(0));
    const Objekt o = u.laden(0);
    EXPECT_EQ(
        fehlerVon([&] {
            warteAuf(u.objekte.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Ulm")}}, *o.standRoh, {}));
        }),
        f);
    // The failed edit left the city alone. The retry below passes the same standRoh, so the
    // failure must not have moved the listing's state either.
    EXPECT_EQ(u.laden(0).ort, QStringLiteral("Kempten"));
    EXPECT_NO_THROW(
        warteAuf(u.objekte.formularAendern(o.id(), {{QStringLiteral("city"), JSONWert(u"Ulm")}}, *o.standRoh, {})));
    // Without an operation name the very next call fails.
    u.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz());
    EXPECT_EQ(fehlerVon([&] { warteAuf(u.verlauf.verlaufLaden(VerlaufZiel::objekt(o.id()), 5, {})); }),
              RivurFehler::keinNetz());
}

TEST(DemoBestand, GeteiltIstEinObjekt) {
    EXPECT_EQ(&DemoBestand::geteilt(), &DemoBestand::geteilt());
    EXPECT_EQ(DemoBestand::geteilt().verzoegerung(), 450ms);
}
