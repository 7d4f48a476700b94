#include "fotostudio/FotoRechner.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gewuenschteFaeden{0};

// One round of waiting awake. The processor goes to any other thread that is ready to run:
// where there are more threads than processors, a spinning thread held the processor that a
// thread of the same call still needed for its last pieces, and the call waited for both.
// With nothing else to run, the yield returns at once.
inline void pausieren() { std::this_thread::yield(); }

// One parallel call: its pieces are taken one by one by whoever is free.
struct Auftrag {
    const std::function<void(int, int)>* arbeit = nullptr;
    int anzahl = 0;
    int stuecke = 0;
    std::uint64_t runde = 0;  // the pool's round this call is
    std::atomic<int> naechstes{0};
    // Workers that may still join besides the caller: with the caller, no more threads than
    // the engine may use, so that none waits for a processor in the middle of its rows.
    std::atomic<int> helfer{0};
    std::atomic<int> offen{0};  // pieces not yet done
    std::mutex sperre;          // guards `fehler`
    std::exception_ptr fehler;

    // With two rows or more per piece, the pieces get shorter towards the end (the i-th
    // boundary at 1 − (1 − i/s)² of the rows), so that the threads' last pieces, which the
    // others wait for, are short; fewer rows are split evenly.
    int grenze(int i) const {
        if (anzahl < 2 * stuecke) return int(std::int64_t(anzahl) * i / stuecke);
        const std::int64_t rest = stuecke - i;
        return anzahl - int(std::int64_t(anzahl) * rest * rest / (std::int64_t(stuecke) * stuecke));
    }

    void abarbeiten() {
        for (;;) {
            const int i = naechstes.fetch_add(1);
            if (i >= stuecke) return;
            try {
                if (const int von = grenze(i), bis = grenze(i + 1); von < bis) (*arbeit)(von, bis);
            } catch (...) {
                std::lock_guard l(sperre);
                if (!fehler) fehler = std::current_exception();
            }
            if (offen.fetch_sub(1, std::memory_order_acq_rel) == 1) offen.notify_all();
        }
    }

    // The caller, its own pieces done: a while awake (the last pieces are short), then asleep.
    void abwarten() {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        for (int i = 1; offen.load(std::memory_order_acquire) > 0; ++i) {
            pausieren();
            if (i % 64 == 0 && std::chrono::steady_clock::now() > bis) break;
        }
        for (int n; (n = offen.load(std::memory_order_acquire)) > 0;) offen.wait(n, std::memory_order_acquire);
    }
};

// Worker threads that live as long as the process; one call at a time uses them (a call made
// meanwhile, or from inside a piece, runs on its own thread alone).
class Pool {
public:
    static Pool& geteilt() {
        static Pool* pool = new Pool;  // never destroyed: workers may still sleep at exit
        return *pool;
    }

    void wecken() {
        {
            std::lock_guard l(m_sperre);
            if (m_faeden.empty()) return;
            ++m_weckzahl;
        }
        // One thread is woken here; it wakes the others, so the caller waits for one wake-up
        // only.
        m_weck.notify_one();
    }

    bool ausfuehren(int anzahl, int stuecke, int faeden, const std::function<void(int, int)>& arbeit) {
        // A flag, not a mutex: the caller itself may ask again from inside one of its pieces.
        bool frei = false;
        if (!m_belegt.compare_exchange_strong(frei, true, std::memory_order_acquire)) return false;
        struct Freigabe {
            std::atomic<bool>& belegt;
            ~Freigabe() { belegt.store(false, std::memory_order_release); }
        } freigabe{m_belegt};
        auto auftrag = std::make_shared<Auftrag>();
        auftrag->arbeit = &arbeit;
        auftrag->anzahl = anzahl;
        auftrag->stuecke = stuecke;
        auftrag->offen = stuecke;
        const int helfer = std::min(stuecke, faeden) - 1;
        auftrag->helfer = helfer;
        {
            std::lock_guard l(m_sperre);
            starten(helfer);
            auftrag->runde = ++m_runde;
            m_aktuell.store(auftrag, std::memory_order_release);
            m_rundeSichtbar.store(m_runde, std::memory_order_release);
        }
        m_weck.notify_all();
        auftrag->abarbeiten();
        auftrag->abwarten();
        std::lock_guard l(auftrag->sperre);
        if (auftrag->fehler) std::rethrow_exception(auftrag->fehler);
        return true;
    }

private:
    void starten(int anzahl) {
        while (int(m_faeden.size()) < anzahl) m_faeden.emplace_back([this] { arbeiter(); });
    }

