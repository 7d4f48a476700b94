#pragma once

#include <QDateTime>
#include <QEasingCurve>
#include <QObject>

#include <variant>

class Uhr;

// A damped spring from 0 to 1: response (seconds) and damping fraction, unit mass.
struct Feder {
    double antwort;
    double daempfung;
    // Position at `t` seconds after the start, from rest at 0 towards 1.
    double wert(double t) const;
    // Time after which the spring stays within 0.001 of its target.
    double dauer() const;
    bool operator==(const Feder&) const = default;
};

// A timing curve over a duration.
struct Kurve {
    QEasingCurve kurve;
    double dauer;
    bool operator==(const Kurve& o) const { return kurve == o.kurve && dauer == o.dauer; }
};

// A spring or a timing curve.
class Animation {
public:
    Animation(Feder f) : m_art(f) {}
    Animation(Kurve k) : m_art(std::move(k)) {}

    // Progress from 0 to 1 (a spring may overshoot) at `t` seconds after the start.
    double fortschritt(double t) const;
    double dauer() const;
    bool istFeder() const { return std::holds_alternative<Feder>(m_art); }
    const Feder* feder() const { return std::get_if<Feder>(&m_art); }
    const Kurve* kurve() const { return std::get_if<Kurve>(&m_art); }
    bool operator==(const Animation&) const = default;

private:
    std::variant<Feder, Kurve> m_art;
};

// The motion vocabulary: durations, scales, springs, curves, the reduce-motion rule and the
// stagger rule.
struct Bewegung {
    struct Dauer {
        static constexpr double druck = 0.12;
        static constexpr double schnell = 0.125;
        static constexpr double kurz = 0.18;
        static constexpr double mittel = 0.24;
        static constexpr double lang = 0.34;
        static constexpr double gekuerzt(double dauer) { return dauer * 0.75; }
    };
    struct Skala {
        static constexpr double druck = 0.97;
        static constexpr double auftritt = 0.95;
        static constexpr double wechsel = 0.97;
    };

    static const Animation& sanft();
    static const Animation& folgen();
    static const Animation& schwung();
    static const Animation& federnd();
    static const Animation& druck();
    // The snapping of the appointment time grid; the same parameters as `sanft`, its own token.
    static const Animation& einrasten();

    static Animation abbremsen(double dauer);
    static Animation gleiten(double dauer);

    // The animation to use: under reduce motion the ease-out curve over `Dauer::kurz`.
    static Animation angepasst(const Animation& animation, bool reduziert);
    // The same with the user's reduce-motion setting: the one place that reads it.
    static Animation angepasst(const Animation& animation);
    static bool reduziert();

    // Stagger delay in seconds of a list position.
    static double verzoegerung(int index);
};

// A number that moves from one value to another with an animation, evaluated at the time of
// a clock, so painting reads its value and tests move the clock.
class AnimWert {
public:
    explicit AnimWert(double wert = 0) : m_von(wert), m_ziel(wert) {}

    // Jumps to `wert` without animation.
    void setzen(double wert);
    // Moves from the current value to `ziel`, starting after `verzoegerung` seconds.
    void animieren(double ziel, const Animation& animation, const Uhr& uhr, double verzoegerung = 0);
    // Like `animieren` with the animation adjusted for reduce motion.
    void reduziertAnimieren(double ziel, const Animation& animation, const Uhr& uhr, double verzoegerung = 0);

    double wert(const Uhr& uhr) const;
    double ziel() const { return m_ziel; }
    bool laeuft(const Uhr& uhr) const;
    const Animation& animation() const { return m_animation; }

private:
    double sekunden(const Uhr& uhr) const;
    double m_von;
    double m_ziel;
    Animation m_animation = Bewegung::sanft();
    QDateTime m_start;
    double m_verzoegerung = 0;
};

// Fade-and-rise appearance of an item in a list: opacity, scale and downward offset.
class Erscheinen {
public:
    struct Bild {
        double deckkraft;
        double skala;
        double versatzY;
    };
    explicit Erscheinen(int index = 0) : m_index(index) {}

    void setzeSichtbar(bool sichtbar, const Uhr& uhr);
    bool sichtbar() const { return m_sichtbar; }
    Bild bild(const Uhr& uhr) const;
    bool laeuft(const Uhr& uhr) const { return m_fortschritt.laeuft(uhr); }

private:
    int m_index;
    bool m_sichtbar = false;
    AnimWert m_fortschritt{0};
};

// The short horizontal shake that rejects input, with error feedback on every trigger change.
class Ruetteln {
public:
    // Sets the trigger counter; any change shakes once (restarting a running shake).
    void setzeAusloeser(int ausloeser, const Uhr& uhr);
    int ausloeser() const { return m_ausloeser; }
    // Horizontal offset in points at the clock's time.
    double versatz(const Uhr& uhr) const;
    bool laeuft(const Uhr& uhr) const;
    // The keyframe track: offset at `t` seconds into the shake.
    static double spur(double t);
    static constexpr double laenge = 0.30;

private:
    int m_ausloeser = 0;
    QDateTime m_start;
    bool m_bewegt = false;
};
