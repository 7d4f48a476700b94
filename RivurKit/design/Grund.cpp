#include "design/Grund.h"

#include "design/Schrift.h"
#include "kern/Baender.h"

#include <QEvent>
#include <QLayout>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {
constexpr int kNetzSeite = 64;

// Cubic Hermite weight with Catmull-Rom tangents over three values at 0, 0.5 and 1.
double glatt(double a, double b, double c, double t) {
    const double seg = t < 0.5 ? 0 : 1;
    const double u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    const double p0 = seg == 0 ? a : b, p1 = seg == 0 ? b : c;
    const double m0 = seg == 0 ? 0 : (c - a) / 2, m1 = seg == 0 ? (c - a) / 2 : 0;
    const double u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

// Parameter (u, v) of a point in a bilinear cell, by Newton steps; nothing when the steps do
// not reach the point (Newton in a cell that does not hold the point can stop anywhere,
// also inside [0, 1]², so only a solution that maps back onto the point counts).
std::optional<QPointF> umkehren(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
                                const QPointF& p) {
    // a top left, b top right, c bottom left, d bottom right
    auto abbild = [&](double u, double v) {
        return a * (1 - u) * (1 - v) + b * u * (1 - v) + c * (1 - u) * v + d * u * v;
    };
    double u = 0.5, v = 0.5;
    for (int i = 0; i < 20; ++i) {
        const QPointF q = abbild(u, v) - p;
        const QPointF du = (b - a) * (1 - v) + (d - c) * v;
        const QPointF dv = (c - a) * (1 - u) + (d - b) * u;
        const double det = du.x() * dv.y() - du.y() * dv.x();
        if (std::abs(det) < 1e-12) break;
        u -= (q.x() * dv.y() - q.y() * dv.x()) / det;
        v -= (du.x() * q.y() - du.y() * q.x()) / det;
    }
    const QPointF rest = abbild(u, v) - p;
    if (std::abs(rest.x()) > 1e-9 || std::abs(rest.y()) > 1e-9) return std::nullopt;
    return QPointF(u, v);
}
// The device pixels `r` covers and the painter's scale, when the painter maps the rectangle
// onto whole device pixels by a plain scale; nothing otherwise.
std::optional<std::pair<QSize, qreal>> ganzePixel(const QPainter& maler, const QRectF& r) {
    const QTransform& t = maler.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return std::nullopt;
    const QRectF geraet = t.mapRect(r);
    auto ganz = [](qreal v) { return v == std::round(v); };
    if (!ganz(geraet.x()) || !ganz(geraet.y()) || !ganz(geraet.width()) || !ganz(geraet.height()) || geraet.isEmpty())
        return std::nullopt;
    return std::pair(geraet.size().toSize(), t.m11());
}

// The mesh at a whole-pixel rectangle: interpolated from the mesh's exact values (not from its
// 8-bit picture) and dithered with an 8×8 ordered pattern of less than one step, so that the
// gentle gradients show no bands at 8 bits per channel; the outermost pixels take the mesh's
// edge values (no strip of another colour at any width). Kept for the last few sizes (a screen
// paints its background at one size, again and again). Nothing when the painter does not map
// the rectangle onto whole device pixels.
// A background larger than this many device pixels (a few screens) is computed only where its
// painter paints: a list of thousands of rows inside one would otherwise be one picture of
// gigabytes.
constexpr qint64 ganzHoechstens = 12'000'000;

// `teil`: where the picture goes in device pixels of the whole (the whole unless it is that
// large).
const QImage* netzFuer(const QPainter& maler, const QRectF& r, bool dunkel, bool goldHauch, QPoint* teil) {
    const auto pixel = ganzePixel(maler, r);
    if (!pixel) return nullptr;
    const auto [seite, skala] = *pixel;
    QRect ausschnitt(QPoint(0, 0), seite);
    if (qint64(seite.width()) * seite.height() > ganzHoechstens) {
        // What the painter paints of the rectangle, in the whole's device pixels.
        const QRect geraet = maler.deviceTransform().mapRect(r).toAlignedRect();
        QRect wo = geraet;
        if (const QPaintEngine* motor = maler.paintEngine(); motor && !motor->systemClip().isEmpty())
            wo &= motor->systemClip().boundingRect();
        if (maler.hasClipping()) wo &= maler.deviceTransform().mapRect(maler.clipBoundingRect()).toAlignedRect();
        ausschnitt = wo.translated(-geraet.topLeft()) & ausschnitt;
        if (ausschnitt.isEmpty()) return nullptr;
    }
    *teil = ausschnitt.topLeft();
    struct Eintrag {
        bool dunkel;
        bool goldHauch;
        qreal skala;
        QSize seite;
        QRect ausschnitt;
        QImage bild;
    };
    static std::vector<Eintrag> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->dunkel == dunkel && it->goldHauch == goldHauch && it->skala == skala && it->seite == seite &&
            it->ausschnitt == ausschnitt) {
            std::rotate(cache.begin(), it, it + 1);
            return &cache.front().bild;
        }
    QImage bild =
        RivurGrund::netzGeglaettet(dunkel, seite, goldHauch ? RivurGrund::hauchRadius * skala : 0, ausschnitt);
    bild.setDevicePixelRatio(skala);
    constexpr std::size_t hoechstens = 4;
    if (cache.size() >= hoechstens) cache.pop_back();
    cache.insert(cache.begin(), Eintrag{dunkel, goldHauch, skala, seite, ausschnitt, std::move(bild)});
    return &cache.front().bild;
}

