#pragma once

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

// Watches the order in which named cells are locked: the observer hears every lock of a named
// cell taken while this thread holds another named cell (outer, inner). Tests use it to check
// the fixed lock order; without an observer nothing is reported.
namespace Sperrfolge {
using Beobachter = void (*)(const char* aussen, const char* innen);
inline std::atomic<Beobachter> beobachter{nullptr};
// The named cells this thread holds, innermost last.
inline thread_local std::vector<const char*> gehalten;
}  // namespace Sperrfolge

// A value with its own lock right beside it. The value is copied out or changed in place only
// while the lock is held; nothing outside holds a reference into it. Hold the lock for the
// in-memory step only, never across a wait. A cell with a name takes part in Sperrfolge.
template <class T>
class Gesperrt {
public:
    Gesperrt() = default;
    explicit Gesperrt(const char* name) : m_name(name) {}
    explicit Gesperrt(T wert) : m_wert(std::move(wert)) {}
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

    // A copy of the value (cheap for Qt's implicitly shared containers).
    T kopie() const {
        Halten h(*this);
        return m_wert;
    }
    void setzen(T wert) {
        Halten h(*this);
        m_wert = std::move(wert);
    }
    // Runs `f` on the value under the lock and answers what it answers.
    template <class F>
    decltype(auto) mit(F&& f) {
        Halten h(*this);
        return std::forward<F>(f)(m_wert);
    }

private:
    // The lock, and the cell's place on this thread's list of held cells.
    class Halten {
    public:
        explicit Halten(const Gesperrt& zelle) : m_zelle(zelle), m_sperre(zelle.m_sperre) {
            if (!m_zelle.m_name) return;
            if (!Sperrfolge::gehalten.empty())
                if (auto b = Sperrfolge::beobachter.load()) b(Sperrfolge::gehalten.back(), m_zelle.m_name);
            Sperrfolge::gehalten.push_back(m_zelle.m_name);
        }
        ~Halten() {
            if (m_zelle.m_name) Sperrfolge::gehalten.pop_back();
        }
        Halten(const Halten&) = delete;
        Halten& operator=(const Halten&) = delete;

    private:
        const Gesperrt& m_zelle;
        std::lock_guard<std::mutex> m_sperre;
    };

    mutable std::mutex m_sperre;
    const char* m_name = nullptr;
    T m_wert{};
};
