#pragma once

// Row kernels of the per-pixel steps, shared by the single steps and the fused passes of the
// pipeline. Each works on rows von…bis of a picture on its own, so any split gives the same bytes.

#include "fotostudio/FotoRechner.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace FotoZeilen {

// Rounding relies on double arithmetic without excess precision.
static_assert(FLT_EVAL_METHOD == 0);

// The square root without the maths library's errno path, so loops over it stay in registers.
inline double wurzel(double v) {
#ifdef __SSE2__
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
    return std::sqrt(v);
#endif
}

// v rounded half to even (as std::nearbyint in the default rounding mode) and held in 0…255;
// NaN gives 0. Adding and taking away 1.5 · 2^52 leaves the integer nearest to v, without a
// call into the maths library.
inline std::uint8_t byte(double v) {
#ifdef __SSE2__
    // maxsd gives its second operand for NaN; no branch either way.
    __m128d x = _mm_max_sd(_mm_set_sd(v), _mm_setzero_pd());
    x = _mm_min_sd(x, _mm_set_sd(255.0));
    v = _mm_cvtsd_f64(x);
#else
    v = v > 0 ? v : 0.0;
    v = v < 255 ? v : 255.0;
#endif
    return std::uint8_t(int((v + 6755399441055744.0) - 6755399441055744.0));
}

// The tone tables with the luminance products looked up.
struct Ton {
    const FotoRechner::TonTabellen* t = nullptr;
    std::array<double, 256> yr{}, yg{}, yb{};
    double saettigung = 0;
    bool schmal = false;  // every gain small enough for 32-bit products with a channel
    explicit Ton(const FotoRechner::TonTabellen& tabellen);
};

// The automatic curves with their saturation blend as a table by luminance and value.
struct Kurven {
    const FotoRechner::AutoKurven* k = nullptr;
    std::array<std::uint8_t, 256 * 256> mischung{};
    Kurven(const FotoRechner::AutoKurven& kurven, double saettigung);
};

// A source picture by its rows, so that a few rows can come from elsewhere (the erased ones)
// without a copy of the whole picture.
struct Quelle {
    std::vector<const std::uint8_t*> zeilen;
    int breite = 0, hoehe = 0;
    explicit Quelle(const Pixelbild& bild);
};

// The erased rectangle of a picture, filled: its bytes replace the picture's at (x, y).
struct Flicken {
    int x = 0, y = 0, breite = 0, hoehe = 0;
    std::vector<std::uint8_t> rgba;
};
// Nothing when the strokes mark no pixel.
std::optional<Flicken> radierFlicken(const Pixelbild& bild, const QList<FotoRezept::Strich>& striche);

// Every pixel of the rows is written (those mapped outside the source opaque white).
void umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int von, int bis);
void kurven(const Kurven& kurven, Pixelbild& bild, int von, int bis);

// Whether the processor runs the AVX2 forms below, which the kernels above then use. Each
// returns how many pixels from the row's start it has done (a multiple of 4); the scalar
// kernel does the rest.
bool avx2();
// With false the scalar kernels alone run (for comparing both forms).
void avx2Erlauben(bool ja);
int avx2Umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int y);
int avx2Ton(const Ton& ton, std::uint8_t* zeile, int breite);
// Whole rows; `faktoren` holds the picture's width.
void avx2Vignette(double v, Pixelbild& bild, int von, int bis, double* faktoren);
void ton(const Ton& ton, Pixelbild& bild, int von, int bis);
void vignette(double v, Pixelbild& bild, int von, int bis);

}  // namespace FotoZeilen
