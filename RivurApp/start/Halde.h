#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>

// The main thread's heap ahead of the first frame. The start's widgets, texts and pictures take a
// few megabytes of fresh heap, and each fresh page costs its first writer a fault of several
// microseconds, on the main thread while it builds and paints; a thread of its own maps them in
// meanwhile.
namespace Halde {

// The heap grows in steps of `vorrat` bytes more than asked (and keeps that much when it gives
// memory back), blocks up to 4 MB come from it instead of from mappings of their own, and it
// grows by one step now. The main thread holds about 2.3 MB of heap at its first frame, which the
// first growth (a block of 1 MB and one step of 2 MB) covers; a larger step stays resident unused
// (4 MB held 1.9 MB more at the first frame, none of it sooner). Returns the thread that maps
// that step's pages in, a piece at a time so that the main thread's own mappings are not held up
// (not joinable where the heap did not grow here or the kernel cannot map ahead). Mapping leaves
// the contents as they are, so nothing waits for the thread.
std::jthread vorbereiten(std::size_t vorrat = std::size_t(2) << 20);

// A thread that maps the pages of [anfang, ende) in as a write would, without writing, 64 kB at a
// time with a short pause after each, so that another thread's mapping waits for one piece at
// most; it stops where the range was given back meanwhile. Not joinable where the kernel cannot map
// ahead. The backing store (`Malflaeche`) uses it too.
std::jthread einlagern(std::uintptr_t anfang, std::uintptr_t ende);

}  // namespace Halde
