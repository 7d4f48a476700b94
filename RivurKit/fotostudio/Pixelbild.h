#pragma once

#include <cstdint>
#include <vector>

// The engine's picture: RGBA bytes, rows from the top without gaps. Pixel (x, y) starts at
// byte 4 · (y · breite + x). The engine treats alpha as opaque data.
struct Pixelbild {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::uint8_t> daten;

    Pixelbild() = default;
    // Every byte (alpha included) set to `fuellwert`; 255 gives opaque white. A negative side
    // counts as 0.
    Pixelbild(int breite, int hoehe, std::uint8_t fuellwert = 255);

    bool leer() const { return breite <= 0 || hoehe <= 0; }
    std::size_t pixelAnzahl() const { return leer() ? 0 : std::size_t(breite) * std::size_t(hoehe); }
    // Whether the bytes match the size (4 per pixel); the engine reads nothing of a picture
    // that fails this.
    bool stimmig() const { return breite >= 0 && hoehe >= 0 && daten.size() == pixelAnzahl() * 4; }

    bool operator==(const Pixelbild&) const = default;
};
