#pragma once

#include "fotostudio/FotoGeometrie.h"
#include "fotostudio/Pixelbild.h"
#include "model/FotoRezept.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The image engine: pure functions over Pixelbild. Values in, new values out, or a picture
// passed in for changing; no state, no thrown errors. Values outside the recipe's limits (NaN
// and infinity included) are brought inside them before they are used, and rectangles are
// held inside the picture, so no input reads or writes outside a picture's bytes.
namespace FotoRechner {

// ---- rows in parallel ----

// Threads the engine may use (0, the default: one per processor it may run on). Results are
// the same bytes whatever the count: every row or column is worked out on its own.
void setzeFadenzahl(int anzahl);
int fadenzahl();
// Runs `arbeit(von, bis)` over 0…anzahl in parallel pieces, no more of them than anzahl /
// mindestens; where they hold two or more on average they shorten towards the end, and the
// last ones may be shorter than `mindestens`.
void parallel(int anzahl, int mindestens, const std::function<void(int von, int bis)>& arbeit);
// Wakes the sleeping threads for a parallel call that follows shortly, so that their waking
// overlaps the caller's preparations instead of delaying the call's first pieces.
void aufwecken();
// The tasks running or ready to run on the machine, which parallel reads every few
// milliseconds: its threads wait awake for pieces only while other processes leave a
// processor free, and sleep at once otherwise. Nothing where it cannot be read (then every processor
// counts as free). A test sets its own reading; nullptr restores the system's.
void setzeLastleser(std::function<std::optional<int>()> leser);

// ---- tone ----

struct TonTabellen {
    std::array<std::uint8_t, 256> r{}, g{}, b{};
    std::array<std::int32_t, 256> schatten{};  // gain by luminance in 1/1024
    double saettigung = 0;                     // saturation / 100
    bool neutral = true;
    bool operator==(const TonTabellen&) const = default;
};

TonTabellen tonTabellen(const FotoRezept& rezept);
std::array<std::uint8_t, 256> kanalTabelle(double faktor, double belichtung, double helligkeit, double kontrast);
// Nothing happens for neutral tables.
void tonAnwenden(const TonTabellen& tabellen, Pixelbild& bild);

// ---- detail and effects ----

// Three rounds of horizontal and vertical box means of radius r over a w × h plane; `hilfe`
// is scratch space of the same size.
void boxWeich(std::vector<float>& ebene, std::vector<float>& hilfe, int w, int h, int r);
// With a vignette other than 0 the vignette follows, fused into the last pass over the rows.
void detailAnwenden(Pixelbild& bild, double klarheit, double schaerfe, double vignette = 0);
void unscharfMaske(Pixelbild& bild, int radius, double menge);
void vignette(Pixelbild& bild, double staerke);

// ---- automatic tone ----

struct AutoKurven {
    std::array<std::array<std::uint8_t, 256>, 3> luts{};
    double gamma = 1;
    double staerke = 0;
    bool operator==(const AutoKurven&) const = default;
};

AutoKurven autoKurven(const Pixelbild& bild);
void kurvenAnwenden(const AutoKurven& kurven, Pixelbild& bild, double saettigung);

// ---- erasing and redacting ----

std::vector<std::uint8_t> radierMaske(const QList<FotoRezept::Strich>& striche, int breite, int hoehe);
void radieren(Pixelbild& bild, const QList<FotoRezept::Strich>& striche);
// Fills every masked pixel of the w × h RGBA bytes from its unmasked surroundings.
void auffuellen(std::uint8_t* rgba, const std::uint8_t* maske, int breite, int hoehe);
void maskenAnwenden(Pixelbild& bild, const QList<FotoRezept::Maske>& masken, const FotoGeometrie& geometrie,
                    double quellBreite, double quellHoehe);
// The rows of a breite × hoehe output that maskenAnwenden may change (from, to), none when no mask
// covers a pixel.
std::optional<std::pair<int, int>> maskenZeilen(const QList<FotoRezept::Maske>& masken, const FotoGeometrie& geometrie,
                                                double quellBreite, double quellHoehe, int breite, int hoehe);
// Box-blurs R, G and B inside the rectangle (held inside the picture).
void weichzeichnen(Pixelbild& bild, int x, int y, int breite, int hoehe, int radius);

// ---- the pipeline ----

// The source resampled into the geometry's output: every output pixel centre is mapped back
// into the source; positions outside it stay opaque white.
Pixelbild umbilden(const Pixelbild& quelle, const FotoGeometrie& geometrie, bool bilinear);
// The recipe rendered onto the source: erasures, resampling, automatic tone, tone, detail
// (high quality only), vignette, redactions. `maxKante` limits the output's longer edge.
Pixelbild rendern(const Pixelbild& bild, const FotoRezept& rezept, std::optional<int> maxKante, bool hochwertig,
                  const std::optional<AutoKurven>& autoKurven);
// The largest `maxKante` under which the recipe's render of a breite × hoehe source fits into
// flaecheBreite × flaecheHoehe: the render then meets the area's edge on one side and is drawn
// without scaling. The render's own size when that already fits; nothing without a geometry.
std::optional<int> passendeKante(const FotoRezept& rezept, int breite, int hoehe, int flaecheBreite, int flaecheHoehe);

}  // namespace FotoRechner
