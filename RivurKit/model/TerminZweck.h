#pragma once

#include "model/TerminEingabe.h"

#include <variant>

// Why the appointment form opens: a new appointment at a moment, a new one from a prepared
// input, or the change of a stored one.
struct TerminZweck {
    struct Neu {
        QDateTime beginn;
        friend bool operator==(const Neu&, const Neu&) = default;
    };
    struct Vorlage {
        TerminEingabe eingabe;
        friend bool operator==(const Vorlage&, const Vorlage&) = default;
    };
    struct Bearbeiten {
        Termin termin;
        friend bool operator==(const Bearbeiten&, const Bearbeiten&) = default;
    };
    std::variant<Neu, Vorlage, Bearbeiten> fall;

    template <class T>
    const T* als() const {
        return std::get_if<T>(&fall);
    }
    friend bool operator==(const TerminZweck&, const TerminZweck&) = default;
};
