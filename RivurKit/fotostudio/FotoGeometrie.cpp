/*
 * Turns a recipe's geometry into a matrix from source to output coordinates, its inverse and the
 * output size. aus() limits the settings, then chains mirroring, quarter turns, straightening,
 * keystone and crop; each step works on the stage the one before left, so the order matters.
 * Matrices are row-major and act on column vectors. The remaining functions build on that result:
 * they rescale it, map boxes into the output, or find the picture's outline on the uncropped stage
 * and the largest centred crop inside it. Failures such as a singular matrix come back as an empty
 * optional.
 */
#include "fotostudio/FotoGeometrie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A value that isn't finite becomes 0, or the limit nearest to 0 when 0 is out of range. Infinity
// therefore means "no change" for an angle, not the maximum.
double begrenzt(double wert, double unten, double oben) {
    if (!std::isfinite(wert)) return 0 < unten ? unten : (0 > oben ? oben : 0);
    return std::min(oben, std::max(wert, unten));
}

// Rounds halves up and keeps the result within 1…1,000,000,000, so the conversion to int can't
// overflow: 2.5 gives 3, and 0.3 gives 1. The negated comparison also sends NaN to 1.
int aufgerundet(double wert) {
    const double w = std::floor(wert + 0.5);
    if (!(w >= 1)) return 1;
    return w > 1e9 ? 1'000'000'000 : int(w);
}

// The recipe's geometry inside its limits once more: a hand-built recipe may hold anything.
FotoRezept::Geometrie begrenzt(FotoRezept::Geometrie g) {
    g.straighten = begrenzt(g.straighten, -15, 15);
    g.keystoneV = begrenzt(g.keystoneV, -100, 100);
    g.keystoneH = begrenzt(g.keystoneH, -100, 100);
    if (g.crop) {
        FotoRezept::Zuschnitt& z = *g.crop;
        // The origin is limited first because the size limits depend on it: x = 0.8 with w = 0.5
        // leaves w = 0.2.
        z.x = begrenzt(z.x, 0, 1);
        z.y = begrenzt(z.y, 0, 1);
        z.w = begrenzt(z.w, 0, 1 - z.x);
        z.h = begrenzt(z.h, 0, 1 - z.y);
    }
    return g;
}

}  // namespace

// In the product a · b, b acts on a point first and a second.
Mat3 Mat3::mal(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    return r;
}

// Cofactors divided by the determinant. A determinant that is nearly 0 or not finite yields no
// inverse.
std::optional<Mat3> Mat3::invertiert() const {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], l = m[8];
    const double det = a * (e * l - f * h) - b * (d * l - f * g) + c * (d * h - e * g);
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
    return Mat3{{(e * l - f * h) / det, -(b * l - c * h) / det, (b * f - c * e) / det, -(d * l - f * g) / det,
                 (a * l - c * g) / det, -(a * f - c * d) / det, (d * h - e * g) / det, -(a * h - b * g) / det,
                 (a * e - b * d) / det}};
}

