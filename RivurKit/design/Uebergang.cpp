/*
 * Moves numbers along motion curves by a clock handed in from outside. Starting a transition notes
 * the clock's time and enters the object in a shared set; a 16 ms timer walks that set, and the
 * elapsed time goes into Qt's `setCurrentTime`, which calls back into the interpolation and stores
 * the new value. Only then is the value signalled. The functions in `Bewegungen` connect their
 * receivers before starting, because the start already signals the first value synchronously.
 */
#include "design/Uebergang.h"

#include "kern/Uhr.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Holds plain pointers without owning them: `starten` enters a transition, `anhalten` and the
// destructor take it out, so no entry outlives its object.
QSet<Uebergang*>& laufende() {
    static QSet<Uebergang*> menge;
    return menge;
}

// The one tick of all transitions; it stops when none runs.
void taktAnstossen() {
    // The timer belongs to the application object and dies with it; the QPointer then turns null,
    // and a later application gets a new timer. Without an application, values move only when
    // someone calls the pulling methods directly.
    static QPointer<QTimer> takt;
    if (!takt) {
        if (!QCoreApplication::instance()) return;
        takt = new QTimer(QCoreApplication::instance());
        takt->setInterval(16);
        QObject::connect(takt, &QTimer::timeout, [] {
            Uebergang::alleNachziehen();
            if (laufende().isEmpty()) takt->stop();
        });
    }
    if (!takt->isActive()) takt->start();
}

}  // namespace

Uebergang::Uebergang(Uhr& uhr, QObject* eltern) : QVariantAnimation(eltern), m_uhr(&uhr) {}

Uebergang::~Uebergang() { laufende().remove(this); }

// Also serves as a restart: start time, delay, target and curve are overwritten, and the set keeps
// a single entry for the object.
void Uebergang::starten(double von, double nach, const Animation& animation, double verzoegerung) {
    m_animation = Bewegung::angepasst(animation);
    m_start = m_uhr->jetzt();
    m_verzoegerung = std::max(verzoegerung, 0.0);
    m_nach = nach;
    m_wert = von;
    // Whole milliseconds, at least 1: 0.18 s becomes 180, and a token of no length still ends
    // through the normal path in `nachziehen`.
    setDuration(std::max(1, int(std::lround(m_animation.dauer() * 1000))));
    setStartValue(von);
    setEndValue(nach);
    setCurrentTime(0);
    // Set again because the Qt setters above recompute the current value and may have written
    // something else through `updateCurrentValue`.
    m_wert = von;
    // Must be true before the signal below: the receiver in `zahl` asks `laeuft()` to decide
    // whether to round.
    m_laeuft = true;
    laufende().insert(this);
    taktAnstossen();
    emit wertGeaendert(m_wert);
}

void Uebergang::anhalten() {
    m_laeuft = false;
    laufende().remove(this);
}

// Stops first and signals afterwards, so receivers already see `laeuft()` as false. The target is
// assigned directly, which makes the end exact whatever the curve yields there. On a resting
// transition it does nothing, so `fertig` is not repeated.
void Uebergang::abschliessen() {
    if (!m_laeuft) return;
    anhalten();
    m_wert = m_nach;
    emit wertGeaendert(m_wert);
    emit fertig();
}

void Uebergang::nachziehen() {
    if (!m_laeuft) return;
    // With a delay of 0.1 s and 190 ms on the clock since the start, t is 0.09 and ms is 90, half
    // of a 180 ms duration. During the delay t is negative and is held at 0, so the start value
    // stays.
    const double t = m_start.msecsTo(m_uhr->jetzt()) / 1000.0 - m_verzoegerung;
    const double ms = std::max(std::round(t * 1000), 0.0);
    if (ms >= duration()) {
        abschliessen();
        return;
    }
    setCurrentTime(int(ms));
    emit wertGeaendert(m_wert);
}

void Uebergang::alleAbschliessen() {
    // Iterates over a copy, since receivers may start, finish or delete transitions and so change
    // the set. The check in the loop skips those that have left it meanwhile.
    const QSet<Uebergang*> jetzt = laufende();
    for (Uebergang* u : jetzt)
        if (laufende().contains(u)) u->abschliessen();
}

void Uebergang::alleNachziehen() {
    const QSet<Uebergang*> jetzt = laufende();
    for (Uebergang* u : jetzt)
        if (laufende().contains(u)) u->nachziehen();
}

QVariant Uebergang::interpolated(const QVariant& von, const QVariant& nach, qreal fortschritt) const {
    // Qt's progress is the share of the duration; the token's curve or spring gives the share
    // of the way (a spring may pass its target).
    const double a = von.toDouble();
    const double b = nach.toDouble();
    // From 0.2 to 1, a share of 0.75 gives 0.8; a spring's share of 1.1 gives 1.08, past the
    // target.
    return a + (b - a) * m_animation.fortschritt(fortschritt * duration() / 1000.0);
}

void Uebergang::updateCurrentValue(const QVariant& wert) { m_wert = wert.toDouble(); }