// The most rectangles of `region` side by side in one row (a region's rectangles lie in bands
// of rows, left to right within a band).
int spannenJeZeile(const QRegion& region) {
    int meiste = 0, hier = 0, oben = 0;
    for (const QRect& r : region) {
        hier = hier > 0 && r.top() == oben ? hier + 1 : 1;
        oben = r.top();
        meiste = std::max(meiste, hier);
    }
    return meiste;
}

// The 8×8 ordered dither pattern.
constexpr int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The dither pattern as offsets of -0.5 to +0.5 of a step.
const auto kRausch = [] {
    std::array<std::array<float, 8>, 8> r{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) r[std::size_t(y)][std::size_t(x)] = (kBayer[y][x] + 0.5f) / 64.0f - 0.5f;
    return r;
}();

// One row of the glow (see gluehenFuer): `dxQuadrat` holds each column's squared distance from
// the centre, `rausch` the row's dither offsets. Over `ueber` the pixels are the colour `u` with
// the glow on it, otherwise the premultiplied glow. Four pixels at a time where SSE2 is there,
// with the same operations in the same order as one at a time, so both give the same bytes.
void gluehenZeile(QRgb* zeile, int breite, const float* dxQuadrat, float dyQuadrat, const std::array<float, 8>& rausch,
                  float rad, float a0, const float k[3], const float u[3], bool ueber) {
    int x = 0;
#if defined(__SSE2__)
    const __m128 eins = _mm_set1_ps(1.0f), halb = _mm_set1_ps(0.5f), v255 = _mm_set1_ps(255.0f);
    const __m128 dy2 = _mm_set1_ps(dyQuadrat), vRad = _mm_set1_ps(rad), vA0 = _mm_set1_ps(a0);
    const __m128i g255 = _mm_set1_epi32(255);
    // v + rausch + 0.5 is never negative: the truncation rounds down; at most 255.
    auto q = [&](__m128 v, __m128 r) {
        const __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(v, r), halb));
        const __m128i zuViel = _mm_cmpgt_epi32(i, g255);
        return _mm_or_si128(_mm_andnot_si128(zuViel, i), _mm_and_si128(zuViel, g255));
    };
    for (; x + 4 <= breite; x += 4) {
        const __m128 s = _mm_sqrt_ps(_mm_add_ps(_mm_loadu_ps(dxQuadrat + x), dy2));
        const __m128 tt = _mm_min_ps(_mm_div_ps(s, vRad), eins);
        const __m128 a = _mm_mul_ps(vA0, _mm_sub_ps(eins, tt));
        const __m128 r = _mm_loadu_ps(rausch.data() + (x & 7));
        __m128i pixel;
        if (ueber) {
            const __m128 rest = _mm_sub_ps(eins, _mm_div_ps(a, v255));
            auto kanal = [&](int i) {
                return q(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(k[i])), _mm_mul_ps(_mm_set1_ps(u[i]), rest)), r);
            };
            pixel = _mm_or_si128(
                _mm_set1_epi32(int(0xff000000u)),
                _mm_or_si128(_mm_slli_epi32(kanal(0), 16), _mm_or_si128(_mm_slli_epi32(kanal(1), 8), kanal(2))));
        } else {
            auto kanal = [&](int i) { return q(_mm_mul_ps(a, _mm_set1_ps(k[i])), r); };
            pixel = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(q(a, r), 24), _mm_slli_epi32(kanal(0), 16)),
                                 _mm_or_si128(_mm_slli_epi32(kanal(1), 8), kanal(2)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(zeile + x), pixel);
    }
