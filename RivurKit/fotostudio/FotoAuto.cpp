/*
 * Derives an automatic tone correction from a picture's own values and applies it. autoKurven
 * counts the colour channels, blends a stretch shared by all three with one per channel according
 * to how far the channel means lie apart, then counts the luminance of the stretched picture to
 * choose a gamma. The result is one 256-entry table per channel. kurvenAnwenden wraps these tables
 * and a saturation in one Kurven object, which the parallel row workers read while each changes
 * its own rows. The picture must stay unchanged between the two counting passes, as the second
 * uses curves taken from the first.
 */
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

using Histogramm = std::array<std::uint64_t, 256>;

// The first value whose cumulative count reaches the threshold; 255 when none does.
int schwelle(const Histogramm& h, double grenze) {
    // A limit of 0 is met at once and gives 0. With counts 2, 3, 5 for the values 0, 1, 2 and a
    // limit of 4, the sums run 2, 5 and the answer is 1.
    std::uint64_t summe = 0;
    for (int i = 0; i < 256; ++i) {
        summe += h[i];
        if (double(summe) >= grenze) return i;
    }
    return 255;
}

// Maps lo to 0 and hi to 1 and cuts off beyond them: with 20 and 220, value 120 gives 0.5 and
// value 10 gives 0. When lo equals hi there is no division and the result is a step, 0 up to lo
// and 1 above it.
double dehnung(int i, int lo, int hi) {
    const double v = hi - lo >= 1 ? double(i - lo) / double(hi - lo) : double(i - lo);
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

FotoRechner::AutoKurven FotoRechner::autoKurven(const Pixelbild& bild) {
    const std::size_t n = bild.stimmig() ? bild.pixelAnzahl() : 0;
    const std::uint8_t* daten = bild.daten.data();
    const int w = bild.breite;
    const int zeilen = n ? bild.hoehe : 0;

    std::array<Histogramm, 3> hist{};
    std::mutex schutz;
    parallel(zeilen, 32, [&](int von, int bis) {
        // Four counts per channel, taken in turn by neighbouring pixels: neighbours often share
        // a value, and one count would make each increment wait for the one before. The 32-bit
        // counts are added up after every block of at most 2^30 pixels.
        using Teil = std::array<std::uint32_t, 256>;
        // Left uninitialised here because each block zeroes it before counting.
        std::array<std::array<Teil, 4>, 3> teil;
        std::array<Histogramm, 3> summe{};
        const int block = std::max(1, int((std::int64_t(1) << 30) / std::max(w, 1)));
        for (int anfang = von; anfang < bis; anfang += block) {
            for (auto& c : teil)
                for (Teil& t : c) t.fill(0);
            for (int y = anfang; y < std::min(bis, anfang + block); ++y) {
                const std::uint8_t* p = daten + std::size_t(y) * w * 4;
                int x = 0;
                for (; x + 4 <= w; x += 4, p += 16)
                    for (int j = 0; j < 4; ++j) {
                        ++teil[0][j][p[4 * j]];
                        ++teil[1][j][p[4 * j + 1]];
                        ++teil[2][j][p[4 * j + 2]];
                    }
                for (; x < w; ++x, p += 4) {
                    ++teil[0][0][p[0]];
                    ++teil[1][0][p[1]];
                    ++teil[2][0][p[2]];
                }
            }
            for (int c = 0; c < 3; ++c)
                for (const Teil& t : teil[c])
                    for (int i = 0; i < 256; ++i) summe[c][i] += t[i];
        }
        // Each piece adds its subtotals under the lock once, at its end, so the pixel loops never
        // wait for each other.
        std::lock_guard sperre(schutz);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) hist[c][i] += summe[c][i];
    });

    AutoKurven k;
    // Channel sums from the histograms: integers, so the same whatever the order.
    double q = 1;
    if (n) {
        double mittel[3];
        for (int c = 0; c < 3; ++c) {
            std::uint64_t summe = 0;
            for (int i = 0; i < 256; ++i) summe += hist[c][i] * std::uint64_t(i);
            mittel[c] = double(summe) / double(n);
        }
        const double groesster = std::max({mittel[0], mittel[1], mittel[2]});
        const double kleinster = std::min({mittel[0], mittel[1], mittel[2]});
        // The lower bound avoids a division by zero when a channel is 0 throughout. In a black
        // picture q becomes 0, which counts as balanced.
        q = groesster / std::max(kleinster, 0.000001);
    }
    // The strength is 0.7 up to a ratio of 1.6 and falls to 0 at 2.6: a ratio of 2.1 gives c = 0.5
    // and a strength of 0.35.
    const double c = 2.6 - q;
    k.staerke = c >= 0 ? 0.7 * std::min(c, 1.0) : 0;

    Histogramm gesamt{};
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i) gesamt[i] += hist[ch][i];
    const double dn = double(n);
    // The joint histogram holds three counts per pixel, hence the factor 3. For 1,000,000 pixels
    // lo is the value where 15,000 counts are reached and hi the one where 2,985,000 are, so a few
    // extreme pixels don't set the range.
    const int lo = schwelle(gesamt, 0.005 * 3 * dn), hi = schwelle(gesamt, 0.995 * 3 * dn);
    std::array<std::array<double, 256>, 3> kurve{};
    for (int ch = 0; ch < 3; ++ch) {
        const int loC = schwelle(hist[ch], 0.005 * dn), hiC = schwelle(hist[ch], 0.995 * dn);
        for (int i = 0; i < 256; ++i) {
            const double gemeinsam = dehnung(i, lo, hi);
            const double eigen = dehnung(i, loC, hiC);
            // With a weight between 0 and 0.7 the blend of two values in 0…1 stays in 0…1, which
            // the byte tables below depend on.
            kurve[ch][i] = gemeinsam + k.staerke * (eigen - gemeinsam);
        }
    }

    double g;
    if (n) {
        std::array<double, 256> kr, kg, kb;
        for (int i = 0; i < 256; ++i) {
            // The three weights add up to 256, so white reaches 255 · 256 = 65280 below and the
            // shift by 8 turns that into class 255.
            kr[i] = 77 * kurve[0][i];
            kg[i] = 151 * kurve[1][i];
            kb[i] = 28 * kurve[2][i];
        }
        Histogramm lum{};
        const bool breit = FotoZeilen::avx2();
        parallel(zeilen, 32, [&](int von, int bis) {
            // A row's classes first (four pixels at a time where the processor can), then
            // counted into four tables in turn, as the channels are above.
            std::array<Histogramm, 4> teil{};
            std::vector<std::int32_t> klassen(static_cast<std::size_t>(w));
            for (int y = von; y < bis; ++y) {
                const std::uint8_t* p = daten + std::size_t(y) * w * 4;
                int x = breit
                            ? FotoZeilen::avx2Helligkeitsklassen(kr.data(), kg.data(), kb.data(), p, w, klassen.data())
                            : 0;
                for (p += std::size_t(x) * 4; x < w; ++x, p += 4) {
                    const double wert = 255 * (kr[p[0]] + kg[p[1]] + kb[p[2]]);
                    klassen[std::size_t(x)] = std::clamp(int(std::floor(wert)) >> 8, 0, 255);
                }
                int i = 0;
                for (; i + 4 <= w; i += 4)
                    for (int j = 0; j < 4; ++j) ++teil[j][klassen[std::size_t(i + j)]];
                for (; i < w; ++i) ++teil[0][klassen[std::size_t(i)]];
            }
            std::lock_guard sperre(schutz);
            for (const Histogramm& t : teil)
                for (int i = 0; i < 256; ++i) lum[i] += t[i];
        });
        const int m = schwelle(lum, dn / 2);
        const double x = m / 255.0;
        // Solves x^g = 0.46, so that the median luminance lands at 0.46: m = 128 gives about 1.13.
        // Close to 0 or 1 the logarithms run to infinity or to a zero divisor, so g stays 1 there.
        g = x > 0.02 && x < 0.98 ? std::log(0.46) / std::log(x) : 1;
    } else {
        g = std::log(0.46) / std::log(0.5);
    }
    k.gamma = std::clamp(g, 0.5, 1.6);
    // Adding 0.5 before the floor rounds to the nearest byte.
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i)
            k.luts[ch][i] = std::uint8_t(std::floor(std::pow(kurve[ch][i], k.gamma) * 255 + 0.5));
    return k;
}

