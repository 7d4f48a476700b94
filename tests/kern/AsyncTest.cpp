/*
 * Exercises cancellable waits, task scopes and streams together, from the single wait up to a
 * producer stopped by its consumer. Where timing matters the tests mostly use a TestUhr, whose
 * time moves only through vorstellen, and turn the event loop by hand to let queued wake-ups run.
 * The task lambdas capture locals by reference, so what they touch is declared before the scope or
 * stream that runs them.
 */
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warnungen.h"
#include "support/Warten.h"

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Strom.h"
#include "kern/Uhr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Holds the clock by reference across the suspension, so the clock must outlive the task.
QCoro::Task<int> spaeter(TestUhr& uhr, int wert, Abbruch abbruch = {}) {
    co_await uhr.warten(100ms, abbruch);
    co_return wert;
}

QCoro::Task<int> scheitert() {
    co_await wartenMitAbbruch(1ms, {});
    // Thrown after a real suspension, so the error has to travel through the task to whoever
    // awaits it. No co_return is needed, as control never reaches the end.
    throw RivurFehler::keinNetz();
}

// One pass over the events pending now, without waiting for more. A chain of wake-ups can need
// several passes, hence the loops around it.
void verarbeiten() { QCoreApplication::processEvents(); }

}  // namespace

TEST(Async, WarteAufGibtErgebnisUndWirftFehler) {
    EXPECT_EQ(warteAuf([]() -> QCoro::Task<int> { co_return 7; }()), 7);
    EXPECT_THROW(warteAuf(scheitert()), RivurFehler);
    try {
        warteAuf(scheitert());
    } catch (const RivurFehler& f) {
        EXPECT_EQ(f, RivurFehler::keinNetz());
    }
}

TEST(Async, WartenEndetFruehBeiAbbruch) {
    AbbruchQuelle quelle;
    QElapsedTimer zeit;
    zeit.start();
    // Fires from the event loop that runs while warteAuf waits.
    QTimer::singleShot(5, [&] { quelle.abbrechen(); });
    EXPECT_THROW(warteAuf(wartenMitAbbruch(10s, quelle.abbruch())), Abgebrochen);
    // The bound lies far above the 5 ms of the cancellation and well below the 10 s of the wait,
    // so a slow machine passes but a wait that ran out does not.
    EXPECT_LT(zeit.elapsed(), 5000);
    // Already cancelled: throws at once.
    EXPECT_THROW(warteAuf(wartenMitAbbruch(10s, quelle.abbruch())), Abgebrochen);
}

// A wait longer than a timer can count (about 24.8 days in milliseconds) still waits, and one of
// a time already past ends at once: neither overflows into a timer that never fires.
TEST(Async, WartenUeberDieGrenzenEinesTimers) {
    Warnungen warnungen;
    AbbruchQuelle lang;
    bool langVorbei = false;
    auto langeWarten = [&]() -> QCoro::Task<void> {
        try {
            // 30 days are 2,592,000,000 ms, above the 2,147,483,647 that a signed 32-bit int
            // holds.
            co_await wartenMitAbbruch(std::chrono::days(30), lang.abbruch());
            langVorbei = true;
        } catch (const Abgebrochen&) {}
    };
    // The task runs at once up to its first suspension, so both waits are pending side by side
    // from here on.
    auto langer = langeWarten();
    auto vorbei = wartenMitAbbruch(-5ms, {});
    EXPECT_TRUE(bis([&] { return vorbei.isReady(); }));
    EXPECT_FALSE(langVorbei);
    EXPECT_EQ(warnungen.texte, QStringList());
    // Ends the long wait before the locals it refers to go. langVorbei staying false shows that
    // the wait was cancelled and did not run out.
    lang.abbrechen();
    EXPECT_TRUE(bis([&] { return langer.isReady(); }));
    EXPECT_FALSE(langVorbei);
}

TEST(Async, TestUhrLaesstWartezeitenOhneEchteZeitVergehen) {
    TestUhr uhr;
    const QDateTime start = uhr.jetzt();
    std::optional<int> ergebnis;
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> { ergebnis = co_await spaeter(uhr, 3, ab); });
    // The task has reached its wait inside starten, with no turn of the event loop.
    EXPECT_EQ(uhr.wartende(), 1);
    // 99 ms is one short of the 100 ms wait; the next step of 1 ms lands exactly on the deadline,
    // which already counts as reached.
    uhr.vorstellen(99ms);
    EXPECT_FALSE(ergebnis.has_value());
    uhr.vorstellen(1ms);
    EXPECT_EQ(ergebnis, 3);
    EXPECT_EQ(uhr.jetzt(), start.addMSecs(100));
}

