#include "fotostudio/GrosserSpeicher.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t seite = std::size_t(2) << 20;
// Below this a buffer is an ordinary allocation: with fewer huge pages than threads, the
// threads that write it would wait for each other's faults.
constexpr std::size_t ab = std::size_t(16) << 20;

using Uhr = std::chrono::steady_clock;

// The one kept plane, and the thread that frees what is given back once its time is up. The
// thread starts with the first plane; what is left when the process ends is freed as it is
// joined.
class Vorrat {
public:
    static Vorrat& geteilt() {
        static Vorrat v;
        return v;
    }

    ~Vorrat() {
        if (!m_faden.joinable()) return;
        m_faden.request_stop();
        m_faden.join();
    }

    GrosserSpeicher::Ebene nehmen(std::size_t bytes) {
        std::lock_guard l(m_sperre);
        if (m_ebene && m_ebene.get_deleter().bytes >= bytes) return std::move(m_ebene);
        return {};
    }

    void abgeben(GrosserSpeicher::Ebene ebene) {
        {
            std::lock_guard l(m_sperre);
            if (m_ebene) m_weg.push_back(std::move(m_ebene));
            m_ebene = std::move(ebene);
            m_frist = Uhr::now() + m_dauer;
            if (!m_faden.joinable()) {
                try {
                    m_faden = std::jthread([this](std::stop_token halt) { laufen(halt); });
                } catch (const std::system_error&) {
                    // No thread to be had: freed here, as it would have been without one.
                    m_weg.clear();
                    m_ebene.reset();
                    return;
                }
            }
        }
        m_bereit.notify_one();
    }

    void setzeDauer(std::chrono::milliseconds dauer) {
        std::lock_guard l(m_sperre);
        m_dauer = std::max(dauer, std::chrono::milliseconds(0));
    }

    std::size_t vorgehalten() {
        std::lock_guard l(m_sperre);
        return m_ebene ? m_ebene.get_deleter().bytes : 0;
    }

private:
    Vorrat() = default;

    void laufen(std::stop_token halt) {
        std::unique_lock l(m_sperre);
        const auto zuFreigeben = [this] { return !m_weg.empty() || (m_ebene && Uhr::now() >= m_frist); };
        while (!halt.stop_requested()) {
            if (m_ebene)
                m_bereit.wait_until(l, halt, m_frist, zuFreigeben);
            else
                m_bereit.wait(l, halt, zuFreigeben);
            std::vector<GrosserSpeicher::Ebene> weg = std::move(m_weg);
            m_weg.clear();
            if (m_ebene && Uhr::now() >= m_frist) weg.push_back(std::move(m_ebene));
            l.unlock();
            weg.clear();
            l.lock();
        }
    }

    std::mutex m_sperre;
    std::condition_variable_any m_bereit;
    GrosserSpeicher::Ebene m_ebene;
    Uhr::time_point m_frist;
    std::chrono::milliseconds m_dauer{2000};
    std::vector<GrosserSpeicher::Ebene> m_weg;
    std::jthread m_faden;
};

}  // namespace

void* GrosserSpeicher::holen(std::size_t bytes) {
    if (bytes < ab) return ::operator new(bytes);
    const std::size_t gerundet = (bytes + seite - 1) / seite * seite;
    void* p = std::aligned_alloc(seite, gerundet);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: refused, the buffer stays as it is.
    madvise(p, gerundet, MADV_HUGEPAGE);
#endif
    return p;
}

void GrosserSpeicher::geben(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes < ab)
        ::operator delete(p);
    else
        std::free(p);
}

GrosserSpeicher::Ebene GrosserSpeicher::ebene(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(float)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(float);
    if (Ebene e = Vorrat::geteilt().nehmen(bytes)) return e;
    return Ebene(static_cast<float*>(holen(bytes)), Geber{bytes});
}

void GrosserSpeicher::zurueckgeben(Ebene ebene) {
    if (ebene) Vorrat::geteilt().abgeben(std::move(ebene));
}

void GrosserSpeicher::setzeVorhaltezeit(std::chrono::milliseconds dauer) { Vorrat::geteilt().setzeDauer(dauer); }

std::size_t GrosserSpeicher::vorgehalten() { return Vorrat::geteilt().vorgehalten(); }
