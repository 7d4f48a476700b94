#pragma once

#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"
#include "kern/json/JSONWert.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One saved valuation: a row of "listing_valuations" as the history query reads it.
struct GespeicherteBewertung {
    QString id;
    QString created_at;
    std::optional<QString> currency;
    std::optional<double> sale_price;
    std::optional<double> rent_price_monthly;
    JSONWert result;
    std::optional<JSONWert> input;

    static inline const QString spalten =
        QStringLiteral("id, created_at, currency, sale_price, rent_price_monthly, result, input");

    // Throws Dekodierfehler.
    static GespeicherteBewertung lesen(const JSONWert& wert, const QString& pfad = {});
    std::optional<BewertungsErgebnis> ergebnis() const;
    // ISO 8601 internet date and time, with or without fractional seconds.
    std::optional<QDateTime> datum() const;

    bool operator==(const GespeicherteBewertung&) const = default;
};

size_t qHash(const GespeicherteBewertung& b, size_t seed = 0) noexcept;

// The valuation a listing carries under "bewertung".
struct BewertungAmObjekt {
    struct Pille {
        struct Abweichung {
            QString richtung;  // "ueber": above the listing's price; anything else: below
            qint64 prozent = 0;
            bool istUeber() const { return richtung == QStringLiteral("ueber"); }
            bool operator==(const Abweichung&) const = default;
        };
        QString spanne;
        QString datum;
        std::optional<Abweichung> abweichung;
        bool operator==(const Pille&) const = default;
    };

    BewertungsEingabe eingabe;
    std::optional<JSONWert> kontext;
    QString art;
    bool imExpose = false;
    std::optional<Pille> pille;

    // Throws Dekodierfehler.
    static BewertungAmObjekt lesen(const JSONWert& wert, const QString& pfad = {});
    // Absent optional fields are left out; nothing when the input cannot be written.
    std::optional<QByteArray> jsonText() const;

    bool operator==(const BewertungAmObjekt&) const = default;
};

size_t qHash(const BewertungAmObjekt& b, size_t seed = 0) noexcept;
size_t qHash(const BewertungAmObjekt::Pille& p, size_t seed = 0) noexcept;
size_t qHash(const BewertungAmObjekt::Pille::Abweichung& a, size_t seed = 0) noexcept;
