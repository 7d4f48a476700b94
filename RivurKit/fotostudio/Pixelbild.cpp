#include "fotostudio/Pixelbild.h"

#include <algorithm>

Pixelbild::Pixelbild(int b, int h, std::uint8_t fuellwert)
    : breite(std::max(b, 0)), hoehe(std::max(h, 0)), daten(pixelAnzahl() * 4, fuellwert) {}
