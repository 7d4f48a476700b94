#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <memory>
#include <optional>
#include <type_traits>

// A task started by a test and watched while the test drives the clock and the event loop.
template <class T>
struct Lauf {
    struct Stand {
        bool fertig = false;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> wert;
        std::exception_ptr fehler;
    };
    std::shared_ptr<Stand> stand = std::make_shared<Stand>();

    explicit Lauf(QCoro::Task<T> aufgabe) { huelle(std::move(aufgabe), stand); }

    bool fertig() const { return stand->fertig; }
    template <class E>
    bool wirft() const {
        if (!stand->fehler) return false;
        try {
            std::rethrow_exception(stand->fehler);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    static QCoro::Task<void> huelle(QCoro::Task<T> aufgabe, std::shared_ptr<Stand> s) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(aufgabe);
                s->wert = true;
            } else {
                s->wert = co_await std::move(aufgabe);
            }
        } catch (...) {
            s->fehler = std::current_exception();
        }
        s->fertig = true;
    }
};

// Lets queued resumptions run.
inline void abarbeiten() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The outcome of a finished task: its value, or its error thrown again.
template <class T>
T ergebnis(Lauf<T>& lauf) {
    if (!lauf.fertig()) {
        ADD_FAILURE() << "Die Aufgabe ist nicht fertig geworden.";
        throw std::runtime_error("Aufgabe nicht fertig");
    }
    if (lauf.stand->fehler) std::rethrow_exception(lauf.stand->fehler);
    if constexpr (!std::is_void_v<T>) return *lauf.stand->wert;
}

// Runs a task on the demo side: the injected clock moves on in steps until the task is done.
template <class T>
T mitUhrAusfuehren(TestUhr& uhr, QCoro::Task<T> t) {
    using namespace std::chrono_literals;
    Lauf<T> lauf(std::move(t));
    for (int i = 0; i < 100 && !lauf.fertig(); ++i) {
        abarbeiten();
        if (!lauf.fertig()) uhr.vorstellen(100ms);
    }
    return ergebnis(lauf);
}
