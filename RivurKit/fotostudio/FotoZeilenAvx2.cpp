// AVX2 forms of the row kernels, chosen at run time. Every value is worked out with the same
// double operations in the same order as in the scalar kernels (no fused multiply-add), four
// pixels or four channels side by side: the same bytes.

#include "fotostudio/FotoZeilen.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

// Works on rows of four-byte pixels, resampling them, changing tone, curves, vignette and
// sharpness, and taking their brightness, along with the running sums of a box blur. Callers ask
// avx2() or avx512() first, and both answer from the processor and from the shared bound
// `erlaubt`. The kernels that return an int do a leading run of whole vector groups and return its
// length, leaving the rest to the caller; the void ones finish their rows themselves.
// avx2KurvenTon has to fill its table before avx2Schritte or avx2Vorschau read it. On other
// platforms the stubs at the end stand in, with avx2() false.
#define AVX2 __attribute__((target("avx2")))

namespace {

// byte() on four lanes: held in 0…255 (NaN gives 0), rounded half to even, as int32.
AVX2 inline __m128i bytes4(__m256d v) {
    // 1.5 · 2^52: a double of this size has a last place worth exactly 1, so the addition itself
    // rounds v to a whole number, half to even, and the subtraction brings it back. 2.5 becomes 2,
    // 3.5 becomes 4.
    const __m256d magie = _mm256_set1_pd(6755399441055744.0);
    // The operand order matters: _mm256_max_pd returns its second operand when one is NaN, here
    // the 0. With the operands swapped, NaN would pass on to the minimum and come out as 255.
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(255.0));
    // The value is whole by now, so the truncating conversion loses nothing.
    return _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_add_pd(v, magie), magie));
}

// Four int32 lanes as the four bytes of one pixel.
AVX2 inline void pixelSchreiben(__m128i ganz, std::uint8_t* d) {
    // Both packs saturate, which changes nothing for lanes already in 0…255. The low four bytes
    // are lanes 0 to 3 in order; the second operands merely fill the upper part, which is dropped.
    const __m128i b = _mm_packus_epi16(_mm_packs_epi32(ganz, ganz), ganz);
    const std::int32_t fertig = _mm_cvtsi128_si32(b);
    // memcpy, because d need not be aligned for an int32; exactly four bytes are written, so the
    // neighbouring pixel is untouched.
    std::memcpy(d, &fertig, 4);
}

// (c · k) >> 10 held in unten…oben.
AVX2 inline __m128i verstaerkt(__m128i c, __m128i k, __m128i unten, __m128i oben) {
    // A gain of 1024 leaves c as it is: 200 · 1536 >> 10 = 300. The multiplication keeps just the
    // low 32 bits, so a product that overflows would wrap before the bounds could catch it;
    // callers must keep c · k within int32. Results above 255 are let through for a later step to
    // hold.
    return _mm_min_epi32(_mm_max_epi32(_mm_srai_epi32(_mm_mullo_epi32(c, k), 10), unten), oben);
}

// floor(f · (c − Y) + Y + 0.5) held in 0…255, as int32.
AVX2 inline __m128i gemischt(__m128i c, __m128i Y, __m256d Yd, __m256d f) {
    // The difference is taken in integers and is exact. With c = 200, Y = 100 and f = 0.5 the sum
    // is 50 + 100 + 0.5 = 150.5, which gives 150; f = 0 gives the grey Y, f = 1 gives c itself.
    __m256d t = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(f, _mm256_cvtepi32_pd(_mm_sub_epi32(c, Y))), Yd),
                              _mm256_set1_pd(0.5));
    // Floor and not the rounding mode in force: the 0.5 added before makes this round halves
    // upwards, unlike bytes4, which rounds them to even. The two are not interchangeable.
    t = _mm256_round_pd(t, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(t, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// One pixel as four doubles, one lane per channel with the fourth byte included. It reads exactly
// four bytes, so the last pixel of a buffer can be read without going beyond it.
AVX2 inline __m256d pixelLesen(const std::uint8_t* p) {
    std::int32_t roh;
    std::memcpy(&roh, p, 4);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(roh)));
}

}  // namespace

namespace {
// The highest instruction set that may be used, shared by all threads. It starts at avx512, so
// until befehleBegrenzen is called the processor alone decides. The comparisons below rely on the
// values of Befehle rising with the instruction set.
std::atomic<FotoZeilen::Befehle> erlaubt{FotoZeilen::Befehle::avx512};
}

// Takes effect at the next query of avx2() or avx512(); work already begun is not interrupted. It
// can hold back an instruction set but not grant one, since both queries also demand the
// processor's own support.
void FotoZeilen::befehleBegrenzen(Befehle hoechstens) { erlaubt = hoechstens; }

// The processor is asked once, in a static initialised on the first call, while the bound is read
// anew each time, so a later befehleBegrenzen still counts.
bool FotoZeilen::avx2() {
    static const bool da = __builtin_cpu_supports("avx2");
    // Relaxed is enough: the bound is a single value, and no other data is published through it.
    return da && erlaubt.load(std::memory_order_relaxed) >= Befehle::avx2;
}

// Demands the whole set of extensions together, AVX2 among them. A processor with avx512f but
// without avx512vbmi, for instance, gets false here and may still get true from avx2().
bool FotoZeilen::avx512() {
    static const bool da = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
                           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    return da && erlaubt.load(std::memory_order_relaxed) >= Befehle::avx512;
}

