/*
 * Fills stroked-over areas of an RGBA picture from the colours around them, and blurs or pixelates
 * rectangular areas of it. The strokes are walked as a chain of discs, first to find the box they
 * need and then to stamp a mask over that box. The marked area is cut out with a margin of known
 * pixels, filled as a separate patch and only then copied back, so the picture stays unchanged
 * until the patch is complete. Two further functions work out which rows such an operation
 * concerns without touching a pixel. Rectangular masks are applied in list order, so a later one
 * works on what an earlier one left. No state is kept between calls.
 */
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Has to come before std::clamp: comparisons with NaN are false, so clamp would hand a NaN
// through.
double endlich(double v, double ersatz) { return std::isfinite(v) ? v : ersatz; }

using FotoZeilen::byte;

// One level of the image pyramid in auffuellen, row by row. A weight runs from 0 (no known pixel
// beneath) to 1 (fully known); the colour means something only where the weight is above 0.
struct Stufe {
    std::vector<float> farbe;    // 3 per pixel
    std::vector<float> gewicht;  // 1 per pixel
    int w = 0, h = 0;
};

}  // namespace

namespace {

// The marked pixels' bounding box, gathered while stamping.
struct Rahmen {
    // The limits start inverted so that the first min and max take any pixel. x1 still at -1
    // afterwards means that nothing was gathered, which is what the callers test.
    int x0 = INT_MAX, x1 = -1, y0 = INT_MAX, y1 = -1;
};

// The strokes' discs (centre and radius in pixels) one after the other.
template <typename F>
void scheibenAblaufen(const QList<FotoRezept::Strich>& striche, int W, int H, F&& scheibe) {
    for (const FotoRezept::Strich& strich : striche) {
        // The recipe's radius limits once more (0.002…0.25 of the width). Points outside the
        // picture mark only what their discs reach inside it; far-off and non-finite ones are
        // held near it so that no position overflows.
        const double r = std::clamp(endlich(strich.r, 0.02), 0.002, 0.25);
        // At least one pixel, so that a thin stroke still reaches a pixel centre: with W = 300 the
        // smallest radius gives 0.6 and is raised to 1. The radius follows the width on both axes,
        // which keeps the discs round.
        const double rho = std::max(r * W, 1.0);
        std::vector<FotoPunkt> punkte;
        for (const FotoRezept::Punkt& p : strich.pts) {
            // A dropped point does not split its stroke: the points before and after it are joined
            // by a straight segment.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            punkte.push_back({std::clamp(p.x, -1.0, 2.0) * W, std::clamp(p.y, -1.0, 2.0) * H});
        }
        // A single point has no segment, so the loop below would leave it without a disc.
        if (punkte.size() == 1) scheibe(punkte[0].x, punkte[0].y, rho);
        // Discs 0.4 radii apart overlap enough to look like a solid line: halfway between two
        // centres the edge still lies at about 98 % of the radius. For rho = 10 the step is 4, and
        // a segment of length 18 gets k = 5, that is six discs 3.6 apart.
        const double schritt = std::max(0.4 * rho, 0.5);
        for (std::size_t i = 0; i + 1 < punkte.size(); ++i) {
            const FotoPunkt a = punkte[i], b = punkte[i + 1];
            const double laenge = std::hypot(b.x - a.x, b.y - a.y);
            // At least 1, because two equal points have length 0 and k = 0 would divide by zero
            // below. Inner points are visited twice, as the end of one segment and the start of
            // the next, so the callback must tolerate repeats.
            const int k = std::max(1, int(std::ceil(laenge / schritt)));
            for (int j = 0; j <= k; ++j) scheibe(a.x + (b.x - a.x) * j / k, a.y + (b.y - a.y) * j / k, rho);
        }
    }
}

// The mask over the box that holds every disc (not the whole picture): pixel (x, y) of the
// picture is `werte[(y - y0) · breite + x - x0]`.
struct Teilmaske {
    int x0 = 0, y0 = 0, breite = 0, hoehe = 0;
    std::vector<std::uint8_t> werte;
    // Coordinates are those of the picture. Outside the box the answer is 0, so radierFlicken can
    // ask for pixels of its margin as well.
    std::uint8_t an(int x, int y) const {
        x -= x0;
        y -= y0;
        return x >= 0 && y >= 0 && x < breite && y < hoehe ? werte[std::size_t(y) * breite + x] : 0;
    }
};

// Both ends are inclusive.
struct Kasten {
    int x0, x1, y0, y1;
};

// A disc's box of pixels inside the picture (empty where x0 > x1 or y0 > y1).
Kasten kasten(double cx, double cy, double rho, int W, int H) {
    // Rounded outwards, then cut to the picture: cx = 10.5 with rho = 2 gives 8…13. A disc wholly
    // to the left, cx = -50, gives x0 = 0 and x1 = -48, hence empty. The conversions to int rely
    // on the centres having been held near the picture by scheibenAblaufen.
    return Kasten{std::max(int(std::floor(cx - rho)), 0), std::min(int(std::ceil(cx + rho)), W - 1),
                  std::max(int(std::floor(cy - rho)), 0), std::min(int(std::ceil(cy + rho)), H - 1)};
}

// The box that holds every disc's box; x1 < 0 where the strokes reach no pixel.
Rahmen aeussererRahmen(const QList<FotoRezept::Strich>& striche, int W, int H) {
    Rahmen aussen;
    scheibenAblaufen(striche, W, H, [&](double cx, double cy, double rho) {
        const Kasten k = kasten(cx, cy, rho, W, H);
        // Without this a disc beside the picture would still stretch the box by its rows, although
        // it reaches no pixel.
        if (k.x0 > k.x1 || k.y0 > k.y1) return;
        aussen.x0 = std::min(aussen.x0, k.x0);
        aussen.x1 = std::max(aussen.x1, k.x1);
        aussen.y0 = std::min(aussen.y0, k.y0);
        aussen.y1 = std::max(aussen.y1, k.y1);
    });
    return aussen;
}

// The margin of known pixels around the marked box x0…x1, y0…y1 that the fill draws from.
int radierRand(int x0, int x1, int y0, int y1) {
    // Half the longer side, rounded, but no less than 8: a box of 40 × 10 pixels gets 20, one of
    // 10 × 10 gets 8. The + 1 is there because both ends are inclusive.
    return std::max(8, int(std::floor(std::max(x1 - x0 + 1, y1 - y0 + 1) / 2.0 + 0.5)));
}

// Stamps the discs and reports in `rahmen` the box of the pixels really marked, which can be
// smaller than the mask's own. `rahmen` is only ever widened, so it must come in fresh. It can
// stay empty although the mask has a size: a disc at (-8, -8) with radius 10 has a box reaching
// pixel (2, 2), yet pixel (0, 0) is 11.3 away from its centre. Callers therefore test `rahmen`,
// not the mask.
Teilmaske maskeMitRahmen(const QList<FotoRezept::Strich>& striche, int W, int H, Rahmen& rahmen) {
    Teilmaske maske;
    if (W <= 0 || H <= 0) return maske;
    const Rahmen aussen = aeussererRahmen(striche, W, H);
    if (aussen.x1 < 0) return maske;
    maske.x0 = aussen.x0;
    maske.y0 = aussen.y0;
    maske.breite = aussen.x1 - aussen.x0 + 1;
    maske.hoehe = aussen.y1 - aussen.y0 + 1;
    maske.werte.assign(std::size_t(maske.breite) * maske.hoehe, 0);
    // The same strokes and picture size as in the first pass: the index below is not checked and
    // relies on each disc's box lying inside the box found there.
    scheibenAblaufen(striche, W, H, [&](double cx, double cy, double rho) {
        const Kasten k = kasten(cx, cy, rho, W, H);
        for (int py = k.y0; py <= k.y1; ++py)
            for (int px = k.x0; px <= k.x1; ++px)
                if ((px - cx) * (px - cx) + (py - cy) * (py - cy) <= rho * rho) {
                    maske.werte[std::size_t(py - maske.y0) * maske.breite + (px - maske.x0)] = 255;
                    rahmen.x0 = std::min(rahmen.x0, px);
                    rahmen.x1 = std::max(rahmen.x1, px);
                    rahmen.y0 = std::min(rahmen.y0, py);
                    rahmen.y1 = std::max(rahmen.y1, py);
                }
    });
    return maske;
}

}  // namespace