#endif
    for (; x < breite; ++x) {
        const float tt = std::min(1.0f, std::sqrt(dxQuadrat[x] + dyQuadrat) / rad);
        const float a = a0 * (1 - tt);
        const float r = rausch[std::size_t(x & 7)];
        // v + rausch + 0.5 is never negative (v >= 0, rausch > -0.5): the conversion rounds down
        // as floor does, without a call into the maths library for every channel of every pixel.
        auto q = [&](float v) { return std::min(int(v + r + 0.5f), 255); };
        if (ueber) {
            const float anteil = a / 255;
            auto kanal = [&](int i) { return q(a * k[i] + u[i] * (1 - anteil)); };
            zeile[x] = qRgb(kanal(0), kanal(1), kanal(2));
        } else {
            zeile[x] = qRgba(q(a * k[0]), q(a * k[1]), q(a * k[2]), q(a));
        }
    }
}

// A radial glow as the painter's radial gradient draws it (`farbe` at the centre, fading
// linearly to transparent at `radius`), but dithered: its alpha runs over a few dozen steps
// across hundreds of pixels, which the gradient shows as bands. Over a known colour `unter` the
// picture is that colour with the glow on it, opaque (blending an 8-bit glow would round every
// pixel of a band the same way again); otherwise premultiplied, colour and alpha sharing the
// threshold so that no channel exceeds its alpha. Kept for the last few rectangles; nothing when
// the painter does not map the rectangle onto whole device pixels.
const QImage* gluehenFuer(const QPainter& maler, const QRectF& r, const QPointF& mitte, qreal radius,
                          const QColor& farbe, const std::optional<QColor>& unter) {
    const auto pixel = ganzePixel(maler, r);
    if (!pixel) return nullptr;
    const auto [seite, skala] = *pixel;
    const QPointF m = (mitte - r.topLeft()) * skala;
    const QRgb rgba = farbe.rgba();
    const std::optional<QRgb> grund = unter ? std::optional<QRgb>(unter->rgb()) : std::nullopt;
    struct Eintrag {
        QSize seite;
        QPointF mitte;
        qreal radius;
        QRgb farbe;
        std::optional<QRgb> unter;
        QImage bild;
    };
    static std::vector<Eintrag> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->seite == seite && it->mitte == m && it->radius == radius * skala && it->farbe == rgba &&
            it->unter == grund) {
            std::rotate(cache.begin(), it, it + 1);
            return &cache.front().bild;
        }
    QImage bild(seite, grund ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const float rad = float(radius * skala);
    const float a0 = float(qAlpha(rgba));
    const float k[3] = {qRed(rgba) / 255.0f, qGreen(rgba) / 255.0f, qBlue(rgba) / 255.0f};
    const float u[3] = {grund ? float(qRed(*grund)) : 0, grund ? float(qGreen(*grund)) : 0,
                        grund ? float(qBlue(*grund)) : 0};
    // Each column's squared distance once; every row adds its own.
    std::vector<float> dxQuadrat(std::size_t(seite.width()));
    for (int x = 0; x < seite.width(); ++x) {
        const float dx = float(x + 0.5 - m.x());
        dxQuadrat[std::size_t(x)] = dx * dx;
    }
    // Beyond the radius the glow's alpha is 0 and a pixel is the plain colour under it (or clear):
    // each row computes only the columns within the radius and a margin, from a column of a
    // whole dither period so that the pattern stays in place.
    const QRgb ausser = grund ? (*grund | 0xff000000u) : 0u;
    const float grenze = rad + 2;
    const int breite = seite.width();
    for (int y = 0; y < seite.height(); ++y) {
        const float dy = float(y + 0.5 - m.y());
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        int von = 0, bis = 0;
        if (dy * dy < grenze * grenze) {
            const double halbe = std::sqrt(double(grenze) * grenze - double(dy) * dy);
            von = std::min(breite, std::max(0, int(std::floor(m.x() - halbe))) & ~7);
            bis = std::clamp(int(std::ceil(m.x() + halbe)) + 1, von, breite);
        }
        std::fill(zeile, zeile + von, ausser);
        std::fill(zeile + bis, zeile + breite, ausser);
        if (bis > von)
            gluehenZeile(zeile + von, bis - von, dxQuadrat.data() + von, dy * dy, kRausch[y & 7], rad, a0, k, u,
                         grund.has_value());
    }
    bild.setDevicePixelRatio(skala);
    constexpr std::size_t hoechstens = 6;
    if (cache.size() >= hoechstens) cache.pop_back();
    cache.insert(cache.begin(), Eintrag{seite, m, radius * skala, rgba, grund, std::move(bild)});
    return &cache.front().bild;
}