namespace {

// Two times four doubles as eight floats.
AVX2 inline __m256 alsFloat(__m256d unten, __m256d oben) {
    // _mm256_set_m128 takes the upper half first, so `unten` ends up in lanes 0 to 3 and `oben` in
    // lanes 4 to 7, in the order of the pixels.
    return _mm256_set_m128(_mm256_cvtpd_ps(oben), _mm256_cvtpd_ps(unten));
}

// Nearest-pixel resampling of row y under a perspective: the first n pixels (a multiple of 8).
// The source places x / w are found in float, eight at a time, from x and w in double rounded
// to float: at most 4 units in 2^-24 from the exact quotients, so less than e from them where
// they lie within twice the source's larger side m (e = m · 2^-20). Where each is farther than e
// from every whole number, or farther out than 2 m, truncating it and testing it against the
// source's edges give what the exact quotient in double gives. A group with a lane that is
// neither, or with a denominator out of float's range, divides in double.
AVX2 void naechsteSchraeg(const FotoZeilen::Quelle& quelle, const double* m, std::uint8_t* d, int n, int y) {
    // The white row is reached through this same pointer table, by the index weissZeile(). Pixels
    // inside and outside can thus be copied by one and the same statement, without a branch.
    const std::uint8_t* const* q = quelle.zeilen.data();
    // The mapping is taken at pixel centres, hence the half added to x and to y.
    const double py = y + 0.5;
    // m holds three rows of three: the numerator of the source x, the numerator of the source y,
    // and the common denominator w. The middle term of each depends on y alone and is worked out
    // once for the row.
    const __m256d m0 = _mm256_set1_pd(m[0]), m1py = _mm256_set1_pd(m[1] * py), m2 = _mm256_set1_pd(m[2]);
    const __m256d m3 = _mm256_set1_pd(m[3]), m4py = _mm256_set1_pd(m[4] * py), m5 = _mm256_set1_pd(m[5]);
    const __m256d m6 = _mm256_set1_pd(m[6]), m7py = _mm256_set1_pd(m[7] * py), m8 = _mm256_set1_pd(m[8]);
    const __m256d qbd = _mm256_set1_pd(quelle.breite), qhd = _mm256_set1_pd(quelle.hoehe), nulld = _mm256_setzero_pd();
    // The caller lets in sides below 2^24 only. Float holds those exactly, so the edge tests in
    // float compare against the true width and height.
    const __m256 qbf = _mm256_set1_ps(float(quelle.breite)), qhf = _mm256_set1_ps(float(quelle.hoehe));
    const float seite = float(std::max(quelle.breite, quelle.hoehe));
    // For a larger side of 4096, `fern` is 8192 and `spiel` is 4096 / 2^20 = 1/256: a place of
    // 17.3 can be trusted in float, a place of 17.002 cannot.
    const __m256 fern = _mm256_set1_ps(2 * seite), spiel = _mm256_set1_ps(seite * 0x1p-20f);
    // `betrag` has all bits set but the sign, so an AND with it gives the absolute value.
    const __m256 null = _mm256_setzero_ps(), betrag = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    // Between these limits both the denominator and its reciprocal are ordinary floats. A zero or
    // NaN denominator fails the comparisons and sends its group to the division in double.
    const __m256 winzig = _mm256_set1_ps(0x1p-100f), riesig = _mm256_set1_ps(0x1p100f);
    const __m256i weissZeile = _mm256_set1_epi32(quelle.weissZeile());
    const __m256d acht = _mm256_set1_pd(8);
    // Whether v is farther than e from every whole number, or farther out than 2 m.
    auto sicher = [&](__m256 v) AVX2 {
        // The sign is dropped so that one comparison covers places far out on either side.
        const __m256 a = _mm256_and_ps(v, betrag);
        // The distance to the nearest whole number, where truncation jumps from one pixel to the
        // next. Source edges are whole numbers too, so the same distance also secures the edge
        // tests.
        const __m256 abstand = _mm256_and_ps(_mm256_sub_ps(v, _mm256_round_ps(v, _MM_FROUND_TO_NEAREST_INT)), betrag);
        // Ordered comparisons: a NaN place fails both and counts as unsure.
        return _mm256_or_ps(_mm256_cmp_ps(abstand, spiel, _CMP_GT_OQ), _mm256_cmp_ps(a, fern, _CMP_GT_OQ));
    };
    // A multiple of 8, as n is, so each stretch is made of whole groups and the aligned stores
    // below fit the arrays.
    constexpr int stueck = 256;
    // Places are collected for a whole stretch before any pixel is copied, which gives the
    // requested source lines time to arrive.
    alignas(32) std::int32_t spalten[stueck], zeilen[stueck];
    // The x + 0.5 of the group's lanes, whole numbers and halves: exact in double.
    __m256d pxUnten = _mm256_setr_pd(0.5, 1.5, 2.5, 3.5), pxOben = _mm256_setr_pd(4.5, 5.5, 6.5, 7.5);
    // The products and sums of the scalar form, for the exact division.
    auto genau = [&](__m256d mx, __m256d mypy, __m256d mz, __m256d px)
                     AVX2 { return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(mx, px), mypy), mz); };
    // For the float quotients they are carried along the row, 8 m a group (the steps exact):
    // each sum stays within n · 2^-53 times the largest one of the exact sum, far below float's
    // rounding, so the bound above holds with room to spare.
    __m256d wuL = genau(m6, m7py, m8, pxUnten), woL = genau(m6, m7py, m8, pxOben);
    __m256d xuL = genau(m0, m1py, m2, pxUnten), xoL = genau(m0, m1py, m2, pxOben);
    __m256d yuL = genau(m3, m4py, m5, pxUnten), yoL = genau(m3, m4py, m5, pxOben);
    // What eight pixels further along the row add to each sum: the x coefficient times 8.
    const __m256d w8 = _mm256_mul_pd(m6, acht), x8 = _mm256_mul_pd(m0, acht), y8 = _mm256_mul_pd(m3, acht);
    for (int anfang = 0; anfang < n; anfang += stueck) {
        const int ende = std::min(anfang + stueck, n);
        for (int x = anfang; x < ende; x += 8) {
            const __m256 wf = alsFloat(wuL, woL);
            // One reciprocal serves both quotients instead of two divisions. The extra rounding of
            // the multiplication is part of the error bound given above the function.
            const __m256 kehr = _mm256_div_ps(_mm256_set1_ps(1.0f), wf);
            const __m256 sx = _mm256_mul_ps(alsFloat(xuL, xoL), kehr), sy = _mm256_mul_ps(alsFloat(yuL, yoL), kehr);
            // The sums move on as soon as this group's floats are taken. The division in double
            // further down starts afresh from pxUnten and pxOben and so carries none of the
            // rounding gathered along the row.
            wuL = _mm256_add_pd(wuL, w8), woL = _mm256_add_pd(woL, w8);
            xuL = _mm256_add_pd(xuL, x8), xoL = _mm256_add_pd(xoL, x8);
            yuL = _mm256_add_pd(yuL, y8), yoL = _mm256_add_pd(yoL, y8);
            const __m256 wa = _mm256_and_ps(wf, betrag);
            const __m256 gut = _mm256_and_ps(
                _mm256_and_ps(_mm256_cmp_ps(wa, winzig, _CMP_GE_OQ), _mm256_cmp_ps(wa, riesig, _CMP_LE_OQ)),
                _mm256_and_ps(sicher(sx), sicher(sy)));
            __m256i spalte, zeile, draussen;
            // All eight lanes must be sure; a single doubtful one sends the whole group through
            // the double path.
            if (_mm256_movemask_ps(gut) == 0xff) {
                // The lower edges belong to the source, the upper ones do not: with a width of
                // 100, a place of 0 is inside and one of 100 is outside.
                const __m256 drin = _mm256_and_ps(
                    _mm256_and_ps(_mm256_cmp_ps(sx, null, _CMP_GE_OQ), _mm256_cmp_ps(sy, null, _CMP_GE_OQ)),
                    _mm256_and_ps(_mm256_cmp_ps(sx, qbf, _CMP_LT_OQ), _mm256_cmp_ps(sy, qhf, _CMP_LT_OQ)));
                // Outside lanes are cleared before the conversion, so no value beyond int32
                // reaches it and the column becomes 0, the one column read from the white row.
                spalte = _mm256_cvttps_epi32(_mm256_and_ps(sx, drin));
                zeile = _mm256_cvttps_epi32(_mm256_and_ps(sy, drin));
                // The blend below needs ones where a lane is outside, so the mask is inverted.
                draussen = _mm256_xor_si256(_mm256_castps_si256(drin), _mm256_set1_epi32(-1));
            } else {
                // The exact path for four lanes, giving column, row and outside mask. The lambda
                // carries the AVX2 attribute itself so that the intrinsics can be inlined into it.
                auto exakt = [&](__m256d w, __m256d zx, __m256d zy, __m128i& s, __m128i& z, __m128i& o) AVX2 {
                    // A denominator of 0 yields infinity or NaN here without trapping under the
                    // default settings; the test of w that follows takes such lanes out.
                    const __m256d sxd = _mm256_div_pd(zx, w), syd = _mm256_div_pd(zy, w);
                    // Ordered comparisons: NaN fails them, as in the scalar test.
                    __m256d drin = _mm256_cmp_pd(w, nulld, _CMP_NEQ_OQ);
                    drin = _mm256_and_pd(drin, _mm256_cmp_pd(sxd, nulld, _CMP_GE_OQ));
                    drin = _mm256_and_pd(drin, _mm256_cmp_pd(syd, nulld, _CMP_GE_OQ));
                    drin = _mm256_and_pd(drin, _mm256_cmp_pd(sxd, qbd, _CMP_LT_OQ));
                    drin = _mm256_and_pd(drin, _mm256_cmp_pd(syd, qhd, _CMP_LT_OQ));
                    // Masked before the conversion for the same reason as in the float path:
                    // outside lanes become 0.
                    s = _mm256_cvttpd_epi32(_mm256_and_pd(sxd, drin));
                    z = _mm256_cvttpd_epi32(_mm256_and_pd(syd, drin));
                    // −1 where outside, 0 inside.
                    o = _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_and_pd(drin, _mm256_set1_pd(1.0))), _mm_set1_epi32(1));
                };
                __m128i s[2], z[2], o[2];
                // Called for lanes 0 to 3 and then for 4 to 7, with sums in the order (m · px + m
                // · py) + m; another order could round differently and shift a pixel at an edge.
                exakt(genau(m6, m7py, m8, pxUnten), genau(m0, m1py, m2, pxUnten), genau(m3, m4py, m5, pxUnten), s[0],
                      z[0], o[0]);
                exakt(genau(m6, m7py, m8, pxOben), genau(m0, m1py, m2, pxOben), genau(m3, m4py, m5, pxOben), s[1], z[1],
                      o[1]);
                // Lower half first, so that the lanes match the pixels from left to right.
                spalte = _mm256_setr_m128i(s[0], s[1]);
                zeile = _mm256_setr_m128i(z[0], z[1]);
                draussen = _mm256_setr_m128i(o[0], o[1]);
            }
            // Outside lanes have column 0 already; they read the white row.
            zeile = _mm256_blendv_epi8(zeile, weissZeile, draussen);
            // The offset is a multiple of 8 and the array is aligned to 32 bytes, as the aligned
            // store demands.
            _mm256_store_si256(reinterpret_cast<__m256i*>(spalten + (x - anfang)), spalte);
            _mm256_store_si256(reinterpret_cast<__m256i*>(zeilen + (x - anfang)), zeile);
            // The source is read along a slanted line across its rows, a pattern the
            // processor does not fetch ahead by itself: the lines are requested here.
            const int vx = _mm256_cvtsi256_si32(spalte), vy = _mm256_cvtsi256_si32(zeile);
            // One request per group, for its first lane. The row index is valid even when that
            // lane is outside, because the white row has been put in by then.
            _mm_prefetch(reinterpret_cast<const char*>(q[vy] + std::size_t(vx) * 4), _MM_HINT_T0);
            // Moved on in both cases, since any later group may need the exact path. Whole steps
            // of 8 on halves stay exact.
            pxUnten = _mm256_add_pd(pxUnten, acht);
            pxOben = _mm256_add_pd(pxOben, acht);
        }
        // Four pixels per round: the loop's own steps are a good part of so short a body.
#pragma GCC unroll 4
        for (int i = 0; i < ende - anfang; ++i, d += 4) std::memcpy(d, q[zeilen[i]] + std::size_t(spalten[i]) * 4, 4);
    }
}

}  // namespace

