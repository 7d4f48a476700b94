#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

// Memory for whole pictures and planes. From a few megabytes on, a buffer is aligned to 2 MiB
// and offered to the kernel for huge pages: a 12-megapixel picture then takes a few dozen page
// faults instead of thousands, and is given back without a page table walk over every 4 KiB.
// Where the kernel has none to give, the buffer is one of ordinary pages, as before.
namespace GrosserSpeicher {

// Never null: throws std::bad_alloc when nothing can be had.
void* holen(std::size_t bytes);
// `bytes` as given to holen.
void geben(void* p, std::size_t bytes) noexcept;

struct Geber {
    std::size_t bytes = 0;
    void operator()(float* p) const noexcept { geben(p, bytes); }
};
// A float plane of n values, left unwritten: the plane given back last, while it is kept and
// large enough, or a new one.
using Ebene = std::unique_ptr<float[], Geber>;
Ebene ebene(std::size_t n);
// A plane no longer needed: kept for a moment for the next filter or render (new pages of tens
// of megabytes cost the kernel as much to clear as the filter takes to fill them), then freed on
// a thread of its own, so that no caller waits while it is unmapped. Without a thread to be had,
// it is freed here.
void zurueckgeben(Ebene ebene);
// How long a plane given back is kept (two seconds unless set).
void setzeVorhaltezeit(std::chrono::milliseconds dauer);
// The bytes of the plane kept now, 0 when none is.
std::size_t vorgehalten();

}  // namespace GrosserSpeicher
