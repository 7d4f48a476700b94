#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"
#include "fotostudio/GrosserSpeicher.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

double endlich(double v) { return std::isfinite(v) ? v : 0; }

using FotoZeilen::byte;

// K rows of one horizontal pass side by side (row j at ein + j · w): their running sums do not
// wait for each other.
template <int K>
void zeilenWaagerecht(const float* ein, float* aus, int w, int r, float faktor) {
    const float* s[K];
    float* d[K];
    double summe[K];
    for (int j = 0; j < K; ++j) {
        s[j] = ein + std::size_t(j) * w;
        d[j] = aus + std::size_t(j) * w;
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

// The three horizontal passes of the blur, one block of rows after the other while the block
// is in the cache: `lesen(y, ziel)` writes row y's values, the third pass's rows go to `aus`.
void waagerechtDreimal(const std::function<void(int y, float* ziel)>& lesen, float* aus, int w, int h, int r) {
    const float faktor = 1.0f / float(2 * r + 1);
    const bool breit = FotoZeilen::avx2();
    // Pieces of whole blocks of eight rows, so that only the picture's last rows go one by one.
    FotoRechner::parallel((h + 7) / 8, 1, [&](int erster, int letzter) {
        const int von = erster * 8, bis = std::min(letzter * 8, h);
        const std::size_t n = std::size_t(8) * w;
        const auto a = std::make_unique_for_overwrite<float[]>(n), b = std::make_unique_for_overwrite<float[]>(n);
        for (int y = von; y < bis;) {
            const int k = breit && y + 8 <= bis ? 8 : y + 4 <= bis ? 4 : 1;
            for (int j = 0; j < k; ++j) lesen(y + j, a.get() + std::size_t(j) * w);
            auto pass = [&](const float* ein, float* ziel) {
                if (k == 8)
                    FotoZeilen::avx2KastenWaagerecht8(ein, ziel, w, r, faktor);
                else if (k == 4)
                    zeilenWaagerecht<4>(ein, ziel, w, r, faktor);
                else
                    zeilenWaagerecht<1>(ein, ziel, w, r, faktor);
            };
            pass(a.get(), b.get());
            pass(b.get(), a.get());
            pass(a.get(), aus + std::size_t(y) * w);
            y += k;
        }
    });
}

// The three vertical passes of the blur over w × h values, on a strip of columns at a time:
// the first two keep only the rows the next one still reads (2r + 2), so one pass over `ein`
// does all three. Each finished row of a strip goes to `fertig(y, von, bis, werte)`.
void senkrechtDreimal(const float* ein, int w, int h, int r,
                      const std::function<void(int y, int von, int bis, const float* werte)>& fertig) {
    const float faktor = 1.0f / float(2 * r + 1);
    const bool breit = FotoZeilen::avx2();
    const int n = h;
    const int ring = int(std::min<std::int64_t>(2 * std::int64_t(r) + 2, n));
    constexpr int voraus = 6;
    // Strips of whole blocks of 16 columns, about four per thread: a strip takes all rows, so
    // fewer strips than that leave threads idle while the last ones run.
    const int bloecke = (w + 15) / 16;
    const int jeStreifen = std::max(4, bloecke / (4 * FotoRechner::fadenzahl()));
    FotoRechner::parallel(bloecke, jeStreifen, [&](int ersterBlock, int letzterBlock) {
        const int von = ersterBlock * 16, bis = std::min(letzterBlock * 16, w);
        const int breite = bis - von;
        std::vector<double> summen(std::size_t(breite) * 3, 0.0);
        const auto erster = std::make_unique_for_overwrite<float[]>(std::size_t(ring) * breite);
        const auto zweiter = std::make_unique_for_overwrite<float[]>(std::size_t(ring) * breite);
        const auto zeile = std::make_unique_for_overwrite<float[]>(std::size_t(breite));
        auto quelle = [&](int y) { return ein + std::size_t(y) * w + von; };
        auto ausErstem = [&](int y) -> const float* { return erster.get() + std::size_t(y % ring) * breite; };
        auto ausZweitem = [&](int y) -> const float* { return zweiter.get() + std::size_t(y % ring) * breite; };
        // Output row y of one pass from the rows of the one before, its running sums in s.
        auto schritt = [&](double* s, auto eingabe, float* d, int y) {
            if (y == 0) {
                for (int i = 0; i < r; ++i) {
                    const float* z = eingabe(0);
                    for (int x = 0; x < breite; ++x) s[x] += z[x];
                }
                for (int i = 0; i <= r; ++i) {
                    const float* z = eingabe(std::min(i, n - 1));
                    for (int x = 0; x < breite; ++x) s[x] += z[x];
                }
            }
            const float* plus = eingabe(std::min(y + r + 1, n - 1));
            const float* minus = eingabe(std::max(y - r, 0));
            int x = breit ? FotoZeilen::avx2KastenZeile(d, s, plus, minus, breite, faktor) : 0;
            for (; x < breite; ++x) {
                d[x] = float(s[x] * faktor);
                s[x] += plus[x];
                s[x] -= minus[x];
            }
        };
        double* s1 = summen.data();
        double* s2 = s1 + breite;
        double* s3 = s2 + breite;
        int fertig1 = 0, fertig2 = 0;  // rows done by the first and the second pass
        auto erste = [&](int bisZeile) {
            for (; fertig1 <= bisZeile; ++fertig1) {
                // Each row of the strip lies on another page, where the processor's own
                // prefetching stops: the row that enters the sum a few steps ahead is asked
                // for now.
                const float* vorn = quelle(std::min(fertig1 + voraus + r + 1, n - 1));
                for (int x = 0; x < breite; x += 16) __builtin_prefetch(vorn + x, 0);
                schritt(s1, quelle, erster.get() + std::size_t(fertig1 % ring) * breite, fertig1);
            }
        };
        auto zweite = [&](int bisZeile) {
            for (; fertig2 <= bisZeile; ++fertig2) {
                erste(std::min(fertig2 + r + 1, n - 1));
                schritt(s2, ausErstem, zweiter.get() + std::size_t(fertig2 % ring) * breite, fertig2);
            }
        };
        for (int y = 0; y < n; ++y) {
            zweite(std::min(y + r + 1, n - 1));
            schritt(s3, ausZweitem, zeile.get(), y);
            fertig(y, von, bis, zeile.get());
        }
    });
}

// Three box passes each way over w × h floats in place; `hilfe` is written in full before it
// is read.
void boxWeichRoh(float* ebene, float* hilfe, int w, int h, int r) {
    waagerechtDreimal([&](int y, float* ziel) { std::copy_n(ebene + std::size_t(y) * w, w, ziel); }, hilfe, w, h, r);
    senkrechtDreimal(hilfe, w, h, r, [&](int y, int von, int bis, const float* werte) {
        std::copy_n(werte, bis - von, ebene + std::size_t(y) * w + von);
    });
}

// The luminance plane's value of a pixel.
inline float helligkeit(const std::uint8_t* p) { return float(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]); }

// The unsharp mask over `ebene` (scratch space of the picture's size, left uninitialised: its
// pages are first touched by the parallel passes). The horizontal passes start from the
// luminance of the bytes, and the vertical ones move each finished row's bytes at once. A
// vignette other than 0 is applied to each finished row as well. Returns whether the pass ran.
bool unscharf(Pixelbild& bild, int radius, double menge, float* ebene, double vignette = 0) {
    menge = endlich(menge);
    if (menge == 0 || !bild.stimmig() || bild.leer()) return false;
    radius = std::clamp(radius, 1, 1 << 16);
    const int w = bild.breite, h = bild.hoehe;
    std::uint8_t* daten = bild.daten.data();
    const bool breit = FotoZeilen::avx2();
    waagerechtDreimal(
        [&](int y, float* l) {
            const std::uint8_t* p = daten + std::size_t(y) * w * 4;
            int x = breit ? FotoZeilen::avx2Helligkeit(p, l, w) : 0;
            for (p += std::size_t(x) * 4; x < w; ++x, p += 4) l[x] = helligkeit(p);
        },
        ebene, w, h, radius);
    senkrechtDreimal(ebene, w, h, radius, [&](int y, int von, int bis, const float* l) {
        std::uint8_t* p = daten + (std::size_t(y) * w + von) * 4;
        const int breite = bis - von;
        // The strip's bytes a few rows further down are asked for now, as the plane's rows are.
        if (y + 6 < h) {
            const std::uint8_t* vorn = p + std::size_t(6) * w * 4;
            for (int x = 0; x < breite * 4; x += 64) __builtin_prefetch(vorn + x, 1);
        }
        int x = 0;
        if (breit) {
            x = FotoZeilen::avx2Unscharf(p, l, breite, menge);
            p += std::size_t(x) * 4;
        }
        for (; x < breite; ++x, p += 4) {
            const double d = menge * (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2] - l[x]);
            p[0] = byte(p[0] + d);
            p[1] = byte(p[1] + d);
            p[2] = byte(p[2] + d);
        }
        if (vignette != 0) FotoZeilen::vignetteStueck(vignette, bild, y, von, bis);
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
    auto ebene = GrosserSpeicher::ebene(bild.pixelAnzahl());
    unscharf(bild, radius, menge, ebene.get());
    GrosserSpeicher::zurueckgeben(std::move(ebene));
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
    // One plane for both filters.
    auto ebene = GrosserSpeicher::ebene(bild.pixelAnzahl());
    if (schaerfe > 0) {
        const double s = schaerfe / 100;
        const int radius = std::max(1, int(std::floor(std::max((1.4 * s + 0.6) * W / 1000, 0.5) + 0.5)));
        // The vignette joins the last filter that runs.
        if (!unscharf(bild, radius, 1.2 * s, ebene.get(), klarheit != 0 ? 0 : vignetteWert) && klarheit == 0)
            vignette(bild, vignetteWert);
    }
    if (klarheit != 0) {
        const int radius = std::max(2, int(std::floor(W / 1000 * 6 + 0.5)));
        if (!unscharf(bild, radius, 0.6 * klarheit / 100, ebene.get(), vignetteWert)) vignette(bild, vignetteWert);
    }
    GrosserSpeicher::zurueckgeben(std::move(ebene));
}

void FotoZeilen::vignetteStueck(double v, Pixelbild& bild, int y, int von, int bis) {
    const int w = bild.breite;
    const double cx = w / 2.0, cy = bild.hoehe / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double staerke = v / 100;
    const double dy = y - cy;
    std::uint8_t* p = bild.daten.data() + (std::size_t(y) * w + von) * 4;
    int x = von;
    if (avx2()) {
        x += avx2VignetteStueck(v, w, bild.hoehe, y, von, bis, p);
        p += std::size_t(x - von) * 4;
    }
    for (; x < bis; ++x, p += 4) vignettePixel(vignettenFaktor(x - cx, dy, R, staerke), p);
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
