#pragma once

#include "fotostudio/FotoRechner.h"
#include "fotostudio/Pixelbild.h"
#include "model/FotoRezept.h"

#include <QByteArray>
#include <QImage>

#include <optional>

// The bridge between image files and the engine: decoding into Pixelbild, conversion to and
// from QImage, the full-size render as the edited JPEG copy with its preview, and the two
// recipe adjustments of the studio's geometry controls. No state, no file or network access.
namespace FotoStudioDatei {

struct Ergebnis {
    QByteArray jpeg;
    QByteArray vorschau;
    int breite = 0;  // size of the rendered picture
    int hoehe = 0;
};

inline constexpr double qualitaet = 0.92;

// Upright, long edge at most `maxKante` (ignored with `voll`), never enlarged; nothing for
// bytes that hold no readable image.
std::optional<Pixelbild> laden(const QByteArray& daten, int maxKante, bool voll);
// Full size, high quality, with the given automatic curves (computed when needed and absent).
std::optional<Ergebnis> rendern(const Pixelbild& original, const FotoRezept& rezept,
                                const std::optional<FotoRechner::AutoKurven>& kurven);
// Composited onto white in sRGB, every alpha byte 255.
std::optional<Pixelbild> pixelbild(const QImage& bild);
// A QImage (Format_RGBA8888) over a copy of the bytes.
std::optional<QImage> bild(const Pixelbild& bild);
// The picture for drawing on screen: Format_ARGB32_Premultiplied, which the raster painter
// scales without a conversion of its own (an opaque picture keeps its colours).
std::optional<QImage> anzeigeBild(const Pixelbild& bild);
// The centred crop of the ratio (width / height); nothing without a ratio.
std::optional<FotoRezept::Zuschnitt> zuschnitt(std::optional<double> verhaeltnis, bool gedreht, double breite,
                                               double hoehe);
// New keystone values with a crop refitted inside the corrected picture.
FotoRezept mitTrapez(const FotoRezept& rezept, double keystoneV, double keystoneH, double breite, double hoehe);

}  // namespace FotoStudioDatei