// Fills row y of `aus` by mapping each target pixel back into the source, taking the nearest pixel
// or mixing four, with white where the place falls outside. The return value is the number of
// pixels written from the left: a multiple of 4, or of 8 where naechsteSchraeg does the row. The
// caller must go on from exactly that column and not assume its own rounding down.
AVX2 int FotoZeilen::avx2Umbilden(const Quelle& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus,
                                  int y) {
    // The backward mapping, from target to source, so each target pixel gets exactly one value and
    // no gaps can arise.
    const auto& m = geometrie.rueckwaerts.m;
    const int qb = quelle.breite, qh = quelle.hoehe;
    const std::uint8_t* const* q = quelle.zeilen.data();
    const int ab = aus.breite;
    // Whole groups of four: a width of 1006 gives 1004.
    const int n = ab - ab % 4;
    const double py = y + 0.5;
    // The products with py are the same whether taken once or per pixel.
    const __m256d m0 = _mm256_set1_pd(m[0]), m1py = _mm256_set1_pd(m[1] * py), m2 = _mm256_set1_pd(m[2]);
    const __m256d m3 = _mm256_set1_pd(m[3]), m4py = _mm256_set1_pd(m[4] * py), m5 = _mm256_set1_pd(m[5]);
    const __m256d m6 = _mm256_set1_pd(m[6]), m7py = _mm256_set1_pd(m[7] * py), m8 = _mm256_set1_pd(m[8]);
    const __m256d qbd = _mm256_set1_pd(qb), qhd = _mm256_set1_pd(qh), null = _mm256_setzero_pd();
    const __m256d halb = _mm256_set1_pd(0.5), eins = _mm256_set1_pd(1.0);
    const __m128i qbMax = _mm_set1_epi32(qb - 1), qhMax = _mm_set1_epi32(qh - 1), ein = _mm_set1_epi32(1);
    // Without perspective the denominator is exactly 1, and a division by 1 changes no value:
    // the divisions are left out.
    const bool affin = m[6] == 0 && m[7] == 0 && m[8] == 1;
    // Rows lie back to back with four bytes a pixel. The cast comes before the multiplications so
    // that large pictures do not overflow int.
    std::uint8_t* d = aus.daten.data() + std::size_t(y) * ab * 4;
    // The float shortcut is for nearest-pixel sampling with a perspective. Bilinear sampling needs
    // the fractions in double, and an affine mapping has no division to save.
    if (!bilinear && !affin && qb < (1 << 24) && qh < (1 << 24)) {
        naechsteSchraeg(quelle, m.data(), d, ab - ab % 8, y);
        // Here the count is cut to eights: a width of 1006 returns 1000 and not 1004, and the
        // caller has six pixels left.
        return ab - ab % 8;
    }
    // Weights and indices are written out to memory because the four pixels of a group are then
    // mixed one at a time, each with its own source rows.
    alignas(32) double g00[4], g10[4], g01[4], g11[4];
    alignas(16) std::int32_t ix0[4], iy0[4], ix1[4], iy1[4];
    // The source is read along a slanted line across its rows, a pattern the processor does
    // not fetch ahead by itself: the places of a stretch of the row come first, with the
    // source lines they need requested, and then the pixels.
    constexpr int stueck = 256;
    // The places are kept as doubles, so the second pass works with exactly the values the edge
    // test saw.
    alignas(32) double orteX[stueck], orteY[stueck];
    // One mask of four bits per group, hence a quarter of the stretch length.
    int masken[stueck / 4];
    for (int anfang = 0; anfang < n; anfang += stueck) {
        const int ende = std::min(anfang + stueck, n);
        for (int x = anfang; x < ende; x += 4) {
            // _mm256_set_pd takes the highest lane first, so lane 0 holds x and lane 3 holds x +
            // 3.
            const __m256d px = _mm256_add_pd(_mm256_set_pd(x + 3, x + 2, x + 1, x), halb);
            const __m256d w = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m6, px), m7py), m8);
            const __m256d zx = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m0, px), m1py), m2);
            const __m256d zy = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m3, px), m4py), m5);
            // In the affine case w comes out as exactly 1, so the test for a zero denominator
            // below still holds for each lane.
            const __m256d sx = affin ? zx : _mm256_div_pd(zx, w);
            const __m256d sy = affin ? zy : _mm256_div_pd(zy, w);
            // Ordered comparisons: NaN fails them, as in the scalar test.
            __m256d drin = _mm256_cmp_pd(w, null, _CMP_NEQ_OQ);
            drin = _mm256_and_pd(drin, _mm256_cmp_pd(sx, null, _CMP_GE_OQ));
            drin = _mm256_and_pd(drin, _mm256_cmp_pd(sy, null, _CMP_GE_OQ));
            drin = _mm256_and_pd(drin, _mm256_cmp_pd(sx, qbd, _CMP_LT_OQ));
            drin = _mm256_and_pd(drin, _mm256_cmp_pd(sy, qhd, _CMP_LT_OQ));
            // Stored unmasked, so outside lanes may hold NaN or huge values. The second pass must
            // apply the mask before it converts anything to an index.
            _mm256_store_pd(orteX + (x - anfang), sx);
            _mm256_store_pd(orteY + (x - anfang), sy);
            // Bit i is set when lane i lies inside the source.
            const int maske = _mm256_movemask_pd(drin);
            masken[(x - anfang) / 4] = maske;
            // The request reads a row pointer from q, which is a real memory access; so it is made
            // only when the first lane is inside and its row index therefore valid.
            if (maske & 1) {
                // All lanes are converted, outside ones to meaningless values, but only lane 0,
                // just tested, is used.
                const int vx = _mm_cvtsi128_si32(_mm256_cvttpd_epi32(sx)),
                          vy = _mm_cvtsi128_si32(_mm256_cvttpd_epi32(sy));
                _mm_prefetch(reinterpret_cast<const char*>(q[vy] + std::size_t(vx) * 4), _MM_HINT_T0);
                // Bilinear mixing also reads the row below, if there is one.
                if (bilinear && vy + 1 < qh)
                    _mm_prefetch(reinterpret_cast<const char*>(q[vy + 1] + std::size_t(vx) * 4), _MM_HINT_T0);
            }
        }
        // Second pass over the same stretch. The target pointer moves on in the loop header, so
        // the `continue` in the nearest-pixel case does not skip it.
        for (int x = anfang; x < ende; x += 4, d += 16) {
            const __m256d sx = _mm256_load_pd(orteX + (x - anfang)), sy = _mm256_load_pd(orteY + (x - anfang));
            const int maske = masken[(x - anfang) / 4];
            // Turns the four bits back into lane masks. A mask of 5 ANDed with 1, 2, 4, 8 gives 1,
            // 0, 4, 0; the comparison with 0 then fills lanes 0 and 2 with ones.
            const __m256d drin = _mm256_castsi256_pd(_mm256_cmpgt_epi64(
                _mm256_and_si256(_mm256_set1_epi64x(maske), _mm256_setr_epi64x(1, 2, 4, 8)), _mm256_setzero_si256()));
            if (!bilinear) {
                // Outside lanes read row 0, column 0 and are made white: no branch.
                _mm_store_si128(reinterpret_cast<__m128i*>(ix0), _mm256_cvttpd_epi32(_mm256_and_pd(sx, drin)));
                _mm_store_si128(reinterpret_cast<__m128i*>(iy0), _mm256_cvttpd_epi32(_mm256_and_pd(sy, drin)));
                for (int i = 0; i < 4; ++i) {
                    std::uint32_t pixel;
                    std::memcpy(&pixel, q[iy0[i]] + std::size_t(ix0[i]) * 4, 4);
                    // The bit is inverted: 1 for an outside lane, and 0 − 1 is 0xffffffff, which
                    // turns all four bytes into 255. For an inside lane the OR is with 0 and the
                    // pixel stays.
                    pixel |= 0u - (~std::uint32_t(maske) >> i & 1u);
                    std::memcpy(d + 4 * i, &pixel, 4);
                }
                continue;
            }
            // Outside lanes are worked with 0 and their results dropped.
            const __m256d u = _mm256_max_pd(_mm256_and_pd(_mm256_sub_pd(sx, halb), drin), null);
            // Source pixels have their centres at halves, so 0.5 is taken off to get an index plus
            // a fraction: 3.75 becomes 3.25, which is 3/4 of pixel 3 and 1/4 of pixel 4. Within
            // half a pixel of the edge, as at 0.2, the result would be negative and is held at 0,
            // so the edge pixel counts alone.
            const __m256d v = _mm256_max_pd(_mm256_and_pd(_mm256_sub_pd(sy, halb), drin), null);
            // u and v are not negative, so truncation is floor. The minimum keeps the index on the
            // last column or row.
            const __m128i x0 = _mm_min_epi32(_mm256_cvttpd_epi32(u), qbMax),
                          y0 = _mm_min_epi32(_mm256_cvttpd_epi32(v), qhMax);
            _mm_store_si128(reinterpret_cast<__m128i*>(ix0), x0);
            _mm_store_si128(reinterpret_cast<__m128i*>(iy0), y0);
            // The right and lower neighbours are held at the edge too. In a source 100 wide,
            // column 99 is its own neighbour, and both weights go to the same pixel.
            _mm_store_si128(reinterpret_cast<__m128i*>(ix1), _mm_min_epi32(_mm_add_epi32(x0, ein), qbMax));
            _mm_store_si128(reinterpret_cast<__m128i*>(iy1), _mm_min_epi32(_mm_add_epi32(y0, ein), qhMax));
            // The fractions by which the place lies beyond its upper left pixel.
            const __m256d fx = _mm256_sub_pd(u, _mm256_cvtepi32_pd(x0)), fy = _mm256_sub_pd(v, _mm256_cvtepi32_pd(y0));
            const __m256d gx = _mm256_sub_pd(eins, fx), gy = _mm256_sub_pd(eins, fy);
            // The four weights add up to 1. With fx = 0.25 and fy = 0.5 they are 0.375, 0.125,
            // 0.375 and 0.125, in the order upper left, upper right, lower left, lower right.
            _mm256_store_pd(g00, _mm256_mul_pd(gx, gy));
            _mm256_store_pd(g10, _mm256_mul_pd(fx, gy));
            _mm256_store_pd(g01, _mm256_mul_pd(gx, fy));
            _mm256_store_pd(g11, _mm256_mul_pd(fx, fy));
            for (int i = 0; i < 4; ++i) {
                // For an outside lane the indices were worked out from 0 and mean nothing, so the
                // pixel is set to white with full alpha and the mixing is left out.
                if (!(maske >> i & 1)) {
                    std::memset(d + 4 * i, 255, 4);
                    continue;
                }
                const std::uint8_t* z0 = q[iy0[i]];
                const std::uint8_t* z1 = q[iy1[i]];
                // The four products are added in a fixed order, upper left first. Regrouping them
                // would be the same sum on paper but could round to another byte. Alpha is mixed
                // like the colours.
                __m256d t = _mm256_mul_pd(_mm256_broadcast_sd(g00 + i), pixelLesen(z0 + std::size_t(ix0[i]) * 4));
                t = _mm256_add_pd(
                    t, _mm256_mul_pd(_mm256_broadcast_sd(g10 + i), pixelLesen(z0 + std::size_t(ix1[i]) * 4)));
                t = _mm256_add_pd(
                    t, _mm256_mul_pd(_mm256_broadcast_sd(g01 + i), pixelLesen(z1 + std::size_t(ix0[i]) * 4)));
                t = _mm256_add_pd(
                    t, _mm256_mul_pd(_mm256_broadcast_sd(g11 + i), pixelLesen(z1 + std::size_t(ix1[i]) * 4)));
                pixelSchreiben(bytes4(t), d + 4 * i);
            }
        }
    }
    // The pixels from n to the end of the row are still unwritten.
    return n;
}