// The mask for the whole picture, 255 where marked and 0 elsewhere. Strokes that reach no pixel
// give a mask of zeros; a size that is not positive gives an empty vector.
std::vector<std::uint8_t> FotoRechner::radierMaske(const QList<FotoRezept::Strich>& striche, int W, int H) {
    if (W <= 0 || H <= 0) return {};
    Rahmen rahmen;
    const Teilmaske teil = maskeMitRahmen(striche, W, H, rahmen);
    std::vector<std::uint8_t> maske(std::size_t(W) * H, 0);
    for (int y = 0; y < teil.hoehe; ++y)
        std::copy_n(teil.werte.data() + std::size_t(y) * teil.breite, teil.breite,
                    maske.data() + std::size_t(teil.y0 + y) * W + teil.x0);
    return maske;
}

// Fills the pixels whose mask byte is not 0; all others keep their colour and alpha. Known colours
// are averaged into ever coarser levels down to a single pixel, then carried back up into the
// gaps, so a pixel near the edge of a hole takes its colour from close by and one deep inside from
// a wider area. Both buffers are packed without row padding, `rgba` with four bytes per pixel and
// `maske` with one. If every pixel is marked there is no colour to spread, and the levels keep
// their initial 0.
void FotoRechner::auffuellen(std::uint8_t* rgba, const std::uint8_t* maske, int w, int h) {
    if (w <= 0 || h <= 0) return;
    std::vector<Stufe> stufen(1);
    stufen[0].w = w;
    stufen[0].h = h;
    stufen[0].farbe.assign(std::size_t(w) * h * 3, 0.0f);
    stufen[0].gewicht.assign(std::size_t(w) * h, 0.0f);
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        if (maske[i]) continue;
        for (int c = 0; c < 3; ++c) stufen[0].farbe[i * 3 + c] = rgba[i * 4 + c];
        stufen[0].gewicht[i] = 1;
    }
    while (stufen.back().w > 1 || stufen.back().h > 1) {
        // A reference into `stufen`: the push_back at the end of the round may move the levels, so
        // it must not be used after that.
        const Stufe& fein = stufen.back();
        Stufe grob;
        // Halved and rounded down, but never below 1, so the loop ends at 1 × 1: 5 × 3 becomes 2 ×
        // 1, then 1 × 1.
        grob.w = std::max(1, fein.w / 2);
        grob.h = std::max(1, fein.h / 2);
        grob.farbe.assign(std::size_t(grob.w) * grob.h * 3, 0.0f);
        grob.gewicht.assign(std::size_t(grob.w) * grob.h, 0.0f);
        for (int Y = 0; Y < grob.h; ++Y)
            for (int X = 0; X < grob.w; ++X) {
                float summe = 0, farbe[3] = {0, 0, 0};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int x = 2 * X + dx, y = 2 * Y + dy;
                        // Takes effect where a side of the finer level is already 1 and the cell
                        // has no second column or row.
                        if (x >= fein.w || y >= fein.h) continue;
                        const std::size_t i = std::size_t(y) * fein.w + x;
                        const float g = fein.gewicht[i];
                        if (!(g > 0)) continue;
                        summe += g;
                        for (int c = 0; c < 3; ++c) farbe[c] += g * fein.farbe[i * 3 + c];
                    }
                if (summe > 0) {
                    const std::size_t j = std::size_t(Y) * grob.w + X;
                    // The mean of the known pixels alone, so gaps do not darken it. Two known
                    // pixels of 100 and 200 among four give the colour 150 and, below, the weight
                    // 0.5.
                    for (int c = 0; c < 3; ++c) grob.farbe[j * 3 + c] = farbe[c] / summe;
                    grob.gewicht[j] = std::min(summe * 0.25f, 1.0f);
                }
            }
        stufen.push_back(std::move(grob));
    }
    // From coarse to fine: each level needs the next coarser one already completed.
    for (int s = int(stufen.size()) - 2; s >= 0; --s) {
        Stufe& fein = stufen[s];
        const Stufe& grob = stufen[s + 1];
        for (int y = 0; y < fein.h; ++y)
            for (int x = 0; x < fein.w; ++x) {
                const std::size_t i = std::size_t(y) * fein.w + x;
                const float v = fein.gewicht[i];
                if (!(v < 1)) continue;
                // Held to the last cell because an odd side was rounded down: in a row of 5
                // pixels, x = 4 would ask for cell 2, but only 0 and 1 exist.
                const std::size_t j = std::size_t(std::min(y / 2, grob.h - 1)) * grob.w + std::min(x / 2, grob.w - 1);
                if (!(grob.gewicht[j] > 0)) continue;
                // The less a cell knew itself, the more it takes from the coarser level: weight
                // 0.25 with colour 80 over 120 gives 20 + 90 = 110. On the finest level the
                // weights are 0 or 1, so a gap takes the coarse colour whole and known pixels are
                // skipped above.
                for (int c = 0; c < 3; ++c)
                    fein.farbe[i * 3 + c] = v * fein.farbe[i * 3 + c] + (1 - v) * grob.farbe[j * 3 + c];
                // Marks the cell as filled; left at 0, it would be passed over by the next finer
                // level, and the gap would stay empty.
                fein.gewicht[i] = 1;
            }
    }
    const Stufe& null = stufen[0];
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i) {
        if (!maske[i]) continue;
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = byte(null.farbe[i * 3 + c]);
        // Filled pixels become opaque, whatever alpha they had.
        rgba[i * 4 + 3] = 255;
    }
}