// Fills `r` with the glow (over `unter` when given): the dithered picture where the painter
// allows it, else the gradient.
void gluehenMalen(QPainter& maler, const QRectF& r, const QPointF& mitte, qreal radius, const QColor& farbe,
                  const std::optional<QColor>& unter = std::nullopt) {
    if (const QImage* bild = gluehenFuer(maler, r, mitte, radius, farbe, unter)) {
        maler.drawImage(r.topLeft(), *bild);
        return;
    }
    if (unter) maler.fillRect(r, *unter);
    QRadialGradient verlauf(mitte, radius);
    verlauf.setColorAt(0, farbe);
    QColor klar = farbe;
    klar.setAlpha(0);
    verlauf.setColorAt(1, klar);
    maler.fillRect(r, verlauf);
}
}  // namespace

const std::array<QPointF, 9>& RivurGrund::netzPunkte() {
    static const std::array<QPointF, 9> punkte{{
        {0, 0},
        {0.55, 0},
        {1, 0},
        {0, 0.45},
        {0.62, 0.38},
        {1, 0.52},
        {0, 1},
        {0.45, 1},
        {1, 1},
    }};
    return punkte;
}

const std::vector<std::array<float, 3>>& RivurGrund::netzWerte(bool dunkel) {
    static std::vector<std::array<float, 3>> cache[2];
    std::vector<std::array<float, 3>>& werte = cache[dunkel ? 1 : 0];
    if (!werte.empty()) return werte;
    werte.resize(std::size_t(kNetzSeite) * kNetzSeite);
    const auto& pt = netzPunkte();
    std::array<QColor, 9> farben;
    for (int i = 0; i < 9; ++i) farben[i] = RivurFarbe::grundNetz[i].fuer(dunkel);
    for (int y = 0; y < kNetzSeite; ++y) {
        for (int x = 0; x < kNetzSeite; ++x) {
            const QPointF p((x + 0.5) / kNetzSeite, (y + 0.5) / kNetzSeite);
            // Find the cell and the parameters of the point in it; the mesh parameter runs
            // 0 to 1 over the whole mesh (0.5 at the middle row and column).
            double su = 0, sv = 0;
            bool gefunden = false;
            for (int zy = 0; zy < 2 && !gefunden; ++zy)
                for (int zx = 0; zx < 2 && !gefunden; ++zx) {
                    const int i = zy * 3 + zx;
                    const auto q = umkehren(pt[i], pt[i + 1], pt[i + 3], pt[i + 4], p);
                    if (q && q->x() >= -1e-6 && q->x() <= 1 + 1e-6 && q->y() >= -1e-6 && q->y() <= 1 + 1e-6) {
                        su = (zx + std::clamp(q->x(), 0.0, 1.0)) / 2;
                        sv = (zy + std::clamp(q->y(), 0.0, 1.0)) / 2;
                        gefunden = true;
                    }
                }
            if (!gefunden) {
                su = p.x();
                sv = p.y();
            }
            double kanal[3];
            for (int k = 0; k < 3; ++k) {
                auto wert = [&](int i) {
                    return k == 0 ? farben[i].redF() : k == 1 ? farben[i].greenF() : farben[i].blueF();
                };
                double zeile[3];
                for (int r = 0; r < 3; ++r) zeile[r] = glatt(wert(r * 3), wert(r * 3 + 1), wert(r * 3 + 2), su);
                kanal[k] = std::clamp(glatt(zeile[0], zeile[1], zeile[2], sv), 0.0, 1.0);
            }
            werte[std::size_t(y) * kNetzSeite + x] = {float(kanal[0] * 255), float(kanal[1] * 255),
                                                      float(kanal[2] * 255)};
        }
    }
    return werte;
}

