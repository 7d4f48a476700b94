#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

FotoZeilen::Quelle::Quelle(const Pixelbild& bild)
    : zeilen(std::size_t(std::max(bild.hoehe, 0)) + 1), breite(bild.breite), hoehe(bild.hoehe) {
    static constexpr std::uint8_t weiss[4] = {255, 255, 255, 255};
    for (int y = 0; y < hoehe; ++y) zeilen[std::size_t(y)] = bild.daten.data() + std::size_t(y) * breite * 4;
    zeilen.back() = weiss;
}

void FotoZeilen::umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int von,
                          int bis) {
    const auto& m = geometrie.rueckwaerts.m;
    const int qb = quelle.breite, qh = quelle.hoehe;
    const double qbd = qb, qhd = qh;
    const std::uint8_t* const* q = quelle.zeilen.data();
    const int ab = aus.breite;
    constexpr std::uint8_t weiss[4] = {255, 255, 255, 255};
    const bool breit = avx2();
    for (int y = von; y < bis; ++y) {
        const double py = y + 0.5;
        std::uint8_t* d = aus.daten.data() + std::size_t(y) * ab * 4;
        int x = breit ? avx2Umbilden(quelle, geometrie, bilinear, aus, y) : 0;
        for (d += std::size_t(x) * 4; x < ab; ++x, d += 4) {
            const double px = x + 0.5;
            const double w = m[6] * px + m[7] * py + m[8];
            if (w == 0) {
                std::copy_n(weiss, 4, d);
                continue;
            }
            const double sx = (m[0] * px + m[1] * py + m[2]) / w;
            const double sy = (m[3] * px + m[4] * py + m[5]) / w;
            // The negated test also keeps NaN out.
            if (!(sx >= 0 && sy >= 0 && sx < qbd && sy < qhd)) {
                std::copy_n(weiss, 4, d);
                continue;
            }
            if (!bilinear) {
                const std::uint8_t* s = q[int(sy)] + std::size_t(int(sx)) * 4;
                std::copy_n(s, 4, d);
                continue;
            }
            const double u = std::max(sx - 0.5, 0.0), v = std::max(sy - 0.5, 0.0);
            const int x0 = std::min(int(u), qb - 1), y0 = std::min(int(v), qh - 1);
            const int x1 = std::min(x0 + 1, qb - 1), y1 = std::min(y0 + 1, qh - 1);
            const double fx = u - x0, fy = v - y0;
            const double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            const std::uint8_t* p00 = q[y0] + std::size_t(x0) * 4;
            const std::uint8_t* p10 = q[y0] + std::size_t(x1) * 4;
            const std::uint8_t* p01 = q[y1] + std::size_t(x0) * 4;
            const std::uint8_t* p11 = q[y1] + std::size_t(x1) * 4;
#ifdef __SSE2__
            // Two channels per register, each sum in the same order as the scalar form below:
            // the same bytes.
            const __m128i null = _mm_setzero_si128();
            auto kanaele = [&](const std::uint8_t* p) {
                std::int32_t roh;
                std::memcpy(&roh, p, 4);
                return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(roh), null), null);
            };
            const __m128i a = kanaele(p00), b = kanaele(p10), c = kanaele(p01), e = kanaele(p11);
            const __m128d g00 = _mm_set1_pd(w00), g10 = _mm_set1_pd(w10), g01 = _mm_set1_pd(w01),
                          g11 = _mm_set1_pd(w11);
            auto summe = [&](int verschiebung) {
                auto paar = [&](__m128i k) { return _mm_cvtepi32_pd(verschiebung ? _mm_srli_si128(k, 8) : k); };
                __m128d t = _mm_mul_pd(g00, paar(a));
                t = _mm_add_pd(t, _mm_mul_pd(g10, paar(b)));
                t = _mm_add_pd(t, _mm_mul_pd(g01, paar(c)));
                t = _mm_add_pd(t, _mm_mul_pd(g11, paar(e)));
                t = _mm_min_pd(_mm_max_pd(t, _mm_setzero_pd()), _mm_set1_pd(255.0));
                const __m128d magie = _mm_set1_pd(6755399441055744.0);
                return _mm_cvttpd_epi32(_mm_sub_pd(_mm_add_pd(t, magie), magie));
            };
            const __m128i ganz = _mm_unpacklo_epi64(summe(0), summe(1));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ganz, null), null);
            const std::int32_t fertig = _mm_cvtsi128_si32(bytes);
            std::memcpy(d, &fertig, 4);
#else
            for (int c = 0; c < 4; ++c) {
                const double wert = w00 * p00[c] + w10 * p10[c] + w01 * p01[c] + w11 * p11[c];
                d[c] = byte(wert);
            }
