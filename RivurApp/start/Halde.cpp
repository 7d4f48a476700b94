#include "start/Halde.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

std::jthread Halde::vorbereiten(std::size_t vorrat) {
    constexpr std::size_t eigeneAbbildung = std::size_t(4) << 20;
    if (mallopt(M_TOP_PAD, int(vorrat)) != 1 || mallopt(M_MMAP_THRESHOLD, int(eigeneAbbildung)) != 1) return {};
    // A block larger than what is left at the heap's end makes it grow by the block and one step;
    // given back, it leaves the whole growth free at the end, up to the break.
    void* block = std::malloc(std::size_t(1) << 20);
    if (!block) return {};
    const auto anfang = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const auto ende = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (ende <= anfang || ende - anfang > 4 * vorrat) return {};
    return einlagern(anfang, ende);
}

std::jthread Halde::einlagern(std::uintptr_t anfang, std::uintptr_t ende) {
#ifdef MADV_POPULATE_WRITE
    return std::jthread([anfang, ende] {
        const auto seite = std::uintptr_t(sysconf(_SC_PAGESIZE));
        constexpr std::uintptr_t stueck = 64 << 10;
        // One piece at a time, with a pause after each: a mapping of another thread waits for the
        // address space while a piece is mapped in, and the next piece, asked for at once, would
        // take it again before that thread wakes (the kernel hands it over only after some
        // milliseconds). A kernel without it answers EINVAL, a range given back meanwhile ENOMEM.
        for (std::uintptr_t von = anfang & ~(seite - 1); von < ende; von += stueck) {
            if (madvise(reinterpret_cast<void*>(von), std::min(stueck, ende - von), MADV_POPULATE_WRITE) != 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
#else
    return {};
#endif
}
