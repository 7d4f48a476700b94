#include "fotostudio/FotoRechner.h"

#include <QThread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gewuenschteFaeden{0};

// The tasks running or ready to run on the machine, as the kernel counts them now (the fourth
// field of /proc/loadavg, "3/456"); nothing where that cannot be read.
std::optional<int> laufbereitImSystem() {
    static const int datei = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (datei < 0) return std::nullopt;
    char text[128];
    const ssize_t n = ::pread(datei, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    text[n] = 0;
    double eins = 0, fuenf = 0, fuenfzehn = 0;
    int laufend = 0, alle = 0;
    if (std::sscanf(text, "%lf %lf %lf %d/%d", &eins, &fuenf, &fuenfzehn, &laufend, &alle) != 5) return std::nullopt;
    return laufend;
}

// The reading of the machine's load, taken at most every two milliseconds (a reading costs a
// few microseconds, a call of the preview a few hundred).
class Last {
public:
    static Last& geteilt() {
        static Last* last = new Last;  // never destroyed, as the pool
        return *last;
    }

    void setzeLeser(std::function<std::optional<int>()> leser) {
        std::lock_guard l(m_sperre);
        m_leser = std::move(leser);
        m_gelesen.store(kein, std::memory_order_release);
    }

    // The tasks of the machine ready to run, at most two milliseconds old; nothing when unknown.
    std::optional<int> laufbereit() {
        const std::int64_t jetzt = std::chrono::steady_clock::now().time_since_epoch().count();
        std::int64_t zuletzt = m_zuletzt.load(std::memory_order_acquire);
        const int wert = m_gelesen.load(std::memory_order_acquire);
        if (wert != kein && jetzt - zuletzt < 2'000'000) return wert >= 0 ? std::optional(wert) : std::nullopt;
        // One thread reads; the others take the reading before.
        if (!m_zuletzt.compare_exchange_strong(zuletzt, jetzt, std::memory_order_acq_rel) && wert != kein)
            return wert >= 0 ? std::optional(wert) : std::nullopt;
        std::optional<int> neu;
        {
            std::lock_guard l(m_sperre);
            neu = m_leser ? m_leser() : laufbereitImSystem();
        }
        m_gelesen.store(neu ? std::max(*neu, 0) : -1, std::memory_order_release);
        return neu;
    }

private:
    static constexpr int kein = std::numeric_limits<int>::min();
    std::mutex m_sperre;  // guards m_leser
    std::function<std::optional<int>()> m_leser;
    std::atomic<std::int64_t> m_zuletzt{0};
    std::atomic<int> m_gelesen{kein};  // -1: not readable
};

// One round of waiting awake, taken only while other processes leave a processor free: the
// processor goes to any other thread that is ready to run, and with nothing else to
// run the yield returns at once.
inline void pausieren() { std::this_thread::yield(); }

// A thread's time slice, for kernels that keep one per thread (the `sched_runtime` of
// sched_setattr for normal threads; older kernels take the call and leave the slice as it is).
// A thread with a short slice that wakes takes the processor from a thread with a longer one
// at once, instead of waiting out that thread's slice of about three milliseconds: the pieces
// of a call, a few hundred microseconds each, then no longer wait for processors that busy
// processes hold. Its share of the processor stays what it was.
struct Zeitscheibe {
    std::uint32_t size = sizeof(Zeitscheibe);
    std::uint32_t policy = 0;
    std::uint64_t flags = 0;
    std::int32_t nice = 0;
    std::uint32_t priority = 0;
    std::uint64_t runtime = 0, deadline = 0, period = 0;
    std::uint32_t utilMin = 0, utilMax = 0;

    static std::optional<Zeitscheibe> lesen() {
        Zeitscheibe z;
        if (::syscall(SYS_sched_getattr, 0, &z, sizeof z, 0) != 0) return std::nullopt;
        return z;
    }
    // The calling thread's slice set to `ns`, its policy and niceness kept; false where the
    // kernel refuses.
    bool setzen(std::uint64_t ns) const {
        constexpr std::uint64_t beimForkZuruecksetzen = 0x01;
        Zeitscheibe z = *this;
        z.size = sizeof z;
        z.flags &= beimForkZuruecksetzen;
        z.runtime = ns;
        return ::syscall(SYS_sched_setattr, 0, &z, 0) == 0;
    }
};

constexpr std::uint64_t kurzeScheibe = 200'000;  // ns: about one piece of a preview's call

// The caller's slice short while it waits for its call's helpers with no processor free, so
// that it gets its processor back as soon as the last piece is done; its own afterwards.
class KurzeScheibe {
public:
    KurzeScheibe() {
        m_vorher = Zeitscheibe::lesen();
        if (m_vorher && m_vorher->policy == 0 && m_vorher->runtime > kurzeScheibe)
            m_gesetzt = m_vorher->setzen(kurzeScheibe);
    }
    ~KurzeScheibe() {
        if (m_gesetzt) m_vorher->setzen(m_vorher->runtime);
    }
    KurzeScheibe(const KurzeScheibe&) = delete;
    KurzeScheibe& operator=(const KurzeScheibe&) = delete;

private:
    std::optional<Zeitscheibe> m_vorher;
    bool m_gesetzt = false;
};

// One parallel call: its pieces are taken one by one by whoever is free, the first by the
// caller where it works.
struct Auftrag {
    const std::function<void(int, int)>* arbeit = nullptr;
    int anzahl = 0;
    int stuecke = 0;
    std::uint64_t runde = 0;  // the pool's round this call is
    bool wach = true;         // whether the caller works and waits awake for the helpers' last pieces
    std::atomic<int> naechstes{0};
    // Workers that may still join: with the caller, where it works, no more threads than the
    // engine may use, so that none waits for a processor in the middle of its rows.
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

    void stueck(int i) {
        try {
            if (const int von = grenze(i), bis = grenze(i + 1); von < bis) (*arbeit)(von, bis);
        } catch (...) {
            std::lock_guard l(sperre);
            if (!fehler) fehler = std::current_exception();
        }
        if (offen.fetch_sub(1, std::memory_order_acq_rel) == 1) offen.notify_all();
    }

    void abarbeiten() {
        for (int i; (i = naechstes.fetch_add(1)) < stuecke;) stueck(i);
    }

    // The caller, its own pieces done: with processors to spare a while awake (the last pieces
    // are short), then asleep.
    void abwarten() {
        if (wach) {
            const auto bis = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            for (int i = 1; offen.load(std::memory_order_acquire) > 0; ++i) {
                pausieren();
                if (i % 64 == 0 && std::chrono::steady_clock::now() > bis) break;
            }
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

    int wache() const { return m_wach.load(std::memory_order_relaxed); }

    bool ausfuehren(int anzahl, int stuecke, int faeden, bool wach, const std::function<void(int, int)>& arbeit) {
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
        auftrag->wach = wach;
        auftrag->naechstes = wach ? 1 : 0;
        const int helfer = std::min(stuecke, faeden) - (wach ? 1 : 0);
        std::optional<KurzeScheibe> scheibe;
        if (!wach) scheibe.emplace();
        auftrag->helfer = helfer;
        m_wachBleiben.store(wach, std::memory_order_relaxed);
        {
            std::lock_guard l(m_sperre);
            starten(helfer);
            auftrag->runde = ++m_runde;
            m_aktuell.store(auftrag, std::memory_order_release);
            m_rundeSichtbar.store(m_runde, std::memory_order_release);
        }
        m_weck.notify_all();
        // With processors to spare the first piece is the caller's: the one thread sure to be
        // running holds what the others may wait for there (the filled rectangle of an erased
        // area). With none free the caller hands every piece to the helpers and sleeps: a
        // thread that works on between calls, as the caller does, waits out the others'
        // slices each time the scheduler takes its processor, while the helpers, woken with
        // short slices, get one at once; they take the pieces from the first on.
        if (wach) {
            auftrag->stueck(0);
            auftrag->abarbeiten();
        }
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
        if (const auto z = Zeitscheibe::lesen(); z && z->policy == 0 && z->runtime > kurzeScheibe)
            z->setzen(kurzeScheibe);
        m_wach.fetch_add(1, std::memory_order_relaxed);
        std::uint64_t gesehen = 0, geweckt = 0;
        for (;;) {
            // A while awake before sleeping, where processors are to spare: calls that follow
            // each other closely (the passes of one render) then find their workers without
            // waking each one through the mutex in turn. With none to spare, asleep at once: a
            // thread waiting awake there takes a processor from those that work, and the
            // scheduler puts a thread that yields again and again behind the others, so that
            // it comes to the next call late.
            const auto bis = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            std::shared_ptr<Auftrag> auftrag;
            for (int i = 1;; ++i) {
                if (m_rundeSichtbar.load(std::memory_order_acquire) != gesehen) {
                    // Seen awake: taken without the mutex, which the others would queue on one
                    // after the other.
                    auftrag = m_aktuell.load(std::memory_order_acquire);
                    break;
                }
                if (!m_wachBleiben.load(std::memory_order_relaxed)) break;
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
                m_wach.fetch_sub(1, std::memory_order_relaxed);
                m_weck.wait(l, [&] { return m_runde != gesehen || m_weckzahl != geweckt; });
                m_wach.fetch_add(1, std::memory_order_relaxed);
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
    std::atomic<bool> m_wachBleiben{true};          // whether workers wait awake after a call
    std::atomic<int> m_wach{0};                     // workers not asleep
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

namespace {

// Whether other processes leave a processor free (the machine's tasks ready to run, less this
// caller and the pool's awake workers, fewer than the processors); free where unknown.
bool prozessorFrei() {
    const int erlaubt = std::max(1, QThread::idealThreadCount());
    const std::optional<int> laufbereit = Last::geteilt().laufbereit();
    const int andere = laufbereit ? std::max(*laufbereit - 1 - Pool::geteilt().wache(), 0) : 0;
    return andere < erlaubt;
}

}  // namespace

// With no processor free, threads woken ahead of a call would only take processors from the
// caller's preparations and go back to sleep.
void FotoRechner::aufwecken() {
    if (prozessorFrei()) Pool::geteilt().wecken();
}

void FotoRechner::parallel(int anzahl, int mindestens, const std::function<void(int, int)>& arbeit) {
    if (anzahl <= 0) return;
    // Up to eight pieces per thread, so that threads that get the processor late take fewer.
    const int faeden = fadenzahl();
    const int stuecke = std::clamp(anzahl / std::max(mindestens, 1), 1, faeden > 1 ? faeden * 8 : 1);
    if (stuecke == 1) {
        arbeit(0, anzahl);
        return;
    }
    // Threads wait awake for pieces only while the others leave a processor free; otherwise
    // they sleep at once. On a machine with every processor taken, a thread waiting
    // awake takes the processor from one that works, and the scheduler puts a thread that
    // yields again and again behind the others: the workers then came to a call some
    // milliseconds late, when the caller had done most of it alone. The helpers still come:
    // with the processors shared, each thread of the call gets its share of them, and a call
    // on its caller alone took about twice as long (the full render beside busy loops 441 ms
    // against 178 ms).
    const bool wach = prozessorFrei();
    // With none free, a call of fewer pieces than threads (the tone's four tables) is done
    // sooner by its caller than the helpers could come to it.
    if (!wach && stuecke < faeden) {
        arbeit(0, anzahl);
        return;
    }
    if (!Pool::geteilt().ausfuehren(anzahl, stuecke, faeden, wach, arbeit)) arbeit(0, anzahl);
}

void FotoRechner::setzeLastleser(std::function<std::optional<int>()> leser) {
    Last::geteilt().setzeLeser(std::move(leser));
}
