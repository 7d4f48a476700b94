/*
 * Works out which stretch of prices the bar shows and places the band, its zones and single prices
 * on it in percent. The constructor settles start and end first, because prozent() divides by
 * their difference and each percent after that depends on it. The static helpers at the end use
 * none of this state.
 */
#include "bewertung/Bewertungsskala.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool positivEndlich(double v) { return std::isfinite(v) && v > 0; }

double begrenzt(double v) {
    if (v <= 0) return 0;
    if (v > 100) return 100;
    return v;
}

}  // namespace

double Bewertungsskala::prozent(double v) const { return ((v - start) / (end - start)) * 100; }

Bewertungsskala::Bewertungsskala(double lo, double x, double hi, const QList<double>& marker) {
    // Returning here keeps the member defaults: valid stays false and zones stays empty, for which
    // zone() answers "market".
    if (!(std::isfinite(x) && x > 0 && std::isfinite(lo) && std::isfinite(hi) && lo < hi)) return;
    const double band = hi - lo;
    double tiefst = std::min(x, lo);
    double hoechst = std::max(x, hi);
    for (const double t : marker) {
        // Far-off markers must not stretch the scale: with a range of 400000 to 500000, only
        // markers from 250000 to 650000 count.
        if (!positivEndlich(t) || t < lo - 1.5 * band || t > hi + 1.5 * band) continue;
        if (t < tiefst) tiefst = t;
        if (t >= hoechst) hoechst = t;
    }
    const double pad = (hoechst - tiefst) * 0.12;
    start = tiefst - pad;
    if (start <= 0) start = 0;
    end = hoechst + pad;

    // Caps the span so that the band keeps at least 62 % of the bar. A band of 100000 allows about
    // 161290; the 61290 beyond the band are shared out in proportion to the overhang on each side,
    // so a side without overhang gets nothing.
    const double maxSpanne = band / 0.62;
    if (maxSpanne < end - start) {
        double oben = end - hi, unten = lo - start;
        if (oben <= 0) oben = 0;
        if (unten <= 0) unten = 0;
        const double rest = maxSpanne - band;
        if (oben + unten > 0) {
            end = hi + rest * oben / (oben + unten);
            start = lo - rest * unten / (oben + unten);
        } else {
            end = hi + rest * 0.5;
            start = lo - rest * 0.5;
        }
        if (start <= 0) start = 0;
    }

    // A span that is zero or not finite cannot be divided by; positions then fall to the middle
    // and widths to 0.
    const bool messbar = positivEndlich(end - start);
    auto pct = [&](double v) { return messbar ? prozent(v) : 50.0; };
    auto breite = [&](double von, double bis) {
        if (!messbar) return 0.0;
        const double w = prozent(bis) - prozent(von);
        return w > 0 ? w : 0.0;
    };
    // The inner edges lie halfway between the recommended price and the range ends: 400000, 440000
    // and 500000 give a middle zone from 420000 to 470000.
    const double b1 = x - (x - lo) * 0.5;
    const double b2 = x + (hi - x) * 0.5;
    zones = {
        Zone{QStringLiteral("value"), lo, b1, pct(lo), breite(lo, b1)},
        Zone{QStringLiteral("market"), b1, b2, pct(b1), breite(b1, b2)},
        Zone{QStringLiteral("ambitious"), b2, hi, pct(b2), breite(b2, hi)},
    };
    bandStartPct = pct(lo);
    bandEndPct = pct(hi);
    recommendedPct = begrenzt(pct(x));
    // Has to follow the filling of zones, which zone() reads.
    recommendedZone = zone(x);
    valid = true;
}

Bewertungsskala::Rivur Bewertungsskala::position(double preis) const {
    if (!positivEndlich(end - start)) return {preis, 50, std::nullopt};
    const double p = prozent(preis);
    std::optional<QString> aussen;
    if (p < 0)
        aussen = QStringLiteral("below");
    else if (p > 100)
        aussen = QStringLiteral("above");
    // The side was decided on the unclamped percent, so a price at 120 % sits at 100 and is still
    // marked "above".
    return {preis, begrenzt(p), aussen};
}

QString Bewertungsskala::zone(double preis) const {
    if (zones.size() != 3) return QStringLiteral("market");
    if (preis <= zones[0].to) return QStringLiteral("value");
    if (preis < zones[2].from) return QStringLiteral("market");
    return QStringLiteral("ambitious");
}

QList<double> Bewertungsskala::markerVerteilen(const QList<double>& positionen, double abstand) {
    const qsizetype n = positionen.size();
    QList<std::pair<double, qsizetype>> paare;
    paare.reserve(n);
    for (qsizetype i = 0; i < n; ++i) paare.append({std::isfinite(positionen[i]) ? positionen[i] : 0.0, i});
    std::stable_sort(paare.begin(), paare.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first pass pushes crowded markers right, the second pulls them back from the right end.
    // With a distance of 4, the positions 10, 11, 98, 99 become 10, 14, 98, 102 and then 10, 14,
    // 96, 100.
    for (qsizetype j = 1; j < n; ++j)
        if (paare[j].first <= paare[j - 1].first + abstand) paare[j].first = paare[j - 1].first + abstand;
    for (qsizetype j = 0; j < n; ++j) paare[j].first = std::min(paare[j].first, 100 - abstand * double(n - 1 - j));
    QList<double> ergebnis(n, 0.0);
    // The index carried through the sort puts each value back in its input place.
    for (const auto& [wert, index] : paare) ergebnis[index] = begrenzt(wert);
    return ergebnis;
}

bool Bewertungsskala::nahe(double a, double b) {
    if (!positivEndlich(a) || !positivEndlich(b)) return true;
    return std::abs(b - a) / a < naheToleranz;
}

double Bewertungsskala::abweichung(double a, double b) {
    if (!positivEndlich(b) || !std::isfinite(a)) return 0;
    return (a - b) / b * 100;
}

double Bewertungsskala::schritt(double preis) {
    const double betrag = std::abs(preis);
    if (betrag < 100000) return 1000;
    if (betrag < 500000) return 5000;
    if (betrag < 2000000) return 10000;
    return 25000;
}