// Sends each channel through its own table, takes the luminance of the result, looks up a gain for
// it in `schatten`, applies that gain to all three channels, and then adjusts the saturation. The
// row is changed in place; the return value says how many pixels are done. The caller has to make
// sure that the gains satisfy Ton::schmal.
AVX2 int FotoZeilen::avx2Ton(const Ton& ton, std::uint8_t* p, int breite) {
    const FotoRechner::TonTabellen& t = *ton.t;
    const int n = breite - breite % 4;
    const __m256d kr = _mm256_set1_pd(0.2126), kg = _mm256_set1_pd(0.7152), kb = _mm256_set1_pd(0.0722);
    // The factor on a channel's distance from the luminance: a saettigung of −1 gives grey, 0
    // changes nothing, 0.5 spreads the colours by half.
    const __m256d grenze = _mm256_set1_pd(255.0), faktor = _mm256_set1_pd(1 + ton.saettigung);
    const __m128i unten = _mm_set1_epi32(-1024), oben = _mm_set1_epi32(1 << 20);
    const __m128i null = _mm_setzero_si128(), voll = _mm_set1_epi32(255);
    // At saturation 0 the blend in double is left out and the integers are merely held in range.
    const bool sat = ton.saettigung != 0;
    for (int x = 0; x < n; x += 4, p += 16) {
        // Built from the looked-up values directly: a vector load of four just-stored values
        // would wait for the stores.
        const __m128i R = _mm_setr_epi32(t.r[p[0]], t.r[p[4]], t.r[p[8]], t.r[p[12]]);
        const __m128i G = _mm_setr_epi32(t.g[p[1]], t.g[p[5]], t.g[p[9]], t.g[p[13]]);
        const __m128i B = _mm_setr_epi32(t.b[p[2]], t.b[p[6]], t.b[p[10]], t.b[p[14]]);
        // The luminance in double, added as (red + green) + blue. It is not rounded, only
        // truncated when used as an index.
        const __m256d Y = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(kr, _mm256_cvtepi32_pd(R)), _mm256_mul_pd(kg, _mm256_cvtepi32_pd(G))),
            _mm256_mul_pd(kb, _mm256_cvtepi32_pd(B)));
        // Holding Y at 255 keeps the index from running beyond entry 255, should the weighted sum
        // round upwards. The scale of 4 fits a table of int32.
        const __m128i K = _mm_i32gather_epi32(t.schatten.data(), _mm256_cvttpd_epi32(_mm256_min_pd(Y, grenze)), 4);
        // The gains are known to keep the products inside 32 bits (Ton::schmal).
        __m128i R2 = verstaerkt(R, K, unten, oben), G2 = verstaerkt(G, K, unten, oben),
                B2 = verstaerkt(B, K, unten, oben);
        if (sat) {
            const __m256d Rd = _mm256_cvtepi32_pd(R2), Gd = _mm256_cvtepi32_pd(G2), Bd = _mm256_cvtepi32_pd(B2);
            // The luminance is taken again after the gain, from values that may lie above 255, so
            // highlights keep their colour relations until the last rounding.
            const __m256d Y2 =
                _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(kr, Rd), _mm256_mul_pd(kg, Gd)), _mm256_mul_pd(kb, Bd));
            // With Rd = 150, Y2 = 100 and a factor of 1.5 this gives 100 + 50 · 1.5 = 175. bytes4
            // does the holding and the rounding.
            R2 = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Rd, Y2), faktor)));
            G2 = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Gd, Y2), faktor)));
            B2 = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Bd, Y2), faktor)));
        } else {
            // Without saturation this is the one place that brings the amplified values back to
            // 0…255; the packing below depends on it.
            R2 = _mm_min_epi32(_mm_max_epi32(R2, null), voll);
            G2 = _mm_min_epi32(_mm_max_epi32(G2, null), voll);
            B2 = _mm_min_epi32(_mm_max_epi32(B2, null), voll);
        }
        // Alpha stays; the three channels go back into their bytes.
        __m128i alt;
        std::memcpy(&alt, p, 16);
        // Each lane becomes one pixel with red in the lowest byte. A channel outside 0…255 would
        // spill into its neighbours.
        const __m128i neu = _mm_or_si128(_mm_or_si128(R2, _mm_slli_epi32(G2, 8)), _mm_slli_epi32(B2, 16));
        // The mask keeps the top byte of the old pixel, its alpha, and clears the three colour
        // bytes for the new ones.
        const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
        std::memcpy(p, &fertig, 16);
    }
    return n;
}

// Fills `faktoren` with one factor per column of row y, so it needs room for w doubles. The factor
// is 1 − 0.6 · (v / 100) · t², where t rises from 0 at half the half-diagonal to 1 in the corner:
// v = 100 gives 0.4 at a corner, and v = 50 at d = 0.75 gives 1 − 0.3 · 0.25 = 0.925.
AVX2 void FotoZeilen::avx2VignettenFaktoren(double v, int w, int h, int y, double* faktoren) {
    const double cx = w / 2.0, cy = h / 2.0;
    // The distance from centre to corner, by which all distances are divided.
    const double R = std::sqrt(cx * cx + cy * cy);
    const double staerke = v / 100;
    const int n = w - w % 4;
    const __m256d cxv = _mm256_set1_pd(cx), Rv = _mm256_set1_pd(R), halb = _mm256_set1_pd(0.5),
                  zwei = _mm256_set1_pd(2.0);
    const __m256d sv = _mm256_set1_pd(staerke), minus = _mm256_set1_pd(-0.6), eins = _mm256_set1_pd(1.0),
                  null = _mm256_setzero_pd();
    const double dy = y - cy;
    const __m256d dy2 = _mm256_set1_pd(dy * dy);
    // x − cx and (w − x) − cx are exact and opposite, so the factors of x and w − x are the
    // same: the left half and the middle are worked out, the rest mirrored.
    const int haelfte = w / 2 + 1;
    // Shared by the three loops, each of which goes on where the one before stopped.
    int x = 0;
    // The last group may run past the middle but not past n. For w = 10 the middle bound is 6 and
    // n is 8, so columns 0 to 7 are worked out here.
    for (; x < n && x < haelfte; x += 4) {
        const __m256d dx = _mm256_sub_pd(_mm256_set_pd(x + 3, x + 2, x + 1, x), cxv);
        const __m256d d = _mm256_div_pd(_mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), dy2)), Rv);
        const __m256d t = _mm256_max_pd(_mm256_mul_pd(zwei, _mm256_sub_pd(d, halb)), null);
        _mm256_storeu_pd(faktoren + x,
                         _mm256_add_pd(eins, _mm256_mul_pd(minus, _mm256_mul_pd(sv, _mm256_mul_pd(t, t)))));
    }
    // Needed when n ends before the middle bound: for w = 3 no group of four fits, and columns 0
    // and 1 are done here.
    for (; x < haelfte; ++x) faktoren[x] = vignettenFaktor(x - cx, dy, R, staerke);
    // From w / 2 + 1 onwards w − x is smaller than x, so the entry copied is already filled. For w
    // = 10, column 8 takes the factor of column 2, and column 9 that of column 1.
    for (; x < w; ++x) faktoren[x] = faktoren[w - x];
}

// Darkens the rows from `von` up to but not including `bis`, in place and to their full width.
// `faktoren` is scratch room for one row of w doubles and is overwritten for each row, so calls
// running side by side need a buffer each.
AVX2 void FotoZeilen::avx2Vignette(double v, Pixelbild& bild, int von, int bis, double* faktoren) {
    const int w = bild.breite;
    const int n = w - w % 4;
    const __m256d eins = _mm256_set1_pd(1.0);
    const __m128i byteMaske = _mm_set1_epi32(0xff);
    for (int y = von; y < bis; ++y) {
        std::uint8_t* p = bild.daten.data() + std::size_t(y) * w * 4;
        // The height of the whole picture and the absolute row are passed, so bands worked
        // separately share one centre and fit together.
        avx2VignettenFaktoren(v, w, bild.hoehe, y, faktoren);
        // Four pixels side by side, each channel times its pixel's factor; four factors of 1
        // (the middle of the picture) leave their pixels as they are.
        int x = 0;
        for (; x < n; x += 4, p += 16) {
            const __m256d f = _mm256_loadu_pd(faktoren + x);
            // The comparison is exact, not approximate: inside the unshaded middle t is 0 and the
            // factor exactly 1. The `continue` still moves p on, in the loop header.
            if (_mm256_movemask_pd(_mm256_cmp_pd(f, eins, _CMP_EQ_OQ)) == 0xf) continue;
            __m128i alt;
            std::memcpy(&alt, p, 16);
            // The channel is cut out of the packed pixel by shift and mask; bytes4 then holds and
            // rounds the product.
            const __m128i R = bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(alt, byteMaske)), f));
            const __m128i G =
                bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 8), byteMaske)), f));
            const __m128i B =
                bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 16), byteMaske)), f));
            const __m128i neu = _mm_or_si128(_mm_or_si128(R, _mm_slli_epi32(G, 8)), _mm_slli_epi32(B, 16));
            const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
            std::memcpy(p, &fertig, 16);
        }
        // The last w % 4 pixels use the factors already worked out for them.
        for (; x < w; ++x, p += 4) vignettePixel(faktoren[x], p);
    }
}

// The vignette for columns `von` to `bis` − 1 of row y, without a factor buffer. p points at
// column `von`, not at the start of the row, while w and h are those of the whole picture. The
// return value counts from `von`.
AVX2 int FotoZeilen::avx2VignetteStueck(double v, int w, int h, int y, int von, int bis, std::uint8_t* p) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double dy = y - cy;
    // For columns 10 to 20 there are 11 pixels, of which 8 are done; the caller goes on at column
    // 18.
    const int n = (bis - von) - (bis - von) % 4;
    const __m256d cxv = _mm256_set1_pd(cx), Rv = _mm256_set1_pd(R), halb = _mm256_set1_pd(0.5),
                  zwei = _mm256_set1_pd(2.0), dy2 = _mm256_set1_pd(dy * dy);
    const __m256d sv = _mm256_set1_pd(v / 100), minus = _mm256_set1_pd(-0.6), eins = _mm256_set1_pd(1.0),
                  null = _mm256_setzero_pd();
    const __m128i byteMaske = _mm_set1_epi32(0xff);
    for (int i = 0; i < n; i += 4, p += 16) {
        // The column within the whole picture, as the distance from the centre needs it; i counts
        // within the piece.
        const int x = von + i;
        // As avx2VignettenFaktoren: the operations of vignettenFaktor, four pixels side by side.
        const __m256d dx = _mm256_sub_pd(_mm256_set_pd(x + 3, x + 2, x + 1, x), cxv);
        const __m256d d = _mm256_div_pd(_mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), dy2)), Rv);
        const __m256d t = _mm256_max_pd(_mm256_mul_pd(zwei, _mm256_sub_pd(d, halb)), null);
        const __m256d f = _mm256_add_pd(eins, _mm256_mul_pd(minus, _mm256_mul_pd(sv, _mm256_mul_pd(t, t))));
        // Nothing to do where all four factors are 1; the bytes stay as they are and the pointer
        // moves on.
        if (_mm256_movemask_pd(_mm256_cmp_pd(f, eins, _CMP_EQ_OQ)) == 0xf) continue;
        __m128i alt;
        std::memcpy(&alt, p, 16);
        const __m128i R2 = bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(alt, byteMaske)), f));
        const __m128i G2 =
            bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 8), byteMaske)), f));
        const __m128i B2 =
            bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 16), byteMaske)), f));
        const __m128i neu = _mm_or_si128(_mm_or_si128(R2, _mm_slli_epi32(G2, 8)), _mm_slli_epi32(B2, 16));
        const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
        std::memcpy(p, &fertig, 16);
    }
    return n;
}