// Returns the filled patch with its position and leaves the picture as it is. Nothing comes back
// when there are no strokes, the picture is unusable or no pixel gets marked.
std::optional<FotoZeilen::Flicken> FotoZeilen::radierFlicken(const Pixelbild& bild,
                                                             const QList<FotoRezept::Strich>& striche) {
    if (striche.isEmpty() || !bild.stimmig() || bild.leer()) return std::nullopt;
    const int W = bild.breite, H = bild.hoehe;
    Rahmen r;
    const Teilmaske maske = maskeMitRahmen(striche, W, H, r);
    if (r.x1 < 0) return std::nullopt;
    const int x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
    const int rand = radierRand(x0, x1, y0, y1);
    // x1 is inclusive, bx1 exclusive. With W = 100, marked columns 90…95 and a margin of 8, the
    // patch runs from 82 up to but not including 100, so it is 18 wide.
    const int bx0 = std::max(x0 - rand, 0), bx1 = std::min(x1 + 1 + rand, W);
    const int by0 = std::max(y0 - rand, 0), by1 = std::min(y1 + 1 + rand, H);
    Flicken f;
    f.x = bx0;
    f.y = by0;
    f.breite = std::max(bx1 - bx0, 1);
    f.hoehe = std::max(by1 - by0, 1);
    const int bw = f.breite, bh = f.hoehe;
    f.rgba.resize(std::size_t(bw) * bh * 4);
    std::vector<std::uint8_t> teilMaske(std::size_t(bw) * bh);
    for (int y = 0; y < bh; ++y) {
        std::copy_n(bild.daten.data() + (std::size_t(by0 + y) * W + bx0) * 4, std::size_t(bw) * 4,
                    f.rgba.data() + std::size_t(y) * bw * 4);
        for (int x = 0; x < bw; ++x) teilMaske[std::size_t(y) * bw + x] = maske.an(bx0 + x, by0 + y);
    }
    FotoRechner::auffuellen(f.rgba.data(), teilMaske.data(), bw, bh);
    return f;
}

