// AVX-512 forms of the row kernels, chosen at run time: sixteen pixels per step, the byte
// tables looked up with byte permutes, the row's last pixels with masked loads and stores.
// Every value is worked out with the scalar kernels' double operations in their order (no fused
// multiply-add); clamping before a conversion that rounds gives what clamping after it gives.

#include "fotostudio/FotoZeilen.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// gcc 12 takes the intrinsics' _mm512_undefined_* operands for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <immintrin.h>

#include <cstring>

#define AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi")))

namespace {

// A table of 256 bytes in four registers.
struct Tabelle {
    __m512i a, b, c, d;
};

AVX512 inline Tabelle tabelle(const std::uint8_t* t) {
    return {_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
            _mm512_loadu_si512(t + 192)};
}

// Each byte of i replaced by its entry in t.
AVX512 inline __m512i nachschlagen(const Tabelle& t, __m512i i) {
    const __m512i unten = _mm512_permutex2var_epi8(t.a, i, t.b);
    const __m512i oben = _mm512_permutex2var_epi8(t.c, i, t.d);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(i), unten, oben);
}

// The bytes of the channels in a pixel's four.
constexpr __mmask64 gruen = 0x2222222222222222ull, blau = 0x4444444444444444ull, alpha = 0x8888888888888888ull;

// Red, green and blue each through its own table; alpha stays.
AVX512 inline __m512i dreiTabellen(const Tabelle& r, const Tabelle& g, const Tabelle& b, __m512i p) {
    __m512i v = _mm512_mask_blend_epi8(gruen, nachschlagen(r, p), nachschlagen(g, p));
    v = _mm512_mask_blend_epi8(blau, v, nachschlagen(b, p));
    return _mm512_mask_blend_epi8(alpha, v, p);
}

struct Kanaele {
    __m512i r, g, b;  // sixteen int32 each
};

AVX512 inline Kanaele kanaele(__m512i p) {
    const __m512i byte = _mm512_set1_epi32(0xff);
    return {_mm512_and_si512(p, byte), _mm512_and_si512(_mm512_srli_epi32(p, 8), byte),
            _mm512_and_si512(_mm512_srli_epi32(p, 16), byte)};
}

// Channels in 0…255 back into their bytes, alpha taken from p.
AVX512 inline __m512i zusammen(const Kanaele& k, __m512i p) {
    const __m512i rg = _mm512_or_si512(k.r, _mm512_slli_epi32(k.g, 8));
    return _mm512_ternarylogic_epi32(rg, _mm512_slli_epi32(k.b, 16),
                                     _mm512_and_si512(p, _mm512_set1_epi32(int(0xff000000u))), 0xfe);
}

AVX512 inline __m512d unten(__m512i v) { return _mm512_cvtepi32_pd(_mm512_castsi512_si256(v)); }
AVX512 inline __m512d oben(__m512i v) { return _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(v, 1)); }
AVX512 inline __m512i beide(__m256i u, __m256i o) { return _mm512_inserti64x4(_mm512_castsi256_si512(u), o, 1); }

// Held in 0…255 (maxpd gives its second operand for NaN, so NaN gives 0).
AVX512 inline __m512d gehalten(__m512d v) {
    return _mm512_min_pd(_mm512_max_pd(v, _mm512_setzero_pd()), _mm512_set1_pd(255.0));
}