// Writes the weighted brightness of each pixel to `l` and leaves the pixels alone. Returns how
// many entries of `l` are filled.
AVX2 int FotoZeilen::avx2Helligkeit(const std::uint8_t* p, float* l, int breite) {
    const int n = breite - breite % 4;
    const __m256d kr = _mm256_set1_pd(0.2126), kg = _mm256_set1_pd(0.7152), kb = _mm256_set1_pd(0.0722);
    const __m128i byteMaske = _mm_set1_epi32(0xff);
    for (int x = 0; x < n; x += 4, p += 16) {
        __m128i alt;
        std::memcpy(&alt, p, 16);
        const __m256d R = _mm256_cvtepi32_pd(_mm_and_si128(alt, byteMaske));
        const __m256d G = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 8), byteMaske));
        const __m256d B = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 16), byteMaske));
        // Worked out in double and rounded to float once, at the end. The pixel (100, 200, 50)
        // gives 21.26 + 143.04 + 3.61 = 167.91.
        _mm_storeu_ps(l + x, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(kr, R), _mm256_mul_pd(kg, G)),
                                                           _mm256_mul_pd(kb, B))));
    }
    return n;
}

// Puts each pixel into one of 256 classes. Here kr, kg and kb are tables with one entry per byte
// value, not single weights as in the neighbouring kernels; their three entries for a pixel are
// added up. Returns how many classes are written.
AVX2 int FotoZeilen::avx2Helligkeitsklassen(const double* kr, const double* kg, const double* kb, const std::uint8_t* p,
                                            int breite, std::int32_t* klassen) {
    const int n = breite - breite % 4;
    const __m256d f = _mm256_set1_pd(255);
    const __m128i null = _mm_setzero_si128(), oben = _mm_set1_epi32(255);
    for (int x = 0; x < n; x += 4, p += 16) {
        // The tables read by scalar loads: this processor's gathers are slower.
        const __m256d summe = _mm256_add_pd(_mm256_add_pd(_mm256_setr_pd(kr[p[0]], kr[p[4]], kr[p[8]], kr[p[12]]),
                                                          _mm256_setr_pd(kg[p[1]], kg[p[5]], kg[p[9]], kg[p[13]])),
                                            _mm256_setr_pd(kb[p[2]], kb[p[6]], kb[p[10]], kb[p[14]]));
        // Scaled by 255 and rounded down. The product has to fit into int32 for the conversion, so
        // the sums must stay below about 8.4 million.
        const __m128i ganz = _mm256_cvttpd_epi32(_mm256_floor_pd(_mm256_mul_pd(f, summe)));
        // The shift divides by 256, also rounding down: a sum of 128.5 gives 32767 and so class
        // 127. Sums outside the range end up in class 0 or 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(klassen + x),
                         _mm_min_epi32(_mm_max_epi32(_mm_srai_epi32(ganz, 8), null), oben));
    }
    return n;
}

// Sharpens in place: `l` holds a reference brightness per pixel, and `menge` times the pixel's
// distance from it is added to the colours. Returns the number of pixels done.
AVX2 int FotoZeilen::avx2Unscharf(std::uint8_t* p, const float* l, int breite, double menge) {
    const int n = breite - breite % 4;
    const __m256d kr = _mm256_set1_pd(0.2126), kg = _mm256_set1_pd(0.7152), kb = _mm256_set1_pd(0.0722);
    const __m256d mv = _mm256_set1_pd(menge);
    const __m128i byteMaske = _mm_set1_epi32(0xff);
    for (int x = 0; x < n; x += 4, p += 16) {
        __m128i alt;
        std::memcpy(&alt, p, 16);
        const __m256d R = _mm256_cvtepi32_pd(_mm_and_si128(alt, byteMaske));
        const __m256d G = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 8), byteMaske));
        const __m256d B = _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(alt, 16), byteMaske));
        const __m256d Y =
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(kr, R), _mm256_mul_pd(kg, G)), _mm256_mul_pd(kb, B));
        // With a brightness of 120, a reference of 100 and menge = 0.5, d is 10. Where the pixel
        // equals its reference nothing changes.
        const __m256d d = _mm256_mul_pd(mv, _mm256_sub_pd(Y, _mm256_cvtps_pd(_mm_loadu_ps(l + x))));
        // The same d goes to all three channels, so their differences, and with them the colour,
        // are kept until one of them meets 0 or 255.
        const __m128i R2 = bytes4(_mm256_add_pd(R, d)), G2 = bytes4(_mm256_add_pd(G, d)),
                      B2 = bytes4(_mm256_add_pd(B, d));
        const __m128i neu = _mm_or_si128(_mm_or_si128(R2, _mm_slli_epi32(G2, 8)), _mm_slli_epi32(B2, 16));
        const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
        std::memcpy(p, &fertig, 16);
    }
    return n;
}

// Looks up each channel in its curve, then mixes the result with its own grey value by the
// strength f. The whole row is done here in place, the leftover pixels by the scalar form.
AVX2 void FotoZeilen::avx2Kurven(const Kurven& kurven, std::uint8_t* p, int breite) {
    // The blend of Kurven's table, floor(f · (v − Y) + Y + 0.5) held in 0…255, worked out per
    // channel; rounding towards minus infinity is std::floor.
    const auto& luts = kurven.k->luts;
    const double f = kurven.f;
    const int n = breite - breite % 4;
    const __m256d fv = _mm256_set1_pd(f);
    int x = 0;
    for (; x < n; x += 4, p += 16) {
        const __m128i R = _mm_setr_epi32(luts[0][p[0]], luts[0][p[4]], luts[0][p[8]], luts[0][p[12]]);
        const __m128i G = _mm_setr_epi32(luts[1][p[1]], luts[1][p[5]], luts[1][p[9]], luts[1][p[13]]);
        const __m128i B = _mm_setr_epi32(luts[2][p[2]], luts[2][p[6]], luts[2][p[10]], luts[2][p[14]]);
        // The weights add up to 256, so the shift by 8 gives a weighted mean: at most 255 · 256 >>
        // 8 = 255. It is formed from the curved values, not from the original bytes.
        const __m128i Y = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi32(R, _mm_set1_epi32(77)),
                                                                     _mm_mullo_epi32(G, _mm_set1_epi32(151))),
                                                       _mm_mullo_epi32(B, _mm_set1_epi32(28))),
                                         8);
        const __m256d Yd = _mm256_cvtepi32_pd(Y);
        const __m128i R2 = gemischt(R, Y, Yd, fv), G2 = gemischt(G, Y, Yd, fv), B2 = gemischt(B, Y, Yd, fv);
        __m128i alt;
        std::memcpy(&alt, p, 16);
        const __m128i neu = _mm_or_si128(_mm_or_si128(R2, _mm_slli_epi32(G2, 8)), _mm_slli_epi32(B2, 16));
        const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
        std::memcpy(p, &fertig, 16);
    }
    // Goes on with x and p where the groups of four stopped.
    for (; x < breite; ++x, p += 4) {
        // All three channels are looked up before any is written, because the grey value needs all
        // of them.
        const int r = luts[0][p[0]], g = luts[1][p[1]], b = luts[2][p[2]];
        const int Y = (77 * r + 151 * g + 28 * b) >> 8;
        p[0] = mischwert(f, r, Y);
        p[1] = mischwert(f, g, Y);
        p[2] = mischwert(f, b, Y);
    }
}

namespace {

// Four table entries picked by the int32 lanes (each 0…255).
AVX2 inline __m128i nachschlagen(const std::uint8_t* tabelle, __m128i i) {
    // Single byte reads: a gather would fetch four bytes per entry and, for the last ones, read
    // beyond the end of the table.
    return _mm_setr_epi32(tabelle[_mm_cvtsi128_si32(i)], tabelle[_mm_extract_epi32(i, 1)],
                          tabelle[_mm_extract_epi32(i, 2)], tabelle[_mm_extract_epi32(i, 3)]);
}

}  // namespace

