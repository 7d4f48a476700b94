#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

double endlich(double v) { return std::isfinite(v) ? v : 0; }

using FotoZeilen::byte;

// K rows of the horizontal pass side by side: their running sums do not wait for each other.
template <int K>
void zeilenWaagerecht(const float* ein, float* aus, int w, int y, int r, float faktor) {
    const float* s[K];
    float* d[K];
    double summe[K];
    for (int j = 0; j < K; ++j) {
        s[j] = ein + std::size_t(y + j) * w;
        d[j] = aus + std::size_t(y + j) * w;
        summe[j] = 0;
        for (int i = 0; i < r; ++i) summe[j] += s[j][0];
        for (int i = 0; i <= r; ++i) summe[j] += s[j][std::min(i, w - 1)];
    }
    for (int x = 0; x < w; ++x) {
        const int plus = std::min(x + r + 1, w - 1), minus = std::max(x - r, 0);
        for (int j = 0; j < K; ++j) {
            d[j][x] = float(summe[j] * faktor);
            summe[j] += s[j][plus];
            summe[j] -= s[j][minus];
        }
    }
}

// One horizontal pass: each row on its own.
void waagerecht(const float* ein, float* aus, int w, int h, int r) {
    const float faktor = 1.0f / float(2 * r + 1);
    FotoRechner::parallel(h, 8, [&](int von, int bis) {
        int y = von;
        for (; y + 4 <= bis; y += 4) zeilenWaagerecht<4>(ein, aus, w, y, r, faktor);
        for (; y < bis; ++y) zeilenWaagerecht<1>(ein, aus, w, y, r, faktor);
    });
}

// One vertical pass: each column on its own, worked on a strip of columns at a time so that
// the rows are read in order.
void senkrecht(const float* ein, float* aus, int w, int h, int r) {
    const float faktor = 1.0f / float(2 * r + 1);
    constexpr int voraus = 6;
    const bool breit = FotoZeilen::avx2();
    FotoRechner::parallel(w, 192, [&](int von, int bis) {
        const int breite = bis - von;
        std::vector<double> summen(breite, 0.0);
        auto zeile = [&](int y) { return ein + std::size_t(y) * w + von; };
        const int n = h;
        for (int i = 0; i < r; ++i) {
            const float* s = zeile(0);
            for (int x = 0; x < breite; ++x) summen[x] += s[x];
        }
        for (int i = 0; i <= r; ++i) {
            const float* s = zeile(std::min(i, n - 1));
            for (int x = 0; x < breite; ++x) summen[x] += s[x];
        }
        for (int y = 0; y < n; ++y) {
            float* d = aus + std::size_t(y) * w + von;
            const float* plus = zeile(std::min(y + r + 1, n - 1));
            const float* minus = zeile(std::max(y - r, 0));
            // Each row of the strip lies on another page, where the processor's own prefetching
            // stops: the rows a few steps ahead are asked for now (the row that enters the sum
            // and the one written), so the loop does not wait for memory.
            if (y + voraus < n) {
                const float* vorn = zeile(std::min(y + voraus + r + 1, n - 1));
                float* ziel = aus + std::size_t(y + voraus) * w + von;
                for (int x = 0; x < breite; x += 16) {
                    __builtin_prefetch(vorn + x, 0);
                    __builtin_prefetch(ziel + x, 1);
                }
            }
            double* sp = summen.data();
            int x = breit ? FotoZeilen::avx2KastenZeile(d, sp, plus, minus, breite, faktor) : 0;
            for (; x < breite; ++x) {
                d[x] = float(sp[x] * faktor);
                sp[x] += plus[x];
                sp[x] -= minus[x];
            }
        }
    });
}

}  // namespace

namespace {

// Three box passes each way over w × h floats; `hilfe` is written in full before it is read.
void boxWeichRoh(float* ebene, float* hilfe, int w, int h, int r) {
    for (int runde = 0; runde < 3; ++runde) {
        waagerecht(ebene, hilfe, w, h, r);
        senkrecht(hilfe, ebene, w, h, r);
    }
}

// The two float planes of the unsharp mask. Left uninitialised: each pass writes every value
// before it is read, so the pages are first touched by the parallel passes and not by a
// single-threaded fill.
struct Ebenen {
    std::size_t n = 0;
    std::unique_ptr<float[]> ebene, hilfe;
    explicit Ebenen(std::size_t anzahl)
        : n(anzahl),
          ebene(std::make_unique_for_overwrite<float[]>(anzahl)),
          hilfe(std::make_unique_for_overwrite<float[]>(anzahl)) {}
};

// The luminance plane's value of a pixel.
inline float helligkeit(const std::uint8_t* p) { return float(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]); }

