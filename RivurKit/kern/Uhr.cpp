#include "kern/Uhr.h"

#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <limits>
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
    qint64 rest = 0;                    // ms still to wait once the running timer fires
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
        // A timer counts at most INT_MAX ms (about 24.8 days): a longer wait runs in legs, and a
        // wait of a time already past ends at once.
        const auto bein = [](qint64 ms) {
            return static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max()));
        };
        const qint64 gesamt = std::max<qint64>(0, dauer.count());
        z->rest = gesamt - bein(gesamt);
        QObject::connect(t, &QTimer::timeout, [schwach, t, bein] {
            auto zustand = schwach.lock();
            if (!zustand) return;
            if (zustand->rest > 0) {
                const int weiter = bein(zustand->rest);
                zustand->rest -= weiter;
                t->start(weiter);
                return;
            }
            zustand->fortsetzen();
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
        t->start(bein(gesamt));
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