    void arbeiter() {
        std::uint64_t gesehen = 0, geweckt = 0;
        for (;;) {
            // A while awake before sleeping: calls that follow each other closely (the passes
            // of one render) then find their workers without waking each one through the
            // mutex in turn.
            const auto bis = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            std::shared_ptr<Auftrag> auftrag;
            for (int i = 1;; ++i) {
                if (m_rundeSichtbar.load(std::memory_order_acquire) != gesehen) {
                    // Seen awake: taken without the mutex, which the others would queue on one
                    // after the other.
                    auftrag = m_aktuell.load(std::memory_order_acquire);
                    break;
                }
                pausieren();
                if (i % 64 == 0 && std::chrono::steady_clock::now() > bis) break;
            }
            if (auftrag && auftrag->runde != gesehen) {
                gesehen = auftrag->runde;
                if (auftrag->helfer.fetch_sub(1) > 0) auftrag->abarbeiten();
                continue;
            }
            auftrag.reset();
            {
                std::unique_lock l(m_sperre);
                m_weck.wait(l, [&] { return m_runde != gesehen || m_weckzahl != geweckt; });
                geweckt = m_weckzahl;
                if (m_runde == gesehen) {
                    // Woken ahead of a call: the others are woken too, and all wait for it
                    // awake for a while.
                    l.unlock();
                    m_weck.notify_all();
                    continue;
                }
                gesehen = m_runde;
                auftrag = m_aktuell.load(std::memory_order_acquire);
            }
            if (auftrag && auftrag->helfer.fetch_sub(1) > 0) auftrag->abarbeiten();
        }
    }

    std::atomic<bool> m_belegt{false};
    std::mutex m_sperre;
    std::condition_variable m_weck;
    std::vector<std::thread> m_faeden;
    // The current call, set under the mutex; awake workers take it without.
    std::atomic<std::shared_ptr<Auftrag>> m_aktuell;
    std::uint64_t m_runde = 0;
    std::uint64_t m_weckzahl = 0;                   // counts the wake-ups ahead of a call
    std::atomic<std::uint64_t> m_rundeSichtbar{0};  // m_runde, for looking without the mutex
};

}  // namespace

void FotoRechner::setzeFadenzahl(int anzahl) { gewuenschteFaeden = std::max(anzahl, 0); }

int FotoRechner::fadenzahl() {
    const int n = gewuenschteFaeden;
    if (n > 0) return n;
    // The processors this process may run on (a CPU set or affinity mask can allow fewer than
    // the machine has): more threads than those would wait for one in the middle of their rows.
    return std::max(1, QThread::idealThreadCount());
}

void FotoRechner::aufwecken() { Pool::geteilt().wecken(); }

void FotoRechner::parallel(int anzahl, int mindestens, const std::function<void(int, int)>& arbeit) {
    if (anzahl <= 0) return;
    // Up to eight pieces per thread, so that threads that get the processor late take fewer.
    const int faeden = fadenzahl();
    const int stuecke = std::clamp(anzahl / std::max(mindestens, 1), 1, faeden > 1 ? faeden * 8 : 1);
    if (stuecke == 1 || !Pool::geteilt().ausfuehren(anzahl, stuecke, faeden, arbeit)) arbeit(0, anzahl);
}
