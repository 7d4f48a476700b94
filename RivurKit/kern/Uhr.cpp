#include "kern/Uhr.h"

#include <QTimer>

#include <coroutine>
#include <memory>
#include <utility>

Uhr& Uhr::system() {
    static SystemUhr uhr;
    return uhr;
}

QCoro::Task<void> SystemUhr::warten(std::chrono::milliseconds dauer, Abbruch abbruch) {
    co_await wartenMitAbbruch(dauer, std::move(abbruch));
}

namespace {
// State of one wait; the awaiter only holds a pointer to it, so copies made by the
// compiler are harmless.
struct WarteZustand {
    std::unique_ptr<QTimer> timer;
    std::coroutine_handle<> wartender;  // resumed once, by the timer or by the cancellation
    Abbruch::Waechter waechter;
    bool abgebrochen = false;

    void fortsetzen() {
        if (auto h = std::exchange(wartender, {})) h.resume();
    }
};

struct Warten {
    std::chrono::milliseconds dauer;
    Abbruch abbruch;
    std::shared_ptr<WarteZustand> z;

    bool await_ready() const noexcept { return abbruch.abgebrochen(); }
    void await_suspend(std::coroutine_handle<> h) {
        z->wartender = h;
        z->timer = std::make_unique<QTimer>();
        QTimer* t = z->timer.get();
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<WarteZustand> schwach = z;
        QObject::connect(t, &QTimer::timeout, [schwach] {
            if (auto zustand = schwach.lock()) zustand->fortsetzen();
        });
        // The stop callback may run on another thread: the wake-up runs on the timer's.
        z->waechter = abbruch.beiAbbruch([t, schwach] {
            Abbruchwecker::einreihen(t, [t, schwach] {
                auto zustand = schwach.lock();
                if (!zustand) return;
                zustand->abgebrochen = true;
                t->stop();
                zustand->fortsetzen();
            });
        });
        t->start(static_cast<int>(dauer.count()));
    }
    void await_resume() {
        z->waechter = {};
        // The timer may be the one emitting right now: delete it later.
        if (z->timer) {
            z->timer->stop();
            z->timer.release()->deleteLater();
        }
        if (z->abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
    }
};
}  // namespace

QCoro::Task<void> wartenMitAbbruch(std::chrono::milliseconds dauer, Abbruch abbruch) {
    // gcc 12 destroys braced temporaries inside a co_await expression twice: name the awaiter.
    Warten warten{dauer, std::move(abbruch), std::make_shared<WarteZustand>()};
    co_await warten;
}
