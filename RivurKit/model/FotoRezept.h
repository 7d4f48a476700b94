#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The edit recipe of one photo: everything the studio changes, rendered onto the untouched
// original. Every stored or received recipe passes through the lenient reader (`aus`), which
// never fails and keeps every value inside its limits.
struct FotoRezept {
    struct Zuschnitt {
        double x = 0, y = 0, w = 1, h = 1;
        bool operator==(const Zuschnitt&) const = default;
    };

    struct Geometrie {
        int rotate90 = 0;
        double straighten = 0;
        bool flipH = false;
        bool flipV = false;
        double keystoneV = 0;
        double keystoneH = 0;
        std::optional<Zuschnitt> crop;
        std::optional<QString> aspectId;
        bool operator==(const Geometrie&) const = default;
    };

    struct Maske {
        enum class Art { pixelate, blur };
        double x = 0, y = 0, w = 0, h = 0;
        Art kind = Art::pixelate;
        double strength = 0.5;
        static QString rohText(Art art);
        static std::optional<Art> artAus(const QString& roh);
        bool operator==(const Maske&) const = default;
    };

    struct Punkt {
        double x = 0, y = 0;
        bool operator==(const Punkt&) const = default;
    };

    struct Strich {
        double r = 0.02;
        QList<Punkt> pts;
        bool operator==(const Strich&) const = default;
    };

    struct Look {
        QString id;
        QMap<QString, double> ton;
        QMap<QString, double> detail;
        bool operator==(const Look&) const = default;
    };

    qint64 v = 1;
    Geometrie geometry;
    QMap<QString, double> tone;
    QMap<QString, double> detail;
    QMap<QString, double> effects;
    QList<Maske> redactions;
    QList<Strich> erasures;
    std::optional<QString> presetId;
    bool autoTone = false;

    // The neutral recipe (eight tone keys, two detail keys and the vignette at 0).
    FotoRezept();
    static const FotoRezept& neutral();

    static const QStringList& tonSchluessel();
    static const QStringList& detailSchluessel();
    static constexpr int maxMasken = 40;
    static constexpr int maxStriche = 8;
    static constexpr int maxStellen = 120;

    // Lenient reading: anything that is not a version-1 object gives the neutral recipe.
    static FotoRezept lesen(const std::optional<JSONWert>& json);
    // Strict reading of the written form, without limits or defaults; throws Dekodierfehler.
    static FotoRezept streng(const JSONWert& json);
    // The JSON object form; null when a number is not finite.
    JSONWert json() const;
    FotoRezept normalisiert() const;
    bool istNeutral() const;
    double tonWert(const QString& schluessel) const { return tone.value(schluessel, 0); }
    double detailWert(const QString& schluessel) const { return detail.value(schluessel, 0); }
    double vignette() const { return effects.value(QStringLiteral("vignette"), 0); }

    // Canonical text and edited-copy naming.
    QString kanonischerText() const;
    static QString zahlText(double x, int stellen);
    static QString fnvHex(QStringView text);
    QString bearbeitungsHash(const QString& quelle) const;
    QString bearbeiteterPfad(const QString& quelle) const;
    static QString ohneBearbeitung(const QString& pfad);

    // Built-in looks.
    static const QList<Look>& looks();
    FotoRezept mitLook(const Look& look) const;
    // The target with this recipe's light settings (tone, detail, effects, look, auto tone).
    FotoRezept lichtUebertragen(const FotoRezept& ziel) const;

    bool operator==(const FotoRezept&) const = default;
};

size_t qHash(const FotoRezept& rezept, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Maske& maske, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Strich& strich, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Punkt& punkt, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Zuschnitt& zuschnitt, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Geometrie& geometrie, size_t seed = 0) noexcept;
size_t qHash(const FotoRezept::Look& look, size_t seed = 0) noexcept;