TEST(Async, BereichBrichtBeimZerstoerenAbUndMeldetKeineAbbrueche) {
    TestUhr uhr;
    int fehler = 0;
    bool weiter = false;
    {
        AufgabenBereich bereich([&](std::exception_ptr) { ++fehler; });
        bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
            co_await uhr.warten(1s, ab);
            weiter = true;  // must not run after the scope is gone
        });
        EXPECT_EQ(bereich.laufend(), 1);
    }
    // Gives a wrongly queued resume the chance to run; the 2 s step then passes the 1 s deadline,
    // so a wait left in the clock would show up as well.
    for (int i = 0; i < 5; ++i) verarbeiten();
    uhr.vorstellen(2s);
    EXPECT_FALSE(weiter);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(uhr.wartende(), 0);
}

TEST(Async, BereichMeldetFehlerDerAufgaben) {
    std::vector<RivurFehler> gemeldet;
    AufgabenBereich bereich([&](std::exception_ptr e) { gemeldet.push_back(RivurFehler::aus(e)); });
    bereich.starten([](Abbruch) -> QCoro::Task<void> {
        co_await wartenMitAbbruch(1ms, {});
        throw RivurFehler::server(QStringLiteral("23505"), QStringLiteral("doppelt"));
    });
    while (bereich.laufend() > 0) verarbeiten();
    // Must be an ASSERT: the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0], RivurFehler::server(QStringLiteral("23505"), QStringLiteral("doppelt")));
}

TEST(Async, StromLiefertWerteDannEnde) {
    TestUhr uhr;
    auto strom = Strom<QString>::aus([&](Strom<QString>::Sender s, Abbruch ab) -> QCoro::Task<void> {
        s.senden(QStringLiteral("a"));
        // Holds the producer between its two values, so the test can see the first one arrive
        // alone.
        co_await uhr.warten(10ms, ab);
        s.senden(QStringLiteral("b"));
    });
    QStringList empfangen;
    bool fertig = false;
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        while (auto w = co_await strom.naechster(ab)) empfangen << *w;
        // Reached only when the pull returns an empty optional, the regular end after the producer
        // has returned; a cancellation or an error would throw past it.
        fertig = true;
    });
    verarbeiten();
    EXPECT_EQ(empfangen, QStringList{QStringLiteral("a")});
    uhr.vorstellen(10ms);
    // Bounded, so an end that never comes fails the test and does not hang it.
    for (int i = 0; i < 5 && !fertig; ++i) verarbeiten();
    EXPECT_EQ(empfangen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(fertig);
}

TEST(Async, StromGibtDenFehlerDesErzeugersWeiter) {
    auto strom = Strom<int>::aus([](Strom<int>::Sender s, Abbruch) -> QCoro::Task<void> {
        s.senden(1);
        co_await wartenMitAbbruch(1ms, {});
        // The reader adds the 1, then its next pull throws this error in place of an empty
        // optional, so the sum is never returned.
        throw RivurFehler::keinZugriff();
    });
    auto lesen = [&]() -> QCoro::Task<int> {
        int summe = 0;
        while (auto w = co_await strom.naechster(Abbruch::nie())) summe += *w;
        co_return summe;
    };
    EXPECT_THROW(warteAuf(lesen()), RivurFehler);
}

TEST(Async, StoppenDesStromsBrichtDenErzeugerAb) {
    TestUhr uhr;
    bool erzeugerAbgebrochen = false;
    auto strom = Strom<int>::aus([&](Strom<int>::Sender s, Abbruch ab) -> QCoro::Task<void> {
        try {
            // Has no exit of its own: only the exception from the cancelled wait ends this
            // producer.
            for (int i = 0;; ++i) {
                s.senden(i);
                co_await uhr.warten(1s, ab);
            }
        } catch (const Abgebrochen&) {
            erzeugerAbgebrochen = true;
            throw;
        }
    });
    // The first value is i = 0. The clock is never moved, so the producer stays in its first wait
    // and sends no second one.
    auto ersterWert = [&]() -> QCoro::Task<int> { co_return *(co_await strom.naechster(Abbruch::nie())); };
    EXPECT_EQ(warteAuf(ersterWert()), 0);
    strom.stoppen();
    for (int i = 0; i < 5 && !erzeugerAbgebrochen; ++i) verarbeiten();
    EXPECT_TRUE(erzeugerAbgebrochen);
    // The cancelled wait has also left the clock.
    EXPECT_EQ(uhr.wartende(), 0);
    // The consumer stopped it: a later pull is not a regular end.
    auto danach = [&]() -> QCoro::Task<bool> { co_return (co_await strom.naechster(Abbruch::nie())).has_value(); };
    EXPECT_THROW(warteAuf(danach()), Abgebrochen);
}

TEST(Async, VerbundenerAbbruchFolgtBeiden) {
    AbbruchQuelle a, b;
    VerbundenerAbbruch v(a.abbruch(), b.abbruch());
    EXPECT_FALSE(v.abbruch().abgebrochen());
    // Only b fires while a stays quiet, so one of the two sources is enough to cancel the joined
    // token.
    b.abbrechen();
    EXPECT_TRUE(v.abbruch().abgebrochen());
    EXPECT_THROW(v.abbruch().pruefen(), Abgebrochen);
}