// The division by w produces the perspective. Where w is nearly 0 the point would lie at infinity,
// so there is no result.
std::optional<FotoPunkt> Mat3::abbilden(FotoPunkt p) const {
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    if (!std::isfinite(w) || std::abs(w) < 1e-12) return std::nullopt;
    return FotoPunkt{(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

// With a last row of 0, 0, 1 the divisor in abbilden is 1 for each point.
bool Mat3::istAffin() const { return std::abs(m[6]) < 1e-9 && std::abs(m[7]) < 1e-9 && std::abs(m[8] - 1) < 1e-9; }

// Finds the matrix that takes four points to four others. With the last entry fixed at 1, eight
// unknowns remain, and each point pair supplies two linear equations, one for u and one for v.
std::optional<Mat3> FotoGeometrie::homographie(const std::array<FotoPunkt, 4>& von,
                                               const std::array<FotoPunkt, 4>& nach) {
    double a[8][9];
    for (int i = 0; i < 4; ++i) {
        const double x = von[i].x, y = von[i].y, u = nach[i].x, v = nach[i].y;
        const double z0[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const double z1[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        std::copy(z0, z0 + 9, a[2 * i]);
        std::copy(z1, z1 + 9, a[2 * i + 1]);
    }
    for (int c = 0; c < 8; ++c) {
        // The largest entry of the column becomes the pivot, which limits rounding errors and
        // avoids zeros on the diagonal. The negated test below also stops on NaN; points in a
        // degenerate position, such as all four on one line, leave no usable pivot.
        int pivot = c;
        for (int r = c + 1; r < 8; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
        if (!(std::abs(a[pivot][c]) >= 1e-12)) return std::nullopt;
        if (pivot != c) std::swap(a[pivot], a[c]);
        // Clears the column above and below the pivot, so no back substitution is needed:
        // afterwards each unknown is its right-hand side divided by its diagonal entry.
        for (int k = 0; k < 8; ++k) {
            if (k == c) continue;
            const double f = a[k][c] / a[c][c];
            if (f == 0) continue;
            for (int j = c; j < 9; ++j) a[k][j] -= f * a[c][j];
        }
    }
    Mat3 h;
    for (int j = 0; j < 8; ++j) h.m[j] = a[j][8] / a[j][j];
    h.m[8] = 1;
    for (double e : h.m)
        if (!std::isfinite(e)) return std::nullopt;
    return h;
}

FotoBox FotoGeometrie::umrandung(const std::vector<FotoPunkt>& punkte) {
    if (punkte.empty()) return {};
    double x0 = punkte[0].x, x1 = x0, y0 = punkte[0].y, y1 = y0;
    for (const FotoPunkt& p : punkte) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The sign of the cross product tells on which side of an edge the point lies. Inside a convex
// polygon no two signs differ, whichever way the corners run; a point on an edge counts as inside.
bool FotoGeometrie::enthaelt(const std::vector<FotoPunkt>& v, FotoPunkt p) {
    if (v.empty()) return false;
    bool positiv = false, negativ = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const FotoPunkt& a = v[i];
        const FotoPunkt& b = v[(i + 1) % v.size()];
        const double c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (c > 1e-9) positiv = true;
        if (c < -1e-9) negativ = true;
    }
    return !(positiv && negativ);
}

std::optional<FotoGeometrie> FotoGeometrie::aus(const FotoRezept::Geometrie& roh, double breite, double hoehe) {
    const FotoRezept::Geometrie g = begrenzt(roh);
    double W = breite, H = hoehe;
    if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H)) return std::nullopt;
    Mat3 M;
    // The new step is multiplied from the left, so it acts on the output of the steps so far.
    auto schritt = [&](const Mat3& s) { M = Mat3::mal(s, M); };

    // Mirroring alone would move the picture to negative coordinates; the shift brings it back, so
    // x becomes W − x.
    if (g.flipH && g.flipV)
        schritt(Mat3::mal(Mat3::verschiebung(W, H), Mat3::skalierung(-1, -1)));
    else if (g.flipH)
        schritt(Mat3::mal(Mat3::verschiebung(W, 0), Mat3::skalierung(-1, 1)));
    else if (g.flipV)
        schritt(Mat3::mal(Mat3::verschiebung(0, H), Mat3::skalierung(1, -1)));

    // The mask reduces the turns to 0…3, for negative numbers too: 5 becomes 1 and −1 becomes 3.
    const int k = g.rotate90 & 3;
    for (int i = 0; i < k; ++i) {
        // Maps (x, y) to (H − y, x), a clockwise quarter turn with y pointing down. It needs the
        // old height, so the sides are swapped afterwards.
        schritt(Mat3{{0, -1, H, 1, 0, 0, 0, 0, 1}});
        std::swap(W, H);
    }

    if (g.straighten != 0) {
        const double t = g.straighten * std::numbers::pi / 180;
        const Mat3 R{{std::cos(t), -std::sin(t), 0, std::sin(t), std::cos(t), 0, 0, 0, 1}};
        // Turning about the centre, then moving the bounding box to the origin, enlarges the stage
        // so that no corner is lost: 400 × 300 at 10° becomes about 446 × 365.
        const Mat3 P = Mat3::mal(R, Mat3::verschiebung(-W / 2, -H / 2));
        std::vector<FotoPunkt> ecken;
        for (FotoPunkt e : {FotoPunkt{0, 0}, FotoPunkt{W, 0}, FotoPunkt{W, H}, FotoPunkt{0, H}})
            if (auto q = P.abbilden(e)) ecken.push_back(*q);
        const FotoBox b = umrandung(ecken);
        schritt(Mat3::mal(Mat3::verschiebung(-b.x, -b.y), P));
        W = b.breite;
        H = b.hoehe;
    }

    if (g.keystoneV != 0 || g.keystoneH != 0) {
        const double v = g.keystoneV / 100, h = g.keystoneH / 100;
        const std::array<FotoPunkt, 4> von{FotoPunkt{0, 0}, FotoPunkt{W, 0}, FotoPunkt{W, H}, FotoPunkt{0, H}};
        // A positive keystoneV draws in the bottom corners, a negative one the top; keystoneH does
        // the same for the right and left sides. At W = 1000 and keystoneV = 50 each bottom corner
        // moves by 175, leaving 650.
        const std::array<FotoPunkt, 4> nach{
            FotoPunkt{0.35 * W * std::max(-v, 0.0), 0.35 * H * std::max(-h, 0.0)},
            FotoPunkt{W - 0.35 * W * std::max(-v, 0.0), 0.35 * H * std::max(h, 0.0)},
            FotoPunkt{W - 0.35 * W * std::max(v, 0.0), H - 0.35 * H * std::max(h, 0.0)},
            FotoPunkt{0.35 * W * std::max(v, 0.0), H - 0.35 * H * std::max(-h, 0.0)},
        };
        auto K = homographie(von, nach);
        if (!K) return std::nullopt;
        const FotoBox b = umrandung({nach.begin(), nach.end()});
        schritt(Mat3::mal(Mat3::verschiebung(-b.x, -b.y), *K));
        W = b.breite;
        H = b.hoehe;
    }

    FotoGeometrie ergebnis;
    // The stage size is stored before the crop and unrounded, because crop fractions refer to it.
    ergebnis.buehneBreite = W;
    ergebnis.buehneHoehe = H;
    double ausW = W, ausH = H;
    if (g.crop) {
        // Cropping only moves the origin and shrinks the size; what lies outside is left to the
        // output limits.
        schritt(Mat3::verschiebung(-g.crop->x * W, -g.crop->y * H));
        ausW = g.crop->w * W;
        ausH = g.crop->h * H;
    }
    auto inv = M.invertiert();
    if (!inv) return std::nullopt;
    ergebnis.vorwaerts = M;
    ergebnis.rueckwaerts = *inv;
    ergebnis.breite = aufgerundet(ausW);
    ergebnis.hoehe = aufgerundet(ausH);
    ergebnis.affin = M.istAffin();
    return ergebnis;
}

// Scaling the first two rows scales the output coordinates and leaves the perspective row, and so
// the affine flag, as it was. The stage size keeps its old scale. A factor that isn't finite and
// positive returns an unchanged copy.
FotoGeometrie FotoGeometrie::skaliert(double k) const {
    if (k == 1 || !std::isfinite(k) || !(k > 0)) return *this;
    FotoGeometrie g = *this;
    for (int i = 0; i < 6; ++i) g.vorwaerts.m[i] *= k;
    if (auto inv = g.vorwaerts.invertiert()) g.rueckwaerts = *inv;
    g.breite = aufgerundet(k * breite);
    g.hoehe = aufgerundet(k * hoehe);
    return g;
}

// The factors bring the box into source coordinates. Its four mapped corners are enclosed in an
// upright rectangle, rounded outwards: 10.2 to 15.3 becomes 10 to 16. A box entirely outside the
// output gives no result.
std::optional<FotoPixelRechteck> FotoGeometrie::ausgabeRechteck(const FotoBox& b, double ws, double hs) const {
    const double x = b.x * ws, y = b.y * hs, w = b.breite * ws, h = b.hoehe * hs;
    std::vector<FotoPunkt> ecken;
    for (FotoPunkt e : {FotoPunkt{x, y}, FotoPunkt{x + w, y}, FotoPunkt{x + w, y + h}, FotoPunkt{x, y + h}}) {
        auto q = vorwaerts.abbilden(e);
        if (!q || !std::isfinite(q->x) || !std::isfinite(q->y)) return std::nullopt;
        ecken.push_back(*q);
    }
    const FotoBox u = umrandung(ecken);
    // Limited to the output before converting, so that far-off boxes cannot overflow an int.
    const double links = std::max(std::floor(u.x), 0.0);
    const double rechts = std::min(std::ceil(u.x + u.breite), double(breite));
    const double oben = std::max(std::floor(u.y), 0.0);
    const double unten = std::min(std::ceil(u.y + u.hoehe), double(hoehe));
    if (!(links < rechts) || !(oben < unten)) return std::nullopt;
    return FotoPixelRechteck{int(links), int(oben), int(rechts - links), int(unten - oben)};
}

std::optional<FotoGeometrie::BuehnenViereck> FotoGeometrie::buehnenViereck(const FotoRezept::Geometrie& geometrie,
                                                                           double breite, double hoehe) {
    FotoRezept::Geometrie ohne = geometrie;
    // Without the crop the forward matrix ends in stage coordinates, which groessterZuschnitt
    // expects along with the stage size.
    ohne.crop.reset();
    auto g = aus(ohne, breite, hoehe);
    if (!g) return std::nullopt;
    BuehnenViereck v;
    for (FotoPunkt e : {FotoPunkt{0, 0}, FotoPunkt{breite, 0}, FotoPunkt{breite, hoehe}, FotoPunkt{0, hoehe}}) {
        auto q = g->vorwaerts.abbilden(e);
        if (!q) return std::nullopt;
        v.ecken.push_back(*q);
    }
    v.buehneBreite = g->buehneBreite;
    v.buehneHoehe = g->buehneHoehe;
    return v;
}

// Returns fractions of the stage. For an outline filling a 400 × 300 stage and a ratio of 1, s
// approaches 150, giving x = 0.125, y = 0, w = 0.75, h = 1. Unusable input gives the whole stage,
// an unusable ratio the stage's own.
FotoRezept::Zuschnitt FotoGeometrie::groessterZuschnitt(const std::vector<FotoPunkt>& v,
                                                        std::optional<double> seitenverhaeltnis, double bw, double bh) {
    const FotoRezept::Zuschnitt ganz{0, 0, 1, 1};
    if (v.size() != 4 || !(bw > 0) || !(bh > 0)) return ganz;
    double a = seitenverhaeltnis.value_or(bw / bh);
    if (!std::isfinite(a) || !(a > 0)) a = bw / bh;
    const double cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
    const double cy = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
    if (!enthaelt(v, {cx, cy})) return ganz;
    double lo = 0, hi = std::max(bw, bh);
    // Bisection over half the crop's width. It works because the outline is convex and holds the
    // centre: if one size fits, each smaller one does. After 24 halvings a start of 4000 is
    // narrowed to about 0.0002, and lo is the last size found to fit.
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        const bool drin = enthaelt(v, {cx - mid, cy - mid / a}) && enthaelt(v, {cx + mid, cy - mid / a}) &&
                          enthaelt(v, {cx + mid, cy + mid / a}) && enthaelt(v, {cx - mid, cy + mid / a});
        (drin ? lo : hi) = mid;
    }
    const double s = lo, t = s / a;
    return {std::max((cx - s) / bw, 0.0), std::max((cy - t) / bh, 0.0), std::min(2 * s / bw, 1.0),
            std::min(2 * t / bh, 1.0)};
}
