#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// The setter of an observed field: writes `wert` and notifies only when it differs from what the
// field holds. `melden` is a callable, called with the new value when it takes one, or a signal
// of `objekt`. Returns whether the field changed.
//
//     void Modell::setzeText(QString t) { setzeWennAnders(m_text, std::move(t), this, &Modell::textGeaendert); }
template <class T, class U, class M>
requires std::equality_comparable_with<const T&, const U&> && std::assignable_from<T&, U&&>
bool setzeWennAnders(T& feld, U&& wert, M&& melden) {
    if (feld == wert) return false;
    feld = std::forward<U>(wert);
    if constexpr (std::is_invocable_v<M&, const T&>)
        std::invoke(melden, std::as_const(feld));
    else
        std::invoke(melden);
    return true;
}

template <class T, class U, class O, class S>
requires std::is_member_function_pointer_v<S>
bool setzeWennAnders(T& feld, U&& wert, O* objekt, S signal) {
    return setzeWennAnders(feld, std::forward<U>(wert), [objekt, signal](const T& neu) {
        if constexpr (std::is_invocable_v<S, O*, const T&>)
            std::invoke(signal, objekt, neu);
        else
            std::invoke(signal, objekt);
    });
}