// Does curves, tone and vignette in this order in one pass, keeping the values in registers
// between the steps. A null pointer leaves its step out. `kurvenTon` is used only when both curves
// and tone are given; it must then have been filled by avx2KurvenTon from these same two, or the
// row would get the colours of other settings. `faktoren` needs one entry per column.
AVX2 void FotoZeilen::avx2Schritte(const Kurven* kurven, const Ton* ton, const double* faktoren, std::uint8_t* p,
                                   int breite, const std::uint8_t* kurvenTon) {
    const int n = breite - breite % 4;
    const __m256d kr = _mm256_set1_pd(0.2126), kg = _mm256_set1_pd(0.7152), kb = _mm256_set1_pd(0.0722);
    const __m256d grenze = _mm256_set1_pd(255.0), eins = _mm256_set1_pd(1.0);
    const __m128i unten = _mm_set1_epi32(-1024), oben = _mm_set1_epi32(1 << 20);
    const __m128i null = _mm_setzero_si128(), voll = _mm_set1_epi32(255), byteMaske = _mm_set1_epi32(0xff);
    // The 1 is a placeholder for the case without curves, where the value is not used; the line
    // after it does the same for the tone.
    const __m256d kurvenF = _mm256_set1_pd(kurven ? kurven->f : 1);
    const __m256d tonF = _mm256_set1_pd(ton ? 1 + ton->saettigung : 1);
    const bool sat = ton && ton->saettigung != 0;
    // With both steps and their one table, the curves, their blend and the tone's channel
    // tables are one scalar lookup per channel, a stretch of the row at a time into `worte`.
    const bool tabelle = kurven && ton && kurvenTon;
    // A multiple of 4, so each group of four lies wholly within one filling of `worte`.
    constexpr int stueck = 256;
    alignas(16) std::uint32_t worte[stueck];
    // p moves along with the groups, so the start of the row is kept for the stretches.
    const std::uint8_t* const anfangZeile = p;
    for (int x = 0; x < n; x += 4, p += 16) {
        // Refilled at each start of a stretch. It reads up to 256 pixels ahead, which works
        // because the pixels from x onwards have not been overwritten yet.
        if (tabelle && x % stueck == 0) {
            // Layout of the table: three planes of 65536 bytes for red, green and blue, then three
            // times 256 weighted parts of 16 bits for the grey value.
            const std::uint8_t *tr0 = kurvenTon, *tg0 = kurvenTon + 65536, *tb0 = kurvenTon + 2 * 65536;
            const auto* teile = reinterpret_cast<const std::uint16_t*>(kurvenTon + 3 * 65536);
            const std::uint16_t *wr = teile, *wg = teile + 256, *wb = teile + 512;
            // The last stretch can be shorter: n = 600 gives 256, 256 and 88.
            const int anzahl = std::min(stueck, n - x);
            const std::uint8_t* q = anfangZeile + std::size_t(x) * 4;
#pragma GCC unroll 4
            for (int i = 0; i < anzahl; ++i, q += 4) {
                const std::uint32_t r = q[0], g = q[1], b = q[2];
                // Below 2^16: (77 r + 151 g + 28 b) >> 8 << 8 as a mask.
                const std::uint32_t Y = (std::uint32_t(wr[r]) + wg[g] + wb[b]) & 0xff00u;
                // The grey value sits in the high byte and the original channel value in the low
                // one, so `Y | r` is row Y, column r of the plane: a grey of 75 and r = 16 give
                // 0x4B10. The curve is already inside the table, so the index is the raw byte.
                worte[i] = std::uint32_t(tr0[Y | r]) | std::uint32_t(tg0[Y | g]) << 8 | std::uint32_t(tb0[Y | b]) << 16;
            }
        }
        // Loaded on each path, since the alpha comes from here even when the colours come from
        // `worte`.
        __m128i alt;
        std::memcpy(&alt, p, 16);
        __m128i R, G, B;
        if (tabelle) {
            const __m128i wort = _mm_load_si128(reinterpret_cast<const __m128i*>(worte + x % stueck));
            R = _mm_and_si128(wort, byteMaske);
            G = _mm_and_si128(_mm_srli_epi32(wort, 8), byteMaske);
            B = _mm_and_si128(_mm_srli_epi32(wort, 16), byteMaske);
        } else if (kurven) {
            // As avx2Kurven: the curves looked up from the bytes, the blend per channel.
            const auto& luts = kurven->k->luts;
            R = _mm_setr_epi32(luts[0][p[0]], luts[0][p[4]], luts[0][p[8]], luts[0][p[12]]);
            G = _mm_setr_epi32(luts[1][p[1]], luts[1][p[5]], luts[1][p[9]], luts[1][p[13]]);
            B = _mm_setr_epi32(luts[2][p[2]], luts[2][p[6]], luts[2][p[10]], luts[2][p[14]]);
            const __m128i Y = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(_mm_mullo_epi32(R, _mm_set1_epi32(77)),
                                                                         _mm_mullo_epi32(G, _mm_set1_epi32(151))),
                                                           _mm_mullo_epi32(B, _mm_set1_epi32(28))),
                                             8);
            const __m256d Yd = _mm256_cvtepi32_pd(Y);
            R = gemischt(R, Y, Yd, kurvenF);
            G = gemischt(G, Y, Yd, kurvenF);
            B = gemischt(B, Y, Yd, kurvenF);
        } else {
            R = _mm_and_si128(alt, byteMaske);
            G = _mm_and_si128(_mm_srli_epi32(alt, 8), byteMaske);
            B = _mm_and_si128(_mm_srli_epi32(alt, 16), byteMaske);
        }
        if (ton) {
            // As avx2Ton, on the channels just worked out (each 0…255, as their bytes would be).
            const FotoRechner::TonTabellen& t = *ton->t;
            // The combined table already includes the tone's channel tables; looking them up again
            // would apply them twice.
            if (!tabelle) {
                R = nachschlagen(t.r.data(), R);
                G = nachschlagen(t.g.data(), G);
                B = nachschlagen(t.b.data(), B);
            }
            const __m256d Y = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(kr, _mm256_cvtepi32_pd(R)), _mm256_mul_pd(kg, _mm256_cvtepi32_pd(G))),
                _mm256_mul_pd(kb, _mm256_cvtepi32_pd(B)));
            // From here on the tone cannot be tabulated per channel, because the gain depends on
            // all three channels together.
            const __m128i K = _mm_i32gather_epi32(t.schatten.data(), _mm256_cvttpd_epi32(_mm256_min_pd(Y, grenze)), 4);
            R = verstaerkt(R, K, unten, oben);
            G = verstaerkt(G, K, unten, oben);
            B = verstaerkt(B, K, unten, oben);
            if (sat) {
                const __m256d Rd = _mm256_cvtepi32_pd(R), Gd = _mm256_cvtepi32_pd(G), Bd = _mm256_cvtepi32_pd(B);
                const __m256d Y2 =
                    _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(kr, Rd), _mm256_mul_pd(kg, Gd)), _mm256_mul_pd(kb, Bd));
                R = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Rd, Y2), tonF)));
                G = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Gd, Y2), tonF)));
                B = bytes4(_mm256_add_pd(Y2, _mm256_mul_pd(_mm256_sub_pd(Bd, Y2), tonF)));
            } else {
                // Brings the values back to 0…255, which the vignette and the packing below both
                // expect.
                R = _mm_min_epi32(_mm_max_epi32(R, null), voll);
                G = _mm_min_epi32(_mm_max_epi32(G, null), voll);
                B = _mm_min_epi32(_mm_max_epi32(B, null), voll);
            }
        }
        if (faktoren) {
            // As avx2Vignette; four factors of 1 leave the pixels as they are.
            const __m256d f = _mm256_loadu_pd(faktoren + x);
            // No `continue` here, unlike in avx2Vignette: even with factors of 1 the results of
            // the earlier steps still have to be written.
            if (_mm256_movemask_pd(_mm256_cmp_pd(f, eins, _CMP_EQ_OQ)) != 0xf) {
                R = bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(R), f));
                G = bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(G), f));
                B = bytes4(_mm256_mul_pd(_mm256_cvtepi32_pd(B), f));
            }
        }
        const __m128i neu = _mm_or_si128(_mm_or_si128(R, _mm_slli_epi32(G, 8)), _mm_slli_epi32(B, 16));
        const __m128i fertig = _mm_or_si128(_mm_and_si128(alt, _mm_set1_epi32(int(0xff000000u))), neu);
        std::memcpy(p, &fertig, 16);
    }
    // The rest one pixel and one step after the other, as the single kernels do it.
    for (int x = n; x < breite; ++x, p += 4) {
        // These pixels use the curves directly and not the combined table.
        if (kurven) {
            const auto& luts = kurven->k->luts;
            const int r = luts[0][p[0]], g = luts[1][p[1]], b = luts[2][p[2]];
            const int Y = (77 * r + 151 * g + 28 * b) >> 8;
            p[0] = mischwert(kurven->f, r, Y);
            p[1] = mischwert(kurven->f, g, Y);
            p[2] = mischwert(kurven->f, b, Y);
        }
        // Tone after curves and vignette last, each reading the bytes the previous step wrote.
        if (ton) tonPixel(*ton, p);
        if (faktoren) vignettePixel(faktoren[x], p);
    }
}

// One output row of a box blur with running sums. `summen` holds per column the sum of the window
// for this row; on return it holds the one for the next, with `plus` added and `minus` taken out.
// The entries beyond the returned count are neither written nor updated, so the caller must do
// both for them.
AVX2 int FotoZeilen::avx2KastenZeile(float* d, double* summen, const float* plus, const float* minus, int breite,
                                     float faktor) {
    // Widened once; the product is formed in double and rounded to float on storing.
    const __m256d f = _mm256_set1_pd(double(faktor));
    int x = 0;
    for (; x + 4 <= breite; x += 4) {
        __m256d s = _mm256_loadu_pd(summen + x);
        // Written before the update, as the sum still belongs to this row. For 10, 20, 30 and a
        // factor of 1/3 it is 20; adding 40 and dropping 10 then leaves 90 for the next row.
        _mm_storeu_ps(d + x, _mm256_cvtpd_ps(_mm256_mul_pd(s, f)));
        s = _mm256_add_pd(s, _mm256_cvtps_pd(_mm_loadu_ps(plus + x)));
        s = _mm256_sub_pd(s, _mm256_cvtps_pd(_mm_loadu_ps(minus + x)));
        _mm256_storeu_pd(summen + x, s);
    }
    return x;
}

namespace {

// An 8 × 8 block of floats transposed in registers: z[k] lane j becomes z[j] lane k.
AVX2 inline void transponieren8(__m256 z[8]) {
    // Three stages: pairs, then fours, then halves. The unpacking and the shuffles work within
    // each 128-bit half, so after them s0 holds column 0 of the first four rows in its lower half
    // and column 4 in its upper half.
    const __m256 t0 = _mm256_unpacklo_ps(z[0], z[1]), t1 = _mm256_unpackhi_ps(z[0], z[1]);
    const __m256 t2 = _mm256_unpacklo_ps(z[2], z[3]), t3 = _mm256_unpackhi_ps(z[2], z[3]);
    const __m256 t4 = _mm256_unpacklo_ps(z[4], z[5]), t5 = _mm256_unpackhi_ps(z[4], z[5]);
    const __m256 t6 = _mm256_unpacklo_ps(z[6], z[7]), t7 = _mm256_unpackhi_ps(z[6], z[7]);
    const __m256 s0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 s1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 s2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 s3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 s4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 s5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 s6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 s7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
    // 0x20 joins the two lower halves, giving columns 0 to 3; 0x31 joins the upper ones, giving
    // columns 4 to 7.
    z[0] = _mm256_permute2f128_ps(s0, s4, 0x20);
    z[1] = _mm256_permute2f128_ps(s1, s5, 0x20);
    z[2] = _mm256_permute2f128_ps(s2, s6, 0x20);
    z[3] = _mm256_permute2f128_ps(s3, s7, 0x20);
    z[4] = _mm256_permute2f128_ps(s0, s4, 0x31);
    z[5] = _mm256_permute2f128_ps(s1, s5, 0x31);
    z[6] = _mm256_permute2f128_ps(s2, s6, 0x31);
    z[7] = _mm256_permute2f128_ps(s3, s7, 0x31);
}

}  // namespace

