#pragma once

#include "design/Bewegung.h"

#include <QVariantAnimation>

#include <functional>

class QWidget;
class Uhr;

// A number moved with a motion token: Qt's interpolation and `valueChanged`, the time read from
// the clock (`Uhr`) of the screen that starts it instead of Qt's animation timer, so a test or the
// tour moves it by moving that clock. The animation goes through `Bewegung::angepasst` (under
// reduce motion the 0.18 s ease-out); a spring keeps its overshoot. One shared tick of the kit
// advances every running transition about 60 times a second; a screen starts no timer of its own.
// The transition's `QAbstractAnimation` state stays stopped: `laeuft` tells whether it moves.
class Uebergang : public QVariantAnimation {
    Q_OBJECT
public:
    explicit Uebergang(Uhr& uhr, QObject* eltern = nullptr);
    ~Uebergang() override;

    // From `von` to `nach` with `animation` (adjusted for reduce motion), after `verzoegerung`
    // seconds. A running transition is replaced.
    void starten(double von, double nach, const Animation& animation, double verzoegerung = 0);
    // Jumps to the end value.
    void abschliessen();
    // Sets the value from the clock's time now.
    void nachziehen();

    double wert() const { return m_wert; }
    double ziel() const { return m_nach; }
    bool laeuft() const { return m_laeuft; }
    // The animation in use, after the reduce-motion rule.
    const Animation& animation() const { return m_animation; }

    // Every running transition jumps to its end (before a still picture is taken).
    static void alleAbschliessen();
    // Every running transition reads the clock (what the shared tick does).
    static void alleNachziehen();

signals:
    // The value at the start, at each step and at the end; not on Qt's own interval updates.
    void wertGeaendert(double wert);
    // The value reached its end (also after `abschliessen`).
    void fertig();

protected:
    QVariant interpolated(const QVariant& von, const QVariant& nach, qreal fortschritt) const override;
    void updateCurrentValue(const QVariant& wert) override;

private:
    void anhalten();
    Uhr* m_uhr;
    Animation m_animation = Bewegung::sanft();
    QDateTime m_start;
    double m_verzoegerung = 0;
    double m_nach = 0;
    double m_wert = 0;
    bool m_laeuft = false;
};

// The kit's motions, one per kind. Each takes the token and the clock its screen names and returns
// the transition (owned by `eltern` or the widget), already started.
namespace Bewegungen {

// Fade: `ziel`'s opacity from 0 to 1 (`ein`) or from 1 to 0, through an opacity effect on it
// (which replaces another effect). Shown and at rest, the effect is off again.
Uebergang* blende(QWidget& ziel, bool ein, const Animation& animation, Uhr& uhr);
// Showing or hiding with a fade: shown, `ziel` fades in; hidden, it fades out and is hidden at
// the end. A fade the other way takes over from where the opacity stands; nothing moves when
// `ziel` is already shown (or hidden) and not on its way. Without `animiert`, or while its
// window is not on screen, `ziel` is shown or hidden at once (a fade under way ends). None when
// nothing moves.
Uebergang* sichtbar(QWidget& ziel, bool an, const Animation& animation, Uhr& uhr, bool animiert = true);
// Rise: a vertical offset in pixels from `von` (8 below) to 0, handed to `anwenden`.
Uebergang* aufstieg(QObject* eltern, std::function<void(double)> anwenden, const Animation& animation, Uhr& uhr,
                    double von = 8);
// Scale: a factor from `von` (`Bewegung::Skala::auftritt`, or `wechsel` for swapped content) to 1.
Uebergang* skala(QObject* eltern, double von, std::function<void(double)> anwenden, const Animation& animation,
                 Uhr& uhr);
// Numeric change: the shown number counts from `von` to `nach`, rounded to `stellen` decimals
// on the way and exact at the end.
Uebergang* zahl(QObject* eltern, double von, double nach, std::function<void(double)> anwenden,
                const Animation& animation, Uhr& uhr, int stellen = 0);
// Cross-fade: the new content's share from 0 to 1; the old one is drawn at 1 − share.
Uebergang* ueberblendung(QObject* eltern, std::function<void(double)> anwenden, const Animation& animation, Uhr& uhr);

}  // namespace Bewegungen