namespace Bewegungen {

namespace {

// Returns the transition connected but not started, so that the caller's `starten` delivers the
// first value to `anwenden` too.
Uebergang* mitAnwenden(QObject* eltern, Uhr& uhr, std::function<void(double)> anwenden) {
    auto* u = new Uebergang(uhr, eltern);
    QObject::connect(u, &Uebergang::wertGeaendert, u, std::move(anwenden));
    return u;
}

}  // namespace

Uebergang* blende(QWidget& ziel, bool ein, const Animation& animation, Uhr& uhr) {
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(ziel.graphicsEffect());
    if (!effekt) {
        effekt = new QGraphicsOpacityEffect(&ziel);
        // Off until the first value arrives: an enabled effect means that its opacity is the real
        // state, which the choice of the start value below relies on.
        effekt->setEnabled(false);
        ziel.setGraphicsEffect(effekt);
    }
    // One transition per effect: a new fade takes over from where the last one stands.
    auto* u = effekt->findChild<Uebergang*>(QString(), Qt::FindDirectChildrenOnly);
    if (!u) {
        u = new Uebergang(uhr, effekt);
        QObject::connect(u, &Uebergang::wertGeaendert, effekt, [effekt](double w) {
            effekt->setEnabled(true);
            // A spring may overshoot, and 1.05 is no valid opacity.
            effekt->setOpacity(std::clamp(w, 0.0, 1.0));
        });
        QObject::connect(u, &Uebergang::fertig, effekt, [u, effekt] {
            // Only a fade to 1 switches the effect off. After a fade to 0 it stays on, so the
            // widget remains transparent and the next fade in begins at 0.
            if (u->ziel() >= 1) effekt->setEnabled(false);
        });
    }
    // A fade out caught at 0.4 turns round from 0.4; with the effect off, the fade runs its full
    // way.
    const double von = effekt->isEnabled() ? effekt->opacity() : (ein ? 0.0 : 1.0);
    u->starten(von, ein ? 1 : 0, animation);
    return u;
}

Uebergang* sichtbar(QWidget& ziel, bool an, const Animation& animation, Uhr& uhr, bool animiert) {
    static const char* const gehtWeg = "rivurGehtWeg";
    if (!animiert || !ziel.window()->isVisible()) {
        // Cleared before the fade is finished below: its `fertig` would otherwise run the hiding
        // receiver, while `setVisible` is to decide alone.
        ziel.setProperty(gehtWeg, false);
        if (auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(ziel.graphicsEffect())) {
            if (auto* u = effekt->findChild<Uebergang*>(QString(), Qt::FindDirectChildrenOnly)) u->abschliessen();
            effekt->setEnabled(false);
        }
        ziel.setVisible(an);
        return nullptr;
    }
    // While fading out the widget is not hidden yet, so this property tells "on its way out" from
    // "shown".
    const bool weg = ziel.property(gehtWeg).toBool();
    if (an) {
        if (!ziel.isHidden() && !weg) return nullptr;
        ziel.setProperty(gehtWeg, false);
        ziel.show();
        return blende(ziel, true, animation, uhr);
    }
    if (ziel.isHidden() || weg) return nullptr;
    ziel.setProperty(gehtWeg, true);
    Uebergang* u = blende(ziel, false, animation, uhr);
    QPointer<QWidget> w(&ziel);
    // Connecting after the start is in time, as `starten` never emits `fertig`. If the fade is
    // turned round, this receiver stays until the next `fertig`; the property is false by then, so
    // it leaves the widget shown.
    QObject::connect(
        u, &Uebergang::fertig, &ziel,
        [w] {
            if (!w || !w->property(gehtWeg).toBool()) return;
            w->setProperty(gehtWeg, false);
            w->hide();
        },
        Qt::SingleShotConnection);
    return u;
}

Uebergang* aufstieg(QObject* eltern, std::function<void(double)> anwenden, const Animation& animation, Uhr& uhr,
                    double von) {
    auto* u = mitAnwenden(eltern, uhr, std::move(anwenden));
    u->starten(von, 0, animation);
    return u;
}

Uebergang* skala(QObject* eltern, double von, std::function<void(double)> anwenden, const Animation& animation,
                 Uhr& uhr) {
    auto* u = mitAnwenden(eltern, uhr, std::move(anwenden));
    u->starten(von, 1, animation);
    return u;
}

Uebergang* zahl(QObject* eltern, double von, double nach, std::function<void(double)> anwenden,
                const Animation& animation, Uhr& uhr, int stellen) {
    auto* u = new Uebergang(uhr, eltern);
    // One decimal gives a factor of 10, so 12.34 is shown as 12.3; a negative `stellen` counts as
    // 0.
    const double faktor = std::pow(10.0, std::max(stellen, 0));
    QObject::connect(u, &Uebergang::wertGeaendert, u, [u, faktor, anwenden = std::move(anwenden)](double w) {
        anwenden(u->laeuft() ? std::round(w * faktor) / faktor : w);
    });
    u->starten(von, nach, animation);
    return u;
}

Uebergang* ueberblendung(QObject* eltern, std::function<void(double)> anwenden, const Animation& animation, Uhr& uhr) {
    auto* u = mitAnwenden(eltern, uhr, std::move(anwenden));
    u->starten(0, 1, animation);
    return u;
}

}  // namespace Bewegungen