// Blurs eight consecutive rows of w floats sideways, each with a window of 2 r + 1 columns, the
// edge columns repeated beyond the edges. `aus` must not overlap `ein`: column x − r is read again
// after the output for it has been written. w must be at least 1, and a factor of 1 / (2 r + 1)
// gives the mean.
AVX2 void FotoZeilen::avx2KastenWaagerecht8(const float* ein, float* aus, int w, int r, float faktor) {
    const float* s[8];
    float* d[8];
    alignas(32) double summe[8];
    for (int j = 0; j < 8; ++j) {
        s[j] = ein + std::size_t(j) * w;
        d[j] = aus + std::size_t(j) * w;
        summe[j] = 0;
        // The window around column 0: r copies of the edge to its left, then columns 0 to r. With
        // r = 2 that is 3 · a0 + a1 + a2, in a row wide enough.
        for (int i = 0; i < r; ++i) summe[j] += s[j][0];
        for (int i = 0; i <= r; ++i) summe[j] += s[j][std::min(i, w - 1)];
    }
    // The plain form for columns `von` to `bis` − 1. It carries the sums on in `summe`, so its
    // calls and the vector part must follow each other without a gap.
    auto einzeln = [&](int von, int bis) {
        for (int x = von; x < bis; ++x) {
            // The column that enters and the one that leaves when the window moves from x to x +
            // 1, both held at the edges.
            const int plus = std::min(x + r + 1, w - 1), minus = std::max(x - r, 0);
            for (int j = 0; j < 8; ++j) {
                d[j][x] = float(summe[j] * faktor);
                summe[j] += s[j][plus];
                summe[j] -= s[j][minus];
            }
        }
    };
    // Columns r … mitte − 1 read both ends of their window inside the row, unclamped.
    const int mitte = w - r - 1;
    int x = 0;
    // Worth it only if at least one block of eight columns fits between the edges; otherwise the
    // last line does whole rows. With w = 100 and r = 5, `mitte` is 94 and the blocks cover
    // columns 5 to 92.
    if (mitte - r >= 8) {
        einzeln(0, r);
        x = r;
        const __m256d f = _mm256_set1_pd(double(faktor));
        // Loaded after the left edge is done, because that call changed the sums. Rows 0 to 3 are
        // in `oben`, rows 4 to 7 in `unten`.
        __m256d oben = _mm256_load_pd(summe), unten = _mm256_load_pd(summe + 4);
        for (; x + 8 <= mitte; x += 8) {
            // Eight columns of the eight rows, turned so that each register holds one column.
            __m256 rein[8], raus[8], weg[8];
            for (int j = 0; j < 8; ++j) {
                // The last of these columns is x + r + 8, which the loop bound keeps at w − 1 or
                // less.
                rein[j] = _mm256_loadu_ps(s[j] + x + r + 1);
                raus[j] = _mm256_loadu_ps(s[j] + x - r);
            }
            transponieren8(rein);
            transponieren8(raus);
            // Column by column, since each sum depends on the one before it; the parallel work is
            // across the eight rows.
            for (int k = 0; k < 8; ++k) {
                weg[k] =
                    _mm256_set_m128(_mm256_cvtpd_ps(_mm256_mul_pd(unten, f)), _mm256_cvtpd_ps(_mm256_mul_pd(oben, f)));
                oben = _mm256_add_pd(oben, _mm256_cvtps_pd(_mm256_castps256_ps128(rein[k])));
                unten = _mm256_add_pd(unten, _mm256_cvtps_pd(_mm256_extractf128_ps(rein[k], 1)));
                oben = _mm256_sub_pd(oben, _mm256_cvtps_pd(_mm256_castps256_ps128(raus[k])));
                unten = _mm256_sub_pd(unten, _mm256_cvtps_pd(_mm256_extractf128_ps(raus[k], 1)));
            }
            // Turned back, so that each register holds eight neighbouring columns of one row.
            transponieren8(weg);
            for (int j = 0; j < 8; ++j) _mm256_storeu_ps(d[j] + x, weg[j]);
        }
        // The sums go back to memory because the scalar form for the right edge continues from
        // them.
        _mm256_store_pd(summe, oben);
        _mm256_store_pd(summe + 4, unten);
    }
    einzeln(x, w);
}

namespace {

// Float lanes held in 0…255.
AVX2 inline __m256 gehalten(__m256 v) {
    // As in bytes4, the 0 is the second operand of the maximum, so NaN becomes 0.
    return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
}

// Float lanes rounded to the nearest integer (half to even) and held in 0…255, as int32.
AVX2 inline __m256i bytes8(__m256 v) { return _mm256_cvtps_epi32(gehalten(v)); }

// The curves' blend of eight channels exactly as mischwert does it, in double.
AVX2 inline __m256i gemischt8(__m256i c, __m256i Y, __m256d f) {
    const __m256i d = _mm256_sub_epi32(c, Y);
    // Four doubles fill a register, so the eight lanes are done in two halves.
    auto haelfte = [](__m128i di, __m128i Yi, __m256d fv) AVX2 {
        __m256d t = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(fv, _mm256_cvtepi32_pd(di)), _mm256_cvtepi32_pd(Yi)),
                                  _mm256_set1_pd(0.5));
        t = _mm256_round_pd(t, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(t, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
    };
    const __m128i unten = haelfte(_mm256_castsi256_si128(d), _mm256_castsi256_si128(Y), f);
    const __m128i oben = haelfte(_mm256_extracti128_si256(d, 1), _mm256_extracti128_si256(Y, 1), f);
    return _mm256_setr_m128i(unten, oben);
}

// (c · k) >> 10 held in −1024…2^20.
AVX2 inline __m256i verstaerkt8(__m256i c, __m256i k) {
    // The eight-lane form of verstaerkt with the bounds built in; here too the product must fit
    // into int32.
    return _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(c, k), 10), _mm256_set1_epi32(-1024)),
                            _mm256_set1_epi32(1 << 20));
}

}  // namespace

// Builds the table that replaces curves, blend and the tone's channel tables by a single lookup.
// Each call fills the rows for grey values `von` to `bis` − 1, and these are independent of each
// other, so the work can be split. The table takes 3 · 65536 bytes plus 3 · 256 values of 16 bits,
// 198144 bytes in all, and must be aligned for those 16-bit values.
AVX2 void FotoZeilen::avx2KurvenTon(const Kurven& kurven, const FotoRechner::TonTabellen& ton, std::uint8_t* tabelle,
                                    int von, int bis) {
    const __m256d fv = _mm256_set1_pd(kurven.f);
    const auto& luts = kurven.k->luts;
    // For one Y, the blend of each possible curve value. The three channels share it, as the blend
    // does not depend on which channel it is for.
    alignas(32) std::int32_t gemischt[256];
    for (int Y = von; Y < bis; ++Y) {
        for (int v = 0; v < 256; v += 8) {
            const __m256i werte = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            _mm256_store_si256(reinterpret_cast<__m256i*>(gemischt + v), gemischt8(werte, _mm256_set1_epi32(Y), fv));
        }
        // Row Y within the red plane; green and blue lie 65536 bytes further each.
        std::uint8_t* r = tabelle + std::size_t(Y) * 256;
        std::uint8_t* g = r + 65536;
        std::uint8_t* b = g + 65536;
        for (int v = 0; v < 256; ++v) {
            // From the original byte through curve and blend to the tone table. If the curve turns
            // 100 into 120, with Y = 80 and f = 0.5, the blend is 100 and the entry is ton.r[100].
            r[v] = ton.r[std::size_t(gemischt[luts[0][std::size_t(v)]])];
            g[v] = ton.g[std::size_t(gemischt[luts[1][std::size_t(v)]])];
            b[v] = ton.b[std::size_t(gemischt[luts[2][std::size_t(v)]])];
        }
    }
    // The weighted parts do not depend on Y, so only the call whose range starts at 0 writes them.
    // Among split calls there has to be one such, or readers would find no grey values.
    if (von == 0) {
        auto* teile = reinterpret_cast<std::uint16_t*>(tabelle + 3 * 65536);
        for (int v = 0; v < 256; ++v) {
            // The largest part is 151 · 255 = 38505, and the three together reach 65280, so 16
            // bits are enough.
            teile[v] = std::uint16_t(77 * luts[0][std::size_t(v)]);
            teile[256 + v] = std::uint16_t(151 * luts[1][std::size_t(v)]);
            teile[512 + v] = std::uint16_t(28 * luts[2][std::size_t(v)]);
        }
    }
}

