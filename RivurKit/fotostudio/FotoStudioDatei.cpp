/*
 * Takes photos from encoded bytes to the engine's Pixelbild and back, and works out crops for
 * recipes. Loading decodes and hands over to pixelbild, which lays the picture out as opaque RGBA
 * rows; rendern runs the engine over such a picture and returns through bild to a JPEG and a
 * smaller preview. Failures come back as an empty optional, while crops are fractions of the
 * picture, not pixels.
 */
#include "fotostudio/FotoStudioDatei.h"

#include "fotostudio/FotoGeometrie.h"
#include "fotostudio/FotoVorbereitung.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

// With `voll` set, maxKante is ignored; without it, a maxKante below 1 decodes nothing and gives
// an empty result.
std::optional<Pixelbild> FotoStudioDatei::laden(const QByteArray& daten, int maxKante, bool voll) {
    auto groesse = FotoVorbereitung::groesse(daten);
    if (!groesse) return std::nullopt;
    const int lang = std::max(groesse->width(), groesse->height());
    if (lang < 1) return std::nullopt;
    std::optional<QImage> bild;
    if (voll)
        bild = FotoVorbereitung::vollDekodieren(daten);
    else if (maxKante >= 1)
        bild = FotoVorbereitung::herunterrechnen(daten, std::min(lang, maxKante));
    if (!bild) return std::nullopt;
    return pixelbild(*bild);
}

std::optional<Pixelbild> FotoStudioDatei::pixelbild(const QImage& quelle) {
    if (quelle.isNull()) return std::nullopt;
    QImage bild = quelle;
    // A picture without a valid colour space skips this, so its values are taken as they stand.
    if (bild.colorSpace().isValid() && bild.colorSpace() != QColorSpace(QColorSpace::SRgb))
        bild.convertToColorSpace(QColorSpace::SRgb);
    QImage rgba;
    if (bild.hasAlphaChannel()) {
        // Opaque white under the picture: premultiplied and straight bytes are then the same.
        rgba = QImage(bild.size(), QImage::Format_RGBA8888_Premultiplied);
        if (rgba.isNull()) return std::nullopt;
        rgba.fill(Qt::white);
        // The painter ends with this block, so drawing is finished before the rows are copied out.
        QPainter maler(&rgba);
        maler.drawImage(0, 0, bild);
    } else {
        rgba = bild.convertToFormat(QImage::Format_RGBA8888);
        if (rgba.isNull()) return std::nullopt;
    }
    Pixelbild p = Pixelbild::ungefuellt(rgba.width(), rgba.height());
    const std::size_t zeile = std::size_t(p.breite) * 4;
    for (int y = 0; y < p.hoehe; ++y) std::memcpy(p.daten.data() + zeile * y, rgba.constScanLine(y), zeile);
    for (std::size_t i = 3; i < p.daten.size(); i += 4) p.daten[i] = 255;
    return p;
}

std::optional<QImage> FotoStudioDatei::anzeigeBild(const Pixelbild& p) {
    if (p.leer() || !p.stimmig()) return std::nullopt;
    // A view of the bytes, converted in one pass into an image of its own.
    const QImage sicht(p.daten.data(), p.breite, p.hoehe, qsizetype(p.breite) * 4, QImage::Format_RGBA8888);
    // The target format differs from the view's, so the conversion allocates its own pixels and
    // the result may outlive `p`.
    QImage bild = sicht.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull()) return std::nullopt;
    bild.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return bild;
}

std::optional<QImage> FotoStudioDatei::bild(const Pixelbild& p) {
    if (p.leer() || !p.stimmig()) return std::nullopt;
    QImage bild(p.breite, p.hoehe, QImage::Format_RGBA8888);
    if (bild.isNull()) return std::nullopt;
    const std::size_t zeile = std::size_t(p.breite) * 4;
    for (int y = 0; y < p.hoehe; ++y) std::memcpy(bild.scanLine(y), p.daten.data() + zeile * y, zeile);
    // This only labels the pixels as sRGB; their values don't change.
    bild.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return bild;
}

std::optional<FotoStudioDatei::Ergebnis> FotoStudioDatei::rendern(
    const Pixelbild& original, const FotoRezept& rezept, const std::optional<FotoRechner::AutoKurven>& kurven) {
    // No edge limit and high quality, so the detail filters run too.
    const Pixelbild fertig = FotoRechner::rendern(original, rezept, std::nullopt, true, kurven);
    auto qbild = bild(fertig);
    if (!qbild) return std::nullopt;
    auto jpeg = FotoVorbereitung::jpegDaten(*qbild, qualitaet);
    if (!jpeg) return std::nullopt;
    // The preview is scaled from the finished JPEG, not from the rendered pixels; the size
    // returned below is the full picture's.
    auto klein = FotoVorbereitung::herunterrechnen(*jpeg, FotoVorbereitung::vorschauKante);
    if (!klein) return std::nullopt;
    auto vorschau = FotoVorbereitung::jpegDaten(*klein, FotoVorbereitung::vorschauQualitaet);
    if (!vorschau) return std::nullopt;
    return Ergebnis{*jpeg, *vorschau, fertig.breite, fertig.hoehe};
}

// The largest centred crop of ratio q. For q = 1 on 4000 × 3000, r is 1.333, so w = 0.75, h = 1, x
// = 0.125, y = 0: 3000 × 3000 pixels.
std::optional<FotoRezept::Zuschnitt> FotoStudioDatei::zuschnitt(std::optional<double> q, bool gedreht, double B,
                                                                double H) {
    if (!q || !std::isfinite(*q) || !(*q > 0)) return std::nullopt;
    // An unusable picture size falls back to 4:3, which also keeps the divisions below away from
    // zero.
    double r = H > 0 && std::isfinite(B / H) && B / H > 0 ? B / H : 4.0 / 3.0;
    if (gedreht) r = 1 / r;
    FotoRezept::Zuschnitt z;
    if (*q > r) {
        z.w = 1;
        z.h = r / *q;
    } else {
        z.w = *q / r;
        z.h = 1;
    }
    z.x = (1 - z.w) / 2;
    z.y = (1 - z.h) / 2;
    return z;
}

FotoRezept FotoStudioDatei::mitTrapez(const FotoRezept& rezept, double kv, double kh, double B, double H) {
    FotoRezept r = rezept;
    r.geometry.keystoneV = kv;
    r.geometry.keystoneH = kh;
    // With both values at zero the existing crop stays.
    if (kv != 0 || kh != 0) {
        if (auto v = FotoGeometrie::buehnenViereck(r.geometry, B, H)) {
            std::optional<double> verhaeltnis;
            const auto& alt = rezept.geometry.crop;
            const auto& aspekt = rezept.geometry.aspectId;
            // Crop sides are fractions, so they are scaled by the new stage before their ratio is
            // taken; without a fixed aspect the ratio stays empty.
            if (alt && aspekt && *aspekt != QStringLiteral("orig") && alt->h > 0 && v->buehneHoehe > 0)
                verhaeltnis = (alt->w * v->buehneBreite) / (alt->h * v->buehneHoehe);
            r.geometry.crop = FotoGeometrie::groessterZuschnitt(v->ecken, verhaeltnis, v->buehneBreite, v->buehneHoehe);
        }
    }
    return r.normalisiert();
}