QImage RivurGrund::netz(bool dunkel) {
    static QImage cache[2];
    QImage& bild = cache[dunkel ? 1 : 0];
    if (!bild.isNull()) return bild;
    bild = QImage(kNetzSeite, kNetzSeite, QImage::Format_RGB32);
    const auto& werte = netzWerte(dunkel);
    for (int y = 0; y < kNetzSeite; ++y)
        for (int x = 0; x < kNetzSeite; ++x) {
            const auto& w = werte[std::size_t(y) * kNetzSeite + x];
            bild.setPixel(x, y, qRgb(qRound(w[0]), qRound(w[1]), qRound(w[2])));
        }
    return bild;
}

QColor RivurGrund::hauchFarbe(bool dunkel) {
    QColor c = RivurFarbe::goldSchimmer.fuer(dunkel);
    c.setAlphaF(dunkel ? 0.16 : 0.10);
    return c;
}

QImage RivurGrund::netzGeglaettet(bool dunkel, QSize groesse, qreal hauch) {
    return netzGeglaettet(dunkel, groesse, hauch, QRect(QPoint(0, 0), groesse));
}

QImage RivurGrund::netzGeglaettet(bool dunkel, QSize groesse, qreal hauch, const QRect& teil) {
    const QRect t = teil & QRect(QPoint(0, 0), groesse);
    QImage bild(t.size(), QImage::Format_RGB32);
    if (t.isEmpty()) return bild;
    const auto& werte = netzWerte(dunkel);
    // The gold breath as the painter composes it (multiplied in light, added in dark), computed
    // before the quantisation so that it is dithered with the mesh.
    const QRgb h = hauchFarbe(dunkel).rgba();
    const float hA = qAlpha(h) / 255.0f;
    const float hC[3] = {qRed(h) / 255.0f, qGreen(h) / 255.0f, qBlue(h) / 255.0f};
    const float hx = float(0.78 * groesse.width()), hy = float(0.05 * groesse.height());
    // Ordered dither: the 8×8 Bayer pattern, spread over -0.5 to +0.5 of a step.
    // Each pixel's centre in mesh cells, clamped to the outer cells' centres.
    auto lage = [](int i, int n) {
        const double u = std::clamp((i + 0.5) / n * kNetzSeite - 0.5, 0.0, double(kNetzSeite - 1));
        const int a = std::min(int(u), kNetzSeite - 2);
        return std::pair<int, float>(a, float(u - a));
    };
    // The pixels of `t` only, each as it lies in the whole.
    std::vector<std::pair<int, float>> spalten(std::size_t(t.width()));
    for (int x = t.left(); x <= t.right(); ++x) spalten[std::size_t(x - t.left())] = lage(x, groesse.width());
    for (int y = t.top(); y <= t.bottom(); ++y) {
        const auto [zy, fy] = lage(y, groesse.height());
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y - t.top())) - t.left();
        for (int x = t.left(); x <= t.right(); ++x) {
            const auto [zx, fx] = spalten[std::size_t(x - t.left())];
            const auto& a = werte[std::size_t(zy) * kNetzSeite + zx];
            const auto& b = werte[std::size_t(zy) * kNetzSeite + zx + 1];
            const auto& c = werte[std::size_t(zy + 1) * kNetzSeite + zx];
            const auto& d = werte[std::size_t(zy + 1) * kNetzSeite + zx + 1];
            const float rausch = (kBayer[y & 7][x & 7] + 0.5f) / 64.0f - 0.5f;
            float anteil = 0;
            if (hauch > 0) {
                const float dx = x + 0.5f - hx, dy = y + 0.5f - hy;
                anteil = hA * (1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) / float(hauch)));
            }
            int k[3];
            for (int i = 0; i < 3; ++i) {
                const float oben = a[i] + (b[i] - a[i]) * fx;
                const float unten = c[i] + (d[i] - c[i]) * fx;
                float v = oben + (unten - oben) * fy;
                if (anteil > 0) v = dunkel ? v + 255 * hC[i] * anteil : v * (hC[i] * anteil + 1 - anteil);
                k[i] = std::clamp(int(std::floor(v + rausch + 0.5f)), 0, 255);
            }
            zeile[x] = qRgb(k[0], k[1], k[2]);
        }
    }
    return bild;
}

