// The end of a task scope cancels and wakes the cancelled waits at once: every task that honours
// its token has unwound when it returns, while its owner still stands, whatever kind of wait it
// was in; results of others are not run early, and a task that ignores its token is let go.

#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warnungen.h"
#include "support/Warten.h"

#include "kern/Aufgaben.h"
#include "kern/MitAbbruch.h"
#include "kern/Strom.h"
#include "kern/Uhr.h"
#include "kern/Versprechen.h"
#include "kern/Zeitgrenze.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <gtest/gtest-spi.h>

#include <memory>
#include <semaphore>

using namespace std::chrono_literals;

namespace {

// An owner whose tasks note their end in its own member as they unwind (and, for the test to
// read after the owner has gone, in `auch`).
struct Besitzer {
    QStringList* auch = nullptr;
    QStringList beendet;
    AufgabenBereich aufgaben;  // after what its tasks touch

    template <class F>
    void starten(const char* name, F warten) {
        aufgaben.starten([this, name, warten](Abbruch ab) -> QCoro::Task<void> {
            struct Ende {
                Besitzer* b;
                const char* name;
                ~Ende() {
                    b->beendet << QString::fromLatin1(name);
                    if (b->auch) *b->auch << QString::fromLatin1(name);
                }
            } ende{this, name};
            co_await warten(ab);
            ADD_FAILURE() << name << " ran on after its cancellation";
        });
    }
};

}  // namespace

TEST(BereichEnde, JedeAufgabeIstAbgewickeltWennDasEndeZurueckkehrt) {
    TestUhr uhr;
    std::binary_semaphore los(0);
    const Versprechen<int> nie;
    // Not a structured binding: clang 14 takes none into a lambda.
    auto paar = Strom<int>::paar();
    auto& strom = paar.first;
    QStringList beendet;
    {
        auto b = std::make_unique<Besitzer>();
        b->starten("Testuhr", [&](Abbruch ab) { return uhr.warten(1h, ab); });
        b->starten("Systemuhr", [](Abbruch ab) { return wartenMitAbbruch(1h, ab); });
        b->starten("Arbeiter", [&](Abbruch ab) -> QCoro::Task<void> {
            co_await mitAbbruch(QtConcurrent::run([&] { los.acquire(); }), ab);
        });
        b->starten("Versprechen", [&](Abbruch ab) -> QCoro::Task<void> { co_await nie.warten(ab); });
        b->starten("Strom", [&](Abbruch ab) -> QCoro::Task<void> { co_await strom.naechster(ab); });
        b->starten("Zeitgrenze", [&](Abbruch ab) -> QCoro::Task<void> {
            co_await mitZeitgrenze(
                uhr, 1h, [&](Abbruch a) { return nie.warten(a); }, ab);
        });
        QCoreApplication::processEvents();
        ASSERT_EQ(b->aufgaben.unbeendet(), 6);
        EXPECT_TRUE(b->beendet.isEmpty());
        // Ended with the owner's members still there; each task notes itself into them.
        b->aufgaben.beenden();
        beendet = b->beendet;
        EXPECT_EQ(b->aufgaben.unbeendet(), 0);
    }
    EXPECT_EQ(beendet.size(), 6) << beendet.join(u' ').toStdString();
    // The wake-ups already run, their queued copies find nothing to do.
    los.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    uhr.vorstellen(2h);
    paar.second.senden(1);
    QCoreApplication::processEvents();
}

// The owner goes without calling anything: the scope's own end does the same before the members
// declared ahead of it go.
TEST(BereichEnde, DasEndeMitDemBesitzerWecktSofort) {
    TestUhr uhr;
    QStringList beendet;
    {
        Besitzer b;
        b.auch = &beendet;
        b.starten("Testuhr", [&](Abbruch ab) { return uhr.warten(1h, ab); });
        b.starten("Systemuhr", [](Abbruch ab) { return wartenMitAbbruch(1h, ab); });
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(beendet.size(), 2) << beendet.join(u' ').toStdString();
    QCoreApplication::processEvents();
    uhr.vorstellen(2h);
    EXPECT_EQ(beendet.size(), 2);
}

// Only cancellations are woken early: a result another scope's task awaits still arrives from
// the event loop, never inside the ending scope's call.
TEST(BereichEnde, FremdeErgebnisseBleibenBeimEreignisstrom) {
    TestUhr uhr;
    const Versprechen<int> ergebnis;
    std::optional<int> bekommen;
    AufgabenBereich andere;
    andere.starten([&](Abbruch ab) -> QCoro::Task<void> { bekommen = co_await ergebnis.warten(ab); });
    {
        AufgabenBereich ende;
        ende.starten([&](Abbruch ab) -> QCoro::Task<void> { co_await uhr.warten(1h, ab); });
        QCoreApplication::processEvents();
        ergebnis.erfuellen(5);
    }
    EXPECT_FALSE(bekommen.has_value());
    EXPECT_TRUE(bis([&] { return bekommen == 5; }));
}

// After its end the scope starts nothing; after a plain cancellation it starts afresh.
TEST(BereichEnde, NachDemEndeStartetNichts) {
    int gelaufen = 0;
    AufgabenBereich bereich;
    const auto aufgabe = [&](Abbruch) -> QCoro::Task<void> {
        ++gelaufen;
        co_return;
    };
    bereich.abbrechen();
    bereich.starten(aufgabe);
    EXPECT_EQ(gelaufen, 1);
    bereich.beenden();
    bereich.starten(aufgabe);
    bereich.starten(aufgabe, [](const QString&) {});
    EXPECT_EQ(gelaufen, 1);
    EXPECT_TRUE(bereich.abbruch().abgebrochen());
}

// A task that goes on after its cancellation (it swallows it) runs while its owner is going: the
// owner's signals are blocked meanwhile, so no receiver hears of it.
TEST(BereichEnde, DieSignaleDesBesitzersSchweigenWaehrendDesEndes) {
    struct Modell : QObject {
        AufgabenBereich bereich{this};
    };
    TestUhr uhr;
    int gehoert = 0;
    bool weiter = false;
    QObject empfaenger;
    {
        Modell m;
        QObject::connect(&m, &QObject::objectNameChanged, &empfaenger, [&] { ++gehoert; });
        m.bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
            try {
                co_await uhr.warten(1h, ab);
            } catch (const Abgebrochen&) {}
            weiter = true;
            m.setObjectName(QStringLiteral("danach"));
        });
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(weiter);
    EXPECT_EQ(gehoert, 0);
}