// A vignette other than 0 is applied to each block of rows right after the block is finished.
// With `helligkeitDa` the plane holds the picture's luminance already; with `helligkeitDanach`
// it is left holding the luminance of the result, for a pass that follows. Returns whether the
// pass ran.
bool unscharf(Pixelbild& bild, int radius, double menge, Ebenen& ebenen, double vignette = 0, bool helligkeitDa = false,
              bool helligkeitDanach = false) {
    menge = endlich(menge);
    if (menge == 0 || !bild.stimmig() || bild.leer()) return false;
    radius = std::clamp(radius, 1, 1 << 16);
    const int w = bild.breite, h = bild.hoehe;
    std::uint8_t* daten = bild.daten.data();
    float* ebene = ebenen.ebene.get();
    if (!helligkeitDa)
        FotoRechner::parallel(h, 16, [&](int von, int bis) {
            for (int y = von; y < bis; ++y) {
                const std::uint8_t* p = daten + std::size_t(y) * w * 4;
                float* l = ebene + std::size_t(y) * w;
                for (int x = 0; x < w; ++x, p += 4) l[x] = helligkeit(p);
            }
        });
    boxWeichRoh(ebene, ebenen.hilfe.get(), w, h, radius);
    const bool breit = FotoZeilen::avx2();
    FotoRechner::parallel(h, 16, [&](int von, int bis) {
        for (int y = von; y < bis; ++y) {
            std::uint8_t* p = daten + std::size_t(y) * w * 4;
            float* l = ebene + std::size_t(y) * w;
            int x = 0;
            if (breit) {
                x = FotoZeilen::avx2Unscharf(p, l, w, menge, helligkeitDanach);
                p += std::size_t(x) * 4;
            }
            for (; x < w; ++x, p += 4) {
                const double d = menge * (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2] - l[x]);
                p[0] = byte(p[0] + d);
                p[1] = byte(p[1] + d);
                p[2] = byte(p[2] + d);
                if (helligkeitDanach) l[x] = helligkeit(p);
            }
        }
        if (vignette != 0) FotoZeilen::vignette(vignette, bild, von, bis);
    });
    return true;
}

}  // namespace

void FotoRechner::boxWeich(std::vector<float>& ebene, std::vector<float>& hilfe, int w, int h, int r) {
    if (w <= 0 || h <= 0 || r < 1 || ebene.size() < std::size_t(w) * h) return;
    hilfe.resize(ebene.size());
    boxWeichRoh(ebene.data(), hilfe.data(), w, h, r);
}

void FotoRechner::unscharfMaske(Pixelbild& bild, int radius, double menge) {
    if (endlich(menge) == 0 || !bild.stimmig() || bild.leer()) return;
    Ebenen ebenen(bild.pixelAnzahl());
    unscharf(bild, radius, menge, ebenen);
}

void FotoRechner::detailAnwenden(Pixelbild& bild, double klarheit, double schaerfe, double vignetteWert) {
    klarheit = std::clamp(endlich(klarheit), -100.0, 100.0);
    schaerfe = std::clamp(endlich(schaerfe), 0.0, 100.0);
    vignetteWert = std::clamp(endlich(vignetteWert), -100.0, 100.0);
    if ((schaerfe <= 0 && klarheit == 0) || !bild.stimmig() || bild.leer()) {
        vignette(bild, vignetteWert);
        return;
    }
    const double W = bild.breite;
    // One pair of planes for both passes; the first leaves the luminance the second starts from.
    Ebenen ebenen(bild.pixelAnzahl());
    bool helligkeitDa = false;
    if (schaerfe > 0) {
        const double s = schaerfe / 100;
        const int radius = std::max(1, int(std::floor(std::max((1.4 * s + 0.6) * W / 1000, 0.5) + 0.5)));
        // The vignette joins the last pass that runs.
        if (!unscharf(bild, radius, 1.2 * s, ebenen, klarheit != 0 ? 0 : vignetteWert, false, klarheit != 0))
            vignette(bild, vignetteWert);
        else
            helligkeitDa = klarheit != 0;
    }
    if (klarheit != 0) {
        const int radius = std::max(2, int(std::floor(W / 1000 * 6 + 0.5)));
        if (!unscharf(bild, radius, 0.6 * klarheit / 100, ebenen, vignetteWert, helligkeitDa))
            vignette(bild, vignetteWert);
    }
}

void FotoZeilen::vignette(double v, Pixelbild& bild, int von, int bis) {
    const int w = bild.breite;
    const double cx = w / 2.0, cy = bild.hoehe / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double staerke = v / 100;
    // The factors of a row first (a loop the compiler can vectorise), then the pixels; a
    // factor of 1 leaves a pixel as it is.
    std::vector<double> faktoren(std::size_t(std::max(w, 0)));
    if (avx512()) {
        for (int y = von; y < bis; ++y) {
            avx512VignettenFaktoren(v, w, bild.hoehe, y, faktoren.data());
            avx512Schritte(nullptr, nullptr, faktoren.data(), bild.daten.data() + std::size_t(y) * w * 4, w);
        }
        return;
    }
    if (avx2()) {
        avx2Vignette(v, bild, von, bis, faktoren.data());
        return;
    }
    for (int y = von; y < bis; ++y) {
        std::uint8_t* p = bild.daten.data() + std::size_t(y) * w * 4;
        const double dy = y - cy;
        for (int x = 0; x < w; ++x) faktoren[std::size_t(x)] = vignettenFaktor(x - cx, dy, R, staerke);
        for (int x = 0; x < w; ++x, p += 4) vignettePixel(faktoren[std::size_t(x)], p);
    }
}

void FotoRechner::vignette(Pixelbild& bild, double staerke) {
    const double v = std::clamp(endlich(staerke), -100.0, 100.0);
    if (v == 0 || !bild.stimmig() || bild.leer()) return;
    parallel(bild.hoehe, 16, [&](int von, int bis) { FotoZeilen::vignette(v, bild, von, bis); });
}
