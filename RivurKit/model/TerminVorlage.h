#pragma once

#include "model/TerminEingabe.h"

#include <QUuid>

// The prefill of the appointment form for a new appointment. Every template gets an id of its
// own, so each one opens the form afresh.
struct TerminVorlage {
    QUuid id;
    TerminEingabe eingabe;

    static TerminVorlage neu(TerminEingabe eingabe) { return {QUuid::createUuid(), std::move(eingabe)}; }

    friend bool operator==(const TerminVorlage&, const TerminVorlage&) = default;
};
