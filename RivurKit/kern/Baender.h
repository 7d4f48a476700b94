#pragma once

#include <QRect>
#include <QRectF>

#include <algorithm>

// Painting in horizontal bands. Qt's raster engine hands a fill, blend or blit of more than
// about 96 spans (a span: one run of equal coverage in one row) to its GUI thread pool. Waking
// those threads costs more than such work, and they then compete for the CPUs with the threads
// that do real work. A band of a few rows keeps each call below that, and clipping a call to a
// band of whole device pixels leaves its pixels as they are.
namespace Baender {

// Rows of a band: enough for blits and opaque fills (one span a row). Antialiased translucent
// shapes give several spans a row and need lower bands.
constexpr int zeilen = 64;

// Calls f(band) for each band of `flaeche`, top to bottom.
template <class F>
void jeBand(const QRect& flaeche, F&& f, int hoehe = zeilen) {
    for (int oben = flaeche.top(); oben <= flaeche.bottom(); oben += hoehe)
        f(QRect(flaeche.left(), oben, flaeche.width(), std::min(hoehe, flaeche.bottom() + 1 - oben)));
}

// Runs `malen` once per band of the device rows that `flaeche` (in the painter's coordinates)
// covers, with the painter clipped to that band in whole device pixels, within its own clip; bands
// outside that clip are skipped. `flaeche` must hold everything `malen` paints
// (for a stroke: half the pen beyond the path). The painter's state is saved and restored around
// each band. `Maler` is a QPainter (a template, so that this layer needs no Qt Gui).
template <class Maler, class F>
void inBaendern(Maler& maler, const QRectF& flaeche, F&& malen, int hoehe = zeilen) {
    const auto geraet = maler.deviceTransform();
    QRect ziel = geraet.mapRect(flaeche).toAlignedRect();
    if (maler.hasClipping()) ziel &= geraet.mapRect(maler.clipBoundingRect()).toAlignedRect();
    if (ziel.isEmpty()) return;
    // The world transform under which the painter's coordinates are device pixels.
    const auto welt = maler.worldTransform();
    const auto imGeraet = geraet.inverted() * welt;
    jeBand(
        ziel,
        [&](const QRect& band) {
            maler.save();
            maler.setWorldTransform(imGeraet);
            maler.setClipRect(band, Qt::IntersectClip);
            maler.setWorldTransform(welt);
            malen();
            maler.restore();
        },
        hoehe);
}

}  // namespace Baender
