#include "support/Test.h"
#include "support/TestUhr.h"

#include "kern/Aufgaben.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Strom.h"
#include "kern/Versprechen.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroSignal>

#include <functional>

using namespace std::chrono_literals;

// Every case runs a task in a scope bound to an owner. Code after an await writes into the
// owner, so under ASan a resume into a destroyed owner fails loudly; what the task did is also
// recorded outside the owner.

namespace {

// A signal of its own: Qt hands a private signal's tag argument over as a null reference,
// which clang's sanitizer rightly reports.
class Signalquelle : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void fertig();
};

void verarbeiten() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

struct Besitzer : QObject {
    QList<int> werte;
    bool ende = false;
};

struct Beobachtung {
    int koerper = 0;      // loop bodies run
    bool danach = false;  // code after the await (or after the loop) ran
    bool abgebrochen = false;
    bool beendet = false;  // the task's frame is gone
    int fehler = 0;        // errors the scope reported
};

// Marks the end of a task's frame, however it ends.
struct Ende {
    bool& beendet;
    ~Ende() { beendet = true; }
};

// --- A consumer loop over a stream -------------------------------------------------------

struct StromLauf {
    Besitzer* besitzer = new Besitzer;
    Beobachtung b;
    AufgabenBereich bereich{besitzer, [this](std::exception_ptr) { ++b.fehler; }};
    std::pair<Strom<int>, Strom<int>::Sender> paar = Strom<int>::paar();

    StromLauf() {
        bereich.starten([this, p = besitzer](Abbruch ab) -> QCoro::Task<void> {
            Ende ende{b.beendet};
            try {
                while (auto w = co_await paar.first.naechster(ab)) {
                    p->werte << *w;
                    ++b.koerper;
                }
                p->ende = true;
                b.danach = true;
            } catch (const Abgebrochen&) {
                b.abgebrochen = true;
                throw;
            }
        });
    }
    ~StromLauf() { delete besitzer; }

    void senden(int w) { paar.second.senden(w); }
    void besitzerZerstoeren() {
        delete besitzer;
        besitzer = nullptr;
    }
};

struct StromFall {
    const char* name;
    std::function<void(StromLauf&)> schritte;
    int koerper;
    bool danach;
    bool abgebrochen;
    int fehler = 0;
};

void PrintTo(const StromFall& f, std::ostream* os) { *os << f.name; }

class StromAbbruch : public ::testing::TestWithParam<StromFall> {};

const StromFall stromFaelle[] = {
    {"AbbruchVorDemErstenWert",
     [](StromLauf& l) {
         l.bereich.abbrechen();
         l.senden(1);
     },
     0, false, true},
    {"AbbruchZwischenWerten",
     [](StromLauf& l) {
         l.senden(1);
         verarbeiten();
         l.bereich.abbrechen();
         l.senden(2);
     },
     1, false, true},
    {"AbbruchWaehrendDesWartens",
     [](StromLauf& l) {
         verarbeiten();
         l.bereich.abbrechen();  // nothing else comes: the wait must still end
     },
     0, false, true},
    {"WertDaAberAbbruchVorDemFortsetzen",
     [](StromLauf& l) {
         verarbeiten();
         l.senden(1);            // the wake-up is queued ...
         l.bereich.abbrechen();  // ... and the token fires before it runs
     },
     0, false, true},
    {"GestopptDannWert",
     [](StromLauf& l) {
         verarbeiten();
         l.paar.first.stoppen();
         l.senden(1);
     },
     0, false, true},
    {"BesitzerZerstoertWaehrendDesWartens",
     [](StromLauf& l) {
         l.senden(1);
         verarbeiten();
         l.besitzerZerstoeren();
         l.senden(2);
         l.paar.second.schliessen();
     },
     1, false, true},
    // Controls: the producer's own end and error are no cancellation.
    {"RegulaeresEnde",
     [](StromLauf& l) {
         l.senden(1);
         l.senden(2);
         l.paar.second.schliessen();
     },
     2, true, false},
    {"FehlerDesErzeugers",
     [](StromLauf& l) {
         l.senden(1);
         l.paar.second.scheitern(std::make_exception_ptr(RivurFehler::keinNetz()));
     },
     1, false, false, 1},
};

}  // namespace

