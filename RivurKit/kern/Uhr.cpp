#include "kern/Uhr.h"

#include <QTimer>

#include <coroutine>
#include <memory>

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
    Abbruch::Waechter waechter;
    bool abgebrochen = false;
};

struct Warten {
    std::chrono::milliseconds dauer;
    Abbruch abbruch;
    std::shared_ptr<WarteZustand> z;

    bool await_ready() const noexcept { return abbruch.abgebrochen(); }
    void await_suspend(std::coroutine_handle<> h) {
        z->timer = std::make_unique<QTimer>();
        QTimer* t = z->timer.get();
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [h] { h.resume(); });
        // The stop callback may run on another thread: hand over to the timer's thread.
        std::weak_ptr<WarteZustand> schwach = z;
        z->waechter = abbruch.beiAbbruch([t, schwach] {
            QMetaObject::invokeMethod(
                t,
                [t, schwach] {
                    if (auto zustand = schwach.lock()) zustand->abgebrochen = true;
                    t->setInterval(0);
                    t->start();
                },
                Qt::QueuedConnection);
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
