#pragma once

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <concepts>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <type_traits>

// Awaits a task on a local event loop and returns its result or rethrows its exception.
// For tests and start-up only; screens always co_await.
template <class T>
T warteAuf(QCoro::Task<T> aufgabe) {
    QEventLoop schleife;
    bool fertig = false;
    std::exception_ptr fehler;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> ergebnis;
    auto huelle = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(aufgabe);
                ergebnis.emplace(true);
            } else {
                ergebnis.emplace(co_await std::move(aufgabe));
            }
        } catch (...) {
            fehler = std::current_exception();
        }
        fertig = true;
        schleife.quit();
    };
    auto lauf = huelle();
    if (!fertig) schleife.exec();
    if (fehler) std::rethrow_exception(fehler);
    if constexpr (!std::is_void_v<T>) return std::move(*ergebnis);
}

// The receiver of a task whose follow-ups come in several stages (progress inside a loop, a
// reload after a write, a pause before a reset), where it runs in a scope that outlives the
// receiver: the task asks `lebt()` before each stage and touches the receiver only through it,
// while the work between the stages runs on when the receiver goes. A fired token ends the task
// at its next await as anywhere; after a pause its token cut short (`abkuerzbar`) the stage still
// runs while the receiver lives. `AufgabenBereich::starten(empfaenger, f)` hands one to its task;
// a task started elsewhere (a callable given to a sheet) makes its own.
template <class E>
class Empfaenger {
public:
    explicit Empfaenger(E* empfaenger) : m_empfaenger(empfaenger) {}
    bool lebt() const { return !m_empfaenger.isNull(); }
    // Only after `lebt()`, within the same stage.
    E* operator->() const {
        Q_ASSERT(m_empfaenger);
        return m_empfaenger.data();
    }
    E& operator*() const { return *operator->(); }

private:
    QPointer<E> m_empfaenger;
};

// Where the scope's end reports a task it let go (a warning; the tests count it as a failure).
Q_DECLARE_LOGGING_CATEGORY(aufgabenProtokoll)

// Owns the tasks of a screen or model: every task it starts gets its token, and all of them
// are cancelled when the scope ends (destroyed, `beenden()`, its QObject owner destroyed) or
// `abbrechen()` is called. A cancelled task must not resume into its owner: each of its awaits
// ends with Abgebrochen once the token fired (token-aware operations do so themselves; wrap
// anything else in `mitAbbruch`). The end of the scope cancels and runs the wake-ups of the
// cancelled waits at once, so every task that honours its token has unwound when it returns and
// none resumes later into an owner that is gone; nothing is started after it. The end never runs
// an event loop. Declare the scope after the members its tasks touch (it is destroyed before
// them), or call `beenden()` first in the owner's destructor. A task's error other than
// cancellation goes to the scope's error handler while the scope and its owner live.
class AufgabenBereich {
public:
    using FehlerHandler = std::function<void(std::exception_ptr)>;

    AufgabenBereich() : m_zustand(std::make_shared<Zustand>()), m_alle(std::make_shared<Alle>()) {
        m_zustand->alle = m_alle;
    }
    explicit AufgabenBereich(FehlerHandler handler) : AufgabenBereich() { m_zustand->handler = std::move(handler); }
    explicit AufgabenBereich(QObject* besitzer, FehlerHandler handler = {}) : AufgabenBereich(std::move(handler)) {
        if (!besitzer) return;
        m_besitzerObjekt = besitzer;
        m_besitzer = QObject::connect(besitzer, &QObject::destroyed, [this] {
            beenden();
            m_besitzerObjekt = nullptr;
        });
    }
    ~AufgabenBereich() {
        QObject::disconnect(m_besitzer);
        beenden();
    }
    AufgabenBereich(const AufgabenBereich&) = delete;
    AufgabenBereich& operator=(const AufgabenBereich&) = delete;

    void setzeFehlerHandler(FehlerHandler handler) { m_zustand->handler = std::move(handler); }

    // Cancels every running task; tasks started later get a fresh token. The cancelled tasks
    // unwind from the event loop.
    void abbrechen();