// A task awaiting something that ignores its token is let go at the end: the end returns at once
// without an event loop, says where the task was started, and the task keeps its own frame and
// callable; when its wait ends it runs on to its next await of the kit, which throws Abgebrochen.
TEST(BereichEnde, EineTaubeAufgabeWirdOhneSchleifeLosgelassen) {
    const Versprechen<int> spaeter;
    TestUhr uhr;
    auto eigen = std::make_shared<int>(0);
    const std::weak_ptr<int> rahmen = eigen;
    bool naechstesAwait = false;
    int runden = 0;
    const auto zaehlen =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++runden; });
    {
        const Warnungen warnungen;
        AufgabenBereich bereich;
        const int startZeile = __LINE__ + 1;
        bereich.starten([&, eigen = std::move(eigen)](Abbruch ab) -> QCoro::Task<void> {
            co_await spaeter.warten();  // not the scope's token
            ++*eigen;
            co_await uhr.warten(1h, ab);
            naechstesAwait = true;
        });
        QCoreApplication::processEvents();
        runden = 0;
        bereich.beenden();
        EXPECT_EQ(runden, 0);
        EXPECT_EQ(bereich.unbeendet(), 1);
        // Said once control is back at the event loop, where a task ending its own scope has unwound.
        EXPECT_TRUE(warnungen.texte.isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(warnungen.texte.size(), 1);
        EXPECT_TRUE(warnungen.texte[0].contains(u"1 Aufgabe(n)")) << warnungen.texte[0].toStdString();
        EXPECT_TRUE(warnungen.texte[0].contains(QStringLiteral("BereichEndeTest.cpp:%1").arg(startZeile)))
            << warnungen.texte[0].toStdString();
    }
    QObject::disconnect(zaehlen);
    EXPECT_FALSE(rahmen.expired());
    spaeter.erfuellen(1);
    EXPECT_TRUE(bis([&] { return rahmen.expired(); }));
    EXPECT_FALSE(naechstesAwait);
}

// In a test a task let go is a failure of that test.
TEST(BereichEnde, EineLosgelasseneAufgabeIstImTestEinFehler) {
    const Versprechen<int> spaeter;
    EXPECT_NONFATAL_FAILURE(
        {
            AufgabenBereich bereich;
            bereich.starten([&spaeter](Abbruch) -> QCoro::Task<void> { co_await spaeter.warten(); });
            bereich.beenden();
            QCoreApplication::processEvents();
        },
        "losgelöst");
    spaeter.erfuellen(1);
    QCoreApplication::processEvents();
}

// A scope ended from inside its own task (a screen closing itself, at its start or after an
// await): that task runs on from inside the end, meets its cancelled token and is not reported;
// one that then awaits something deaf to its token is.
TEST(BereichEnde, EinBereichDerInSeinerAufgabeEndetMeldetSieNicht) {
    struct Fall {
        const char* name;
        bool erstWarten;  // ends its scope after an await rather than in its start
        bool dannTaub;    // awaits something that ignores its token after the end
    };
    for (const Fall& fall :
         {Fall{"at its start", false, false}, Fall{"after an await", true, false}, Fall{"then deaf", true, true}}) {
        SCOPED_TRACE(fall.name);
        TestUhr uhr;
        const Versprechen<int> spaeter;
        const Warnungen warnungen;
        auto bereich = std::make_unique<AufgabenBereich>();
        bool weiter = false;
        bool abgebrochen = false;
        bereich->starten([&, fall](Abbruch ab) -> QCoro::Task<void> {
            if (fall.erstWarten) co_await uhr.warten(1s, ab);
            bereich.reset();
            weiter = true;
            try {
                if (fall.dannTaub)
                    co_await spaeter.warten();  // not the scope's token
                else
                    co_await uhr.warten(1s, ab);
            } catch (const Abgebrochen&) {
                abgebrochen = true;
            }
        });
        uhr.vorstellen(2s);
        EXPECT_TRUE(bis([&] { return weiter; }));
        EXPECT_EQ(abgebrochen, !fall.dannTaub);
        QCoreApplication::processEvents();
        EXPECT_EQ(warnungen.texte.size(), fall.dannTaub ? 1 : 0) << warnungen.texte.join(u'\n').toStdString();
        spaeter.erfuellen(1);
        QCoreApplication::processEvents();
    }
}