// byte(): held, then rounded half to even.
AVX512 inline __m256i bytes8(__m512d v) {
    return _mm512_cvt_roundpd_epi32(gehalten(v), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// The curves' blend floor(f · (v − Y) + Y + 0.5) held in 0…255.
AVX512 inline __m256i gemischt(__m512d d, __m512d Y, __m512d f) {
    const __m512d t = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(f, d), Y), _mm512_set1_pd(0.5));
    return _mm512_cvt_roundpd_epi32(gehalten(t), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

// The curves' tables and saturation in registers.
struct KurvenSchritt {
    Tabelle r, g, b;
    __m512d f;
};

AVX512 inline KurvenSchritt kurvenSchritt(const FotoZeilen::Kurven& k) {
    return {tabelle(k.k->luts[0].data()), tabelle(k.k->luts[1].data()), tabelle(k.k->luts[2].data()),
            _mm512_set1_pd(k.f)};
}

AVX512 inline __m512i gemischtKanal(__m512i c, __m512i Y, __m512d Yu, __m512d Yo, __m512d f) {
    const __m512i d = _mm512_sub_epi32(c, Y);
    return beide(gemischt(unten(d), Yu, f), gemischt(oben(d), Yo, f));
}

AVX512 inline __m512i mitKurven(const KurvenSchritt& s, __m512i p) {
    const __m512i v = dreiTabellen(s.r, s.g, s.b, p);
    const Kanaele k = kanaele(v);
    const __m512i Y =
        _mm512_srli_epi32(_mm512_add_epi32(_mm512_add_epi32(_mm512_mullo_epi32(k.r, _mm512_set1_epi32(77)),
                                                            _mm512_mullo_epi32(k.g, _mm512_set1_epi32(151))),
                                           _mm512_mullo_epi32(k.b, _mm512_set1_epi32(28))),
                          8);
    const __m512d Yu = unten(Y), Yo = oben(Y);
    return zusammen(
        {gemischtKanal(k.r, Y, Yu, Yo, s.f), gemischtKanal(k.g, Y, Yu, Yo, s.f), gemischtKanal(k.b, Y, Yu, Yo, s.f)},
        v);
}

// The tone's tables in registers.
struct TonSchritt {
    Tabelle r, g, b;
    const std::int32_t* schatten;
    __m512d faktor;
    bool sat;
};

AVX512 inline TonSchritt tonSchritt(const FotoZeilen::Ton& t) {
    return {tabelle(t.t->r.data()), tabelle(t.t->g.data()),           tabelle(t.t->b.data()),
            t.t->schatten.data(),   _mm512_set1_pd(1 + t.saettigung), t.saettigung != 0};
}

AVX512 inline __m512d helligkeit(__m512d R, __m512d G, __m512d B) {
    return _mm512_add_pd(
        _mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(0.2126), R), _mm512_mul_pd(_mm512_set1_pd(0.7152), G)),
        _mm512_mul_pd(_mm512_set1_pd(0.0722), B));
}

// (c · k) >> 10 held in −1024…2^20; the gains keep the products inside 32 bits (Ton::schmal).
AVX512 inline __m512i verstaerkt(__m512i c, __m512i k) {
    return _mm512_min_epi32(_mm512_max_epi32(_mm512_srai_epi32(_mm512_mullo_epi32(c, k), 10), _mm512_set1_epi32(-1024)),
                            _mm512_set1_epi32(1 << 20));
}

// Y2 + (c − Y2) · faktor as a byte.
AVX512 inline __m256i gesaettigt(__m512d c, __m512d Y2, __m512d faktor) {
    return bytes8(_mm512_add_pd(Y2, _mm512_mul_pd(_mm512_sub_pd(c, Y2), faktor)));
}

AVX512 inline __m512i nurBytes(__m512i c) {
    return _mm512_min_epi32(_mm512_max_epi32(c, _mm512_setzero_si512()), _mm512_set1_epi32(255));
}

AVX512 inline __m512i mitTon(const TonSchritt& s, __m512i p) {
    const __m512i v = dreiTabellen(s.r, s.g, s.b, p);
    Kanaele k = kanaele(v);
    // The luminance is never negative: held below 256 and cut, as int(Y).
    const __m512d grenze = _mm512_set1_pd(255.0);
    const __m256i iu = _mm512_cvttpd_epi32(_mm512_min_pd(helligkeit(unten(k.r), unten(k.g), unten(k.b)), grenze));
    const __m256i io = _mm512_cvttpd_epi32(_mm512_min_pd(helligkeit(oben(k.r), oben(k.g), oben(k.b)), grenze));
    const __m512i K = _mm512_i32gather_epi32(beide(iu, io), s.schatten, 4);
    k = {verstaerkt(k.r, K), verstaerkt(k.g, K), verstaerkt(k.b, K)};
    if (!s.sat) return zusammen({nurBytes(k.r), nurBytes(k.g), nurBytes(k.b)}, v);
    const __m512d Ru = unten(k.r), Gu = unten(k.g), Bu = unten(k.b), Ro = oben(k.r), Go = oben(k.g), Bo = oben(k.b);
    const __m512d Yu = helligkeit(Ru, Gu, Bu), Yo = helligkeit(Ro, Go, Bo);
    return zusammen({beide(gesaettigt(Ru, Yu, s.faktor), gesaettigt(Ro, Yo, s.faktor)),
                     beide(gesaettigt(Gu, Yu, s.faktor), gesaettigt(Go, Yo, s.faktor)),
                     beide(gesaettigt(Bu, Yu, s.faktor), gesaettigt(Bo, Yo, s.faktor))},
                    v);
}