    // Ends the scope: cancels every task and runs their cancelled waits' wake-ups, so each task
    // that honours its token has ended when it returns; nothing is started from now on. The
    // owner's signals are blocked while the tasks unwind: a task that goes on after its
    // cancellation tells nobody of an owner that is going. A task still awaiting something that
    // does not honour its token (the check over the sources keeps such awaits out of the code)
    // is let go: it keeps its own frame, its callable and the scope's state, the scope's error
    // handler is no longer called for it, and each further await of the kit throws Abgebrochen
    // at once. Once control is back at the event loop, `aufgabenProtokoll` hears where each task
    // still not ended was started: a task that ended its own scope (a screen closing itself) runs
    // on from inside that end and has unwound by then, so it is not taken for one let go. It runs
    // no event loop: nothing else is delivered while an owner goes.
    void beenden();

    // Reports now what the scopes ended on this thread let go and what is still not ended of
    // it (otherwise reported from the event loop; the test main calls it after each test).
    static void losgelasseneMelden();

    Abbruch abbruch() const { return m_zustand->quelle.abbruch(); }
    int laufend() const { return m_zustand->laufend; }
    // Tasks of every start not ended yet, cancelled ones included.
    int unbeendet() const { return m_alle->zahl; }
    bool beendet() const { return m_beendet; }

    // Starts `f(Abbruch)`, a callable returning QCoro::Task<void>. The callable is kept alive
    // until its task ends, so lambda captures stay valid across suspensions. Once the scope has
    // ended nothing is started.
    template <class F>
    void starten(F f, const char* datei = __builtin_FILE(), int zeile = __builtin_LINE()) {
        if (m_beendet) return;
        auto halter = std::make_shared<F>(std::move(f));
        lauf(halter, m_zustand, m_zustand->quelle.abbruch(), Ort{datei, zeile});
    }

    // The task start of screens: runs `arbeit(Abbruch)` like starten; a cancellation ends it
    // quietly, every other failure reaches `beiFehler` as the German sentence of
    // RivurFehler::meldung (or, for a callable taking a RivurFehler, as the mapped error), and
    // only while the scope and its owner live.
    template <class F, class B>
    requires std::invocable<B&, const QString&> || std::invocable<B&, const RivurFehler&>
    void starten(F arbeit, B beiFehler, const char* datei = __builtin_FILE(), int zeile = __builtin_LINE()) {
        if (m_beendet) return;
        auto halter = std::make_shared<F>(std::move(arbeit));
        auto melden = std::make_shared<B>(std::move(beiFehler));
        laufMeldend(halter, melden, m_zustand, m_zustand->quelle.abbruch(), Ort{datei, zeile});
    }

    // A task whose follow-up belongs to a receiver that may go before the scope does (a screen's
    // object in a scope of the state): runs `arbeit(Abbruch)`, a callable returning
    // QCoro::Task<T>, and then `danach(T)` (`danach()` for void) only when `empfaenger` still
    // lives and the token has not fired; the kit checks it once, so neither callable guards the
    // receiver by hand. `arbeit` must not touch the receiver. A failure of `arbeit` other than a
    // cancellation goes to the scope's error handler, as with starten(f).
    template <class E, class F, class D>
    requires std::is_convertible_v<E*, QObject*> && std::invocable<F&, Abbruch>
    void starten(E* empfaenger, F arbeit, D danach, const char* datei = __builtin_FILE(),
                 int zeile = __builtin_LINE()) {
        starten(
            [empfaenger = QPointer<QObject>(empfaenger), arbeit = std::move(arbeit),
             danach = std::move(danach)](Abbruch ab) mutable -> QCoro::Task<void> {
                using T = typename std::invoke_result_t<F&, Abbruch>::value_type;
                if constexpr (std::is_void_v<T>) {
                    co_await arbeit(ab);
                    ab.pruefen();
                    if (empfaenger) danach();
                } else {
                    T wert = co_await arbeit(ab);
                    ab.pruefen();
                    if (empfaenger) danach(std::move(wert));
                }
            },
            datei, zeile);
    }

    // The same with follow-ups in several stages: runs `f(Empfaenger<E>, Abbruch)`, a callable
    // returning QCoro::Task<void>, which asks the handle's `lebt()` before each stage that
    // touches the receiver (see Empfaenger). Failures go as with starten(f).
    template <class E, class F>
    requires std::is_convertible_v<E*, QObject*> && std::invocable<F&, Empfaenger<E>, Abbruch>
    void starten(E* empfaenger, F f, const char* datei = __builtin_FILE(), int zeile = __builtin_LINE()) {
        starten([empfaenger = QPointer<E>(empfaenger), f = std::move(f)](
                    Abbruch ab) mutable -> QCoro::Task<void> { co_await f(Empfaenger<E>(empfaenger.data()), ab); },
                datei, zeile);
    }