#endif
        }
    }
}

Pixelbild FotoRechner::umbilden(const Pixelbild& quelle, const FotoGeometrie& geometrie, bool bilinear) {
    if (!quelle.stimmig() || quelle.leer()) return Pixelbild(geometrie.breite, geometrie.hoehe, 255);
    Pixelbild aus = Pixelbild::ungefuellt(geometrie.breite, geometrie.hoehe);
    if (aus.leer()) return aus;
    const FotoZeilen::Quelle q(quelle);
    parallel(aus.hoehe, 8, [&](int von, int bis) { FotoZeilen::umbilden(q, geometrie, bilinear, aus, von, bis); });
    return aus;
}

// Along an output row the source row is a ratio of two linear functions of x, monotone while
// the denominator keeps its sign, so the row's two ends bound it; a denominator that changes
// sign or vanishes counts as reaching every row.
bool FotoZeilen::liestZeilen(const FotoGeometrie& g, int breite, int y, int von, int bis) {
    const auto& m = g.rueckwaerts.m;
    const double py = y + 0.5;
    const double x0 = 0.5, x1 = breite - 0.5;
    const double w0 = m[6] * x0 + m[7] * py + m[8], w1 = m[6] * x1 + m[7] * py + m[8];
    if (!((w0 > 0 && w1 > 0) || (w0 < 0 && w1 < 0))) return true;
    const double a = (m[3] * x0 + m[4] * py + m[5]) / w0, b = (m[3] * x1 + m[4] * py + m[5]) / w1;
    if (!std::isfinite(a) || !std::isfinite(b)) return true;
    return std::max(a, b) >= von - 2 && std::min(a, b) < bis + 2;
}

