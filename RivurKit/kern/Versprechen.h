#pragma once

#include "kern/Abbruch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

// A result that arrives later and that any number of coroutines may await (a shared refresh,
// a join reply). Settled once; later settlements are ignored. Waiters resume from the event loop.
template <class T>
class Versprechen {
    struct Zustand {
        std::optional<T> wert;
        std::exception_ptr fehler;
        struct Warter {
            std::coroutine_handle<> h;
            bool erledigt = false;
            bool abgebrochen = false;
        };
        std::vector<std::shared_ptr<Warter>> wartende;
        bool fertig = false;
    };

public:
    Versprechen() : m_z(std::make_shared<Zustand>()) {}

    bool fertig() const { return m_z->fertig; }

    void erfuellen(T wert) const {
        if (m_z->fertig) return;
        m_z->wert = std::move(wert);
        abschliessen();
    }
    void scheitern(std::exception_ptr fehler) const {
        if (m_z->fertig) return;
        m_z->fehler = std::move(fehler);
        abschliessen();
    }

    // Waits for the result; a cancelled token ends only this wait (throws Abgebrochen), also
    // when the result came in before the waiter got to run.
    QCoro::Task<T> warten(Abbruch abbruch = {}) const {
        abbruch.pruefen();
        auto z = m_z;
        auto w = std::make_shared<typename Zustand::Warter>();
        struct Aussetzen {
            std::shared_ptr<Zustand> z;
            std::shared_ptr<typename Zustand::Warter> w;
            bool await_ready() const noexcept { return z->fertig; }
            void await_suspend(std::coroutine_handle<> h) {
                w->h = h;
                z->wartende.push_back(w);
            }
            void await_resume() const noexcept {}
        };
        {
            auto waechter = abbruch.beiAbbruch([w] {
                Abbruchwecker::einreihen(QCoreApplication::instance(), [w] {
                    if (w->erledigt || !w->h) return;
                    w->erledigt = true;
                    w->abgebrochen = true;
                    w->h.resume();
                });
            });
            Aussetzen aussetzen{z, w};
            co_await aussetzen;
        }
        if (w->abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
        if (z->fehler) std::rethrow_exception(z->fehler);
        co_return T(*z->wert);  // a copy for every waiter: QCoro moves from a returned lvalue
    }

private:
    void abschliessen() const {
        m_z->fertig = true;
        for (auto w : std::exchange(m_z->wartende, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [w] {
                    if (w->erledigt) return;
                    w->erledigt = true;
                    w->h.resume();
                },
                Qt::QueuedConnection);
    }
    std::shared_ptr<Zustand> m_z;
};
