// The page "Sprachmemo" over the recording fake: the heading, the bars, the create button, the
// hand-over as "Sprachmemo.m4a", leaving the page.

#include "Aufbau.h"

#include "bereiche/neu/Sprachmemo.h"
#include "bereiche/neu/SprachmemoModell.h"
#include "services/FalscheTonaufnahme.h"

#include <QLabel>

namespace {

TEST(Sprachmemo, ZeitUndBalken) {
    struct Fall {
        double dauer;
        const char* text;
    };
    // Fractions of a second are cut off, not rounded: 59.9 stays at 0:59 and 65.9 gives 1:05.
    // Minutes carry no leading zero.
    for (const Fall& f :
         {Fall{0, "0:00"}, Fall{59.9, "0:59"}, Fall{60, "1:00"}, Fall{65.9, "1:05"}, Fall{600, "10:00"}})
        EXPECT_EQ(SprachmemoModell::zeit(f.dauer), QString::fromLatin1(f.text));
    // Without a running recording each of the twelve bars rests at 6, even at full level.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(SprachmemoModell::balkenHoehe(i, false, 3.0, 1.0), 6);
    // At phase 0 the sine drops out, leaving 0.55 * 44 = 24.2 at full level.
    EXPECT_NEAR(SprachmemoModell::balkenHoehe(0, true, 0.0, 1.0), 0.55 * 44, 1e-9);
    // The phase is 0.9 per bar plus 6 per second, here 0.9 + 0.6 = 1.5. Level 0.5 halves the scale
    // from 44 to 22, so the bar comes out near 21.98.
    EXPECT_NEAR(SprachmemoModell::balkenHoehe(1, true, 0.1, 0.5), (std::sin(0.9 + 0.6) * 0.45 + 0.55) * 22, 1e-9);
    // Phase 2 * 0.9 + 0.5 * 6 = 4.8 has a sine near -1, so the formula yields only about 2.2 and
    // is raised to 6.
    EXPECT_EQ(SprachmemoModell::balkenHoehe(2, true, 0.5, 0.5), 6);  // the wave's low point: the floor
    // A quiet level hits the same limit: 24.2 * 0.08 is about 1.9.
    EXPECT_EQ(SprachmemoModell::balkenHoehe(0, true, 0.0, 0.08), 6);
}

TEST(Sprachmemo, AufnehmenUndAnlegen) {
    ImportAufbau a(QStringLiteral("memo"));
    a.skript.anmeldung = alleAngenommen;
    // The job stays at "arbeitet", so the import is still running when the second hand-over is
    // tried at the end.
    a.skript.jobs = {job(QStringLiteral("arbeitet"))};
    auto* ton = new FalscheTonaufnahme;
    // The model takes ownership; the raw pointer only steers the fake and is valid no longer than
    // m lives.
    SprachmemoModell m(std::unique_ptr<Tonaufnahme>(ton), a.uhr, a.modell);
    Sprachmemo seite(m, a.uhr);
    seite.show();
    auto* titel = seite.findChild<QLabel*>(QStringLiteral("sprachmemoTitel"));
    auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("sprachmemoAufnahme"));
    auto* anlegen = seite.findChild<QWidget*>(QStringLiteral("sprachmemoAnlegen"));
    EXPECT_EQ(titel->text(), QStringLiteral("Erzähl einfach"));
    EXPECT_FALSE(anlegen->isVisible());
    EXPECT_EQ(knopf->accessibleName(), QStringLiteral("Aufnahme starten"));

    knopf->click();
    EXPECT_EQ(titel->text(), QStringLiteral("0:00"));
    EXPECT_EQ(knopf->accessibleName(), QStringLiteral("Aufnahme beenden"));
    ton->ton(1.9, -10.0);
    // The new duration and level reach the page with the recorder's tick, so the clock has to move
    // before the title is read.
    a.vor(Rekorder::takt);
    EXPECT_EQ(titel->text(), QStringLiteral("0:01"));
    auto* pegel = seite.findChild<PegelAnzeige*>(QStringLiteral("sprachmemoPegel"));
    double hoechster = 0;
    // The wave shifts from bar to bar, so the highest one is checked instead of a fixed index.
    for (int i = 0; i < 12; ++i) hoechster = std::max(hoechster, pegel->hoehe(i));
    EXPECT_GT(hoechster, 20);
    // Stopping at 1.9 seconds yields the too-short message and nothing to create, while the 3.0
    // seconds below are accepted.
    knopf->click();
    a.vor();
    EXPECT_EQ(seite.findChild<QLabel*>(QStringLiteral("sprachmemoMeldung"))->text(), SprachmemoModell::zuKurz);
    EXPECT_FALSE(anlegen->isVisible());

    knopf->click();
    ton->ton(3.0, -10.0);
    a.vor(Rekorder::takt);
    EXPECT_FALSE(anlegen->isVisible());  // not while recording
    knopf->click();
    a.vor();
    EXPECT_TRUE(anlegen->isVisible());
    EXPECT_EQ(knopf->accessibleName(), QStringLiteral("Neu aufnehmen"));
    static_cast<QAbstractButton*>(anlegen)->click();
    // The registration needs the event loop as well as the fake clock, so each pass advances both.
    // The assertion also guards the first() calls below.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        a.vor();
        return !a.skript.angemeldet.isEmpty();
    }));
    ASSERT_EQ(a.skript.angemeldet.first().size(), 1);
    EXPECT_EQ(a.skript.angemeldet.first().first().name, QStringLiteral("Sprachmemo.m4a"));
    EXPECT_EQ(a.skript.angemeldet.first().first().typ, QStringLiteral("audio/mp4"));
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Sprachmemo.m4a"));
    // While that import runs a second hand-over changes nothing.
    static_cast<QAbstractButton*>(anlegen)->click();
    // Gives a second registration the chance to go out; without it the count would prove little.
    a.vor();
    EXPECT_EQ(a.skript.angemeldet.size(), 1);
}

TEST(Sprachmemo, VerlassenStopptDieAufnahme) {
    ImportAufbau a(QStringLiteral("memo-weg"));
    auto* ton = new FalscheTonaufnahme;
    SprachmemoModell m(std::unique_ptr<Tonaufnahme>(ton), a.uhr, a.modell);
    Sprachmemo seite(m, a.uhr);
    seite.show();
    seite.findChild<QAbstractButton*>(QStringLiteral("sprachmemoAufnahme"))->click();
    ASSERT_TRUE(m.rekorder().nimmtAuf());
    seite.hide();
    EXPECT_FALSE(m.rekorder().nimmtAuf());
    // Hiding the page cancels the recording instead of finishing it, so no take is left to hand
    // over.
    EXPECT_EQ(ton->abgebrochen, 1);
    EXPECT_FALSE(m.rekorder().aufnahme());
}

TEST(Sprachmemo, OhneGeraetMeldetDenStart) {
    ImportAufbau a(QStringLiteral("memo-ohne"));
    // A null device is allowed at construction and only shows up as a message once recording is
    // switched on.
    SprachmemoModell m(nullptr, a.uhr, a.modell);
    m.umschalten();
    EXPECT_EQ(m.rekorder().meldung(), QStringLiteral("Die Aufnahme ließ sich nicht starten."));
}

}  // namespace