    // The same with `beiFehler` as with starten(arbeit, beiFehler), called only while the receiver
    // lives, so it may touch the receiver without a guard.
    template <class E, class F, class B>
    requires std::is_convertible_v<E*, QObject*> && std::invocable<F&, Empfaenger<E>, Abbruch> &&
        (std::invocable<B&, const QString&> || std::invocable<B&, const RivurFehler&>)void starten(
            E* empfaenger, F f, B beiFehler, const char* datei = __builtin_FILE(), int zeile = __builtin_LINE()) {
        const QPointer<E> e(empfaenger);
        starten(
            [e, f = std::move(f)](Abbruch ab) mutable -> QCoro::Task<void> { co_await f(Empfaenger<E>(e.data()), ab); },
            [e, beiFehler = std::move(beiFehler)](const RivurFehler& fehler) mutable {
                if (!e) return;
                if constexpr (std::invocable<B&, const RivurFehler&>)
                    beiFehler(fehler);
                else
                    beiFehler(fehler.meldung());
            },
            datei, zeile);
    }

    // As starten, with a token that also fires when `zusaetzlich` fires (a task with a stop of
    // its own, such as one timer of several).
    template <class F>
    void starten(Abbruch zusaetzlich, F f, const char* datei = __builtin_FILE(), int zeile = __builtin_LINE()) {
        starten(
            [zusaetzlich = std::move(zusaetzlich), f = std::move(f)](Abbruch bereich) -> QCoro::Task<void> {
                VerbundenerAbbruch beide(bereich, zusaetzlich);
                co_await f(beide.abbruch());
            },
            datei, zeile);
    }

private:
    // Where a task was started, for the report of one let go.
    struct Ort {
        const char* datei;
        int zeile;
    };

    // The tasks of every start not ended yet, with where each was started.
    struct Alle {
        int zahl = 0;
        std::list<Ort> orte;
    };

    struct Zustand {
        AbbruchQuelle quelle;
        FehlerHandler handler;
        bool lebendig = true;
        int laufend = 0;
        std::shared_ptr<Alle> alle;  // shared by every start of the scope
    };

    // Counts a task in its start and in the whole scope while it runs.
    struct Zaehler {
        Zaehler(const std::shared_ptr<Zustand>& z, Ort ort);
        ~Zaehler();
        Zaehler(const Zaehler&) = delete;
        Zaehler& operator=(const Zaehler&) = delete;
        std::shared_ptr<Zustand> zustand;
        std::list<Ort>::iterator stelle;
    };

    template <class F>
    static QCoro::Task<void> lauf(std::shared_ptr<F> halter, std::shared_ptr<Zustand> zustand, Abbruch abbruch,
                                  Ort ort) {
        const Zaehler zaehler(zustand, ort);
        try {
            co_await (*halter)(abbruch);
        } catch (const Abgebrochen&) {
        } catch (...) {
            if (zustand->lebendig && zustand->handler) zustand->handler(std::current_exception());
        }
    }

    template <class F, class B>
    static QCoro::Task<void> laufMeldend(std::shared_ptr<F> halter, std::shared_ptr<B> melden,
                                         std::shared_ptr<Zustand> zustand, Abbruch abbruch, Ort ort) {
        std::optional<RivurFehler> fehler;
        {
            const Zaehler zaehler(zustand, ort);
            try {
                co_await (*halter)(abbruch);
            } catch (const Abgebrochen&) {
            } catch (...) {
                try {
                    fehler = RivurFehler::aus(std::current_exception());
                } catch (const Abgebrochen&) {}
            }
        }
        if (!fehler || !zustand->lebendig) co_return;
        if constexpr (std::invocable<B&, const RivurFehler&>)
            (*melden)(*fehler);
        else
            (*melden)(fehler->meldung());
    }

    std::shared_ptr<Zustand> m_zustand;
    std::shared_ptr<Alle> m_alle;
    QObject* m_besitzerObjekt = nullptr;
    QMetaObject::Connection m_besitzer;
    bool m_beendet = false;
};
