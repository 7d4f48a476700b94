#pragma once

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QObject>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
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

// Owns the tasks of a screen or model: every task it starts gets its token, and all of them
// are cancelled when the scope is destroyed (or `abbrechen()` is called). Bound to a QObject
// owner, the scope also cancels them when the owner is destroyed, and starts nothing after.
// A cancelled task must not resume into its owner: each of its awaits ends with Abgebrochen once
// the token fired (token-aware operations do so themselves; wrap anything else in `mitAbbruch`).
// A task's error other than cancellation goes to the scope's error handler while the scope and
// its owner live.
class AufgabenBereich {
public:
    using FehlerHandler = std::function<void(std::exception_ptr)>;

    AufgabenBereich() : m_zustand(std::make_shared<Zustand>()) {}
    explicit AufgabenBereich(FehlerHandler handler) : AufgabenBereich() { m_zustand->handler = std::move(handler); }
    explicit AufgabenBereich(QObject* besitzer, FehlerHandler handler = {}) : AufgabenBereich(std::move(handler)) {
        if (besitzer) m_besitzer = QObject::connect(besitzer, &QObject::destroyed, [this] { besitzerWeg(); });
    }
    ~AufgabenBereich() {
        QObject::disconnect(m_besitzer);
        abbrechen();
    }
    AufgabenBereich(const AufgabenBereich&) = delete;
    AufgabenBereich& operator=(const AufgabenBereich&) = delete;

    void setzeFehlerHandler(FehlerHandler handler) { m_zustand->handler = std::move(handler); }

    // Cancels every running task; tasks started later get a fresh token.
    void abbrechen() {
        m_zustand->quelle.abbrechen();
        m_zustand->lebendig = false;
        auto neu = std::make_shared<Zustand>();
        neu->handler = m_zustand->handler;
        m_zustand = std::move(neu);
        if (m_besitzerWeg) m_zustand->quelle.abbrechen();
    }

    Abbruch abbruch() const { return m_zustand->quelle.abbruch(); }
    int laufend() const { return m_zustand->laufend; }
    bool besitzerZerstoert() const { return m_besitzerWeg; }

    // Starts `f(Abbruch)`, a callable returning QCoro::Task<void>. The callable is kept alive
    // until its task ends, so lambda captures stay valid across suspensions. Once the owner is
    // destroyed nothing is started.
    template <class F>
    void starten(F f) {
        if (m_besitzerWeg) return;
        auto halter = std::make_shared<F>(std::move(f));
        lauf(halter, m_zustand, m_zustand->quelle.abbruch());
    }

    // The task start of screens: runs `arbeit(Abbruch)` like starten; a cancellation ends it
    // quietly, every other failure reaches `beiFehler` as the German sentence of
    // RivurFehler::meldung (or, for a callable taking a RivurFehler, as the mapped error), and
    // only while the scope and its owner live.
    template <class F, class B>
    requires std::invocable<B&, const QString&> || std::invocable<B&, const RivurFehler&>
    void starten(F arbeit, B beiFehler) {
        if (m_besitzerWeg) return;
        auto halter = std::make_shared<F>(std::move(arbeit));
        auto melden = std::make_shared<B>(std::move(beiFehler));
        laufMeldend(halter, melden, m_zustand, m_zustand->quelle.abbruch());
    }

    // As starten, with a token that also fires when `zusaetzlich` fires (a task with a stop of
    // its own, such as one timer of several).
    template <class F>
    void starten(Abbruch zusaetzlich, F f) {
        starten([zusaetzlich = std::move(zusaetzlich), f = std::move(f)](Abbruch bereich) -> QCoro::Task<void> {
            VerbundenerAbbruch beide(bereich, zusaetzlich);
            co_await f(beide.abbruch());
        });
    }

private:
    struct Zustand {
        AbbruchQuelle quelle;
        FehlerHandler handler;
        bool lebendig = true;
        int laufend = 0;
    };

    void besitzerWeg() {
        m_besitzerWeg = true;
        abbrechen();
    }

    template <class F>
    static QCoro::Task<void> lauf(std::shared_ptr<F> halter, std::shared_ptr<Zustand> zustand, Abbruch abbruch) {
        ++zustand->laufend;
        try {
            co_await (*halter)(abbruch);
        } catch (const Abgebrochen&) {
        } catch (...) {
            if (zustand->lebendig && zustand->handler) zustand->handler(std::current_exception());
        }
        --zustand->laufend;
    }

    template <class F, class B>
    static QCoro::Task<void> laufMeldend(std::shared_ptr<F> halter, std::shared_ptr<B> melden,
                                         std::shared_ptr<Zustand> zustand, Abbruch abbruch) {
        ++zustand->laufend;
        std::optional<RivurFehler> fehler;
        try {
            co_await (*halter)(abbruch);
        } catch (const Abgebrochen&) {
        } catch (...) {
            try {
                fehler = RivurFehler::aus(std::current_exception());
            } catch (const Abgebrochen&) {}
        }
        --zustand->laufend;
        if (!fehler || !zustand->lebendig) co_return;
        if constexpr (std::invocable<B&, const RivurFehler&>)
            (*melden)(*fehler);
        else
            (*melden)(fehler->meldung());
    }

    std::shared_ptr<Zustand> m_zustand;
    QMetaObject::Connection m_besitzer;
    bool m_besitzerWeg = false;
};
