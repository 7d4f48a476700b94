#include "support/Test.h"

#include "kern/Abgefangen.h"
#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"
#include "kern/Versuch.h"

#include <QTimer>

namespace {

struct Fremd : std::exception {};

RivurFehler alsServer(std::exception_ptr) {
    return RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt"));
}

// Inside a catch block: a cancellation goes on unchanged, everything else is mapped.
TEST(Abgefangen, AbbruchGehtWeiterAllesAndereWirdAbgebildet) {
    auto fangen = [](std::function<void()> werfen, auto... abbilden) -> RivurFehler {
        try {
            werfen();
        } catch (...) {
            return abgefangen(abbilden...);
        }
        return RivurFehler::keinNetz();
    };
    EXPECT_THROW(fangen([] { throw Abgebrochen(); }), Abgebrochen);
    EXPECT_THROW(fangen([] { throw Abgebrochen(); }, alsServer), Abgebrochen);
    EXPECT_EQ(fangen([] { throw Fremd(); }, alsServer),
              RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt")));
    EXPECT_EQ(fangen([] { throw RivurFehler::keinZugriff(); }), RivurFehler::keinZugriff());
    EXPECT_EQ(fangen([] { throw Fremd(); }).art(), RivurFehler::Art::unbekannt);
    EXPECT_THROW(abgefangen(std::make_exception_ptr(Abgebrochen()), alsServer), Abgebrochen);
}

QCoro::Task<int> spaeter(Versprechen<int> v) { co_return co_await v.warten(); }

QCoro::Task<void> wirft(std::exception_ptr e) {
    std::rethrow_exception(e);
    co_return;
}

// Awaited: the value after a suspension, a failure as its RivurFehler, a cancellation unwinding
// the awaiting coroutine before its next line.
TEST(Versuch, WertOderFehlerUndAbbruchGehtWeiter) {
    Versprechen<int> v;
    QTimer::singleShot(0, [v] { v.erfuellen(7); });
    const Versuch<int> gut = warteAuf(versucht(spaeter(v)));
    ASSERT_TRUE(gut.ok());
    EXPECT_EQ(gut.wert(), 7);

    const Versuch<void> abgebildet = warteAuf(versucht(wirft(std::make_exception_ptr(Fremd())), alsServer));
    ASSERT_FALSE(abgebildet.ok());
    EXPECT_EQ(abgebildet.fehler(), RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt")));
    Versuch<void> gehalten = warteAuf(versucht(wirft(std::make_exception_ptr(RivurFehler::keinZugriff()))));
    EXPECT_EQ(gehalten.fehlerWennGescheitert(), RivurFehler::keinZugriff());
    EXPECT_THROW(std::move(gehalten).wertOderWerfen(), RivurFehler);

    bool weiter = false;
    auto aussen = [&weiter]() -> QCoro::Task<void> {
        co_await versucht(wirft(std::make_exception_ptr(Abgebrochen())), alsServer);
        weiter = true;
    };
    EXPECT_THROW(warteAuf(aussen()), Abgebrochen);
    EXPECT_FALSE(weiter);
}

// Several steps in one attempt: a failure thrown before the first await is taken too, the steps
// share the caller's locals, and a cancellation in a later step still unwinds.
TEST(Versuch, SchritteAlsEinVersuch) {
    int schritte = 0;
    const Versuch<void> vorDemAwait = warteAuf(versucht([&schritte]() -> QCoro::Task<void> {
        ++schritte;
        throw RivurFehler::keinNetz();
        co_return;
    }));
    EXPECT_EQ(vorDemAwait.fehlerWennGescheitert(), RivurFehler::keinNetz());

    Versprechen<int> v;
    QTimer::singleShot(0, [v] { v.erfuellen(4); });
    const Versuch<int> summe = warteAuf(versucht([&schritte, v]() -> QCoro::Task<int> {
        ++schritte;
        co_return co_await spaeter(v) + schritte;
    }));
    ASSERT_TRUE(summe.ok());
    EXPECT_EQ(summe.wert(), 6);

    const Versuch<void> abgebildet = warteAuf(versucht(
        [&schritte]() -> QCoro::Task<void> {
            ++schritte;
            co_await wirft(std::make_exception_ptr(Fremd()));
        },
        alsServer));
    EXPECT_EQ(abgebildet.fehlerWennGescheitert(), RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt")));
    EXPECT_EQ(schritte, 3);

    auto aussen = [&schritte]() -> QCoro::Task<void> {
        co_await versucht([]() -> QCoro::Task<void> { co_await wirft(std::make_exception_ptr(Abgebrochen())); });
        ++schritte;
    };
    EXPECT_THROW(warteAuf(aussen()), Abgebrochen);
    EXPECT_EQ(schritte, 3);
}

// A pause cut short by its token ends only the pause; a pause that ran out says so, and any
// other failure still goes on.
TEST(Versuch, AbkuerzbarEndetNurDiePause) {
    bool weiter = false;
    auto lauf = [&weiter](std::exception_ptr e) -> QCoro::Task<bool> {
        const bool ausgelaufen = co_await abkuerzbar(wirft(e));
        weiter = true;
        co_return ausgelaufen;
    };
    EXPECT_FALSE(warteAuf(lauf(std::make_exception_ptr(Abgebrochen()))));
    EXPECT_TRUE(weiter);
    weiter = false;
    EXPECT_THROW(warteAuf(lauf(std::make_exception_ptr(RivurFehler::keinNetz()))), RivurFehler);
    EXPECT_FALSE(weiter);

    Versprechen<int> v;
    QTimer::singleShot(0, [v] { v.erfuellen(1); });
    auto pause = [v]() -> QCoro::Task<void> { co_await spaeter(v); };
    EXPECT_TRUE(warteAuf(abkuerzbar(pause())));
}

struct Abgelehnt : std::exception {
    int bestaetigt = 0;
};

// A refusal of its own type goes on unchanged, with what it carries; every other failure is the
// attempt's value, and a cancellation still unwinds.
TEST(Versuch, AusserEinerEigenenAblehnung) {
    Abgelehnt abgelehnt;
    abgelehnt.bestaetigt = 3;
    try {
        (void)warteAuf(versuchtAusser<Abgelehnt>(wirft(std::make_exception_ptr(abgelehnt))));
        ADD_FAILURE() << "the refusal was mapped";
    } catch (const Abgelehnt& a) {
        EXPECT_EQ(a.bestaetigt, 3);
    }
    const Versuch<void> fremd = warteAuf(versuchtAusser<Abgelehnt>(wirft(std::make_exception_ptr(Fremd()))));
    ASSERT_FALSE(fremd.ok());
    EXPECT_EQ(fremd.fehler().art(), RivurFehler::Art::unbekannt);
    EXPECT_EQ(warteAuf(versuchtAusser<Abgelehnt>(wirft(std::make_exception_ptr(RivurFehler::keinNetz()))))
                  .fehlerWennGescheitert(),
              RivurFehler::keinNetz());
    EXPECT_THROW(warteAuf(versuchtAusser<Abgelehnt>(wirft(std::make_exception_ptr(Abgebrochen())))), Abgebrochen);
}

}  // namespace