// A whole row for the preview: curves if given, then tone, then the vignette unless v is 0. It
// works in float and with an estimated root, so its bytes can differ slightly from those of
// avx2Schritte and should not be used where the two have to match. With `kurven` given,
// `kurvenTon` must be its filled table. The gains must satisfy Ton::schmal.
AVX2 void FotoZeilen::avx2Vorschau(const Kurven* kurven, const std::uint8_t* kurvenTon, const Ton& ton, double v, int w,
                                   int h, int y, std::uint8_t* p) {
    const int n = w - w % 8;
    const __m256i byteMaske = _mm256_set1_epi32(0xff), alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i null = _mm256_setzero_si256(), voll = _mm256_set1_epi32(255);
    const __m256 kr = _mm256_set1_ps(0.2126f), kg = _mm256_set1_ps(0.7152f), kb = _mm256_set1_ps(0.0722f);
    const __m256 grenze = _mm256_set1_ps(255.0f);
    const __m256 tonF = _mm256_set1_ps(float(1 + ton.saettigung));
    const bool sat = ton.saettigung != 0;
    const std::int32_t* schatten = ton.t->schatten.data();
    // The vignette as vignettenFaktor: d = |(x − cx, y − cy)| / R, t = max(2 (d − 0.5), 0).
    const double cx = w / 2.0, cy = h / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double staerke = v / 100;
    const double dy = y - cy;
    // The division by R becomes a multiplication by its reciprocal, good enough for float.
    const __m256 dy2 = _mm256_set1_ps(float(dy * dy)), kehrR = _mm256_set1_ps(float(1 / R));
    const __m256 vs = _mm256_set1_ps(float(-0.6 * staerke)), eins = _mm256_set1_ps(1.0f);
    const __m256 schritt = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    // Inside half the radius the factor is exactly 1: the groups of the row that lie wholly
    // within it, with a pixel to spare against float's rounding, keep their bytes.
    const double innenQuadrat = R * R / 4 - dy * dy;
    // Half the width of the unshaded stretch in this row, less one pixel. With R = 500 and dy =
    // 150 it is √(62500 − 22500) − 1 = 199. In rows that hardly touch the circle or miss it, it is
    // 0, and no group passes the test below.
    const double innen = innenQuadrat > 4 ? std::sqrt(innenQuadrat) - 1 : 0;
    // Processors whose gathers are slow: every lookup is a scalar one into a buffer of the
    // stretch, the arithmetic between them eight pixels at a time.
    constexpr int stueck = 256;
    // The buffers between the passes: the looked-up colours, the indices into `schatten`, and the
    // gains read there.
    alignas(32) std::uint32_t worte[stueck];
    alignas(32) std::int32_t stellen[stueck], gewinne[stueck];
    auto tabellen3 = [&](const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, const std::uint8_t* q,
                         int anzahl) {
#pragma GCC unroll 4
        for (int i = 0; i < anzahl; ++i, q += 4)
            worte[i] = std::uint32_t(a[q[0]]) | std::uint32_t(b[q[1]]) << 8 | std::uint32_t(c[q[2]]) << 16;
    };
    const FotoRechner::TonTabellen& t = *ton.t;
    for (int anfang = 0; anfang < n; anfang += stueck) {
        // n and the stretch length are both multiples of 8, so this is one too and the vector
        // loops below fill the buffers exactly.
        const int anzahl = std::min(stueck, n - anfang);
        std::uint8_t* const zeile = p + std::size_t(anfang) * 4;
        if (kurven) {
            // The curves' luminance from its weighted parts, then the curves, their blend and
            // the tone's tables in one lookup per channel.
            const std::uint8_t *kr0 = kurvenTon, *kg0 = kurvenTon + 65536, *kb0 = kurvenTon + 2 * 65536;
            // The same table layout as in avx2Schritte, though tr, tg and tb name the weighted
            // parts here and kr0, kg0 and kb0 the planes.
            const auto* teile = reinterpret_cast<const std::uint16_t*>(kurvenTon + 3 * 65536);
            const std::uint16_t *tr = teile, *tg = teile + 256, *tb = teile + 512;
            const std::uint8_t* q = zeile;
#pragma GCC unroll 4
            for (int i = 0; i < anzahl; ++i, q += 4) {
                const std::uint32_t r = q[0], g = q[1], b = q[2];
                // Below 2^16: (77 r + 151 g + 28 b) >> 8 << 8 as a mask.
                const std::uint32_t Y = (std::uint32_t(tr[r]) + tg[g] + tb[b]) & 0xff00u;
                worte[i] = std::uint32_t(kr0[Y | r]) | std::uint32_t(kg0[Y | g]) << 8 | std::uint32_t(kb0[Y | b]) << 16;
            }
        } else {
            tabellen3(t.r.data(), t.g.data(), t.b.data(), zeile, anzahl);
        }
        for (int i = 0; i < anzahl; i += 8) {
            const __m256i wort = _mm256_load_si256(reinterpret_cast<const __m256i*>(worte + i));
            const __m256 Rf = _mm256_cvtepi32_ps(_mm256_and_si256(wort, byteMaske));
            const __m256 Gf = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(wort, 8), byteMaske));
            const __m256 Bf = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(wort, 16), byteMaske));
            const __m256 Y =
                _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(kr, Rf), _mm256_mul_ps(kg, Gf)), _mm256_mul_ps(kb, Bf));
            // The index of each pixel's gain. The luminance is a float here, so close to a whole
            // number it can fall into the neighbouring entry compared with the double form.
            _mm256_store_si256(reinterpret_cast<__m256i*>(stellen + i), _mm256_cvttps_epi32(_mm256_min_ps(Y, grenze)));
        }
#pragma GCC unroll 4
        for (int i = 0; i < anzahl; ++i) gewinne[i] = schatten[stellen[i]];
        // Second pass over the stretch. The colours come from `worte`, so writing the row here
        // cannot disturb a lookup.
        for (int i = 0; i < anzahl; i += 8) {
            const int x = anfang + i;
            const __m256i alt = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(zeile + std::size_t(i) * 4));
            const __m256i wort = _mm256_load_si256(reinterpret_cast<const __m256i*>(worte + i));
            const __m256i K = _mm256_load_si256(reinterpret_cast<const __m256i*>(gewinne + i));
            // The gains keep the products inside 32 bits (Ton::schmal).
            __m256i Ri = verstaerkt8(_mm256_and_si256(wort, byteMaske), K);
            __m256i Gi = verstaerkt8(_mm256_and_si256(_mm256_srli_epi32(wort, 8), byteMaske), K);
            __m256i Bi = verstaerkt8(_mm256_and_si256(_mm256_srli_epi32(wort, 16), byteMaske), K);
            // A group counts as unshaded if its first and last pixel both lie within `innen` of
            // the centre; those between them then do as well.
            const bool vignetteHier = v != 0 && !(std::abs(x - cx) < innen && std::abs(x + 7 - cx) < innen);
            // If neither step applies, the values stay integers and are only held in range.
            if (sat || vignetteHier) {
                // In float from here to the last rounding: the saturation's bytes held in
                // 0…255 but not rounded before the vignette's factor.
                __m256 Rf = _mm256_cvtepi32_ps(Ri), Gf = _mm256_cvtepi32_ps(Gi), Bf = _mm256_cvtepi32_ps(Bi);
                if (sat) {
                    const __m256 Y2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(kr, Rf), _mm256_mul_ps(kg, Gf)),
                                                    _mm256_mul_ps(kb, Bf));
                    Rf = _mm256_add_ps(Y2, _mm256_mul_ps(_mm256_sub_ps(Rf, Y2), tonF));
                    Gf = _mm256_add_ps(Y2, _mm256_mul_ps(_mm256_sub_ps(Gf, Y2), tonF));
                    Bf = _mm256_add_ps(Y2, _mm256_mul_ps(_mm256_sub_ps(Bf, Y2), tonF));
                }
                if (vignetteHier) {
                    // The vignette's factor as vignettenFaktor, the root from the reciprocal
                    // root's estimate (within 2^-11 of it; at the centre 0 · ∞ gives NaN, which
                    // the max makes 0), on the channels as vignettePixel.
                    const __m256 dx = _mm256_add_ps(_mm256_set1_ps(float(x - cx)), schritt);
                    // The squared distance from the centre; its product with the reciprocal root
                    // is the distance itself.
                    const __m256 qd = _mm256_add_ps(_mm256_mul_ps(dx, dx), dy2);
                    const __m256 d = _mm256_mul_ps(_mm256_mul_ps(qd, _mm256_rsqrt_ps(qd)), kehrR);
                    const __m256 tv = _mm256_max_ps(_mm256_sub_ps(_mm256_add_ps(d, d), eins), _mm256_setzero_ps());
                    const __m256 f = _mm256_add_ps(eins, _mm256_mul_ps(vs, _mm256_mul_ps(tv, tv)));
                    // Held in 0…255 before the factor, as the exact steps multiply finished bytes.
                    // A value of 300 would otherwise be darkened from 300 instead of 255.
                    Rf = _mm256_mul_ps(gehalten(Rf), f);
                    Gf = _mm256_mul_ps(gehalten(Gf), f);
                    Bf = _mm256_mul_ps(gehalten(Bf), f);
                }
                // The single rounding of this path, to the nearest whole number.
                Ri = bytes8(Rf);
                Gi = bytes8(Gf);
                Bi = bytes8(Bf);
            } else {
                Ri = _mm256_min_epi32(_mm256_max_epi32(Ri, null), voll);
                Gi = _mm256_min_epi32(_mm256_max_epi32(Gi, null), voll);
                Bi = _mm256_min_epi32(_mm256_max_epi32(Bi, null), voll);
            }
            const __m256i neu =
                _mm256_or_si256(_mm256_or_si256(Ri, _mm256_slli_epi32(Gi, 8)), _mm256_slli_epi32(Bi, 16));
            // Eight pixels are written back with their old alpha.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(zeile + std::size_t(i) * 4),
                                _mm256_or_si256(_mm256_and_si256(alt, alpha), neu));
        }
    }
    // The groups addressed the row by offsets, so p still stood at its start; now it points at the
    // first leftover pixel.
    p += std::size_t(n) * 4;
    // The rest exactly, one pixel and one step after the other.
    for (int x = n; x < w; ++x, p += 4) {
        if (kurven) {
            const auto& luts = kurven->k->luts;
            const int r = luts[0][p[0]], g = luts[1][p[1]], b = luts[2][p[2]];
            const int Yk = (77 * r + 151 * g + 28 * b) >> 8;
            p[0] = mischwert(kurven->f, r, Yk);
            p[1] = mischwert(kurven->f, g, Yk);
            p[2] = mischwert(kurven->f, b, Yk);
        }
        tonPixel(ton, p);
        // These pixels have no prepared factor, so it is worked out for each of them.
        if (v != 0) vignettePixel(vignettenFaktor(x - cx, dy, R, staerke), p);
    }
}

#else

void FotoZeilen::avx2KastenWaagerecht8(const float*, float*, int, int, float) {}
int FotoZeilen::avx2Helligkeit(const std::uint8_t*, float*, int) { return 0; }
int FotoZeilen::avx2Helligkeitsklassen(const double*, const double*, const double*, const std::uint8_t*, int,
                                       std::int32_t*) {
    return 0;
}
int FotoZeilen::avx2VignetteStueck(double, int, int, int, int, int, std::uint8_t*) { return 0; }
int FotoZeilen::avx2KastenZeile(float*, double*, const float*, const float*, int, float) { return 0; }
// With both queries fixed at false there is nothing to limit.
void FotoZeilen::befehleBegrenzen(Befehle) {}
bool FotoZeilen::avx2() { return false; }
bool FotoZeilen::avx512() { return false; }
void FotoZeilen::avx2Kurven(const Kurven&, std::uint8_t*, int) {}
void FotoZeilen::avx2Schritte(const Kurven*, const Ton*, const double*, std::uint8_t*, int, const std::uint8_t*) {}
int FotoZeilen::avx2Unscharf(std::uint8_t*, const float*, int, double) { return 0; }
int FotoZeilen::avx2Umbilden(const Quelle&, const FotoGeometrie&, bool, Pixelbild&, int) { return 0; }
int FotoZeilen::avx2Ton(const Ton&, std::uint8_t*, int) { return 0; }
void FotoZeilen::avx2Vignette(double, Pixelbild&, int, int, double*) {}
void FotoZeilen::avx2VignettenFaktoren(double, int, int, int, double*) {}

void FotoZeilen::avx2Vorschau(const Kurven*, const std::uint8_t*, const Ton&, double, int, int, int, std::uint8_t*) {}
void FotoZeilen::avx2KurvenTon(const Kurven&, const FotoRechner::TonTabellen&, std::uint8_t*, int, int) {}
#endif
