/*
 * Computes motion values as functions of elapsed time, with no timer of its own. Springs are
 * solved in closed form and timing curves go through `QEasingCurve`; `Animation` gives both one
 * progress scale. `AnimWert` stores start value, target and start time, then works out the current
 * number from the clock passed in, so callers poll `wert` while `laeuft` holds. The list
 * appearance builds on it, while the shake reads a fixed keyframe track from its own start time.
 */
#include "design/Bewegung.h"

#include "design/Darstellung.h"
#include "kern/Uhr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Feder::wert(double t) const {
    if (t <= 0) return 0;
    const double w0 = 2 * std::numbers::pi / antwort;
    const double z = daempfung;
    if (z >= 1.0) {
        // Critical damping needs its own formula: the other two would divide by zero here, since
        // `s` and `wd` both become 0.
        if (z == 1.0) return 1 - std::exp(-w0 * t) * (1 + w0 * t);
        const double s = w0 * std::sqrt(z * z - 1);
        const double r1 = -z * w0 + s, r2 = -z * w0 - s;
        return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
    }
    const double wd = w0 * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w0 * t) * (std::cos(wd * t) + (z * w0 / wd) * std::sin(wd * t));
}

// Steps through time in milliseconds until the envelope, not the oscillating position, falls below
// 0.001, so a mere crossing of the target does not count as settled. Response 0.35 with damping 1
// gives about 0.515 s; the search ends at 10 s.
double Feder::dauer() const {
    const double w0 = 2 * std::numbers::pi / antwort;
    const double z = std::min(daempfung, 1.0);
    const double wd = w0 * std::sqrt(std::max(1 - z * z, 1e-9));
    for (double t = 0; t < 10; t += 0.001) {
        const double huelle = z >= 1.0 ? std::exp(-w0 * t) * (1 + w0 * t) : std::exp(-z * w0 * t) * (1 + z * w0 / wd);
        if (huelle < 0.001) return t;
    }
    return 10;
}

double Animation::fortschritt(double t) const {
    // At its duration a spring jumps the last thousandth to exactly 1.
    if (const auto* f = feder()) return t >= f->dauer() ? 1.0 : f->wert(t);
    const auto* k = kurve();
    if (t <= 0) return 0;
    // Together with the check above, this keeps a duration of 0 from reaching the division.
    if (t >= k->dauer) return 1;
    return k->kurve.valueForProgress(t / k->dauer);
}

double Animation::dauer() const {
    if (const auto* f = feder()) return f->dauer();
    return kurve()->dauer;
}

namespace {
QEasingCurve bezier(double x1, double y1, double x2, double y2) {
    QEasingCurve k(QEasingCurve::BezierSpline);
    k.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return k;
}
}  // namespace

// Each token is a function-local static: created once on first use, thread-safe.
const Animation& Bewegung::sanft() {
    static const Animation a{Feder{0.35, 1.0}};
    return a;
}
const Animation& Bewegung::folgen() {
    static const Animation a{Feder{0.35, 1.0}};
    return a;
}
const Animation& Bewegung::schwung() {
    static const Animation a{Feder{0.4, 0.85}};
    return a;
}
const Animation& Bewegung::federnd() {
    static const Animation a{Feder{0.3, 0.8}};
    return a;
}
const Animation& Bewegung::druck() {
    static const Animation a{Feder{0.12, 1.0}};
    return a;
}
const Animation& Bewegung::einrasten() {
    static const Animation a{Feder{0.35, 1.0}};
    return a;
}

Animation Bewegung::abbremsen(double dauer) { return Kurve{bezier(0.22, 1.0, 0.36, 1.0), dauer}; }
Animation Bewegung::gleiten(double dauer) { return Kurve{bezier(0.77, 0.0, 0.175, 1.0), dauer}; }

Animation Bewegung::angepasst(const Animation& animation, bool reduziert) {
    return reduziert ? abbremsen(Dauer::kurz) : animation;
}

Animation Bewegung::angepasst(const Animation& animation) { return angepasst(animation, reduziert()); }

bool Bewegung::reduziert() { return Darstellung::aktuell().wenigerBewegung(); }

// Positions 0 to 5 wait 0 to 0.25 s; later ones share the 0.25 s, so long lists do not keep their
// end waiting.
double Bewegung::verzoegerung(int index) { return std::clamp(index, 0, 5) * 0.05; }

