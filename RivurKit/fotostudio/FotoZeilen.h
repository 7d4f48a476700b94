#pragma once

// Row kernels of the per-pixel steps, shared by the single steps and the fused passes of the
// pipeline. Each works on rows von…bis of a picture on its own, so any split gives the same bytes.

#include "fotostudio/FotoRechner.h"

#include <array>

namespace FotoZeilen {

// The tone tables with the luminance products looked up.
struct Ton {
    const FotoRechner::TonTabellen* t = nullptr;
    std::array<double, 256> yr{}, yg{}, yb{};
    double saettigung = 0;
    explicit Ton(const FotoRechner::TonTabellen& tabellen);
};

void umbilden(const Pixelbild& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int von, int bis);
void kurven(const FotoRechner::AutoKurven& k, double saettigung, Pixelbild& bild, int von, int bis);
void ton(const Ton& ton, Pixelbild& bild, int von, int bis);
void vignette(double v, Pixelbild& bild, int von, int bis);

}  // namespace FotoZeilen
