/*
 * Builds pictures of four bytes per pixel for the clamped size, either filled with one value or
 * left unwritten.
 */
#include "fotostudio/Pixelbild.h"

#include <algorithm>

// The sides are declared before the bytes, so pixelAnzahl() already reads the clamped values here;
// reordering the members would break the size.
Pixelbild::Pixelbild(int b, int h, std::uint8_t fuellwert)
    : breite(std::max(b, 0)), hoehe(std::max(h, 0)), daten(pixelAnzahl() * 4, fuellwert) {}

Pixelbild Pixelbild::ungefuellt(int b, int h) {
    Pixelbild p;
    p.breite = std::max(b, 0);
    p.hoehe = std::max(h, 0);
    p.daten.resize(p.pixelAnzahl() * 4);
    return p;
}