// The rows radierFlicken may draw on, first inclusive and second exclusive, found without stamping
// a mask. The range can be larger than the patch, and can exist where radierFlicken returns
// nothing, because it rests on the discs' boxes rather than on marked pixels.
std::optional<std::pair<int, int>> FotoZeilen::radierZeilen(const Pixelbild& bild,
                                                            const QList<FotoRezept::Strich>& striche) {
    if (striche.isEmpty() || !bild.stimmig() || bild.leer()) return std::nullopt;
    // The marked pixels lie inside the discs' box, so their margin is no wider than the box's.
    const Rahmen a = aeussererRahmen(striche, bild.breite, bild.hoehe);
    if (a.x1 < 0) return std::nullopt;
    const int rand = radierRand(a.x0, a.x1, a.y0, a.y1);
    return std::pair{std::max(a.y0 - rand, 0), std::min(a.y1 + 1 + rand, bild.hoehe)};
}

void FotoRechner::radieren(Pixelbild& bild, const QList<FotoRezept::Strich>& striche) {
    const auto f = FotoZeilen::radierFlicken(bild, striche);
    if (!f) return;
    // Whole rows are copied, margin included; that changes nothing there, since auffuellen writes
    // marked pixels only.
    for (int y = 0; y < f->hoehe; ++y)
        std::copy_n(f->rgba.data() + std::size_t(y) * f->breite * 4, std::size_t(f->breite) * 4,
                    bild.daten.data() + (std::size_t(f->y + y) * bild.breite + f->x) * 4);
}