RivurGrund::RivurGrund(bool goldHauch, QWidget* eltern) : QWidget(eltern), m_goldHauch(goldHauch) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RivurGrund::malen(QPainter& maler, const QRectF& r, bool goldHauch) {
    const auto& d = Darstellung::aktuell();
    const bool dunkel = d.dunkel();
    // The kept mesh carries the gold breath in it; painted over the mesh only where none is kept.
    QPoint teil;
    const QImage* bild = d.wenigerTransparenz() ? nullptr : netzFuer(maler, r, dunkel, goldHauch, &teil);
    const QPointF hauchMitte(r.left() + 0.78 * r.width(), r.top() + 0.05 * r.height());
    const QColor hauch = hauchFarbe(dunkel);
    // The background covers whole screens: in bands, so no call wakes the raster engine's threads.
    // A repaint of scattered parts is clipped to several rectangles, a span each in a row where
    // this painter paints: the bands are lower by as many.
    int hoehe = Baender::zeilen;
    if (const QPaintEngine* motor = maler.paintEngine()) {
        QRegion teile = motor->systemClip();
        if (!teile.isEmpty()) {
            QRect wo = maler.deviceTransform().mapRect(r).toAlignedRect();
            if (maler.hasClipping()) wo &= maler.deviceTransform().mapRect(maler.clipBoundingRect()).toAlignedRect();
            hoehe = std::max(1, Baender::zeilen / std::max(1, spannenJeZeile(teile & wo)));
        }
    }
    Baender::inBaendern(
        maler, r,
        [&] {
            if (d.wenigerTransparenz()) {
                maler.fillRect(r, RivurFarbe::grund.jetzt());
            } else if (bild) {
                maler.drawImage(r.topLeft() + QPointF(teil) / bild->devicePixelRatio(), *bild);
            } else {
                maler.setRenderHint(QPainter::SmoothPixmapTransform);
                maler.drawImage(r, netz(dunkel));
            }
            if (goldHauch && !bild) {
                maler.setCompositionMode(dunkel ? QPainter::CompositionMode_Plus : QPainter::CompositionMode_Multiply);
                gluehenMalen(maler, r, hauchMitte, hauchRadius, hauch);
            }
        },
        hoehe);
}

