#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <cmath>

void FotoZeilen::umbilden(const Pixelbild& quelle, const FotoGeometrie& geometrie, bool bilinear, Pixelbild& aus, int von, int bis) {
    const auto& m = geometrie.rueckwaerts.m;
    const int qb = quelle.breite, qh = quelle.hoehe;
    const double qbd = qb, qhd = qh;
    const std::uint8_t* q = quelle.daten.data();
    const int ab = aus.breite;
    for (int y = von; y < bis; ++y) {
        const double py = y + 0.5;
        std::uint8_t* d = aus.daten.data() + std::size_t(y) * ab * 4;
        for (int x = 0; x < ab; ++x, d += 4) {
            const double px = x + 0.5;
            const double w = m[6] * px + m[7] * py + m[8];
            if (w == 0) continue;
            const double sx = (m[0] * px + m[1] * py + m[2]) / w;
            const double sy = (m[3] * px + m[4] * py + m[5]) / w;
            // The negated test also keeps NaN out.
            if (!(sx >= 0 && sy >= 0 && sx < qbd && sy < qhd)) continue;
            if (!bilinear) {
                const std::uint8_t* s = q + (std::size_t(int(sy)) * qb + int(sx)) * 4;
                std::copy_n(s, 4, d);
                continue;
            }
            const double u = std::max(sx - 0.5, 0.0), v = std::max(sy - 0.5, 0.0);
            const int x0 = std::min(int(u), qb - 1), y0 = std::min(int(v), qh - 1);
            const int x1 = std::min(x0 + 1, qb - 1), y1 = std::min(y0 + 1, qh - 1);
            const double fx = u - x0, fy = v - y0;
            const double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
            const std::uint8_t* p00 = q + (std::size_t(y0) * qb + x0) * 4;
            const std::uint8_t* p10 = q + (std::size_t(y0) * qb + x1) * 4;
            const std::uint8_t* p01 = q + (std::size_t(y1) * qb + x0) * 4;
            const std::uint8_t* p11 = q + (std::size_t(y1) * qb + x1) * 4;
            for (int c = 0; c < 4; ++c) {
                const double wert = w00 * p00[c] + w10 * p10[c] + w01 * p01[c] + w11 * p11[c];
                d[c] = std::uint8_t(std::clamp(std::nearbyint(wert), 0.0, 255.0));
            }
        }
    }
}

Pixelbild FotoRechner::umbilden(const Pixelbild& quelle, const FotoGeometrie& geometrie, bool bilinear) {
    Pixelbild aus(geometrie.breite, geometrie.hoehe, 255);
    if (!quelle.stimmig() || quelle.leer() || aus.leer()) return aus;
    parallel(aus.hoehe, 8, [&](int von, int bis) { FotoZeilen::umbilden(quelle, geometrie, bilinear, aus, von, bis); });
    return aus;
}

Pixelbild FotoRechner::rendern(const Pixelbild& bild, const FotoRezept& eingabe, std::optional<int> maxKante, bool hochwertig,
                               const std::optional<AutoKurven>& gegebeneKurven) {
    const FotoRezept rezept = eingabe.normalisiert();
    if (!bild.stimmig()) return bild;
    auto geometrie = FotoGeometrie::aus(rezept.geometry, bild.breite, bild.hoehe);
    if (!geometrie) return bild;

    double faktor = 1;
    const int kante = std::max(geometrie->breite, geometrie->hoehe);
    if (maxKante && *maxKante >= 1 && *maxKante < kante) faktor = double(*maxKante) / kante;

    const Pixelbild* quelle = &bild;
    Pixelbild radiert;
    if (!rezept.erasures.isEmpty()) {
        radiert = bild;
        radieren(radiert, rezept.erasures);
        quelle = &radiert;
    }

    const FotoGeometrie aus = geometrie->skaliert(faktor);
    Pixelbild ergebnis(aus.breite, aus.hoehe, 255);
    if (ergebnis.leer() || quelle->leer()) return ergebnis;

    std::optional<AutoKurven> kurven;
    if (rezept.autoTone) kurven = gegebeneKurven ? *gegebeneKurven : autoKurven(bild);
    const TonTabellen tabellen = tonTabellen(rezept);
    const std::optional<FotoZeilen::Ton> ton = tabellen.neutral ? std::nullopt : std::optional<FotoZeilen::Ton>(tabellen);

    bool detail = false;
    if (hochwertig && !rezept.detail.isEmpty()) {
        const auto schaerfe = rezept.detail.constFind(QStringLiteral("sharpen"));
        const auto klarheit = rezept.detail.constFind(QStringLiteral("clarity"));
        detail = (schaerfe != rezept.detail.cend() && *schaerfe > 0) || (klarheit != rezept.detail.cend() && *klarheit != 0);
    }
    const double vignetteWert = rezept.vignette();

    // Resampling and the per-pixel steps in one pass over the rows, each row finished while it
    // is in the cache: the same bytes as the steps one after the other. The vignette joins the
    // pass only when no detail filter has to come between.
    const bool vignetteMit = vignetteWert != 0 && !detail;
    parallel(ergebnis.hoehe, 8, [&](int von, int bis) {
        FotoZeilen::umbilden(*quelle, aus, hochwertig, ergebnis, von, bis);
        if (kurven) FotoZeilen::kurven(*kurven, 1.1, ergebnis, von, bis);
        if (ton) FotoZeilen::ton(*ton, ergebnis, von, bis);
        if (vignetteMit) FotoZeilen::vignette(vignetteWert, ergebnis, von, bis);
    });

    if (detail) detailAnwenden(ergebnis, rezept.detailWert(QStringLiteral("clarity")), rezept.detailWert(QStringLiteral("sharpen")));
    if (vignetteWert != 0 && !vignetteMit) vignette(ergebnis, vignetteWert);

    if (!rezept.redactions.isEmpty()) maskenAnwenden(ergebnis, rezept.redactions, aus, bild.breite, bild.hoehe);
    return ergebnis;
}
