#pragma once

#include <QString>

class QObject;

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

// The cancellation error: thrown by an operation whose token was cancelled.
// It ends work quietly; screens never show it.
class Abgebrochen : public std::exception {
public:
    const char* what() const noexcept override { return "Abgebrochen"; }
};

// Cancellation token, the last parameter of every asynchronous operation.
// A default token never cancels.
class Abbruch {
public:
    Abbruch() = default;
    explicit Abbruch(std::stop_token token) : m_token(std::move(token)) {}

    static Abbruch nie() { return {}; }

    bool abgebrochen() const { return m_token.stop_requested(); }
    // Throws Abgebrochen when cancelled.
    void pruefen() const {
        if (abgebrochen()) throw Abgebrochen{};
    }
    const std::stop_token& token() const { return m_token; }

    // Runs `aktion` once when the token is cancelled (at once when it already is), as long
    // as the returned guard lives. Use it to abort a reply or to wake a wait.
    class Waechter {
    public:
        Waechter() = default;
        template <class F>
        Waechter(const std::stop_token& t, F&& f)
            : m_cb(std::make_unique<std::stop_callback<std::function<void()>>>(
                  t, std::function<void()>(std::forward<F>(f)))) {}

    private:
        std::unique_ptr<std::stop_callback<std::function<void()>>> m_cb;
    };
    template <class F>
    [[nodiscard]] Waechter beiAbbruch(F&& aktion) const {
        return Waechter(m_token, std::forward<F>(aktion));
    }

private:
    std::stop_token m_token;
};

// The wake-ups of waits whose token fired. A wait wakes its coroutine from the event loop, never
// inside the canceller's call (the stop callback may run on any thread, and a resumed coroutine
// would run in the middle of its canceller). A task scope that ends runs the ones queued on its
// thread at once (`AufgabenBereich::beenden`): each of them only lets a cancelled await throw
// Abgebrochen, so the tasks unwind while their owner still stands. Each wake-up runs once,
// whichever comes first; none runs once `ziel` is gone.
namespace Abbruchwecker {
// Queues `wecken` to `ziel`'s thread (nothing when `ziel` is null).
void einreihen(QObject* ziel, std::function<void()> wecken);
// Runs the wake-ups queued for this thread, also those queued meanwhile; false when there were none.
bool ausfuehren();
}  // namespace Abbruchwecker

// Owner side of a token.
class AbbruchQuelle {
public:
    Abbruch abbruch() const { return Abbruch(m_quelle.get_token()); }
    void abbrechen() { m_quelle.request_stop(); }
    bool abgebrochen() const { return m_quelle.stop_requested(); }

private:
    std::stop_source m_quelle;
};

// A token that cancels when either of two tokens cancels.
class VerbundenerAbbruch {
public:
    VerbundenerAbbruch(const Abbruch& a, const Abbruch& b)
        : m_a(a.beiAbbruch([q = m_quelle]() mutable { q.request_stop(); })),
          m_b(b.beiAbbruch([q = m_quelle]() mutable { q.request_stop(); })) {}
    Abbruch abbruch() const { return Abbruch(m_quelle.get_token()); }

private:
    std::stop_source m_quelle;
    Abbruch::Waechter m_a, m_b;
};