void RivurGrund::durchscheinen(QAbstractScrollArea* flaeche) {
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setAutoFillBackground(false);
    flaeche->viewport()->setAutoFillBackground(false);
    QPalette p = flaeche->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Window, Qt::transparent);
    flaeche->setPalette(p);
    if (QWidget* inhalt = flaeche->viewport()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        inhalt->setAutoFillBackground(false);
}

void RivurGrund::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // A background much larger than a screen (behind a long list) is painted where it is seen.
    if (qint64(width()) * height() * devicePixelRatio() * devicePixelRatio() > ganzHoechstens) p.setClipRect(e->rect());
    malen(p, rect(), m_goldHauch);
}

GoldGluehen::GoldGluehen(QWidget* eltern) : QWidget(eltern) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void GoldGluehen::malen(QPainter& maler, const QRectF& r, const std::optional<QColor>& unter) {
    const bool dunkel = Darstellung::aktuell().dunkel();
    gluehenMalen(maler, r, QPointF(r.left() + 0.5 * r.width(), r.top() + 1.15 * r.height()), 260,
                 RivurFarbe::goldSchimmer.mit(dunkel ? 0.26 : 0.16), unter);
}

std::optional<QBrush> GoldGluehen::pinsel(const QPainter& maler, const QRectF& r, const QColor& unter) {
    const bool dunkel = Darstellung::aktuell().dunkel();
    const QImage* bild = gluehenFuer(maler, r, QPointF(r.left() + 0.5 * r.width(), r.top() + 1.15 * r.height()), 260,
                                     RivurFarbe::goldSchimmer.mit(dunkel ? 0.26 : 0.16), unter);
    if (!bild) return std::nullopt;
    // Laid onto the rectangle; the painter draws a texture at its pixel ratio.
    QBrush b(*bild);
    b.setTransform(QTransform::fromTranslate(r.left(), r.top()));
    return b;
}

void GoldGluehen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    malen(p, rect());
}

void umrandetFuellen(QPainter& maler, const QPainterPath& form, const QColor& fuellung) {
    // The fill reaches under the whole outline, so the outline lies on the fill alone.
    maler.setPen(QPen(fuellung, 1));
    maler.setBrush(fuellung);
    maler.drawPath(form);
    maler.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
}

bool RivurGlas::undurchsichtig() {
    const auto& d = Darstellung::aktuell();
    return d.wenigerTransparenz() || d.mehrKontrast();
}

void RivurGlas::malen(QPainter& maler, const QPainterPath& form, const std::optional<QColor>& tint, bool interaktiv,
                      bool gedrueckt, bool dicht) {
    // In low bands: an antialiased translucent shape gives several spans a row (see Baender.h).
    // The bands reach one pixel beyond the shape for the outline and the highlight below it.
    const QRectF r = form.boundingRect();
    Baender::inBaendern(
        maler, r.adjusted(-1, -1, 1, 2), [&] { glasMalen(maler, form, r, tint, interaktiv, gedrueckt, dicht); },
        glasBand);
}

void RivurGlas::glasMalen(QPainter& maler, const QPainterPath& form, const QRectF& r, const std::optional<QColor>& tint,
                          bool interaktiv, bool gedrueckt, bool dicht) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    if (undurchsichtig()) {
        umrandetFuellen(maler, form, RivurFarbe::flaeche.jetzt());
        maler.restore();
        return;
    }
    const bool dunkel = Darstellung::aktuell().dunkel();
    if (dicht) maler.fillPath(form, RivurFarbe::grund.mit(frostAnteil));
    // The surface: the raised colour, translucent, lighter at the top edge.
    QColor oben = dunkel ? QColor(0x2A, 0x2F, 0x38) : QColor(255, 255, 255);
    QColor unten = RivurFarbe::flaeche.fuer(dunkel);
    oben.setAlphaF(dunkel ? 0.62f : 0.72f);
    unten.setAlphaF(dunkel ? 0.55f : 0.58f);
    QLinearGradient flaeche(r.topLeft(), r.bottomLeft());
    flaeche.setColorAt(0, oben);
    flaeche.setColorAt(1, unten);
    maler.fillPath(form, flaeche);
    if (tint) maler.fillPath(form, *tint);
    if (interaktiv && gedrueckt) maler.fillPath(form, QColor(255, 255, 255, dunkel ? 20 : 46));
    // Hairline and a soft highlight along the top.
    maler.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
    QLinearGradient glanz(r.topLeft(), r.bottomLeft());
    glanz.setColorAt(0, QColor(255, 255, 255, dunkel ? 40 : 150));
    glanz.setColorAt(0.5, QColor(255, 255, 255, 0));
    maler.strokePath(form.translated(0, 0.5), QPen(QBrush(glanz), 1));
    maler.restore();
}

