#pragma once

// Row kernels of the per-pixel steps, shared by the single steps and the fused passes of the
// pipeline. Each works on rows von…bis of a picture on its own, so any split gives the same bytes.

#include "fotostudio/FotoRechner.h"

#include <algorithm>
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
    double f = 1;                                  // the saturation of the blend
    bool breit = false;                            // AVX2 works the blend out per pixel; the table is then left empty
    std::array<std::uint8_t, 256 * 256> mischung;  // filled only when not `breit`
    Kurven(const FotoRechner::AutoKurven& kurven, double saettigung);
};

// A source picture by its rows, so that a few rows can come from elsewhere (the erased ones)
// without a copy of the whole picture.
struct Quelle {
    std::vector<const std::uint8_t*> zeilen;  // and after the last, the white row
    int breite = 0, hoehe = 0;
    explicit Quelle(const Pixelbild& bild);
    // One white pixel, read at column 0 for a place outside the source.
    int weissZeile() const { return std::max(hoehe, 0); }
};

// The erased rectangle of a picture, filled: its bytes replace the picture's at (x, y).
struct Flicken {
    int x = 0, y = 0, breite = 0, hoehe = 0;
    std::vector<std::uint8_t> rgba;
};
// Nothing when the strokes mark no pixel.
std::optional<Flicken> radierFlicken(const Pixelbild& bild, const QList<FotoRezept::Strich>& striche);
// Rows von…bis that hold every row of the strokes' rectangle, found without filling it; nothing
// when the strokes reach no pixel.
std::optional<std::pair<int, int>> radierZeilen(const Pixelbild& bild, const QList<FotoRezept::Strich>& striche);

// Every pixel of the rows is written (those mapped outside the source opaque white).
// The curves on one pixel.
inline void kurvenPixel(const Kurven& kurven, std::uint8_t* p) {
    const auto& luts = kurven.k->luts;
    const int r = luts[0][p[0]], g = luts[1][p[1]], b = luts[2][p[2]];
    const std::uint8_t* zeile = kurven.mischung.data() + ((77 * r + 151 * g + 28 * b) >> 8) * 256;
    p[0] = zeile[r];
    p[1] = zeile[g];
    p[2] = zeile[b];
}

// The tone on one pixel.
inline void tonPixel(const Ton& ton, std::uint8_t* p) {
    const FotoRechner::TonTabellen& t = *ton.t;
    int r = t.r[p[0]], g = t.g[p[1]], b = t.b[p[2]];
    const double Y = ton.yr[r] + ton.yg[g] + ton.yb[b];
    const int index = Y > 255 ? 255 : int(Y);
    // A gain of 1024 leaves the channel as it is; no test for it, so no branch.
    const std::int64_t k = t.schatten[index];
    r = int(std::clamp<std::int64_t>((r * k) >> 10, -1024, 1 << 20));
    g = int(std::clamp<std::int64_t>((g * k) >> 10, -1024, 1 << 20));
    b = int(std::clamp<std::int64_t>((b * k) >> 10, -1024, 1 << 20));
    if (ton.saettigung != 0) {
        const double faktor = 1 + ton.saettigung;
        const double Y2 = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        p[0] = byte(Y2 + (r - Y2) * faktor);
        p[1] = byte(Y2 + (g - Y2) * faktor);
        p[2] = byte(Y2 + (b - Y2) * faktor);
    } else {
        p[0] = std::uint8_t(std::clamp(r, 0, 255));
        p[1] = std::uint8_t(std::clamp(g, 0, 255));
        p[2] = std::uint8_t(std::clamp(b, 0, 255));
    }
}

// The curves' saturation blend of a channel's value v at luminance Y.
inline std::uint8_t mischwert(double f, int v, int Y) {
    return std::uint8_t(std::clamp(std::floor(f * (v - Y) + Y + 0.5), 0.0, 255.0));
}

// The vignette's factor at (dx, dy) from the picture's middle, R its half diagonal.
inline double vignettenFaktor(double dx, double dy, double R, double staerke) {
    const double d = wurzel(dx * dx + dy * dy) / R;
    const double t = std::max(2 * (d - 0.5), 0.0);
    return 1 + (-0.6) * (staerke * (t * t));
}

// The vignette's factor on one pixel.
inline void vignettePixel(double f, std::uint8_t* p) {
    p[0] = byte(p[0] * f);
    p[1] = byte(p[1] * f);
    p[2] = byte(p[2] * f);
}

void umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int von, int bis);
// Whether resampling output row y (of `breite` pixels) can read a source row in von…bis, either
// resampling: false only where it surely reads none.
bool liestZeilen(const FotoGeometrie& geometrie, int breite, int y, int von, int bis);
void kurven(const Kurven& kurven, Pixelbild& bild, int von, int bis);

// The widest instruction set the kernels may use; the processor's own is the limit. Set
// lower to compare the forms, which give the same bytes.
enum class Befehle { skalar, avx2, avx512 };
void befehleBegrenzen(Befehle hoechstens);

