/*
 * Turns drags of the crop frame into new crops, reckoned from the crop remembered at the first
 * movement and not from the last result. A caller therefore passes the whole translation since the
 * drag began. regel scales it to fractions of the stage and picks the corner or the move rule, and
 * the result leaves through aendern; the shown crop itself is not written here.
 */
#include "fotostudio/ZuschnittRahmen.h"

#include <algorithm>
#include <cmath>

namespace {
// NaN and infinity count as no movement, so they cannot spread into a crop's edges.
double endlich(double v) { return std::isfinite(v) ? v : 0; }
}  // namespace

QPointF ZuschnittRahmen::griffPunkt(int griff, const FotoRezept::Zuschnitt& z) {
    return {links(griff) ? z.x : z.x + z.w, oben(griff) ? z.y : z.y + z.h};
}

FotoRezept::Zuschnitt ZuschnittRahmen::eckeZiehen(int griff, const FotoRezept::Zuschnitt& a, double dx, double dy) {
    dx = endlich(dx);
    dy = endlich(dy);
    double L = a.x, T = a.y, R = a.x + a.w, B = a.y + a.h;
    // With x 0.2, w 0.5 and dx 0.6 the left edge wants 0.8 but stops at 0.7 - 0.08 = 0.62.
    if (links(griff))
        L = std::min(R - mindestens, std::max(L + dx, 0.0));
    else
        R = std::max(L + mindestens, std::min(R + dx, 1.0));
    if (oben(griff))
        T = std::min(B - mindestens, std::max(T + dy, 0.0));
    else
        B = std::max(T + mindestens, std::min(B + dy, 1.0));
    return {L, T, R - L, B - T};
}

FotoRezept::Zuschnitt ZuschnittRahmen::verschieben(const FotoRezept::Zuschnitt& a, double dx, double dy) {
    // With x 0.5, w 0.4 and dx 0.3 the frame stops at x 0.6, its right edge on the stage's.
    return {std::min(1 - a.w, std::max(a.x + endlich(dx), 0.0)), std::min(1 - a.h, std::max(a.y + endlich(dy), 0.0)),
            a.w, a.h};
}

std::optional<FotoRezept::Zuschnitt> ZuschnittRahmen::regel(std::optional<int> griff, QPointF v) const {
    // The negated comparisons also catch a NaN side, and no division by zero can follow.
    if (!anfang || !(flaeche.width() > 0) || !(flaeche.height() > 0)) return std::nullopt;
    const double dx = v.x() / flaeche.width(), dy = v.y() / flaeche.height();
    return griff ? eckeZiehen(*griff, *anfang, dx, dy) : verschieben(*anfang, dx, dy);
}

void ZuschnittRahmen::ziehen(std::optional<int> griff, QPointF verschiebung) {
    if (!anfang) {
        anfang = zuschnitt;
        zieht = true;
    }
    if (auto neu = regel(griff, verschiebung); neu && aendern) aendern(*neu, false);
}

void ZuschnittRahmen::loslassen(std::optional<int> griff, QPointF verschiebung) {
    // Must run before the reset, since regel needs the starting crop; without a preceding ziehen
    // nothing is reported.
    if (auto neu = regel(griff, verschiebung); neu && aendern) aendern(*neu, true);
    anfang.reset();
    zieht = false;
}
