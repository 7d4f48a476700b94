/*
 * Starts small coroutines through AufgabenBereich::starten and checks what reaches the callbacks
 * when a task succeeds, fails, is cancelled or loses its owner or receiver. Most tasks wait on a
 * TestUhr; a test moves it with vorstellen and then calls verarbeiten so that the event loop can
 * deliver what became due. Owners and receivers are held so that a test can destroy them while a
 * task is still waiting.
 */
#include "support/Test.h"
#include "support/Warnungen.h"
#include "support/TestUhr.h"

#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Several rounds, because an event handled in one round may post another that a later round picks
// up. processEvents does not wait for new events, so time-based waits need the clock moved first.
void verarbeiten() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The screens' task start: cancellation silent, every other failure as its sentence.
TEST(Starten, FehlerKommenAlsSatzAnAbbruchBleibtStill) {
    TestUhr uhr;
    struct Fall {
        const char* name;
        std::function<void()> werfen;
        std::optional<QString> satz;
    };
    // The third row throws something other than a RivurFehler and expects the unbekannt sentence
    // built from its what() text. The last two rows expect silence, one for a cancellation and one
    // for a normal end.
    const std::vector<Fall> faelle = {
        {"kein Netz", [] { throw RivurFehler::keinNetz(); }, RivurFehler::keinNetz().meldung()},
        {"Server", [] { throw RivurFehler::server(QStringLiteral("P0001"), QStringLiteral("Zu spät.")); },
         QStringLiteral("Zu spät.")},
        {"fremder Fehler", [] { throw std::runtime_error("intern"); },
         RivurFehler::unbekannt(QStringLiteral("intern")).meldung()},
        {"Abbruch", [] { throw Abgebrochen(); }, std::nullopt},
        {"ohne Fehler", [] {}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        QObject besitzer;
        AufgabenBereich bereich(&besitzer);
        QStringList saetze;
        bool fertig = false;
        bereich.starten(
            [&](Abbruch ab) -> QCoro::Task<void> {
                // Waiting first makes the failure arise after a suspension, when starten has
                // already returned to the test.
                co_await uhr.warten(10ms, ab);
                fertig = true;
                f.werfen();
            },
            [&](const QString& satz) { saetze.append(satz); });
        // The clock has not moved yet, so the task is still waiting and no sentence may have come.
        EXPECT_TRUE(saetze.isEmpty()) << f.name;
        uhr.vorstellen(10ms);
        verarbeiten();
        // Without this check the two silent rows would also pass if the task had never resumed.
        EXPECT_TRUE(fertig) << f.name;
        // Compares the whole list, so a sentence reported twice fails as well.
        EXPECT_EQ(saetze, f.satz ? QStringList{*f.satz} : QStringList{}) << f.name;
        EXPECT_EQ(bereich.laufend(), 0) << f.name;
    }
}

// The handler's parameter type decides what it is given: here the RivurFehler itself, so the code
// behind it can still be asked, elsewhere the finished sentence.
TEST(Starten, GibtDenFehlerSelbstWennDerEmpfaengerIhnNimmt) {
    QObject besitzer;
    AufgabenBereich bereich(&besitzer);
    std::optional<RivurFehler> bekommen;
    bereich.starten(
        [](Abbruch) -> QCoro::Task<void> {
            // The co_return after the throw is never reached, but it makes the lambda a coroutine.
            // Without it the exception would leave the plain call instead of ending a task.
            throw RivurFehler::server(RivurFehler::standVeraltet, {});
            co_return;
        },
        [&](const RivurFehler& f) { bekommen = f; });
    verarbeiten();
    ASSERT_TRUE(bekommen);
    EXPECT_TRUE(bekommen->istStandVeraltet());
}

TEST(Starten, NachDemBesitzerWirdNichtsMehrBeruehrt) {
    TestUhr uhr;
    int gemeldet = 0;
    bool weiter = false;
    auto besitzer = std::make_unique<QObject>();
    AufgabenBereich bereich(besitzer.get());
    bereich.starten(
        [&](Abbruch ab) -> QCoro::Task<void> {
            // Waits with the scope's token, so the end of the owner also ends this wait and weiter
            // stays false.
            co_await uhr.warten(1s, ab);
            weiter = true;
        },
        [&](const QString&) { ++gemeldet; });
    // A task that ends in a failure after its owner went, without awaiting its token.
    bereich.starten(
        [&](Abbruch) -> QCoro::Task<void> {
            // The empty token keeps the owner's end from cutting this wait short. It does not use
            // uhr either, so moving the test clock does not end it.
            co_await wartenMitAbbruch(1ms, {});
            throw RivurFehler::keinNetz();
        },
        [&](const QString&) { ++gemeldet; });
    {
        // The second is let go at the end, and says so.
        const Warnungen warnungen;
        besitzer.reset();
        AufgabenBereich::losgelasseneMelden();
        // One text for two started tasks: the one that waited on its token does not count as let
        // go.
        EXPECT_EQ(warnungen.texte.size(), 1);
    }
    uhr.vorstellen(2s);
    // The second task waits outside uhr, so the event loop has to run for longer than its 1 ms
    // before gemeldet says anything about its failure.
    QTest::qWait(5);
    verarbeiten();
    EXPECT_FALSE(weiter);
    EXPECT_EQ(gemeldet, 0);
    // Nothing starts any more.
    bool gestartet = false;
    bereich.starten(
        [&](Abbruch) -> QCoro::Task<void> {
            // Set before any suspension, so it would show even a task that was started and
            // cancelled at once.
            gestartet = true;
            co_return;
        },
        [&](const QString&) { ++gemeldet; });
    EXPECT_FALSE(gestartet);
}

// The follow-up bound to a receiver: it gets the work's value while the receiver lives, and
// not when the receiver went meanwhile or the scope was cancelled; the work itself runs on.
TEST(Starten, DieFolgeGehoertDemEmpfaenger) {
    struct Fall {
        const char* name;
        bool empfaengerWeg;
        bool abgebrochen;
        bool folge;
    };
    for (const Fall& fall : {Fall{"receiver alive", false, false, true}, Fall{"receiver gone", true, false, false},
                             Fall{"scope cancelled", false, true, false}}) {
        SCOPED_TRACE(fall.name);
        TestUhr uhr;
        AufgabenBereich bereich;  // outlives the receiver, as the state's scope outlives a screen
        auto empfaenger = std::make_unique<QObject>();
        bool gearbeitet = false;
        std::optional<int> bekommen;
        bool leerBekommen = false;
        bereich.starten(
            empfaenger.get(),
            [&](Abbruch ab) -> QCoro::Task<int> {
                co_await uhr.warten(1s, ab);
                gearbeitet = true;
                co_return 7;
            },
            [&](int wert) { bekommen = wert; });
        // The same rules for work without a value: its follow-up takes no argument.
        bereich.starten(
            empfaenger.get(), [&](Abbruch ab) -> QCoro::Task<void> { co_await uhr.warten(1s, ab); },
            [&] { leerBekommen = true; });
        // Both changes happen while the two tasks are still in their 1 s wait, before the clock
        // moves.
        if (fall.empfaengerWeg) empfaenger.reset();
        if (fall.abgebrochen) bereich.abbrechen();
        uhr.vorstellen(2s);
        verarbeiten();
        // Only the cancelled scope stops the work. With the receiver gone the task still reaches
        // co_return 7, but bekommen stays empty.
        EXPECT_EQ(gearbeitet, !fall.abgebrochen);
        EXPECT_EQ(bekommen.has_value(), fall.folge);
        if (bekommen) {
            EXPECT_EQ(*bekommen, 7);
        }
        EXPECT_EQ(leerBekommen, fall.folge);
        EXPECT_EQ(bereich.unbeendet(), 0);
    }
}

// Follow-ups in stages: each stage asks the handle; once the receiver went no later stage runs
// while the work between the stages goes on, and a fired token ends the task at its next await.
TEST(Starten, StufenFragenDenEmpfaenger) {
    struct Fall {
        const char* name;
        bool empfaengerWeg;
        bool abgebrochen;
        int stufen;
        bool zweiteArbeit;
    };
    for (const Fall& fall : {Fall{"receiver alive", false, false, 2, true},
                             Fall{"receiver gone after the first stage", true, false, 1, true},
                             Fall{"scope cancelled after the first stage", false, true, 1, false}}) {
        SCOPED_TRACE(fall.name);
        TestUhr uhr;
        AufgabenBereich bereich;
        auto empfaenger = std::make_unique<QObject>();
        int stufen = 0;
        bool zweiteArbeit = false;
        bereich.starten(empfaenger.get(), [&](Empfaenger<QObject> e, Abbruch ab) -> QCoro::Task<void> {
            co_await uhr.warten(1s, ab);
            // The receiver can go during any co_await, so the handle is asked again after each
            // one, before e is used.
            if (!e.lebt()) co_return;
            ++stufen;
            e->setObjectName(QStringLiteral("eins"));
            co_await uhr.warten(1s, ab);
            zweiteArbeit = true;
            if (!e.lebt()) co_return;
            ++stufen;
        });
        // Releases just the first wait. The second begins when the task resumes, so it needs the
        // further second below, and the receiver or the scope can go between the stages.
        uhr.vorstellen(1s);
        verarbeiten();
        if (fall.empfaengerWeg) empfaenger.reset();
        if (fall.abgebrochen) bereich.abbrechen();
        uhr.vorstellen(1s);
        verarbeiten();
        EXPECT_EQ(stufen, fall.stufen);
        // Receiver gone: the second wait ends normally, zweiteArbeit becomes true and the check
        // after it stops at stage 1. Scope cancelled: the second wait itself ends the task, so
        // zweiteArbeit stays false.
        EXPECT_EQ(zweiteArbeit, fall.zweiteArbeit);
        EXPECT_EQ(bereich.unbeendet(), 0);
    }
}

// The failure of a task in stages reaches its handler only while the receiver lives.
TEST(Starten, StufenFehlerNurAnDenLebendenEmpfaenger) {
    for (const bool weg : {false, true}) {
        SCOPED_TRACE(weg ? "receiver gone" : "receiver alive");
        TestUhr uhr;
        AufgabenBereich bereich;
        auto empfaenger = std::make_unique<QObject>();
        std::optional<QString> gemeldet;
        bereich.starten(
            empfaenger.get(),
            [&](Empfaenger<QObject>, Abbruch ab) -> QCoro::Task<void> {
                co_await uhr.warten(1s, ab);
                throw RivurFehler::keinNetz();
            },
            [&](const QString& satz) { gemeldet = satz; });
        // The receiver goes before the failure is thrown, so the handler must be held back when
        // the failure arrives.
        if (weg) empfaenger.reset();
        uhr.vorstellen(1s);
        verarbeiten();
        EXPECT_EQ(gemeldet.has_value(), !weg);
        if (gemeldet) {
            EXPECT_FALSE(gemeldet->isEmpty());
        }
        // A failure that nobody is told about must still end its task.
        EXPECT_EQ(bereich.unbeendet(), 0);
    }
}

}  // namespace