// Whether the processor runs the AVX2 forms below, which the kernels above then use. Each
// returns how many pixels from the row's start it has done (a multiple of 4); the scalar
// kernel does the rest.
bool avx2();
int avx2Umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int y);
int avx2Ton(const Ton& ton, std::uint8_t* zeile, int breite);
// The unsharp mask's last step on a row: each channel moved by menge · (luminance − blurred
// luminance l).
int avx2Unscharf(std::uint8_t* zeile, const float* l, int breite, double menge);
// The luminance 0.2126 r + 0.7152 g + 0.0722 b of each pixel as a float.
int avx2Helligkeit(const std::uint8_t* zeile, float* l, int breite);
// The automatic curves' luminance class of each pixel: floor(255 · (kr[r] + kg[g] + kb[b])) >> 8
// held in 0…255 (the tables hold 256 values each).
int avx2Helligkeitsklassen(const double* kr, const double* kg, const double* kb, const std::uint8_t* zeile, int breite,
                           std::int32_t* klassen);
// One row of the box blur's vertical pass over a strip of columns: d = summen · faktor, then
// summen + plus − minus, the sums in double as the scalar pass keeps them.
int avx2KastenZeile(float* d, double* summen, const float* plus, const float* minus, int breite, float faktor);
// Eight rows of the box blur's horizontal pass (row j read from ein + j · w and written to
// aus + j · w), the eight running sums side by side in double as the scalar pass keeps each:
// the same floats. The ends of the rows, where the window is held inside the row, go one
// column at a time.
void avx2KastenWaagerecht8(const float* ein, float* aus, int w, int r, float faktor);
// The curves on a whole row, the blend worked out as in Kurven's table.
void avx2Kurven(const Kurven& kurven, std::uint8_t* zeile, int breite);
// Whole rows; `faktoren` holds the picture's width.
void avx2Vignette(double v, Pixelbild& bild, int von, int bis, double* faktoren);
// The vignette's factors of row y (strength v in −100…100) for a picture of w × h.
void avx2VignettenFaktoren(double v, int w, int h, int y, double* faktoren);
// Curves (with `Kurven::breit`), tone (with `Ton::schmal`) and vignette (`faktoren`: the row's
// factors) on a whole row in one pass, each skipped where absent: the same bytes as the single
// kernels one after the other. With curves and tone, `kurvenTon` (when given) holds their one
// table, as avx2KurvenTon fills it.
void avx2Schritte(const Kurven* kurven, const Ton* ton, const double* faktoren, std::uint8_t* zeile, int breite,
                  const std::uint8_t* kurvenTon = nullptr);
// The vignette's factors of pixels von…bis − 1 of row y on those pixels, the factors worked out
// as vignettenFaktor does; returns how many pixels from von it has done (a multiple of 4).
int avx2VignetteStueck(double v, int w, int h, int y, int von, int bis, std::uint8_t* pixel);
void ton(const Ton& ton, Pixelbild& bild, int von, int bis);
void vignette(double v, Pixelbild& bild, int von, int bis);
// The vignette (strength v in −100…100, not 0) on pixels von…bis − 1 of row y.
void vignetteStueck(double v, Pixelbild& bild, int y, int von, int bis);

// The quick preview's kernel: curves (with `Kurven::breit`, or none), tone (with
// `Ton::schmal`) and vignette (strength v, 0 for none) on row y of a w × h picture, eight
// pixels at a time in float, the vignette's factors worked out on the way. Not the bytes of the
// exact kernels: each channel may differ from them by rounding (at most 2 on a smooth
// picture).
// With curves, `kurvenTon` holds their blend and the tone's channel tables after it, as
// avx2KurvenTon fills it.
void avx2Vorschau(const Kurven* kurven, const std::uint8_t* kurvenTon, const Ton& ton, double v, int w, int h, int y,
                  std::uint8_t* zeile);
// The curves, their blend and the tone's channel tables after it as one lookup for the quick
// preview, the exact values: tabelle[c · 65536 + Y · 256 + v] is the tone's table of channel c
// at mischwert(f, lut_c[v], Y). Rows Y = von…bis − 1 of each channel; with von = 0 also the
// luminance's weighted parts after the three channels, 16-bit words: 77 · lut_r[v],
// 151 · lut_g[v], 28 · lut_b[v].
inline constexpr std::size_t kurvenTonBytes = 3 * 65536 + 3 * 256 * 2;
void avx2KurvenTon(const Kurven& kurven, const FotoRechner::TonTabellen& ton, std::uint8_t* tabelle, int von, int bis);

// Whether the processor runs the AVX-512 forms (with byte permutes), sixteen pixels at a time
// and rows to their end.
bool avx512();
// Curves, tone and vignette (`faktoren`: the row's factors) on one row in one pass, each
// skipped where absent; the tone only with `Ton::schmal`.
void avx512Schritte(const Kurven* kurven, const Ton* ton, const double* faktoren, std::uint8_t* zeile, int breite);
// The vignette's factors of row y, as avx2VignettenFaktoren.
void avx512VignettenFaktoren(double v, int w, int h, int y, double* faktoren);

}  // namespace FotoZeilen
