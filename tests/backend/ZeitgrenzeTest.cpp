/*
 * Drives mitZeitgrenze with a clock the test moves by hand and checks the ways the race between
 * work and time limit can end: value, error, timeout and cancellation by the caller. The test
 * settles the promise in Arbeit or moves the clock, then calls abarbeiten() so that the waiting
 * coroutines proceed, and only then reads the outcome from the Lauf.
 */
#include "Lauf.h"

#include "kern/Versprechen.h"
#include "kern/Zeitgrenze.h"
#include "support/TestUhr.h"

using namespace std::chrono_literals;

namespace {

// Work that ends when the test settles its promise and notes whether it was cancelled.
struct Arbeit {
    Versprechen<int> ende;
    // Shared because the lambda copies the pointer: the coroutine writes the same bool that the
    // test reads later.
    std::shared_ptr<bool> gestartet = std::make_shared<bool>(false);
    std::shared_ptr<bool> abgebrochen = std::make_shared<bool>(false);

    auto funktion() {
        // The captured ende is a copy, yet settling a.ende wakes this coroutine, so copies of a
        // Versprechen must share one state. Captures live in the closure and not in the coroutine
        // frame, so the closure has to outlive the task.
        return [ende = ende, gestartet = gestartet, abgebrochen = abgebrochen](Abbruch ab) -> QCoro::Task<int> {
            *gestartet = true;
            try {
                co_return co_await ende.warten(ab);
            } catch (const Abgebrochen&) {
                *abgebrochen = true;
                // Passed on so that the task ends as cancelled; the flag alone would leave it
                // without a result.
                throw;
            }
        };
    }
};

}  // namespace

TEST(Zeitgrenze, WertFehlerUndZeitablauf) {
    TestUhr uhr;
    {
        Arbeit a;
        Lauf<int> lauf(mitZeitgrenze(uhr, 10s, a.funktion(), Abbruch()));
        a.ende.erfuellen(7);
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        EXPECT_EQ(lauf.stand->wert, 7);
        EXPECT_EQ(uhr.wartende(), 0);  // the timer was cancelled
        EXPECT_FALSE(*a.abgebrochen);
    }
    {
        Arbeit a;
        Lauf<int> lauf(mitZeitgrenze(uhr, 10s, a.funktion(), Abbruch()));
        a.ende.scheitern(std::make_exception_ptr(RivurFehler::keinZugriff()));
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        ASSERT_TRUE(lauf.wirft<RivurFehler>());
        try {
            std::rethrow_exception(lauf.stand->fehler);
        } catch (const RivurFehler& f) {
            EXPECT_EQ(f, RivurFehler::keinZugriff());
        }
    }
    {
        Arbeit a;
        Lauf<int> lauf(mitZeitgrenze(uhr, 10s, a.funktion(), Abbruch()));
        // 9999 ms plus 1 ms is exactly 10 s: the limit strikes when it is reached, not one tick
        // later.
        uhr.vorstellen(9999ms);
        abarbeiten();
        EXPECT_FALSE(lauf.fertig());
        uhr.vorstellen(1ms);
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        ASSERT_TRUE(lauf.wirft<RivurFehler>());
        try {
            std::rethrow_exception(lauf.stand->fehler);
        } catch (const RivurFehler& f) {
            // The caller sees a timeout as a network error, while the work itself saw Abgebrochen.
            EXPECT_EQ(f, RivurFehler::keinNetz());
        }
        EXPECT_TRUE(*a.abgebrochen);  // the work's request is aborted
        a.ende.erfuellen(1);          // a late value changes nothing
        abarbeiten();
        EXPECT_FALSE(lauf.stand->wert.has_value());
    }
}

TEST(Zeitgrenze, AbbruchDesWartenden) {
    TestUhr uhr;
    {
        Arbeit a;
        AbbruchQuelle quelle;
        Lauf<int> lauf(mitZeitgrenze(uhr, 10s, a.funktion(), quelle.abbruch()));
        abarbeiten();
        quelle.abbrechen();
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        EXPECT_TRUE(lauf.wirft<Abgebrochen>());
        EXPECT_TRUE(*a.abgebrochen);
        EXPECT_EQ(uhr.wartende(), 0);
    }
    {
        Arbeit a;
        AbbruchQuelle quelle;
        quelle.abbrechen();
        Lauf<int> lauf(mitZeitgrenze(uhr, 10s, a.funktion(), quelle.abbruch()));
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        EXPECT_TRUE(lauf.wirft<Abgebrochen>());
        EXPECT_FALSE(*a.gestartet);  // the work never started
        EXPECT_EQ(uhr.wartende(), 0);
    }
}

TEST(Zeitgrenze, OhneErgebnisUndSofortigeArbeit) {
    TestUhr uhr;
    // Work that finishes before the race has registered its tasks.
    Lauf<void> lauf(mitZeitgrenze(
        uhr, 3s, [](Abbruch) -> QCoro::Task<void> { co_return; }, Abbruch()));
    abarbeiten();
    ASSERT_TRUE(lauf.fertig());
    EXPECT_FALSE(lauf.stand->fehler);
    EXPECT_EQ(uhr.wartende(), 0);
}
