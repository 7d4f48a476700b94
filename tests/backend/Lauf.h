#pragma once

#include "support/Test.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// A task started by a test and watched while the test drives the clock and the event loop.
template<class T>
struct Lauf {
    struct Stand {
        bool fertig = false;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> wert;
        std::exception_ptr fehler;
    };
    std::shared_ptr<Stand> stand = std::make_shared<Stand>();

    explicit Lauf(QCoro::Task<T> aufgabe) { huelle(std::move(aufgabe), stand); }

    bool fertig() const { return stand->fertig; }
    template<class E>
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
