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
struct Warten {
    std::chrono::milliseconds dauer;
    Abbruch abbruch;
    std::unique_ptr<QTimer> timer;
    Abbruch::Waechter waechter;
    bool abgebrochen = false;

    bool await_ready() const noexcept { return abbruch.abgebrochen(); }
    void await_suspend(std::coroutine_handle<> h) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [h] { h.resume(); });
        // The stop callback may run on another thread: hand over to the timer's thread.
        QTimer* t = timer.get();
        waechter = abbruch.beiAbbruch([this, t] {
            QMetaObject::invokeMethod(t, [this, t] {
                abgebrochen = true;
                t->setInterval(0);
                t->start();
            }, Qt::QueuedConnection);
        });
        timer->start(static_cast<int>(dauer.count()));
    }
    void await_resume() {
        waechter = {};
        // The timer may be the one emitting right now: delete it later.
        if (timer) {
            timer->stop();
            timer.release()->deleteLater();
        }
        if (abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
    }
};
}  // namespace

QCoro::Task<void> wartenMitAbbruch(std::chrono::milliseconds dauer, Abbruch abbruch) {
    co_await Warten{dauer, std::move(abbruch), nullptr, {}};
}
