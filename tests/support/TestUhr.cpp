#include "support/TestUhr.h"

#include <QCoreApplication>

QCoro::Task<void> TestUhr::warten(std::chrono::milliseconds dauer, Abbruch abbruch) {
    abbruch.pruefen();
    auto w = std::make_shared<Warter>();
    w->faellig = m_jetzt.addMSecs(dauer.count());
    struct Aussetzen {
        TestUhr* uhr;
        std::shared_ptr<Warter> w;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            w->handle = h;
            uhr->m_warter.push_back(w);
        }
        void await_resume() const noexcept {}
    };
    {
        std::weak_ptr<TestUhr*> selbst = m_selbst;
        auto waechter = abbruch.beiAbbruch([selbst, w] {
            Abbruchwecker::einreihen(QCoreApplication::instance(), [selbst, w] {
                auto uhr = selbst.lock();
                if (!uhr || !w->handle) return;
                (*uhr)->m_warter.remove(w);
                w->abgebrochen = true;
                std::exchange(w->handle, {}).resume();
            });
        });
        Aussetzen aussetzen{this, w};
        co_await aussetzen;
    }
    // Also when the time was reached before the queued cancellation ran.
    if (w->abgebrochen || abbruch.abgebrochen()) throw Abgebrochen{};
}

void TestUhr::vorstellen(std::chrono::milliseconds dauer) {
    const QDateTime ziel = m_jetzt.addMSecs(dauer.count());
    for (;;) {
        std::shared_ptr<Warter> naechster;
        for (const auto& w : m_warter)
            if (w->faellig <= ziel && (!naechster || w->faellig < naechster->faellig)) naechster = w;
        if (!naechster) break;
        m_warter.remove(naechster);
        if (naechster->faellig > m_jetzt) m_jetzt = naechster->faellig;
        std::exchange(naechster->handle, {}).resume();
    }
    m_jetzt = ziel;
}