// Only the address of the curves is kept, so they must outlive this object.
FotoZeilen::Kurven::Kurven(const FotoRechner::AutoKurven& kurven, double saettigung) : k(&kurven) {
    // The saturation blend depends only on a channel's value and the luminance: one table row
    // per luminance, the same arithmetic as per pixel.
    f = std::isfinite(saettigung) ? saettigung : 1;
    breit = avx2();
    // The blend table is filled only for the scalar path; kurven() tests the same flag before it
    // reaches kurvenPixel.
    if (breit) return;
    // Each piece writes its own luminance rows, so no lock is needed.
    FotoRechner::parallel(256, 16, [&](int von, int bis) {
        for (int Y = von; Y < bis; ++Y)
            for (int v = 0; v < 256; ++v) mischung[std::size_t(Y) * 256 + v] = mischwert(f, v, Y);
    });
}

void FotoZeilen::kurven(const Kurven& kurven, Pixelbild& bild, int von, int bis) {
    const int w = bild.breite;
    for (int y = von; y < bis; ++y) {
        std::uint8_t* p = bild.daten.data() + std::size_t(y) * w * 4;
        if (kurven.breit && avx512()) {
            avx512Schritte(&kurven, nullptr, nullptr, p, w);
            continue;
        }
        if (kurven.breit) {
            avx2Kurven(kurven, p, w);
            continue;
        }
        for (int x = 0; x < w; ++x, p += 4) kurvenPixel(kurven, p);
    }
}

// A picture whose data doesn't match its size is left as it is; the row worker relies on this
// check.
void FotoRechner::kurvenAnwenden(const AutoKurven& k, Pixelbild& bild, double saettigung) {
    if (!bild.stimmig()) return;
    const FotoZeilen::Kurven kurven(k, saettigung);
    parallel(bild.hoehe, 16, [&](int von, int bis) { FotoZeilen::kurven(kurven, bild, von, bis); });
}
