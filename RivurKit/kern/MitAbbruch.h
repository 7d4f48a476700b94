#pragma once

#include "kern/Abbruch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace mitabbruch_detail {

template <class T>
struct istTask : std::false_type {};
template <class T>
struct istTask<QCoro::Task<T>> : std::true_type {};

// The type a co_await of A gives inside a QCoro::Task, found the way its promise finds the awaiter.
template <class A>
auto ergebnisVon() {
    if constexpr (istTask<A>::value)
        return std::type_identity<typename A::value_type>{};
    else if constexpr (requires { typename QCoro::detail::awaiter_type_t<A>; })
        return std::type_identity<decltype(std::declval<QCoro::detail::awaiter_type_t<A>&>().await_resume())>{};
    else if constexpr (requires(A & a) { a.operator co_await(); })
        return std::type_identity<decltype(std::declval<A&>().operator co_await().await_resume())>{};
    else
        return std::type_identity<decltype(std::declval<A&>().await_resume())>{};
}

template <class A>
using ergebnis_t = std::remove_cvref_t<typename decltype(ergebnisVon<std::remove_cvref_t<A>>())::type>;

struct Leer {};

template <class T>
struct Zustand {
    using Wert = std::conditional_t<std::is_void_v<T>, Leer, T>;
    std::optional<Wert> wert;
    std::exception_ptr fehler;
    bool fertig = false;
    std::coroutine_handle<> wartender;
    Abbruch::Waechter waechter;

    // Resumes the waiter from the event loop, once, whichever of result and cancellation
    // comes first.
    static void wecken(const std::shared_ptr<Zustand>& z) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [z] { fortsetzen(z); }, Qt::QueuedConnection);
    }
    // The cancellation's wake-up, which an ending task scope runs at once.
    static void abbruchWecken(const std::shared_ptr<Zustand>& z) {
        Abbruchwecker::einreihen(QCoreApplication::instance(), [z] { fortsetzen(z); });
    }
    static void fortsetzen(const std::shared_ptr<Zustand>& z) {
        if (auto h = std::exchange(z->wartender, {})) h.resume();
    }
};

// Runs on its own: the awaitable's frame lives until it ends, also after the waiter gave up.
template <class T, class A>
QCoro::Task<void> ausfuehren(std::shared_ptr<Zustand<T>> z, A a) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(a);
            z->wert.emplace();
        } else {
            z->wert.emplace(co_await std::move(a));
        }
    } catch (...) {
        z->fehler = std::current_exception();
    }
    z->fertig = true;
    if (z->wartender) Zustand<T>::wecken(z);
}

template <class T>
struct Warten {
    std::shared_ptr<Zustand<T>> z;
    Abbruch abbruch;
    bool await_ready() const noexcept { return z->fertig || abbruch.abgebrochen(); }
    void await_suspend(std::coroutine_handle<> h) {
        z->wartender = h;
        // The stop callback may run on another thread: the wake-up is queued to the main thread.
        z->waechter = abbruch.beiAbbruch([schwach = std::weak_ptr<Zustand<T>>(z)] {
            if (auto zustand = schwach.lock()) Zustand<T>::abbruchWecken(zustand);
        });
    }
    void await_resume() const noexcept {}
};

}  // namespace mitabbruch_detail

// Awaits `awaitable` (a QCoro::Task, a QFuture such as one from QtConcurrent::run, any QCoro
// awaitable or awaiter) and throws Abgebrochen as soon as `abbruch` fires, also when the
// result came in before the waiter got to run, so no code after the await runs once the token
// has fired. The underlying work is left to finish on its own; its result or error is dropped.
//
//   const Bild bild = co_await mitAbbruch(QtConcurrent::run(verkleinern, roh), abbruch);
template <class A>
auto mitAbbruch(A&& awaitable, Abbruch abbruch) -> QCoro::Task<mitabbruch_detail::ergebnis_t<A>> {
    using T = mitabbruch_detail::ergebnis_t<A>;
    using namespace mitabbruch_detail;
    abbruch.pruefen();
    auto z = std::make_shared<Zustand<T>>();
    ausfuehren<T, std::remove_cvref_t<A>>(z, std::forward<A>(awaitable));
    {
        // gcc 12 destroys braced temporaries inside a co_await expression twice: name the awaiter.
        Warten<T> warten{z, abbruch};
        co_await warten;
    }
    z->waechter = {};
    if (abbruch.abgebrochen()) throw Abgebrochen{};
    if (z->fehler) std::rethrow_exception(z->fehler);
    if constexpr (!std::is_void_v<T>) co_return T(std::move(*z->wert));
}
