/*
 * Turns a recipe's tone values into lookup tables and applies them to a picture in place.
 * Exposure, brightness, contrast, warmth and tint end up in one 256-entry table per channel,
 * shadows and highlights in a gain table indexed by luminance, and saturation stays a number.
 * tonTabellen builds these, tonAnwenden wraps them in a FotoZeilen::Ton and splits the rows, and
 * FotoZeilen::ton runs the widest usable kernel on each row.
 */
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <cmath>

namespace {

// A recipe value inside its limits; NaN and infinity count as 0.
double wert(const QMap<QString, double>& werte, const QString& schluessel) {
    const double v = werte.value(schluessel, 0);
    return std::isfinite(v) ? std::clamp(v, -100.0, 100.0) : 0.0;
}

// The sRGB transfer curve from encoded to linear light; kodiert is its inverse.
double linear(double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); }
double kodiert(double y) { return y <= 0.0031308 ? 12.92 * y : 1.055 * std::pow(y, 1 / 2.4) - 0.055; }

using FotoZeilen::byte;

// linear(i / 255) for every byte value.
std::array<double, 256> linearTabelle() {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = linear(i / 255.0);
    return t;
}

// Gain and exposure act on linear light, brightness and contrast on the encoded value. With an
// exposure factor of 2, byte 188 (about 0.503 linear) already clips at 1 and becomes 255.
std::array<std::uint8_t, 256> kanal(const std::array<double, 256>& lin, double faktor, double belichtung,
                                    double helligkeit, double kontrast) {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const double y = std::max(std::min(faktor * (belichtung * lin[std::size_t(i)]), 1.0), 0.0);
        // Contrast is a slope around 0.5: at 2, an encoded 0.75 becomes 1 and 0.25 becomes 0,
        // while 0.5 stays.
        const double z = kontrast * (kodiert(y) + helligkeit - 0.5) + 0.5;
        // NaN (from a hand-built gain) falls to 0 instead of an undefined conversion.
        t[i] = z >= 1 ? 255 : (z > 0 ? std::uint8_t(std::floor(z * 255 + 0.5)) : 0);
    }
    return t;
}

}  // namespace

std::array<std::uint8_t, 256> FotoRechner::kanalTabelle(double faktor, double belichtung, double helligkeit,
                                                        double kontrast) {
    return kanal(linearTabelle(), faktor, belichtung, helligkeit, kontrast);
}

FotoRechner::TonTabellen FotoRechner::tonTabellen(const FotoRezept& rezept) {
    const auto& ton = rezept.tone;
    TonTabellen t;
    t.neutral = true;
    for (const QString& k : FotoRezept::tonSchluessel())
        if (wert(ton, k) != 0) t.neutral = false;
    // Steps of 50 double or halve the light: 100 gives a factor of 4, −50 gives 0.5.
    const double E = std::exp2(wert(ton, QStringLiteral("exposure")) / 50);
    const double O = wert(ton, QStringLiteral("brightness")) / 100;
    const double C = std::exp2(wert(ton, QStringLiteral("contrast")) / 100);
    // Full warmth gives red a gain of 1.3 and blue 0.7; green is moved only by the tint.
    const double w = 0.3 * wert(ton, QStringLiteral("warmth")) / 100;
    const double ti = 0.3 * wert(ton, QStringLiteral("tint")) / 100;
    const double s = wert(ton, QStringLiteral("shadows")) / 100;
    const double l = wert(ton, QStringLiteral("highlights")) / 100;
    t.saettigung = wert(ton, QStringLiteral("saturation")) / 100;
    // The linear values are the same for the three channels and every recipe.
    static const std::array<double, 256> lin = linearTabelle();
    // Some 256 powers each: the three channels and the gains side by side.
    parallel(4, 1, [&](int von, int bis) {
        // Each part writes a different member of t, so the parts need no lock.
        for (int teil = von; teil < bis; ++teil) {
            if (teil == 0) {
                t.r = kanal(lin, 1 + w, E, O, C);
            } else if (teil == 1) {
                t.g = kanal(lin, 1 - ti, E, O, C);
            } else if (teil == 2) {
                t.b = kanal(lin, 1 - w, E, O, C);
            } else {
                for (int i = 0; i < 256; ++i) {
                    const double x = i / 255.0;
                    // Weight 1 at black, falling to 0 at mid-grey; hell mirrors it towards white,
                    // so the two never overlap.
                    const double dunkel = std::pow(1 - std::min(2 * x, 1.0), 2);
                    const double hell = std::pow(std::max(2 * x - 1, 0.0), 2);
                    const double f = std::max(1 + 0.8 * s * dunkel + 0.8 * l * hell, 0.05);
                    // Fixed point with 1024 as 1, which tonPixel undoes with a shift by 10.
                    // Shadows at 100 give black a factor of 1.8, stored as 1843.
                    t.schatten[i] = std::int32_t(std::floor(f * 1024 + 0.5));
                }
            }
        }
    });
    return t;
}

// Only a pointer to the tables is kept, so they must outlive this object.
FotoZeilen::Ton::Ton(const FotoRechner::TonTabellen& tabellen) : t(&tabellen) {
    // The luminance products as tables: the same multiplications, looked up.
    for (int i = 0; i < 256; ++i) {
        yr[i] = 0.2126 * i;
        yg[i] = 0.7152 * i;
        yb[i] = 0.0722 * i;
    }
    saettigung = std::isfinite(tabellen.saettigung) ? tabellen.saettigung : 0;
    // A gain below 2^22 times a channel of at most 255 stays under 2^30 and fits 32 bits. Larger
    // gains go to the scalar kernel, which multiplies in 64 bits.
    schmal = std::all_of(tabellen.schatten.begin(), tabellen.schatten.end(),
                         [](std::int32_t k) { return k > -(1 << 22) && k < (1 << 22); });
}

void FotoZeilen::ton(const Ton& ton, Pixelbild& bild, int von, int bis) {
    const int breite = bild.breite;
    const bool breit = ton.schmal && avx2();
    const bool sehrBreit = ton.schmal && avx512();
    for (int y = von; y < bis; ++y) {
        std::uint8_t* p = bild.daten.data() + std::size_t(y) * breite * 4;
        if (sehrBreit) {
            // Handles the row to its end, so no scalar remainder follows.
            avx512Schritte(nullptr, &ton, nullptr, p, breite);
            continue;
        }
        int x = 0;
        if (breit) {
            // Stops at a multiple of 4 pixels; p must move along with x so that the scalar loop
            // starts at the first pixel left.
            x = avx2Ton(ton, p, breite);
            p += std::size_t(x) * 4;
        }
        for (; x < breite; ++x, p += 4) tonPixel(ton, p);
    }
}

void FotoRechner::tonAnwenden(const TonTabellen& t, Pixelbild& bild) {
    if (t.neutral || !bild.stimmig()) return;
    const FotoZeilen::Ton ton(t);
    // The parts share one read-only Ton and write separate rows.
    parallel(bild.hoehe, 16, [&](int von, int bis) { FotoZeilen::ton(ton, bild, von, bis); });
}