// Blurs the three colour channels one after the other and leaves alpha alone. Only the rectangle
// is loaded into the plane, so colours from outside it do not bleed in.
void FotoRechner::weichzeichnen(Pixelbild& bild, int x, int y, int b, int h, int radius) {
    if (!bild.stimmig() || bild.leer()) return;
    // Held inside the picture: nothing outside it is read or written.
    const int x0 = std::clamp(x, 0, bild.breite), y0 = std::clamp(y, 0, bild.hoehe);
    // Added in 64 bits so that x + b cannot overflow. x = -5 with b = 20 gives the columns 0 to 15
    // exclusive; a negative b ends at x0 and so gives an empty width.
    const int x1 = int(std::clamp<std::int64_t>(std::int64_t(x) + b, x0, bild.breite));
    const int y1 = int(std::clamp<std::int64_t>(std::int64_t(y) + h, y0, bild.hoehe));
    const int w = x1 - x0, hh = y1 - y0;
    if (w <= 0 || hh <= 0) return;
    const int r = radius > 1 ? radius / 2 : 1;
    std::vector<float> ebene(std::size_t(w) * hh), hilfe;
    for (int c = 0; c < 3; ++c) {
        for (int j = 0; j < hh; ++j) {
            const std::uint8_t* p = bild.daten.data() + (std::size_t(y0 + j) * bild.breite + x0) * 4 + c;
            for (int i = 0; i < w; ++i) ebene[std::size_t(j) * w + i] = p[i * 4];
        }
        boxWeich(ebene, hilfe, w, hh, r);
        for (int j = 0; j < hh; ++j) {
            std::uint8_t* p = bild.daten.data() + (std::size_t(y0 + j) * bild.breite + x0) * 4 + c;
            for (int i = 0; i < w; ++i) p[i * 4] = byte(ebene[std::size_t(j) * w + i]);
        }
    }
}

namespace {

// A mask's rectangle in the output, held inside the picture, and its strength in 0.05…1; none
// when it covers no pixel.
struct MaskenFlaeche {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    double staerke = 0.5;
};

std::optional<MaskenFlaeche> maskenFlaeche(const FotoRezept::Maske& roh, const FotoGeometrie& geometrie, double qb,
                                           double qh, int breite, int hoehe) {
    // The recipe's limits once more: the rectangle inside the source, a strength in 0.05…1.
    const double mx = std::clamp(endlich(roh.x, 0), 0.0, 1.0), my = std::clamp(endlich(roh.y, 0), 0.0, 1.0);
    // The width is limited to what is left beside mx: 0.8 with a width of 0.5 leaves 0.2.
    const double mw = std::clamp(endlich(roh.w, 0), 0.0, 1 - mx), mh = std::clamp(endlich(roh.h, 0), 0.0, 1 - my);
    const auto rechteck = geometrie.ausgabeRechteck({mx, my, mw, mh}, qb, qh);
    if (!rechteck) return std::nullopt;
    // The geometry may describe another size than the picture it is given with.
    MaskenFlaeche f;
    f.x0 = std::clamp(rechteck->x, 0, breite);
    f.y0 = std::clamp(rechteck->y, 0, hoehe);
    // Measured from the unclamped right edge, so what is cut off on the left shortens the width: x
    // = -10 with width 30 becomes x0 = 0 and w = 20.
    f.w = std::min(rechteck->x + rechteck->breite, breite) - f.x0;
    f.h = std::min(rechteck->y + rechteck->hoehe, hoehe) - f.y0;
    if (f.w <= 0 || f.h <= 0) return std::nullopt;
    f.staerke = std::clamp(endlich(roh.strength, 0.5), 0.05, 1.0);
    return f;
}

}  // namespace

// One range spanning all masks that cover a pixel, second exclusive; rows between two masks are
// included, so 10 to 20 and 50 to 60 give 10 to 60. It shares maskenFlaeche with maskenAnwenden,
// so both agree when given the same sizes.
std::optional<std::pair<int, int>> FotoRechner::maskenZeilen(const QList<FotoRezept::Maske>& masken,
                                                             const FotoGeometrie& geometrie, double qb, double qh,
                                                             int breite, int hoehe) {
    std::optional<std::pair<int, int>> zeilen;
    for (const FotoRezept::Maske& m : masken)
        if (const auto f = maskenFlaeche(m, geometrie, qb, qh, breite, hoehe))
            zeilen = zeilen ? std::pair{std::min(zeilen->first, f->y0), std::max(zeilen->second, f->y0 + f->h)}
                            : std::pair{f->y0, f->y0 + f->h};
    return zeilen;
}