GlasFlaeche::GlasFlaeche(Form form, qreal radius, QWidget* eltern) : QWidget(eltern), m_form(form), m_radius(radius) {}

void GlasFlaeche::setzeTint(std::optional<QColor> tint) {
    m_tint = tint;
    update();
}

void GlasFlaeche::setzeInteraktiv(bool interaktiv) {
    m_interaktiv = interaktiv;
    update();
}

QPainterPath GlasFlaeche::form() const {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath p;
    switch (m_form) {
    case Form::kapsel: return kapsel(r);
    case Form::kreis: p.addEllipse(r); return p;
    case Form::rechteck: return abgerundet(r, m_radius);
    }
    return p;
}

void GlasFlaeche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    RivurGlas::malen(p, form(), m_tint, m_interaktiv, false, true);
}

Karte::Karte(QWidget* eltern) : Karte(Radius::m, 0, eltern) {}

Karte::Karte(qreal radius, qreal abstand, QWidget* eltern)
    : QWidget(eltern), m_radius(radius), m_eingerueckt(qRound(abstand) > 0) {
    const int a = qRound(abstand);
    setContentsMargins(a, a, a, a);
}

bool Karte::event(QEvent* e) {
    // The layout lays itself out on a request before the card sees it: laid out again at once.
    if (m_eingerueckt && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish))
        if (QLayout* l = layout(); l && l->contentsMargins() != QMargins()) {
            l->setContentsMargins(QMargins());
            if (e->type() == QEvent::LayoutRequest) l->activate();
        }
    return QWidget::event(e);
}

void Karte::setzeGoldGluehen(bool an) {
    m_gluehen = an;
    update();
}

void Karte::malen(QPainter& maler, const QRectF& rechteck, qreal radius, bool goldGluehen) {
    // In low bands, as glass: an antialiased shape gives several spans a row (see Baender.h). The
    // outline lies within the rectangle.
    const QPainterPath form = abgerundet(rechteck.adjusted(0.5, 0.5, -0.5, -0.5), radius);
    Baender::inBaendern(
        maler, rechteck,
        [&] {
            maler.setRenderHint(QPainter::Antialiasing);
            if (!goldGluehen) {
                umrandetFuellen(maler, form, RivurFarbe::karte.jetzt());
                return;
            }
            // The glow's picture holds the card's colour beneath it: the shape filled with it
            // paints both in one pass, without a clip of the shape.
            if (const auto glanz = GoldGluehen::pinsel(maler, rechteck, RivurFarbe::karte.jetzt())) {
                maler.fillPath(form, *glanz);
            } else {
                maler.fillPath(form, RivurFarbe::karte.jetzt());
                maler.save();
                maler.setClipPath(form, Qt::IntersectClip);
                GoldGluehen::malen(maler, rechteck, RivurFarbe::karte.jetzt());
                maler.restore();
            }
            maler.strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
        },
        RivurGlas::glasBand);
}

void Karte::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Its bands only where it is painted: a card around a list of thousands of rows is as tall.
    p.setClipRect(e->rect());
    malen(p, rect(), m_radius, m_gluehen);
}

void RivurGrund::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void GoldGluehen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void GlasFlaeche::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void Karte::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}
