#pragma once

#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Awaits a task on a local event loop and returns its result or rethrows its exception.
// For tests and start-up only; screens always co_await.
template<class T>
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
// are cancelled when the scope is destroyed (or `abbrechen()` is called). A task's error
// other than cancellation goes to the scope's error handler, as long as the scope lives.
class AufgabenBereich {
public:
    using FehlerHandler = std::function<void(std::exception_ptr)>;

    AufgabenBereich() : m_lebt(std::make_shared<Zustand>()) {}
    explicit AufgabenBereich(FehlerHandler handler) : AufgabenBereich() { m_lebt->handler = std::move(handler); }
    ~AufgabenBereich() { abbrechen(); }
    AufgabenBereich(const AufgabenBereich&) = delete;
    AufgabenBereich& operator=(const AufgabenBereich&) = delete;

    void setzeFehlerHandler(FehlerHandler handler) { m_lebt->handler = std::move(handler); }

    // Cancels every running task; tasks started later get a fresh token.
    void abbrechen() {
        m_lebt->quelle.abbrechen();
        m_lebt->lebendig = false;
        auto neu = std::make_shared<Zustand>();
        neu->handler = m_lebt->handler;
        m_lebt = std::move(neu);
    }

    Abbruch abbruch() const { return m_lebt->quelle.abbruch(); }
    int laufend() const { return m_lebt->laufend; }

    // Starts `f(Abbruch)`, a callable returning QCoro::Task<void>. The callable is kept alive
    // until its task ends, so lambda captures stay valid across suspensions.
    template<class F>
    void starten(F f) {
        auto halter = std::make_shared<F>(std::move(f));
        lauf(halter, m_lebt);
    }

private:
    struct Zustand {
        AbbruchQuelle quelle;
        FehlerHandler handler;
        bool lebendig = true;
        int laufend = 0;
    };

    template<class F>
    static QCoro::Task<void> lauf(std::shared_ptr<F> halter, std::shared_ptr<Zustand> zustand) {
        ++zustand->laufend;
        try {
            co_await (*halter)(zustand->quelle.abbruch());
        } catch (const Abgebrochen&) {
        } catch (...) {
            if (zustand->lebendig && zustand->handler) zustand->handler(std::current_exception());
        }
        --zustand->laufend;
    }

    std::shared_ptr<Zustand> m_lebt;
};
