#pragma once

#include "kern/Abbruch.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

// A stream of values that arrive over time (streamed server answers, demo streams, change
// feeds). The consumer pulls with `co_await strom.naechster(abbruch)`, which gives the next
// value, or nothing at the producer's regular end, and rethrows the producer's error. It throws
// Abgebrochen when the consumer's token fires (also when a value came in before the consumer
// got to run) and when the consumer stopped the stream, so neither the loop body nor the code
// after the loop runs then. Stopping the stream (or destroying it) cancels the producer's token.
// A token that fires ends only that wait; the stream and its values stay.
//
//   auto strom = Strom<QString>::aus([](Strom<QString>::Sender s, Abbruch ab) -> QCoro::Task<void> {
//       s.senden("a");
//       co_return;
//   });
//   while (auto wert = co_await strom.naechster(abbruch)) { ... }
template <class T>
class Strom {
    // One suspended consumer; resumed once, by a value, the end or its token.
    struct Warter {
        std::coroutine_handle<> h;
        Abbruch::Waechter waechter;
    };

    struct Zustand {
        std::deque<T> werte;
        bool zu = false;
        std::exception_ptr fehler;
        std::shared_ptr<Warter> wartender;
        AbbruchQuelle stopp;

        void wecken() {
            if (auto w = std::exchange(wartender, {})) fortsetzen(std::move(w));
        }
        // Resume from the event loop, never inside the producer's or the canceller's call.
        static void fortsetzen(std::shared_ptr<Warter> w) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [w] {
                    if (auto h = std::exchange(w->h, {})) h.resume();
                },
                Qt::QueuedConnection);
        }
        // A wake-up that ends the wait with Abgebrochen (the consumer's token, the stream
        // stopped), which an ending task scope runs at once.
        static void abbruchFortsetzen(std::shared_ptr<Warter> w) {
            Abbruchwecker::einreihen(QCoreApplication::instance(), [w] {
                if (auto h = std::exchange(w->h, {})) h.resume();
            });
        }
    };

public:
    // Producer side. Sending after the consumer stopped is ignored.
    class Sender {
    public:
        void senden(T wert) const {
            if (z->zu || z->stopp.abgebrochen()) return;
            z->werte.push_back(std::move(wert));
            z->wecken();
        }
        // Sends a value that replaces every value the consumer has not taken yet (a stream
        // whose buffer keeps only the newest value).
        void sendenNeuester(T wert) const {
            if (z->zu || z->stopp.abgebrochen()) return;
            z->werte.clear();
            z->werte.push_back(std::move(wert));
            z->wecken();
        }
        void schliessen() const {
            z->zu = true;
            z->wecken();
        }
        void scheitern(std::exception_ptr fehler) const {
            if (z->zu) return;
            z->fehler = std::move(fehler);
            z->zu = true;
            z->wecken();
        }
        Abbruch abbruch() const { return z->stopp.abbruch(); }
        bool gestoppt() const { return z->stopp.abgebrochen(); }
        // Values sent that the consumer has not taken yet.
        std::size_t ausstehend() const { return z->werte.size(); }

    private:
        friend class Strom;
        explicit Sender(std::shared_ptr<Zustand> zustand) : z(std::move(zustand)) {}
        std::shared_ptr<Zustand> z;
    };

    Strom() : m_z(std::make_shared<Zustand>()) { m_z->zu = true; }
    Strom(Strom&&) noexcept = default;
    Strom& operator=(Strom&& o) noexcept {
        if (this != &o) {
            stoppen();
            m_z = std::move(o.m_z);
        }
        return *this;
    }
    ~Strom() { stoppen(); }

    // A stream with its producer side, for producers driven by callbacks.
    static std::pair<Strom, Sender> paar() {
        Strom s(std::make_shared<Zustand>());
        Sender sender(s.m_z);
        return {std::move(s), std::move(sender)};
    }

    // A stream fed by a producer coroutine `f(Sender, Abbruch)`. The stream closes when the
    // producer returns and fails with the producer's exception.
    template <class F>
    static Strom aus(F f) {
        auto [strom, sender] = paar();
        erzeuger(std::make_shared<F>(std::move(f)), sender);
        return std::move(strom);
    }

    // Values already sent, without waiting.
    static Strom ausListe(std::vector<T> werte) {
        auto [strom, sender] = paar();
        for (auto& w : werte) sender.senden(std::move(w));
        sender.schliessen();
        return std::move(strom);
    }

    // Ends the stream from the consumer's side: the producer's token fires, values not yet
    // taken are dropped and a consumer waiting on naechster wakes with Abgebrochen.
    void stoppen() {
        if (!m_z) return;
        m_z->stopp.abbrechen();
        m_z->zu = true;
        m_z->werte.clear();
        if (auto w = std::exchange(m_z->wartender, {})) Zustand::abbruchFortsetzen(std::move(w));
    }

    auto naechster(Abbruch abbruch) {
        struct Warten {
            std::shared_ptr<Zustand> z;
            Abbruch abbruch;
            std::shared_ptr<Warter> w = std::make_shared<Warter>();
            bool await_ready() const noexcept { return !z->werte.empty() || z->zu || abbruch.abgebrochen(); }
            void await_suspend(std::coroutine_handle<> h) {
                w->h = h;
                z->wartender = w;
                // The stop callback may run on another thread: the wake-up is queued.
                w->waechter = abbruch.beiAbbruch([schwach = std::weak_ptr<Warter>(w)] {
                    if (auto warter = schwach.lock()) Zustand::abbruchFortsetzen(std::move(warter));
                });
            }
            std::optional<T> await_resume() {
                w->waechter = {};
                if (z->wartender == w) z->wartender.reset();
                if (abbruch.abgebrochen() || z->stopp.abgebrochen()) throw Abgebrochen{};
                if (!z->werte.empty()) {
                    T wert = std::move(z->werte.front());
                    z->werte.pop_front();
                    return wert;
                }
                if (z->fehler) std::rethrow_exception(std::exchange(z->fehler, {}));
                return std::nullopt;
            }
        };
        return Warten{m_z, std::move(abbruch)};
    }

private:
    explicit Strom(std::shared_ptr<Zustand> z) : m_z(std::move(z)) {}

    template <class F>
    static QCoro::Task<void> erzeuger(std::shared_ptr<F> f, Sender sender) {
        try {
            co_await (*f)(sender, sender.abbruch());
            sender.schliessen();
        } catch (const Abgebrochen&) {
            sender.schliessen();
        } catch (...) {
            sender.scheitern(std::current_exception());
        }
    }

    std::shared_ptr<Zustand> m_z;
};