void FotoRechner::maskenAnwenden(Pixelbild& bild, const QList<FotoRezept::Maske>& masken,
                                 const FotoGeometrie& geometrie, double qb, double qh) {
    if (!bild.stimmig() || bild.leer()) return;
    for (const FotoRezept::Maske& roh : masken) {
        const auto flaeche = maskenFlaeche(roh, geometrie, qb, qh, bild.breite, bild.hoehe);
        if (!flaeche) continue;
        const int x0 = flaeche->x0, y0 = flaeche->y0, w = flaeche->w, h = flaeche->h;
        const double staerke = flaeche->staerke;
        if (roh.kind == FotoRezept::Maske::Art::blur) {
            // Strength 0.5 on 200 × 100 pixels gives 20, which weichzeichnen halves to 10.
            const int radius = std::max(4, int(std::floor(staerke * std::min(w, h) * 0.4 + 0.5)));
            weichzeichnen(bild, x0, y0, w, h, radius);
            continue;
        }
        // The stronger the mask, the fewer and coarser the cells across: 12 at 0.05, 8 at 0.5, 4
        // at 1. The row count next follows the rectangle's shape to keep cells roughly square: 200
        // × 100 with 8 across gives 4 down.
        const int quer = std::max(3, int(std::floor(12 - 8 * staerke + 0.5)));
        const int hoch = std::max(1, int(std::floor(double(h) * quer / w + 0.5)));
        std::vector<double> summen(std::size_t(quer) * hoch * 4, 0.0);
        // The cell of each column and each row, looked up instead of divided per pixel.
        std::vector<int> spalte(static_cast<std::size_t>(w)), zeile(static_cast<std::size_t>(h));
        for (int j = 0; j < w; ++j) spalte[std::size_t(j)] = std::min(int(std::int64_t(j) * quer / w), quer - 1);
        // Already multiplied by `quer`, so that adding a column's cell gives the index directly.
        for (int i = 0; i < h; ++i) zeile[std::size_t(i)] = std::min(int(std::int64_t(i) * hoch / h), hoch - 1) * quer;
        // Sums of whole numbers far below 2^53, exact in any order: each row adds its run of
        // pixels in a cell on its own first.
        for (int i = 0; i < h; ++i) {
            const std::uint8_t* p = bild.daten.data() + (std::size_t(y0 + i) * bild.breite + x0) * 4;
            for (int j = 0; j < w;) {
                const int c = spalte[std::size_t(j)];
                std::uint64_t r = 0, g = 0, b = 0, anzahl = 0;
                // Cell numbers never fall along a row, so one run covers the cell's whole share of
                // it. The run advances j itself and takes at least one pixel, which is why the
                // outer loop has no step.
                for (; j < w && spalte[std::size_t(j)] == c; ++j, p += 4, ++anzahl) {
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
                double* s = &summen[std::size_t(zeile[std::size_t(i)] + c) * 4];
                s[0] += r;
                s[1] += g;
                s[2] += b;
                s[3] += anzahl;
            }
        }
        // Each cell's colour once.
        std::vector<std::uint8_t> farben(std::size_t(quer) * hoch * 3);
        for (std::size_t c = 0; c < std::size_t(quer) * hoch; ++c) {
            const double* s = &summen[c * 4];
            // A rectangle narrower than the grid leaves cells without a pixel: w = 2 with 8 across
            // uses only cells 0 and 4. They are skipped to avoid dividing by zero, and the pass
            // below does not look them up.
            if (s[3] == 0) continue;
            for (int k = 0; k < 3; ++k) farben[c * 3 + k] = byte(s[k] / s[3]);
        }
        // Runs after all sums are complete, since it overwrites the pixels they were taken from.
        // Alpha stays as it was.
        for (int i = 0; i < h; ++i) {
            std::uint8_t* p = bild.daten.data() + (std::size_t(y0 + i) * bild.breite + x0) * 4;
            for (int j = 0; j < w; ++j, p += 4) {
                // Three single bytes, not a copy call per pixel.
                const std::uint8_t* f = &farben[std::size_t(zeile[std::size_t(i)] + spalte[std::size_t(j)]) * 3];
                p[0] = f[0];
                p[1] = f[1];
                p[2] = f[2];
            }
        }
    }
}
