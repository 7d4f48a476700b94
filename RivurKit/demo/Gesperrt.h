#pragma once

#include <mutex>
#include <utility>

// A value with its own lock right beside it. The value is copied out or changed in place only
// while the lock is held; nothing outside holds a reference into it. Hold the lock for the
// in-memory step only, never across a wait.
template<class T>
class Gesperrt {
public:
    Gesperrt() = default;
    explicit Gesperrt(T wert) : m_wert(std::move(wert)) {}
    Gesperrt(const Gesperrt&) = delete;
    Gesperrt& operator=(const Gesperrt&) = delete;

    // A copy of the value (cheap for Qt's implicitly shared containers).
    T kopie() const {
        std::lock_guard<std::mutex> sperre(m_sperre);
        return m_wert;
    }
    void setzen(T wert) {
        std::lock_guard<std::mutex> sperre(m_sperre);
        m_wert = std::move(wert);
    }
    // Runs `f` on the value under the lock and answers what it answers.
    template<class F>
    decltype(auto) mit(F&& f) {
        std::lock_guard<std::mutex> sperre(m_sperre);
        return std::forward<F>(f)(m_wert);
    }

private:
    mutable std::mutex m_sperre;
    T m_wert{};
};
