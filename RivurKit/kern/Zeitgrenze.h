#pragma once

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The bookkeeping of one time-limited race: who waits for the outcome, the outcome once
// decided, and the racing tasks (each behind its own cancellation source). The state changes
// only under the lock; resuming the caller and cancelling the tasks happen after it is released.
// Exactly one `beenden` decides; later calls drop their result.
template <class T>
class Rennen : public std::enable_shared_from_this<Rennen<T>> {
public:
    using Wert = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using Ergebnis = std::variant<Wert, std::exception_ptr>;

    // Stores the waiting caller. False when the race is decided already: the caller then takes
    // the stored outcome at once (`ausgabe`) and nothing is started.
    bool fortsetzungSetzen(std::coroutine_handle<> h) {
        std::optional<Ergebnis> kopie;
        {
            std::lock_guard sperre(m_sperre);
            if (m_zustand.fertig)
                kopie = m_zustand.vorab;
            else
                m_zustand.fortsetzung = h;
        }
        if (kopie) {
            m_ausgabe = std::move(kopie);
            return false;
        }
        return true;
    }

    // Registers a racing task; one registered after the decision is cancelled at once.
    void aufgabeMerken(std::shared_ptr<AbbruchQuelle> aufgabe) {
        bool entschieden = false;
        {
            std::lock_guard sperre(m_sperre);
            if (m_zustand.fertig)
                entschieden = true;
            else
                m_zustand.aufgaben.push_back(aufgabe);
        }
        if (entschieden) aufgabe->abbrechen();
    }

    // `durchAbbruch`: the caller's token decided, and an ending task scope may wake it at once.
    void beenden(Ergebnis ergebnis, bool durchAbbruch = false) {
        std::coroutine_handle<> fortsetzung;
        std::vector<std::shared_ptr<AbbruchQuelle>> aufgaben;
        {
            std::lock_guard sperre(m_sperre);
            if (m_zustand.fertig) return;
            m_zustand.fertig = true;
            m_zustand.vorab = ergebnis;
            fortsetzung = std::exchange(m_zustand.fortsetzung, {});
            aufgaben = std::exchange(m_zustand.aufgaben, {});
        }
        if (fortsetzung) {
            m_ausgabe = std::move(ergebnis);
            // The caller continues from its event loop, never inside the deciding call.
            if (durchAbbruch)
                Abbruchwecker::einreihen(QCoreApplication::instance(), [fortsetzung] { fortsetzung.resume(); });
            else
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [fortsetzung] { fortsetzung.resume(); }, Qt::QueuedConnection);
        }
        for (const auto& a : aufgaben) a->abbrechen();
    }

    void abbrechen() { beenden(std::make_exception_ptr(Abgebrochen{}), true); }

    bool fertig() const {
        std::lock_guard sperre(m_sperre);
        return m_zustand.fertig;
    }

    // The outcome handed to the caller when it resumes.
    T ausgabe() {
        Ergebnis e = std::move(*m_ausgabe);
        if (e.index() == 1) std::rethrow_exception(std::get<1>(e));
        if constexpr (!std::is_void_v<T>) return std::move(std::get<0>(e));
    }

private:
    struct Zustand {
        std::coroutine_handle<> fortsetzung;
        std::optional<Ergebnis> vorab;
        bool fertig = false;
        std::vector<std::shared_ptr<AbbruchQuelle>> aufgaben;
    };
    mutable std::mutex m_sperre;
    Zustand m_zustand;
    std::optional<Ergebnis> m_ausgabe;
};

namespace zeitgrenze_detail {

template <class T, class F>
QCoro::Task<void> arbeitLaufen(std::shared_ptr<Rennen<T>> rennen, std::shared_ptr<F> arbeit, Abbruch abbruch) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await (*arbeit)(abbruch);
            rennen->beenden(std::monostate{});
        } else {
            auto wert = co_await (*arbeit)(abbruch);
            rennen->beenden(std::move(wert));
        }
    } catch (...) {
        rennen->beenden(std::current_exception());
    }
}

template <class T>
QCoro::Task<void> zeitLaufen(std::shared_ptr<Rennen<T>> rennen, Uhr& uhr, std::chrono::milliseconds grenze,
                             Abbruch abbruch) {
    try {
        co_await uhr.warten(grenze, abbruch);
    } catch (const Abgebrochen&) {
        co_return;
    }
    rennen->beenden(std::make_exception_ptr(RivurFehler::keinNetz()));
}

template <class T, class F>
struct Warten {
    std::shared_ptr<Rennen<T>> rennen;
    std::shared_ptr<F> arbeit;
    Uhr* uhr;
    std::chrono::milliseconds grenze;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) {
        if (!rennen->fortsetzungSetzen(h)) return false;
        auto arbeitsQuelle = std::make_shared<AbbruchQuelle>();
        arbeitLaufen<T, F>(rennen, arbeit, arbeitsQuelle->abbruch());
        rennen->aufgabeMerken(arbeitsQuelle);
        auto zeitQuelle = std::make_shared<AbbruchQuelle>();
        zeitLaufen<T>(rennen, *uhr, grenze, zeitQuelle->abbruch());
        rennen->aufgabeMerken(zeitQuelle);
        return true;
    }
    T await_resume() { return rennen->ausgabe(); }
};

}  // namespace zeitgrenze_detail

// Runs `arbeit(Abbruch)` (a callable giving QCoro::Task<T>) against a time limit on `uhr`.
// Gives the work's value or rethrows its error; when the limit passes first the work's token
// is cancelled (its request aborted) and RivurFehler::keinNetz is thrown; when `abbruch`
// cancels first (also before the start) Abgebrochen is thrown and both racing tasks end.
// The work's late outcome is dropped.
template <class F, class T = typename std::invoke_result_t<F&, Abbruch>::value_type>
QCoro::Task<T> mitZeitgrenze(Uhr& uhr, std::chrono::milliseconds grenze, F arbeit, Abbruch abbruch) {
    auto rennen = std::make_shared<Rennen<T>>();
    auto halter = std::make_shared<F>(std::move(arbeit));
    auto waechter = abbruch.beiAbbruch([rennen] { rennen->abbrechen(); });
    zeitgrenze_detail::Warten<T, F> warten{rennen, halter, &uhr, grenze};
    if constexpr (std::is_void_v<T>) {
        co_await warten;
    } else {
        T wert = co_await warten;
        co_return wert;
    }
}
