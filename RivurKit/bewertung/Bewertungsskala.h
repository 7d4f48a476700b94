#pragma once

#include "model/BewertungsErgebnis.h"

#include <QList>
#include <QString>

#include <optional>

// The geometry of a valuation's range bar: the stretch of prices the bar shows, the range band
// and its three zones in percent of the bar's width, and the recommended price on it. Pure
// arithmetic on doubles: a percent is ((v − start) / (end − start)) × 100 in exactly this order.
// Unusable input gives a scale whose `valid` is false, which no view draws.
struct Bewertungsskala {
    struct Zone {
        QString key;  // "value", "market", "ambitious"
        double from = 0;
        double to = 0;
        double startPct = 0;
        double widthPct = 0;
        bool operator==(const Zone&) const = default;
    };
    // A price placed on the scale.
    struct Rivur {
        double value = 0;
        double pct = 0;                  // clamped to 0…100
        std::optional<QString> outside;  // "below", "above"
        bool operator==(const Rivur&) const = default;
    };

    static constexpr double naheToleranz = 0.005;
    static constexpr double markerAbstand = 4;

    double start = 0;
    double end = 1;
    double bandStartPct = 0;
    double bandEndPct = 100;
    QList<Zone> zones;
    double recommendedPct = 50;
    QString recommendedZone = QStringLiteral("market");
    bool valid = false;

    Bewertungsskala() = default;
    // From the range minimum, the recommended price, the range maximum and the marker prices.
    Bewertungsskala(double minimum, double empfohlen, double maximum, const QList<double>& marker = {});

    Rivur position(double preis) const;
    QString zone(double preis) const;

    // Spreads positions (percent) at least `abstand` apart within 0…100, in the input's order.
    static QList<double> markerVerteilen(const QList<double>& positionen, double abstand);
    // True when either price is unusable or they differ by less than 0.5 % of `a`.
    static bool nahe(double a, double b);
    // (a − b) / b × 100; 0 when b is not positive finite or a not finite.
    static double abweichung(double a, double b);
    // The price slider's step for a price.
    static double schritt(double preis);

    bool operator==(const Bewertungsskala&) const = default;

private:
    double prozent(double v) const;
};