TEST_P(StromAbbruch, NachDemAbbruchLaeuftNichtsWeiter) {
    const StromFall& fall = GetParam();
    StromLauf l;
    fall.schritte(l);
    verarbeiten();
    EXPECT_TRUE(l.b.beendet);
    EXPECT_EQ(l.b.koerper, fall.koerper);
    EXPECT_EQ(l.b.danach, fall.danach);
    EXPECT_EQ(l.b.abgebrochen, fall.abgebrochen);
    EXPECT_EQ(l.b.fehler, fall.fehler);
    if (l.besitzer) {
        EXPECT_EQ(l.besitzer->werte.size(), fall.koerper);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, StromAbbruch, ::testing::ValuesIn(stromFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// --- One await of each kind ----------------------------------------------------------------

namespace {

enum class Art { uhr, versprechen, zukunft, aufgabe, signal };
enum class Ausloeser { token, besitzer };

struct EinzelLauf {
    Besitzer* besitzer = new Besitzer;
    Beobachtung b;
    AufgabenBereich bereich{besitzer, [this](std::exception_ptr) { ++b.fehler; }};
    TestUhr uhr;
    Versprechen<int> versprechen;
    QSemaphore frei;
    QFuture<int> zukunft;
    Signalquelle signalQuelle;

    // A task that knows no token: only the wrapper can end its caller's wait.
    QCoro::Task<int> taubeAufgabe() {
        co_await uhr.warten(1s, Abbruch::nie());
        co_return 4;
    }

    void starten(Art art) {
        if (art == Art::zukunft)
            zukunft = QtConcurrent::run([this] {
                frei.acquire();
                return 3;
            });
        bereich.starten([this, art, p = besitzer](Abbruch ab) -> QCoro::Task<void> {
            Ende ende{b.beendet};
            try {
                int wert = 0;
                switch (art) {
                case Art::uhr: co_await uhr.warten(1s, ab); break;
                case Art::versprechen: wert = co_await versprechen.warten(ab); break;
                case Art::zukunft: wert = co_await mitAbbruch(zukunft, ab); break;
                case Art::aufgabe: wert = co_await mitAbbruch(taubeAufgabe(), ab); break;
                case Art::signal: co_await mitAbbruch(qCoro(&signalQuelle, &Signalquelle::fertig), ab); break;
                }
                p->werte << wert;
                b.danach = true;
            } catch (const Abgebrochen&) {
                b.abgebrochen = true;
                throw;
            }
        });
    }

    // Lets the awaited work finish.
    void erledigen(Art art) {
        switch (art) {
        case Art::uhr:
        case Art::aufgabe: uhr.vorstellen(2s); break;
        case Art::versprechen: versprechen.erfuellen(1); break;
        case Art::zukunft:
            frei.release();
            zukunft.waitForFinished();
            break;
        case Art::signal: Q_EMIT signalQuelle.fertig(); break;
        }
    }

    void ausloesen(Ausloeser a) {
        if (a == Ausloeser::token) {
            bereich.abbrechen();
        } else {
            delete besitzer;
            besitzer = nullptr;
        }
    }

    ~EinzelLauf() {
        frei.release();
        zukunft.waitForFinished();
        delete besitzer;
    }
};

struct EinzelFall {
    const char* name;
    Art art;
    Ausloeser ausloeser;
    // The work finishes before the token fires, but the waiter has not run yet.
    bool ergebnisZuerst = false;
};

void PrintTo(const EinzelFall& f, std::ostream* os) { *os << f.name; }

class EinzelAbbruch : public ::testing::TestWithParam<EinzelFall> {};

const EinzelFall einzelFaelle[] = {
    {"UhrToken", Art::uhr, Ausloeser::token},
    {"UhrBesitzer", Art::uhr, Ausloeser::besitzer},
    {"VersprechenToken", Art::versprechen, Ausloeser::token},
    {"VersprechenBesitzer", Art::versprechen, Ausloeser::besitzer},
    {"VersprechenErfuelltDannToken", Art::versprechen, Ausloeser::token, true},
    {"ZukunftToken", Art::zukunft, Ausloeser::token},
    {"ZukunftBesitzer", Art::zukunft, Ausloeser::besitzer},
    {"ZukunftFertigDannToken", Art::zukunft, Ausloeser::token, true},
    {"AufgabeOhneTokenToken", Art::aufgabe, Ausloeser::token},
    {"AufgabeOhneTokenBesitzer", Art::aufgabe, Ausloeser::besitzer},
    {"SignalToken", Art::signal, Ausloeser::token},
    {"SignalBesitzer", Art::signal, Ausloeser::besitzer},
};

}  // namespace

TEST_P(EinzelAbbruch, NachDemAbbruchLaeuftNichtsWeiter) {
    const EinzelFall& fall = GetParam();
    EinzelLauf l;
    l.starten(fall.art);
    verarbeiten();
    EXPECT_FALSE(l.b.danach);
    if (fall.ergebnisZuerst) {
        l.erledigen(fall.art);
        l.ausloesen(fall.ausloeser);
    } else {
        l.ausloesen(fall.ausloeser);
        l.erledigen(fall.art);  // right away, before the queued wake-up of the cancellation
    }
    verarbeiten();
    EXPECT_TRUE(l.b.beendet);
    EXPECT_TRUE(l.b.abgebrochen);
    EXPECT_FALSE(l.b.danach);
    EXPECT_EQ(l.b.fehler, 0);
    if (l.besitzer) {
        EXPECT_TRUE(l.besitzer->werte.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, EinzelAbbruch, ::testing::ValuesIn(einzelFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MitAbbruch, GibtErgebnisUndFehlerDurch) {
    EXPECT_EQ(warteAuf(mitAbbruch(QtConcurrent::run([] { return 6 * 7; }), Abbruch::nie())), 42);
    auto scheitert = []() -> QCoro::Task<void> {
        co_await wartenMitAbbruch(1ms, {});
        throw RivurFehler::keinZugriff();
    };
    EXPECT_THROW(warteAuf(mitAbbruch(scheitert(), Abbruch::nie())), RivurFehler);
    // A result that may only be moved, and one that is there at once.
    auto eindeutig = []() -> QCoro::Task<std::unique_ptr<int>> { co_return std::make_unique<int>(5); };
    EXPECT_EQ(*warteAuf(mitAbbruch(eindeutig(), Abbruch::nie())), 5);
    // An already cancelled token: the work is not even awaited.
    AbbruchQuelle quelle;
    quelle.abbrechen();
    EXPECT_THROW(warteAuf(mitAbbruch(scheitert(), quelle.abbruch())), Abgebrochen);
}

TEST(AufgabenBereich, StartetNachDemBesitzerNichtsMehr) {
    auto* besitzer = new QObject;
    int gestartet = 0;
    AufgabenBereich bereich(besitzer);
    bereich.starten([&](Abbruch) -> QCoro::Task<void> {
        ++gestartet;
        co_return;
    });
    EXPECT_EQ(gestartet, 1);
    delete besitzer;
    EXPECT_TRUE(bereich.beendet());
    EXPECT_TRUE(bereich.abbruch().abgebrochen());
    bereich.starten([&](Abbruch) -> QCoro::Task<void> {
        ++gestartet;
        co_return;
    });
    EXPECT_EQ(gestartet, 1);
}

TEST(Strom, EinAbbruchBeendetNurDasWarten) {
    auto paar = Strom<int>::paar();
    Strom<int>& strom = paar.first;
    AbbruchQuelle einmal;
    std::optional<int> zweiter;
    bool ersterAbgebrochen = false;
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await strom.naechster(einmal.abbruch());
        } catch (const Abgebrochen&) {
            ersterAbgebrochen = true;
        }
        // The stream and its values stay for a wait with another token.
        zweiter = co_await strom.naechster(ab);
    });
    verarbeiten();
    einmal.abbrechen();
    paar.second.senden(7);
    verarbeiten();
    EXPECT_TRUE(ersterAbgebrochen);
    EXPECT_EQ(zweiter, 7);
}

#include "AbbruchTest.moc"

// A wake-up whose target goes before it is delivered leaves the waiting list with the discarded
// call: what it holds is released and no later scope's end finds it.
TEST(Abbruchwecker, ZielWegLaesstNichtsZurueck) {
    auto marke = std::make_shared<int>(0);
    const std::weak_ptr<int> beobachtet = marke;
    {
        QObject ziel;
        Abbruchwecker::einreihen(&ziel, [m = std::move(marke)] {});
    }
    EXPECT_TRUE(beobachtet.expired());
    EXPECT_FALSE(Abbruchwecker::ausfuehren());
}