void AnimWert::setzen(double wert) {
    m_von = m_ziel = wert;
    // An invalid start time means "not animating": `wert` then returns the target.
    m_start = {};
}

void AnimWert::animieren(double ziel, const Animation& animation, const Uhr& uhr, double verzoegerung) {
    // Must come first, as `wert` reads the fields overwritten below. A retargeted animation
    // continues from the value shown, but starts from rest.
    m_von = wert(uhr);
    m_ziel = ziel;
    m_animation = animation;
    m_start = uhr.jetzt();
    m_verzoegerung = verzoegerung;
}

void AnimWert::reduziertAnimieren(double ziel, const Animation& animation, const Uhr& uhr, double verzoegerung) {
    animieren(ziel, Bewegung::angepasst(animation), uhr, verzoegerung);
}

// Negative during the delay, which `fortschritt` turns into 0: the value holds at `m_von` and
// `laeuft` is already true.
double AnimWert::sekunden(const Uhr& uhr) const { return m_start.msecsTo(uhr.jetzt()) / 1000.0 - m_verzoegerung; }

double AnimWert::wert(const Uhr& uhr) const {
    if (!m_start.isValid()) return m_ziel;
    const double t = sekunden(uhr);
    if (t >= m_animation.dauer()) return m_ziel;
    return m_von + (m_ziel - m_von) * m_animation.fortschritt(t);
}

bool AnimWert::laeuft(const Uhr& uhr) const { return m_start.isValid() && sekunden(uhr) < m_animation.dauer(); }

void Erscheinen::setzeSichtbar(bool sichtbar, const Uhr& uhr) {
    if (sichtbar == m_sichtbar) return;
    m_sichtbar = sichtbar;
    m_fortschritt.reduziertAnimieren(sichtbar ? 1 : 0, Bewegung::sanft(), uhr, Bewegung::verzoegerung(m_index));
}

Erscheinen::Bild Erscheinen::bild(const Uhr& uhr) const {
    const double p = m_fortschritt.wert(uhr);
    // Reduced motion leaves only the fade. Otherwise p = 0.5 gives scale 0.99 and offset 4.
    if (Bewegung::reduziert()) return {p, 1.0, 0.0};
    return {p, 0.98 + 0.02 * p, 8.0 * (1 - p)};
}

void Ruetteln::setzeAusloeser(int ausloeser, const Uhr& uhr) {
    if (ausloeser == m_ausloeser) return;
    m_ausloeser = ausloeser;
    Darstellung::aktuell().haptik(Haptik::fehler);
    // Decided once per trigger, after the feedback, which is given under reduced motion too.
    m_bewegt = !Bewegung::reduziert();
    m_start = uhr.jetzt();
}

double Ruetteln::spur(double t) {
    // Five cubic keyframes of 0.06 s through +6, -5, +3, -2 and 0, starting at 0; a smooth
    // (Catmull-Rom) spline through them, at rest at both ends.
    static constexpr double punkte[] = {0, 6, -5, 3, -2, 0};
    constexpr double schritt = 0.06;
    if (t <= 0 || t >= laenge) return 0;
    // The cap keeps `punkte[i + 1]` inside the array if the division rounds up to 5 just before
    // the end.
    const int i = std::min(int(t / schritt), 4);
    const double u = (t - i * schritt) / schritt;
    auto tangente = [](int k) {
        if (k <= 0 || k >= 5) return 0.0;
        return (punkte[k + 1] - punkte[k - 1]) / 2;
    };
    const double p0 = punkte[i], p1 = punkte[i + 1], m0 = tangente(i), m1 = tangente(i + 1);
    const double u2 = u * u, u3 = u2 * u;
    // Cubic Hermite form, tangents measured per step. At t = 0.09, i = 1 and u = 0.5: 3 - 0.3125 -
    // 2.5 + 0.1875 = 0.375.
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

double Ruetteln::versatz(const Uhr& uhr) const {
    if (!m_bewegt || !m_start.isValid()) return 0;
    return spur(m_start.msecsTo(uhr.jetzt()) / 1000.0);
}

bool Ruetteln::laeuft(const Uhr& uhr) const {
    return m_bewegt && m_start.isValid() && m_start.msecsTo(uhr.jetzt()) < laenge * 1000;
}
