#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The valuation result as the server sends it under "ergebnis". Read strictly, except the
// analysis, whose members fall back on their own.
struct BewertungsErgebnis {
    struct Anpassung {
        QString field;
        double percentDelta = 0;
        QString reason;
        bool operator==(const Anpassung&) const = default;
    };

    struct Vergleich {
        QString description;
        double pricePerSqm = 0;
        QString source;
        bool operator==(const Vergleich&) const = default;
    };

    struct Umkreis {
        struct Quantile {
            double min = 0, p25 = 0, p50 = 0, p75 = 0, max = 0;
            bool operator==(const Quantile&) const = default;
        };
        struct Statistik {
            double minProQm = 0, mittelProQm = 0, maxProQm = 0;
            QString ebene;
            QString quelle;
            bool operator==(const Statistik&) const = default;
        };
        struct Angebot {
            QString ort;
            double wohnflaeche = 0;
            double preis = 0;
            std::optional<double> baujahr;
            std::optional<QString> zustand;
            QString quelle;
            std::optional<bool> eigen;
            std::optional<bool> verkauft;
            bool operator==(const Angebot&) const = default;
        };

        QString basis;
        std::optional<Statistik> statistik;
        qint64 anzahl = 0;
        double radiusKm = 0;
        Quantile preis;
        Quantile proQm;
        double perzentil = 0;
        QString begruendung;
        double wert = 0;
        double spanneMin = 0;
        double spanneMax = 0;
        QList<Angebot> objekte;
        std::optional<qint64> selbstAusgeschlossen;
        bool operator==(const Umkreis&) const = default;
    };

    struct Analyse {
        QStringList reasoningBullets;
        QList<Anpassung> adjustments;
        QStringList riskFlags;
        QStringList missingSignals;
        QString confidenceReason;
        QList<Vergleich> marketComparables;
        std::optional<QString> marketTrend;
        QStringList dataSources;
        std::optional<Umkreis> umkreis;
        bool operator==(const Analyse&) const = default;
    };

    double salePrice = 0;
    double saleRangeMin = 0;
    double saleRangeMax = 0;
    double salePricePerSqm = 0;
    double rentPriceMonthly = 0;
    double rentRangeMin = 0;
    double rentRangeMax = 0;
    double rentPricePerSqm = 0;
    std::optional<double> anchorSalePrice;
    std::optional<double> anchorRentPriceMonthly;
    QString confidence;
    QStringList factors;
    QStringList missingAccuracyInputs;
    QString currency;
    std::optional<bool> supportsRent;
    QString fallbackMode;
    std::optional<QString> valuationId;
    Analyse analysis;

    // Throws Dekodierfehler.
    static BewertungsErgebnis lesen(const JSONWert& wert, const QString& pfad = {});
    // The comparables' prices for a living area, in their order: area × price per square metre
    // for each positive finite price; none without a positive finite area.
    static QList<double> vergleichsPreise(const QList<Vergleich>& vergleiche, double flaeche);

    bool operator==(const BewertungsErgebnis&) const = default;
};

size_t qHash(const BewertungsErgebnis& ergebnis, size_t seed = 0) noexcept;

// The answer of a valuation: the read result, the raw result and the raw summary.
struct BewertungsAntwort {
    BewertungsErgebnis ergebnis;
    JSONWert roh;
    JSONWert schnappschuss;

    // Nothing when the answer holds no readable result or no "schnappschuss" member.
    static std::optional<BewertungsAntwort> lesen(const JSONWert& json);
};