AVX512 inline __m512i vignetteKanal(__m512i c, __m512d fu, __m512d fo) {
    return beide(bytes8(_mm512_mul_pd(unten(c), fu)), bytes8(_mm512_mul_pd(oben(c), fo)));
}

// Each channel times its pixel's factor (fu and fo: the sixteen factors).
AVX512 inline __m512i mitVignette(__m512i p, __m512d fu, __m512d fo) {
    const Kanaele k = kanaele(p);
    return zusammen({vignetteKanal(k.r, fu, fo), vignetteKanal(k.g, fu, fo), vignetteKanal(k.b, fu, fo)}, p);
}

}  // namespace

AVX512 void FotoZeilen::avx512Schritte(const Kurven* kurven, const Ton* ton, const double* faktoren, std::uint8_t* p,
                                       int breite) {
    KurvenSchritt ks{};
    TonSchritt ts{};
    if (kurven) ks = kurvenSchritt(*kurven);
    if (ton) ts = tonSchritt(*ton);
    const __m512d eins = _mm512_set1_pd(1.0);
    for (int x = 0; x < breite; x += 16, p += 64) {
        const int rest = std::min(breite - x, 16);
        const __mmask64 bytes = rest == 16 ? ~__mmask64(0) : (__mmask64(1) << (4 * rest)) - 1;
        __m512i v = rest == 16 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(bytes, p);
        if (kurven) v = mitKurven(ks, v);
        if (ton) v = mitTon(ts, v);
        if (faktoren) {
            const __mmask8 mu = __mmask8(rest >= 8 ? 0xff : (1u << rest) - 1),
                           mo = __mmask8(rest >= 16 ? 0xff
                                         : rest > 8 ? (1u << (rest - 8)) - 1
                                                    : 0);
            const __m512d fu = _mm512_mask_loadu_pd(eins, mu, faktoren + x),
                          fo = _mm512_mask_loadu_pd(eins, mo, faktoren + x + 8);
            // Factors of 1 (the middle of the picture) leave their pixels as they are.
            if ((_mm512_cmp_pd_mask(fu, eins, _CMP_EQ_OQ) & _mm512_cmp_pd_mask(fo, eins, _CMP_EQ_OQ)) != 0xff)
                v = mitVignette(v, fu, fo);
        }
        if (rest == 16)
            _mm512_storeu_si512(p, v);
        else
            _mm512_mask_storeu_epi8(p, bytes, v);
    }
}

AVX512 void FotoZeilen::avx512VignettenFaktoren(double v, int w, int h, int y, double* faktoren) {
    const double cx = w / 2.0, cy = h / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    const double staerke = v / 100;
    const __m512d cxv = _mm512_set1_pd(cx), Rv = _mm512_set1_pd(R), halb = _mm512_set1_pd(0.5),
                  zwei = _mm512_set1_pd(2.0);
    const __m512d sv = _mm512_set1_pd(staerke), minus = _mm512_set1_pd(-0.6), eins = _mm512_set1_pd(1.0),
                  null = _mm512_setzero_pd();
    const __m512d stufen = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
    const double dy = y - cy;
    const __m512d dy2 = _mm512_set1_pd(dy * dy);
    // x − cx and (w − x) − cx are exact and opposite, so the factors of x and w − x are the
    // same: the left half and the middle are worked out, the rest mirrored.
    const int haelfte = w / 2 + 1;
    for (int x = 0; x < haelfte; x += 8) {
        const int rest = std::min(haelfte - x, 8);
        const __m512d dx = _mm512_sub_pd(_mm512_add_pd(_mm512_set1_pd(x), stufen), cxv);
        const __m512d d = _mm512_div_pd(_mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), dy2)), Rv);
        const __m512d t = _mm512_max_pd(_mm512_mul_pd(zwei, _mm512_sub_pd(d, halb)), null);
        const __m512d f = _mm512_add_pd(eins, _mm512_mul_pd(minus, _mm512_mul_pd(sv, _mm512_mul_pd(t, t))));
        _mm512_mask_storeu_pd(faktoren + x, __mmask8((1u << rest) - 1), f);
    }
    for (int x = haelfte; x < w; ++x) faktoren[x] = faktoren[w - x];
}

#else

void FotoZeilen::avx512Schritte(const Kurven*, const Ton*, const double*, std::uint8_t*, int) {}
void FotoZeilen::avx512VignettenFaktoren(double, int, int, int, double*) {}

#endif
