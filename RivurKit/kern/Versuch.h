#pragma once

#include "kern/Abgefangen.h"
#include "kern/RivurFehler.h"

#include <QLoggingCategory>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// Where a failure that is dropped on purpose (a step done on a best-effort basis, whose end
// changes nothing the user is shown) says what it was.
Q_DECLARE_LOGGING_CATEGORY(fehlerProtokoll)

// What a failure was, for that log; never throws (a cancellation reads as such).
QString protokollText(std::exception_ptr fehler);

// The end of an awaited task: its value, or the failure it ended in as a RivurFehler.
template <class T>
class Versuch {
public:
    using Wert = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    static Versuch gelungen(Wert wert = {}) { return Versuch(std::in_place_index<0>, std::move(wert)); }
    static Versuch gescheitert(RivurFehler fehler) { return Versuch(std::in_place_index<1>, std::move(fehler)); }

    bool ok() const { return m_ende.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    Wert& wert() & { return std::get<0>(m_ende); }
    const Wert& wert() const& { return std::get<0>(m_ende); }
    // Only when not ok().
    const RivurFehler& fehler() const { return std::get<1>(m_ende); }
    // The failure, if there was one.
    std::optional<RivurFehler> fehlerWennGescheitert() const {
        return ok() ? std::nullopt : std::optional<RivurFehler>(fehler());
    }
    // The value, if there was one.
    std::optional<Wert> wertWennOk() && {
        return ok() ? std::optional<Wert>(std::move(std::get<0>(m_ende))) : std::nullopt;
    }

    // The value; the failure is thrown.
    T wertOderWerfen() && {
        if (!ok()) throw std::get<1>(std::move(m_ende));
        if constexpr (!std::is_void_v<T>) return std::move(std::get<0>(m_ende));
    }

private:
    template <std::size_t I, class A>
    Versuch(std::in_place_index_t<I> i, A&& a) : m_ende(i, std::forward<A>(a)) {}
    std::variant<Wert, RivurFehler> m_ende;
};

// Awaits `aufgabe` and gives its value or its failure as the RivurFehler `abbilden` makes of it
// (RivurFehler::aus when none is given). A cancellation is no failure: Abgebrochen unwinds on
// through the awaiting coroutine, so code after the await never runs once the token fired.
//
//     const Versuch<Objekt> v = co_await versucht(daten.objektLaden(id, ab));
//     if (!v) return zeigen(v.fehler().meldung());
template <class T, class Abbildung>
QCoro::Task<Versuch<T>> versucht(QCoro::Task<T> aufgabe, Abbildung abbilden) {
    std::optional<RivurFehler> fehler;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(aufgabe);
            co_return Versuch<T>::gelungen();
        } else {
            co_return Versuch<T>::gelungen(co_await std::move(aufgabe));
        }
    } catch (...) {
        fehler.emplace(abgefangen(std::current_exception(), abbilden));
    }
    co_return Versuch<T>::gescheitert(std::move(*fehler));
}

template <class T>
QCoro::Task<Versuch<T>> versucht(QCoro::Task<T> aufgabe) {
    co_return co_await versucht(std::move(aufgabe),
                                [](std::exception_ptr f) { return RivurFehler::aus(std::move(f)); });
}

// The same for several steps: runs `rumpf`, a coroutine without arguments, inside the attempt (a
// failure it throws before its first await too). The callable is kept in this frame until its
// task ended, so a lambda may capture the caller's locals by reference:
//
//     const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> { … });
template <class F, class Abbildung, class T = typename std::invoke_result_t<F&>::value_type>
requires std::invocable<F&> QCoro::Task<Versuch<T>> versucht(F rumpf, Abbildung abbilden) {
    std::optional<RivurFehler> fehler;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::invoke(rumpf);
            co_return Versuch<T>::gelungen();
        } else {
            co_return Versuch<T>::gelungen(co_await std::invoke(rumpf));
        }
    } catch (...) {
        fehler.emplace(abgefangen(std::current_exception(), abbilden));
    }
    co_return Versuch<T>::gescheitert(std::move(*fehler));
}

template <class F, class T = typename std::invoke_result_t<F&>::value_type>
requires std::invocable<F&> QCoro::Task<Versuch<T>> versucht(F rumpf) {
    co_return co_await versucht(std::move(rumpf), [](std::exception_ptr f) { return RivurFehler::aus(std::move(f)); });
}

// Awaits a pause its token may cut short (the wait before a "done" state goes back): true when it
// ran its course, false when the token fired. Here alone a cancellation ends only the pause, so
// the code after it still runs and checks what it touches; any other failure goes on.
//
//     co_await abkuerzbar(uhr.warten(900ms, ab));
inline QCoro::Task<bool> abkuerzbar(QCoro::Task<void> pause) {
    bool abgekuerzt = false;
    try {
        co_await std::move(pause);
    } catch (const Abgebrochen&) {
        abgekuerzt = true;
    }
    co_return !abgekuerzt;
}

// The same, but a failure of type `Eigen` is not mapped: it goes on unchanged to the awaiting
// coroutine, for a refusal that carries more than its sentence (what the server confirmed, what is
// missing). Every other failure is the attempt's value as above.
//
//     try {
//         const Versuch<void> v = co_await versuchtAusser<Abgelehnt>(daten.senden(x, ab));
//         …
//     } catch (const Abgelehnt& a) {
//         // Not a task's failure: the refusal with what it confirmed.
//     }
template <class Eigen, class T>
QCoro::Task<Versuch<T>> versuchtAusser(QCoro::Task<T> aufgabe) {
    co_return co_await versucht(std::move(aufgabe), [](std::exception_ptr f) {
        try {
            std::rethrow_exception(f);
        } catch (const Eigen&) {
            throw;
        } catch (...) {
            // Every other failure is mapped (below).
        }
        return RivurFehler::aus(std::move(f));
    });
}
