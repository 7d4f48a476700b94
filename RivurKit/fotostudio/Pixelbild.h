#pragma once

#include "fotostudio/GrosserSpeicher.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The engine's picture: RGBA bytes, rows from the top without gaps. Pixel (x, y) starts at
// byte 4 · (y · breite + x). The engine treats alpha as opaque data.
struct Pixelbild {
    // Bytes that a resize leaves unwritten, so that a picture whose every byte is written later
    // costs no fill (and its pages are first touched by the threads that write them); a large
    // picture's bytes lie on huge pages where the kernel has them (GrosserSpeicher).
    template <typename T>
    struct Zuteiler : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = Zuteiler<U>;
        };
        Zuteiler() = default;
        template <typename U>
        Zuteiler(const Zuteiler<U>&) noexcept {}
        T* allocate(std::size_t n) {
            if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
            return static_cast<T*>(GrosserSpeicher::holen(n * sizeof(T)));
        }
        void deallocate(T* p, std::size_t n) noexcept { GrosserSpeicher::geben(p, n * sizeof(T)); }
        template <typename U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 sees the growing branch of a shrinking resize as writing past its buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        template <typename U, typename... A>
        void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    };
    using Bytes = std::vector<std::uint8_t, Zuteiler<std::uint8_t>>;

    int breite = 0;
    int hoehe = 0;
    Bytes daten;

    Pixelbild() = default;
    // Every byte (alpha included) set to `fuellwert`; 255 gives opaque white. A negative side
    // counts as 0.
    Pixelbild(int breite, int hoehe, std::uint8_t fuellwert = 255);
    // The size with its bytes left unwritten: for a caller that writes every byte.
    static Pixelbild ungefuellt(int breite, int hoehe);

    bool leer() const { return breite <= 0 || hoehe <= 0; }
    std::size_t pixelAnzahl() const { return leer() ? 0 : std::size_t(breite) * std::size_t(hoehe); }
    // Whether the bytes match the size (4 per pixel); the engine reads nothing of a picture
    // that fails this.
    bool stimmig() const { return breite >= 0 && hoehe >= 0 && daten.size() == pixelAnzahl() * 4; }

    bool operator==(const Pixelbild&) const = default;
};