Pixelbild FotoRechner::rendern(const Pixelbild& bild, const FotoRezept& eingabe, std::optional<int> maxKante,
                               bool hochwertig, const std::optional<AutoKurven>& gegebeneKurven) {
    if (!bild.stimmig()) return bild;
    // The threads wake while the recipe's tables are made; a picture of a few rows is done on
    // this thread alone, so it wakes none.
    constexpr int wenige = 16;
    if (!bild.leer() && std::max(bild.breite, bild.hoehe) >= wenige && (!maxKante || *maxKante >= wenige)) aufwecken();
    const FotoRezept rezept = eingabe.normalisiert();
    auto geometrie = FotoGeometrie::aus(rezept.geometry, bild.breite, bild.hoehe);
    if (!geometrie) return bild;

    double faktor = 1;
    const int kante = std::max(geometrie->breite, geometrie->hoehe);
    if (maxKante && *maxKante >= 1 && *maxKante < kante) faktor = double(*maxKante) / kante;

    const FotoGeometrie aus = geometrie->skaliert(faktor);
    if (bild.leer()) return Pixelbild(aus.breite, aus.hoehe, 255);
    // Every byte is written by the pass over the rows below.
    Pixelbild ergebnis = Pixelbild::ungefuellt(aus.breite, aus.hoehe);
    if (ergebnis.leer()) return ergebnis;

    // The erased rows are copies with the filled rectangle laid in; every other row is read
    // from the source itself. The rectangle is filled while the other threads already work on
    // the output rows that cannot reach those rows (they come first); a row that can waits for
    // it.
    FotoZeilen::Quelle quelle(bild);
    std::unique_ptr<std::uint8_t[]> radiert;
    const auto radierZeilen =
        rezept.erasures.isEmpty() ? std::nullopt : FotoZeilen::radierZeilen(bild, rezept.erasures);
    std::vector<int> reihenfolge;
    int ungebunden = ergebnis.hoehe;  // rows before this place in `reihenfolge` read no erased row
    if (radierZeilen) {
        reihenfolge.reserve(std::size_t(ergebnis.hoehe));
        std::vector<int> gebunden;
        for (int y = 0; y < ergebnis.hoehe; ++y)
            (FotoZeilen::liestZeilen(aus, ergebnis.breite, y, radierZeilen->first, radierZeilen->second) ? gebunden
                                                                                                         : reihenfolge)
                .push_back(y);
        ungebunden = int(reihenfolge.size());
        reihenfolge.insert(reihenfolge.end(), gebunden.begin(), gebunden.end());
    }
    enum : int { offen, fertig, gescheitert };
    std::atomic<int> flicken{radierZeilen ? offen : fertig};
    auto flickenLegen = [&] {
        try {
            if (const auto f = FotoZeilen::radierFlicken(bild, rezept.erasures)) {
                const std::size_t zeile = std::size_t(bild.breite) * 4;
                radiert = std::make_unique_for_overwrite<std::uint8_t[]>(zeile * f->hoehe);
                const std::size_t links = std::size_t(f->x) * 4, mitte = std::size_t(f->breite) * 4;
                for (int y = 0; y < f->hoehe; ++y) {
                    std::uint8_t* z = radiert.get() + zeile * y;
                    const std::uint8_t* q = quelle.zeilen[std::size_t(f->y + y)];
                    std::copy_n(q, links, z);
                    std::copy_n(f->rgba.data() + std::size_t(y) * mitte, mitte, z + links);
                    std::copy_n(q + links + mitte, zeile - links - mitte, z + links + mitte);
                    quelle.zeilen[std::size_t(f->y + y)] = z;
                }
            }
        } catch (...) {
            // The rows that wait give up; the error reaches the caller.
            flicken = gescheitert;
            flicken.notify_all();
            throw;
        }
        flicken.store(fertig, std::memory_order_release);
        flicken.notify_all();
    };

    std::optional<AutoKurven> autoK;
    if (rezept.autoTone) autoK = gegebeneKurven ? *gegebeneKurven : autoKurven(bild);
    std::unique_ptr<FotoZeilen::Kurven> kurven;
    if (autoK) kurven = std::make_unique<FotoZeilen::Kurven>(*autoK, 1.1);
    const TonTabellen tabellen = tonTabellen(rezept);
    const std::optional<FotoZeilen::Ton> ton =
        tabellen.neutral ? std::nullopt : std::optional<FotoZeilen::Ton>(tabellen);

    bool detail = false;
    if (hochwertig && !rezept.detail.isEmpty()) {
        const auto schaerfe = rezept.detail.constFind(QStringLiteral("sharpen"));
        const auto klarheit = rezept.detail.constFind(QStringLiteral("clarity"));
        detail =
            (schaerfe != rezept.detail.cend() && *schaerfe > 0) || (klarheit != rezept.detail.cend() && *klarheit != 0);
    }
    const double vignetteWert = rezept.vignette();

    // Resampling and the per-pixel steps in one pass over the rows, each row finished while it
    // is in the first-level cache: the same bytes as the steps one after the other. The vignette joins the
    // pass only when no detail filter has to come between.
    const bool vignetteMit = vignetteWert != 0 && !detail;
    // With AVX-512, or with AVX2 where its kernels take every step, the steps after the
    // resampling go through each row together.
    const bool zusammen = FotoZeilen::avx512() && (!ton || ton->schmal);
    const bool zusammen2 =
        !zusammen && FotoZeilen::avx2() && (!ton || ton->schmal) && (!kurven || kurven->breit) && (kurven || ton);
    // The quick preview takes the tone with the steps around it in float: the exact double
    // arithmetic is what its time went to, and a preview may differ by rounding.
    // It is also quicker than the exact AVX-512 pass.
    const bool vorschau = !hochwertig && ton && ton->schmal && FotoZeilen::avx2() && (!kurven || kurven->breit);
    // The one table of curves and tone (the preview's, and the exact kernel's with both steps)
    // is filled by the threads of the pass below together, a block of luminance rows at a
    // time, before the first row of each needs it.
    std::unique_ptr<std::uint8_t[]> kurvenTon;
    if (kurven && ton && (vorschau || zusammen2))
        kurvenTon = std::make_unique_for_overwrite<std::uint8_t[]>(FotoZeilen::kurvenTonBytes);
    constexpr int tonBloecke = 64;
    std::atomic<int> tonNaechster{0}, tonFertig{0};
    auto kurvenTonFuellen = [&] {
        for (int k; (k = tonNaechster.fetch_add(1, std::memory_order_relaxed)) < tonBloecke;) {
            FotoZeilen::avx2KurvenTon(*kurven, tabellen, kurvenTon.get(), k * 256 / tonBloecke,
                                      (k + 1) * 256 / tonBloecke);
            if (tonFertig.fetch_add(1, std::memory_order_acq_rel) + 1 == tonBloecke) tonFertig.notify_all();
        }
        for (int n; (n = tonFertig.load(std::memory_order_acquire)) < tonBloecke;)
            tonFertig.wait(n, std::memory_order_acquire);
    };
    // Without a detail filter after the pass, the masks are laid on by the thread that finishes
    // the last of their rows, while the others work on the rest.
    const auto maskenBereich = rezept.redactions.isEmpty() ? std::nullopt
                                                           : maskenZeilen(rezept.redactions, aus, bild.breite,
                                                                          bild.hoehe, ergebnis.breite, ergebnis.hoehe);
    const bool maskenImDurchgang = maskenBereich && !detail;
    std::atomic<int> maskenOffen{maskenBereich ? maskenBereich->second - maskenBereich->first : 0};
    auto zeileFertig = [&](int y) {
        if (!maskenImDurchgang || y < maskenBereich->first || y >= maskenBereich->second) return;
        if (maskenOffen.fetch_sub(1, std::memory_order_acq_rel) == 1)
            maskenAnwenden(ergebnis, rezept.redactions, aus, bild.breite, bild.hoehe);
    };
    parallel(ergebnis.hoehe, 8, [&](int von, int bis) {
        // Pieces are handed out from the first on, so the rectangle is filled before any row
        // waits for it, also when a single thread does every piece.
        if (von == 0 && radierZeilen) flickenLegen();
        if (kurvenTon) kurvenTonFuellen();
        std::unique_ptr<double[]> faktoren;
        if ((zusammen || zusammen2) && vignetteMit && !vorschau)
            faktoren = std::make_unique_for_overwrite<double[]>(std::size_t(ergebnis.breite));
        for (int i = von; i < bis; ++i) {
            const int y = reihenfolge.empty() ? i : reihenfolge[std::size_t(i)];
            if (i >= ungebunden && flicken.load(std::memory_order_acquire) != fertig) {
                flicken.wait(offen, std::memory_order_acquire);
                if (flicken.load(std::memory_order_acquire) == gescheitert) return;
            }
            FotoZeilen::umbilden(quelle, aus, hochwertig, ergebnis, y, y + 1);
            std::uint8_t* const zeile = ergebnis.daten.data() + std::size_t(y) * ergebnis.breite * 4;
            if (vorschau) {
                FotoZeilen::avx2Vorschau(kurven.get(), kurvenTon.get(), *ton, vignetteMit ? vignetteWert : 0,
                                         ergebnis.breite, ergebnis.hoehe, y, zeile);
            } else if (zusammen) {
                if (faktoren)
                    FotoZeilen::avx512VignettenFaktoren(vignetteWert, ergebnis.breite, ergebnis.hoehe, y,
                                                        faktoren.get());
                FotoZeilen::avx512Schritte(kurven.get(), ton ? &*ton : nullptr, faktoren.get(), zeile, ergebnis.breite);
            } else if (zusammen2) {
                if (faktoren)
                    FotoZeilen::avx2VignettenFaktoren(vignetteWert, ergebnis.breite, ergebnis.hoehe, y, faktoren.get());
                FotoZeilen::avx2Schritte(kurven.get(), ton ? &*ton : nullptr, faktoren.get(), zeile, ergebnis.breite,
                                         kurvenTon.get());
            } else {
                if (kurven) FotoZeilen::kurven(*kurven, ergebnis, y, y + 1);
                if (ton) FotoZeilen::ton(*ton, ergebnis, y, y + 1);
                if (vignetteMit) FotoZeilen::vignette(vignetteWert, ergebnis, y, y + 1);
            }
            zeileFertig(y);
        }
    });

    if (detail)
        detailAnwenden(ergebnis, rezept.detailWert(QStringLiteral("clarity")),
                       rezept.detailWert(QStringLiteral("sharpen")), vignetteWert);

    if (maskenBereich && !maskenImDurchgang) maskenAnwenden(ergebnis, rezept.redactions, aus, bild.breite, bild.hoehe);
    return ergebnis;
}

std::optional<int> FotoRechner::passendeKante(const FotoRezept& rezept, int breite, int hoehe, int fb, int fh) {
    if (breite < 1 || hoehe < 1 || fb < 1 || fh < 1) return std::nullopt;
    const auto geometrie = FotoGeometrie::aus(rezept.normalisiert().geometry, breite, hoehe);
    if (!geometrie) return std::nullopt;
    const int kante = std::max(geometrie->breite, geometrie->hoehe);
    // The size rendern gives under the limit m, worked out as it does.
    auto passt = [&](int m) {
        const FotoGeometrie g = m < kante ? geometrie->skaliert(double(m) / kante) : *geometrie;
        return g.breite <= fb && g.hoehe <= fh;
    };
    if (passt(kante)) return kante;
    // Each step of m lengthens the longer side by one and the shorter by at most one, so the
    // largest m that fits meets the area on one side.
    const double s = std::min(double(fb) / geometrie->breite, double(fh) / geometrie->hoehe);
    int m = std::clamp(int(std::floor(kante * s)) + 2, 1, kante - 1);
    while (m > 1 && !passt(m)) --m;
    while (m + 1 < kante && passt(m + 1)) ++m;
    return m;
}
