#pragma once

#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>

// Source of "now" and of waits. The system clock is the default; tests inject a clock they
// advance by hand so that delays cost no real time.
class Uhr {
public:
    virtual ~Uhr() = default;
    virtual QDateTime jetzt() const = 0;
    // Waits the given time; throws Abgebrochen when the token cancels first.
    virtual QCoro::Task<void> warten(std::chrono::milliseconds dauer, Abbruch abbruch) = 0;

    static Uhr& system();
};

class SystemUhr final : public Uhr {
public:
    QDateTime jetzt() const override { return QDateTime::currentDateTimeUtc(); }
    QCoro::Task<void> warten(std::chrono::milliseconds dauer, Abbruch abbruch) override;
};

// Awaitable wait on the event loop that a token can cut short; used by SystemUhr.
QCoro::Task<void> wartenMitAbbruch(std::chrono::milliseconds dauer, Abbruch abbruch);
