#pragma once

#include "model/FotoRezept.h"

#include <array>
#include <optional>
#include <vector>

struct FotoPunkt {
    double x = 0, y = 0;
    bool operator==(const FotoPunkt&) const = default;
};

// A box (x, y, width, height) in Doubles.
struct FotoBox {
    double x = 0, y = 0, breite = 0, hoehe = 0;
    bool operator==(const FotoBox&) const = default;
};

// An integer pixel rectangle.
struct FotoPixelRechteck {
    int x = 0, y = 0, breite = 0, hoehe = 0;
    bool operator==(const FotoPixelRechteck&) const = default;
};

// A projective 3×3 matrix, row-major. (x, y) maps to ((m0·x + m1·y + m2)/w, (m3·x + m4·y + m5)/w)
// with w = m6·x + m7·y + m8.
struct Mat3 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    static Mat3 einheit() { return {}; }
    static Mat3 verschiebung(double tx, double ty) { return {{1, 0, tx, 0, 1, ty, 0, 0, 1}}; }
    static Mat3 skalierung(double sx, double sy) { return {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
    // a·b: applied to a point, b acts first, then a.
    static Mat3 mal(const Mat3& a, const Mat3& b);
    std::optional<Mat3> invertiert() const;
    std::optional<FotoPunkt> abbilden(FotoPunkt p) const;
    bool istAffin() const;

    bool operator==(const Mat3&) const = default;
};

// The recipe's geometry as one matrix from source pixels to output pixels, with its inverse,
// the output size and the stage size (the frame after flips, turns, straightening and keystone,
// before cropping).
struct FotoGeometrie {
    Mat3 vorwaerts;
    Mat3 rueckwaerts;
    int breite = 1;
    int hoehe = 1;
    double buehneBreite = 0;
    double buehneHoehe = 0;
    bool affin = true;

    // Nothing when a source side is not positive or a matrix cannot be solved or inverted.
    // Values outside the recipe's limits (NaN included) are brought back inside them first.
    static std::optional<FotoGeometrie> aus(const FotoRezept::Geometrie& geometrie, double breite, double hoehe);
    FotoGeometrie skaliert(double k) const;
    // The output pixels covered by a box given as fractions of the source; empty (nothing)
    // when it misses the output.
    std::optional<FotoPixelRechteck> ausgabeRechteck(const FotoBox& bruchteil, double quellBreite,
                                                     double quellHoehe) const;

    struct BuehnenViereck {
        std::vector<FotoPunkt> ecken;  // top left, top right, bottom right, bottom left
        double buehneBreite = 0, buehneHoehe = 0;
    };
    // The source's corners on the uncropped stage.
    static std::optional<BuehnenViereck> buehnenViereck(const FotoRezept::Geometrie& geometrie, double breite,
                                                        double hoehe);
    // The largest crop of the aspect ratio (width / height; none: the stage's own) centred on the
    // quadrilateral's centre and inside it, in fractions of the stage.
    static FotoRezept::Zuschnitt groessterZuschnitt(const std::vector<FotoPunkt>& viereck,
                                                    std::optional<double> seitenverhaeltnis, double buehneBreite,
                                                    double buehneHoehe);
    static std::optional<Mat3> homographie(const std::array<FotoPunkt, 4>& von, const std::array<FotoPunkt, 4>& nach);
    static FotoBox umrandung(const std::vector<FotoPunkt>& punkte);
    // Inside or on the border; either winding.
    static bool enthaelt(const std::vector<FotoPunkt>& viereck, FotoPunkt p);

    bool operator==(const FotoGeometrie&) const = default;
};
